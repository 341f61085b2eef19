// The Win32 implementations of the seam, for the Windows player.
//
// Paths inside are UTF-8 with "/" separators, as the model and the player's
// core hold them ("C:/Menus/Autorun.exe"); they become UTF-16 with "\" where
// a Win32 function takes them. Texts are UTF-8 inside and UTF-16 at the API.
#pragma once

#include <string>

#include "platform/Services.h"

namespace platform::win32 {

// The services the Windows player installs: message boxes (MessageBoxW),
// the event loop, the trace (OutputDebugStringW), the program's resources,
// the program file and the screen, version records (GetFileVersionInfoW),
// sound (PlaySoundW), special folders (SHGetKnownFolderPath) and the shell
// (ShellExecuteExW, FindExecutableW, AssocQueryStringW). Dialogs, the
// clipboard and desktop integration are the null ones: the player uses none.
Services win32Services();

// A path as Win32 takes it: "/" as "\".
std::wstring nativePath(const std::string& path);
// A path from Win32 as the programs hold it: "\" as "/".
std::string innerPath(const std::wstring& path);

// The parameter text of a shell request (a command line split as a POSIX
// shell splits it, which the launcher writes) as a Windows command line:
// each piece quoted as programs split their command line, and a piece that
// is a drive path ("D:/setup.ini") with "\" separators.
std::wstring windowsCommandLine(const std::string& parameters);

}  // namespace platform::win32
