// Program-wide values and the utilities that go with the file formats: the
// running program's folder and title, version records of program files, the
// resource loader and the backwards text search.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace model {

// The running program's values. Each program's main sets them once at
// start-up; everything else reads them through Program().
struct ProgramValues {
    std::string ProgramFolder;   // the running program's folder, ending in "/"
    std::string AppTitle;        // caption of every message box
    std::string PlayerFileName;  // the program's file name without folder
};

// The application title a program file name gives: the name up to its first
// dot, every letter after the first in lower case ("Autorun.exe" gives
// "Autorun", "Lorikeet Menu Editor.exe" gives "Lorikeet menu editor").
std::string DeriveAppTitle(const std::string& fileName);

// The values of a program file: its folder, its name and the title its name
// gives.
ProgramValues ProgramValuesOf(const std::string& file);

void SetProgramValues(ProgramValues values);
const ProgramValues& Program();

// Sets the values of the running program's file (the platform's
// programFile()), or of the file given.
void InitProgramValues();
void InitProgramValues(const std::string& file);

// A program file's version: the text in form 1 "a.b.c.d", 2 "a", 3 "a.b",
// and the four parts of its fixed file version. A file without version
// information, or whose record carries no version text, gives "" and zeros.
struct FileVersion {
    std::string text;
    int VersionMajor = 0, VersionMinor = 0, VersionRelease = 0, VersionBuild = 0;
};
FileVersion GetFileVersionText(const std::string& path, int form);

// The company name of a program file, or its product name reduced to the name
// of the program ("Acme PDF Viewer" gives "Acme PDF"); "" without version
// information.
std::string GetViewerName(const std::string& path, bool companyWanted);

// The reduction GetViewerName applies to a product name (or, for a product
// named after the operating system, to the file description).
std::string ReduceViewerName(const std::string& productName, const std::string& fileDescription);

class ResourceError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of a resource of the running program; throws ResourceError when
// it is missing or empty. The bytes stay loaded for the whole run.
std::span<const std::uint8_t> LoadResourceData(const std::string& name, const std::string& type);

// Case-insensitive backwards search for `pattern` in `text`, positions
// 1-based: tries start - 1 down to 1 (start -1 means the text's length);
// 0 when not found, -1 for a start of 0.
int RevPos(int start, const std::string& text, const std::string& pattern);

}  // namespace model
