// Stands in for the player in the container and package tests: it reads the
// package behind its own program file as the player's start-up does (or, with
// none of its own, the one behind the ".exe" of its name beside it), then
// prints each member's name, offset and first line. Messages go to stderr.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/PrintedMessages.h"
#include "platform/Services.h"

int main() {
    platform::PrintedMessages messages(std::cerr, "message: ", platform::ResOK);
    platform::Services set;
    set.messages = &messages;
    platform::install(set);

    const std::filesystem::path self =
        model::PackageHolder(std::filesystem::read_symlink("/proc/self/exe").string());
    model::InitProgramValues(self.string());
    const auto index = model::ReadPackageIndex(self.filename().string());
    if (!index) return 1;
    for (std::size_t i = 0; i < index->PackNames.size() && !index->PackNames[i].empty(); ++i) {
        std::string name = index->PackNames[i];
        const model::OpenedMenuStream stream =
            model::OpenMenuStream(self.filename().string(), model::Program().ProgramFolder, false, false);
        if (!stream || !model::SeekPackageMember(*index, *stream, name)) return 1;
        std::string line;
        for (char c = static_cast<char>(model::ReadByte(*stream)); c != '\n' && c != '\0';
             c = static_cast<char>(model::ReadByte(*stream)))
            line += c;
        std::cout << name << " " << index->PackOffsets[i] << " " << line << "\n";
    }
    return 0;
}
