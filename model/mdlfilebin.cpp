/*
 * Keeps the running program's folder, file name and title in one process-wide record, built from a
 * program path and read through Program(). It also reads version records through the platform's
 * version service to give version text and viewer names, caches resource bytes for the whole run,
 * and searches text backwards. The record is empty until SetProgramValues or InitProgramValues
 * runs, so calling Program() before that gives empty strings.
 */
#include "model/mdlfilebin.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/Services.h"

namespace model {

namespace {

// A function-local static is built on first use, so every caller shares one record without
// depending on the order in which globals are set up.
ProgramValues& programValues() {
    static ProgramValues values;
    return values;
}

}  // namespace

std::string DeriveAppTitle(const std::string& fileName) {
    // When there is no dot, find gives npos and substr keeps the whole name, so "setup" stays
    // "setup"; a name that starts with a dot gives "".
    std::string title = fileName.substr(0, fileName.find('.'));
    // The loop starts at 1 so the first character keeps its case; only A to Z are changed.
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = platform::asciiLower(title[i]);
    return title;
}

ProgramValues ProgramValuesOf(const std::string& file) {
    ProgramValues values;
    auto slash = file.rfind('/');
    values.ProgramFolder = slash == std::string::npos ? std::string() : file.substr(0, slash);
    // With no slash, or with the file directly below the root, the folder is "" and becomes "/";
    // "a/b/run" gives "a/b/".
    if (values.ProgramFolder.empty() || values.ProgramFolder.back() != '/') values.ProgramFolder += '/';
    values.PlayerFileName = slash == std::string::npos ? file : file.substr(slash + 1);
    values.AppTitle = DeriveAppTitle(values.PlayerFileName);
    return values;
}

void SetProgramValues(ProgramValues values) {
    programValues() = std::move(values);
}

const ProgramValues& Program() {
    return programValues();
}

void InitProgramValues() {
    InitProgramValues(platform::systemInfo().programFile());
}

void InitProgramValues(const std::string& file) {
    SetProgramValues(ProgramValuesOf(file));
}

FileVersion GetFileVersionText(const std::string& path, int form) {
    auto record = platform::services().versions->read(path);
    // A record with a name but no version (a desktop entry no package owns)
    // has no version to give, as a file without version information.
    if (!record || record->fileVersion.empty()) return {};
    FileVersion version;
    version.VersionMajor = record->major;
    version.VersionMinor = record->minor;
    version.VersionRelease = record->release;
    version.VersionBuild = record->build;
    int parts = form == 1 ? 4 : form == 3 ? 2 : 1;
    const int values[4] = {version.VersionMajor, version.VersionMinor, version.VersionRelease,
                           version.VersionBuild};
    for (int i = 0; i < parts; ++i) {
        if (i > 0) version.text.push_back('.');
        version.text.append(std::to_string(values[i]));
    }
    return version;
}

std::string ReduceViewerName(const std::string& productName, const std::string& fileDescription) {
    // The test for the operating system's name is case-sensitive, unlike the checks below it.
    std::string name =
        productName.find("Operating System") != std::string::npos ? fileDescription : productName;
    // Names holding either of the two words are replaced outright by one fixed name before any
    // word is cut.
    if (platform::asciiLower(name).find("adobe reader") != std::string::npos) name = "Adobe Acrobat";
    if (platform::asciiLower(name).find("acrobat") != std::string::npos) name = "Adobe Acrobat";
    // Each word, in this order, cuts the already shortened name at its first occurrence: "Foo PDF
    // Reader Version 2" is cut at " reader" and becomes "Foo PDF". The blanks on both sides of "
    // ver " stop it from matching inside longer words.
    for (const char* word : {" viewer", " reader", " version", " ver "}) {
        auto at = platform::asciiLower(name).find(word);
        if (at != std::string::npos) name = name.substr(0, at);
    }
    return name;
}

std::string GetViewerName(const std::string& path, bool companyWanted) {
    auto record = platform::services().versions->read(path);
    if (!record) return {};
    // The company name is returned as the record has it, without reduction.
    if (companyWanted) return record->companyName;
    return ReduceViewerName(record->productName, record->fileDescription);
}

std::span<const std::uint8_t> LoadResourceData(const std::string& name, const std::string& type) {
    // Loaded resources stay for the run, as the program's own image would.
    static std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> loaded;
    // The key is lower-cased so that names differing only in letter case share one entry, while
    // the service is asked with the name as given.
    auto key = std::make_pair(platform::asciiLower(name), platform::asciiLower(type));
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        auto bytes = platform::services().resources->load(name, type);
        if (!bytes)
            throw ResourceError("The specified resource name cannot be found in the image file: " + name);
        if (bytes->empty()) throw ResourceError("The resource is empty: " + name);
        // Missing and empty resources throw before anything is stored, so they are asked for again
        // on the next call.
        it = loaded.emplace(key, std::move(*bytes)).first;
    }
    // The span points into the map's vector; map nodes do not move when others are added, so
    // earlier spans stay valid.
    return it->second;
}

int RevPos(int start, const std::string& text, const std::string& pattern) {
    if (start == 0) return -1;
    if (start == -1) start = static_cast<int>(text.size());
    std::string t = platform::asciiLower(text), p = platform::asciiLower(pattern);
    // pos is 1-based and at is its 0-based offset, and a match must fit wholly inside the text:
    // RevPos(-1, "abcab", "AB") starts at 4, finds "ab" at offset 3 and returns 4.
    for (int pos = start - 1; pos >= 1; --pos) {
        std::size_t at = static_cast<std::size_t>(pos - 1);
        if (at + p.size() <= t.size() && t.compare(at, p.size(), p) == 0) return pos;
    }
    return 0;
}

}  // namespace model
