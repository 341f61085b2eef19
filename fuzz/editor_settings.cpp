// "Lorikeet Menu Editor.ini", the editor's settings: 31 lines that a copied
// or hand-edited file may fill with anything.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/EditorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const editor::EditorSettings defaults = editor::DefaultSettings("/default/");
    const editor::SettingsReadResult read = editor::ParseSettings(text, defaults);
    for (int line : read.unreadableLines)
        if (line < 1 || line > editor::kSettingsLineCount) __builtin_trap();
    for (int open : read.settings.PalOpen)
        if (open != 0 && open != 1) __builtin_trap();
    if (read.settings.MenuFolder.empty() || read.settings.MenuFolder.back() != '/') __builtin_trap();
    // What was read writes back and reads again to the same settings, unless a
    // folder line held a line break of its own.
    const editor::SettingsReadResult again =
        editor::ParseSettings(editor::FormatSettings(read.settings), defaults);
    const bool folderBreaks = read.settings.MenuFolder.find_first_of("\r\n") != std::string::npos ||
                              read.settings.ImageFolder.find_first_of("\r\n") != std::string::npos;
    if (!folderBreaks && (again.damaged() || !(again.settings == read.settings))) __builtin_trap();
    return 0;
}
