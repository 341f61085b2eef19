#include "model/Package.h"

#include <cctype>
#include <cstring>

#include "model/CorvexUtils.h"
#include "model/MenuStream.h"
#include "model/mdlfilebin.h"

namespace model {

std::int64_t PackStart = 0;
std::array<std::string, limits::kMaxPackageMembers> PackNames;
std::array<std::int64_t, limits::kMaxPackageMembers> PackOffsets;

namespace {

void lowerInPlace(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void fail(const std::string& message) {
    ShowMessageBox(message, platform::MsgError, platform::BtnOK, 0, -1, AppTitle);
    CloseMenuStream();
    FileError = true;
}

}  // namespace

std::string PackageEntryName(const std::string& field) {
    auto blank = [](unsigned char c) { return c <= ' '; };
    std::size_t begin = 0, end = field.size();
    while (begin < end && blank(static_cast<unsigned char>(field[begin]))) ++begin;
    while (end > begin && blank(static_cast<unsigned char>(field[end - 1]))) --end;
    std::string name = field.substr(begin, end - begin);
    lowerInPlace(name);
    return name;
}

void ReadPackageIndex(const std::string& fileName) {
    FileError = false;
    PackNames.fill({});
    PackOffsets.fill(0);
    if (!OpenMenuStream(fileName, ProgramFolder, false, false)) {
        fail("Could not retrieve packed files");
        return;
    }
    MenuFile& file = *MenuStream;
    const std::int64_t size = static_cast<std::int64_t>(file.size());
    if (size < 4 || !file.seek(static_cast<std::uint64_t>(size - 4))) {
        fail("Invalid menu address.");
        return;
    }
    PackStart = static_cast<std::int64_t>(ReadInt32()) - 1;
    if (PackStart == 0 || PackStart > size - 4) {
        fail("Invalid menu address.");
        return;
    }
    char magic[4];
    if (PackStart < 0 || !file.seek(static_cast<std::uint64_t>(PackStart)) || !file.readExact(magic, 4) ||
        std::memcmp(magic, "FPAK", 4) != 0) {
        fail("Could not retrieve packed files");
        return;
    }
    ReadByte();
    ReadByte();
    ReadByte();
    ReadTaggedText();
    ReadTaggedByte();
    const int count = ReadByte();
    if (FileError || count > limits::kMaxPackageMembers - 1 ||
        static_cast<std::uint64_t>(count) * (limits::kPackageNameField + 4) > file.remaining()) {
        FileError = false;
        fail("The menu package is damaged: its index is not complete.");
        return;
    }
    std::string field(limits::kPackageNameField, ' ');
    for (int i = 0; i < count; ++i) {
        file.readExact(field.data(), field.size());
        std::int64_t offset = static_cast<std::int64_t>(ReadInt32()) - 1;
        if (offset < 0 || offset >= size) {
            fail("The menu package is damaged: a member lies outside the file.");
            return;
        }
        PackNames[static_cast<std::size_t>(i)] = PackageEntryName(field);
        PackOffsets[static_cast<std::size_t>(i)] = offset;
    }
    CloseMenuStream();
}

bool IsPackageMember(std::string& name) {
    lowerInPlace(name);
    for (const auto& entry : PackNames)
        if (!entry.empty() && entry == name) return true;
    return false;
}

void SeekPackageMember(std::string& name) {
    lowerInPlace(name);
    for (std::size_t i = 0; i < PackNames.size(); ++i) {
        if (!PackNames[i].empty() && PackNames[i] == name) {
            if (MenuStream && MenuStream->seek(static_cast<std::uint64_t>(PackOffsets[i]))) return;
            break;
        }
    }
    ShowMessageBox("Could not locate specified package:\r\r" + name, platform::MsgWarning, platform::BtnOK, 0,
                   -1, AppTitle);
    FileError = true;
}

}  // namespace model
