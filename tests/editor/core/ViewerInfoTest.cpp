// Retrieve finds the command's file as the player finds it on the disc, whose
// files are gathered in the menu's folder, and asks the desktop for its program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/core/ViewerInfo.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "tests/support/TestSupport.h"

namespace {

// DiscFile resolves a command inside the disc folder. A leading backslash, a drive prefix such as
// "D:" or "X:", a leading "%" and forward slashes all lead to the same place. Names match the
// disc's entries regardless of case but take the disc's own case. A part with no match is kept as
// written, after the matched parts. Web addresses, mail links and an empty command give "".
TEST(ViewerInfo, TheCommandsFileOnTheDisc) {
    testsupport::TempDir dir;
    const std::string disc = dir.file("spring") + "/";
    std::filesystem::create_directories(disc + "Docs/Old");
    std::ofstream(disc + "Docs/Guide.pdf") << "%PDF-1.4";
    std::ofstream(disc + "Readme.txt") << "read me";
    const struct {
        const char* command;
        std::string file;
    } cases[] = {
        {"\\Docs\\Guide.pdf", disc + "Docs/Guide.pdf"},
        {"\\docs\\GUIDE.PDF", disc + "Docs/Guide.pdf"},
        {"D:\\Docs\\Guide.pdf", disc + "Docs/Guide.pdf"},
        {"X:Docs\\Guide.pdf", disc + "Docs/Guide.pdf"},
        {"docs/guide.pdf", disc + "Docs/Guide.pdf"},
        {"%Docs\\Guide.pdf", disc + "Docs/Guide.pdf"},
        {"readme.txt", disc + "Readme.txt"},
        {"\\docs\\old\\", disc + "Docs/Old/"},
        {"\\docs\\missing\\Guide.pdf", disc + "Docs/missing/Guide.pdf"},
        {"https://www.example.com/guide.pdf", ""},
        {"www.example.com", ""},
        {"mailto:ann@example.com", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(editor::DiscFile(c.command, disc), c.file) << c.command;
    // A menu never saved has no disc folder yet.
    EXPECT_EQ(editor::DiscFile("\\Docs\\Guide.pdf", ""), "");
}

// The recording services answer the executable lookup for the PDF and for web addresses, and give
// a version record for each program.
TEST(ViewerInfo, RetrieveAsksForTheProgramOfTheFileOnTheDisc) {
    platform::ScopedRecording rec;
    testsupport::TempDir dir;
    const std::string disc = dir.file("spring") + "/";
    std::filesystem::create_directories(disc + "docs");
    std::ofstream(disc + "docs/Catalogue.pdf") << "%PDF-1.4";
    rec->setExecutable(disc + "docs/Catalogue.pdf", "/usr/bin/acmepdf");
    rec->setBrowser("/usr/bin/acmebrowser");
    platform::VersionRecord pdf;
    pdf.productName = "Acme PDF Viewer";
    pdf.fileVersion = "6.0.0.0";
    pdf.major = 6;
    rec->setVersionRecord("/usr/bin/acmepdf", pdf);
    platform::VersionRecord browser;
    browser.productName = "Acme Browser";
    browser.fileVersion = "115.2.0.0";
    browser.major = 115, browser.minor = 2;
    rec->setVersionRecord("/usr/bin/acmebrowser", browser);

    const editor::ViewerInfo found = editor::RetrieveViewer("\\Docs\\Catalogue.pdf", disc);
    EXPECT_TRUE(found.found);
    // "Acme PDF Viewer" is shortened to "Acme PDF", and the version is given as major.minor.
    EXPECT_EQ(found.name, "Acme PDF");
    EXPECT_EQ(found.version, "6.0");
    ASSERT_EQ(rec->executableRequests().size(), 1u);
    EXPECT_EQ(rec->executableRequests()[0].file, disc + "docs/Catalogue.pdf");
    // Exactly one executable lookup is asked for: the file found on the disc, together with its
    // own folder.
    EXPECT_EQ(rec->executableRequests()[0].folder, disc + "docs/");

    const editor::ViewerInfo web = editor::RetrieveViewer("https://www.example.com/", disc);
    // A web address asks for the browser, and its name is reduced the way the model reduces viewer
    // names.
    EXPECT_EQ(web.name, model::ReduceViewerName("Acme Browser", ""));
    EXPECT_EQ(web.version, "115.2");

    rec->clear();
    for (const char* command : {"\\Docs\\Catalogue.pdf", "mailto:ann@example.com"}) {
        // With no disc folder for the disc path, and for the mail link, the result is the "No
        // Viewer Found" / "N/A" pair, and no lookup is made.
        const editor::ViewerInfo none = editor::RetrieveViewer(command, command[0] == '\\' ? "" : disc);
        EXPECT_FALSE(none.found) << command;
        EXPECT_EQ(none.name, "No Viewer Found");
        EXPECT_EQ(none.version, "N/A");
    }
    EXPECT_TRUE(rec->executableRequests().empty());
}

}  // namespace
