// Names from a package, a folder or the command line reach the terminal
// escaped: a hostile name cannot send it a control sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/AnsiText.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/RunCommand.h"
#include "tools/CommandSupport.h"
#include "tools/DiscImageCommand.h"
#include "tools/MenuDumpCommand.h"
#include "tools/MenuPackCommands.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;
using toolstest::capture;
namespace fs = std::filesystem;

// Bytes a terminal may obey: C0 controls but the line ends, DEL, C1 controls
// in UTF-8, and whatever is no UTF-8 at all.
bool obeyable(const std::string& text) {
    // Returns true as soon as one byte could drive a terminal; otherwise the answer is whether the
    // text is invalid UTF-8. TAB and CR count as obeyable, so only LF may appear raw.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
        // C1 controls U+0080 to U+009F are encoded in UTF-8 as C2 80 to C2 9F, so C2 followed by a
        // byte below A0 is one of them.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
    }
    return !model::IsValidUtf8(text);
}

TEST(NameEscaping, EveryCommandEscapesTheNamesItPrints) {
    TempDir dir;
    model::TMenuDoc doc;
    doc.ButtonCount = 0;
    const std::string menu = testsupport::menuFileBytes(doc);
    // The length is given so the embedded NUL stays in the string instead of ending it. The name
    // is 13 bytes, with a NUL and an ESC colour sequence.
    const std::string hostile("s\0ub\033[31m.mnf", 13);
    // U+009B, CSI, as UTF-8.
    const std::string csi = std::string("csi\xC2\x9B") + "2J.mnf";
    // The hostile name is on a junk member, so it reaches both list and dump's error line. The CSI
    // name is on a valid menu.
    writeFile(dir.file("app.exe"), testsupport::autorunFileBytes({{hostile, "MENU junk"}, {csi, menu}}));
    // This time it is the application's own file name that carries an escape, for check's summary
    // line.
    writeFile(dir.file("x\033[2J.exe"), testsupport::autorunFileBytes({{"main.mnf", menu}}));
    // An OSC title-setting sequence used as a file name inside the disc folder. A second disc
    // file's name is not UTF-8 at all.
    const std::string title = "\033]0;TITLE\007";
    fs::create_directories(dir.file("disc"));
    writeFile(dir.file("disc/" + title), "a");
    writeFile(dir.file("disc/bad\xFFname"), "b");
    struct Case {
        const char* what;
        std::function<toolstest::Captured()> run;
        std::vector<std::string> shown;  // escaped, in the output
    };
    const Case cases[] = {
        {"list",
         [&] { return capture(lorikeet_tools::ListCommand, {dir.file("app.exe")}); },
         {"  s\\x00ub\\x1B[31m.mnf\n", "  csi\\u009B2j.mnf\n"}},
        {"dump",
         [&] { return capture(lorikeet_tools::DumpCommand, {dir.file("app.exe")}); },
         {"(s\\x00ub\\x1B[31m.mnf) is not a menu file"}},
        {"check",
         [&] { return capture(lorikeet_tools::CheckCommand, {dir.file("x\033[2J.exe")}); },
         {"x\\x1B[2J.exe: 1 menu, 0 targets looked for"}},
        {"pack",
         [&] {
             // The title file exists only inside disc/, so pack reports the escaped top-level path
             // as missing.
             return capture(lorikeet_tools::PackCommand,
                            {"--player", dir.file("app.exe"), "-o", dir.file("out.exe"), dir.file(title)});
         },
         {"\\x1B]0;TITLE\\x07: no such menu file"}},
        {"iso",
         [&] {
             return capture(lorikeet_tools::IsoCommand, {"-o", dir.file("d.iso"), dir.file("disc")});
         },
         {"/disc/\\x1B]0;TITLE\\x07: its name holds", "/disc/bad\\xFFname: its name is not UTF-8"}},
    };
    for (const Case& c : cases) {
        const toolstest::Captured r = c.run();
        const std::string all = r.out + r.err;
        // printableName is also used on the failure messages, so a failing test does not send raw
        // control bytes to the terminal.
        EXPECT_FALSE(obeyable(all)) << c.what << ": " << lorikeet_tools::printableName(all);
        for (const std::string& part : c.shown)
            EXPECT_NE(all.find(part), std::string::npos)
                << c.what << ": " << lorikeet_tools::printableName(all);
    }
}

}  // namespace
