// A disc in a temporary folder, the player in it, the recording double as the
// desktop, and a menu window stand-in that records what the launcher asks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "model/Package.h"
#include "model/mdlfilebin.h"
#include "platform/testing/RecordingServices.h"
#include "player/launch.h"
#include "tests/support/ProgramValues.h"
#include "tests/support/TestSupport.h"

// Records each request from the launcher as a short string in calls, in order, so a test compares
// the whole sequence at once; a click sound's entry ends in " waiting" when the launcher asks to
// wait for it.
class FakeHost : public player::LaunchHost {
public:
    std::array<model::TMenuButton, 21> buttons{};
    std::vector<std::string> calls;
    player::PlayerState state;
    // Called from BinMenuOpen after the call is recorded, so a test can act inside a menu change,
    // or throw from it.
    std::function<void(const std::string&)> onMenuOpen;

    // Button numbers index the array directly, so slot 0 is unused, and at throws for a number
    // above 20.
    const model::TMenuButton& menuButton(int n) override { return buttons.at(static_cast<std::size_t>(n)); }
    void BinMenuOpen(const std::string& name) override {
        calls.push_back("menu " + name);
        if (onMenuOpen) onMenuOpen(name);
    }
    void PlayClickSound(int n, bool wait) override {
        calls.push_back("click " + std::to_string(n) + (wait ? " waiting" : ""));
    }
    void PlayChangeSound(const std::string& menu) override { calls.push_back("change " + menu); }
    void Form_Unload() override { calls.push_back("exit sound"); }
    void hideMenu() override { calls.push_back("hide"); }
    void minimiseMenu() override { calls.push_back("minimise"); }
    void endProgram() override { calls.push_back("end"); }
    player::PlayerState& playerState() override { return state; }
    const model::PackageIndex& packageIndex() override { return index; }

    model::PackageIndex index;
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        // With "/" separators on every system, as the launcher joins paths.
        root = disc.path().generic_string();
        rec->setMountPoint(root);
        std::filesystem::create_directories(disc.path() / "Menus");
        // The package holds main.mnf and help.mnf; a test adds a third name when it needs a viewer
        // menu.
        host.index.PackNames[0] = "main.mnf";
        host.index.PackNames[1] = "help.mnf";
    }

    // A file on the disc, folders made as needed.
    std::string put(const std::string& relative, const std::string& bytes = "x") {
        auto path = disc.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        testsupport::writeFile(path.string(), bytes);
        return path.generic_string();
    }
    // The slot is reset before the command is set, so fields set by an earlier case in a loop do
    // not carry over.
    model::TMenuButton& button(int n, const std::string& command) {
        host.buttons[static_cast<std::size_t>(n)] = {};
        host.buttons[static_cast<std::size_t>(n)].Command = command;
        return host.buttons[static_cast<std::size_t>(n)];
    }
    void click(int n) { player::LaunchButton(host, n); }
    // With nothing executed, size() - 1 wraps to the largest size_t and at throws, which fails the
    // test rather than reading out of range.
    const platform::ShellRequest& lastExecuted() { return rec->executed().at(rec->executed().size() - 1); }

    // disc is declared before root and program, and members are built in declaration order, so
    // program's initializer can already use disc.path().
    testsupport::TempDir disc;
    std::string root;
    // The program folder is the disc's Menus folder, which the constructor creates; "%" paths,
    // relative paths and sound files resolve there.
    testsupport::ScopedProgramValues program{{.ProgramFolder = disc.path().generic_string() + "/Menus/",
                                              .AppTitle = "Autorun",
                                              .PlayerFileName = {}}};
    platform::ScopedRecording rec;
    FakeHost host;
};
