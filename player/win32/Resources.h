// The Windows player's resources (Autorun.rc.in): its icon group, its version
// record and the five built-in sounds, resources of type "wave" named
// "start_wav", "select_wav", "click_wav", "change_wav" and "exit_wav".
#pragma once

namespace player::win32 {

inline constexpr const wchar_t* kProgramIcon = L"MAINICON";

}  // namespace player::win32
