// The editor's help: one self-contained page, "Lorikeet Help.html", beside
// the program, whose sections the Help menu and the toolbar's help drop-down
// open in the desktop's browser (the file's URL followed by "#" and the
// section's anchor).
#pragma once

#include <array>

namespace editor::help {

constexpr const char* kHelpFileName = "Lorikeet Help.html";

struct Topic {
    const char* caption;  // the drop-down item
    const char* anchor;   // the section's id in the page
};

// F1, Help > "&Contents and Index" and the drop-down's "Contents".
constexpr Topic kContents = {"Contents", "contents"};

// The drop-down's topic items, in their order.
constexpr std::array<Topic, 7> kTopics = {{
    {"Introduction", "introduction"},
    {"Getting Started", "getting-started"},
    {"Working with Buttons", "working-with-buttons"},
    {"Creating your Autorun Application", "creating-your-autorun-application"},
    {"Menu Enhancement Options", "menu-enhancement-options"},
    {"Setting Up Custom Sounds", "setting-up-custom-sounds"},
    {"Online Troubleshooter...", "online-troubleshooter"},
}};

}  // namespace editor::help
