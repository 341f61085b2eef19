// What the lorikeet-menu subcommands share: message boxes on a terminal, the
// module state a command borrows, readable texts, and the members of an
// autorun application's package.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/MenuStream.h"
#include "model/mdlfilebin.h"
#include "platform/Services.h"

namespace lorikeet_tools {

// The caption of the model's message boxes while a command runs.
inline constexpr const char* kToolName = "lorikeet-menu";

// Message boxes on a terminal. The model's texts are written for a box in the
// editor or the player, so none is printed: they are kept, and the command
// reports a failure in its own words on one line. A question gets the answer
// the command line already gave.
class ConsoleMessages final : public platform::MessageBoxes {
public:
    explicit ConsoleMessages(int answer) : m_answer(answer) {}
    int show(const platform::MessageRequest& request) override;
    // The last text a box would have shown, on one line; empty when none.
    std::string lastText() const;

private:
    int m_answer;
    std::string m_last;
};

// Runs a command with console messages and the title "Lorikeet-menu", and
// puts the title back afterwards.
class CommandScope {
public:
    explicit CommandScope(int answer = platform::ResNo);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    const ConsoleMessages& messages() const { return m_messages; }

private:
    ConsoleMessages m_messages;
    platform::ScopedServices m_services;
    model::ProgramValues m_values;
};

// A menu text as readable UTF-8 in quotes, control characters, quotes and
// backslashes escaped.
std::string readable(const std::string& stored);
// A menu text as UTF-8 as it stands, only its control characters escaped as
// readable() escapes them: for lines whose own form quotes what needs it.
std::string printable(const std::string& stored);
// A name from the file system or the command line, escaped as printable()
// escapes a menu text, but taken as the bytes it is: a byte that is no
// UTF-8 shows as "\xFF". Nothing of a hostile name reaches a terminal raw.
std::string printableName(const std::string& name);

// One packed menu: its name as stored, where its bytes lie.
struct PackageMember {
    std::string name;  // letter case as stored
    std::string key;   // lower-cased, as the player matches it
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

struct PackageContents {
    std::int64_t playerSize = 0;
    std::vector<PackageMember> members;  // in package order
};

// True when the file is an autorun application rather than a menu file,
// though perhaps one with a damaged package.
bool HasPackage(const std::string& path);

// The players of the disc an application belongs to. On a disc for both
// desktops the package rides on the Windows player and the Linux player
// beside it carries none; either may be named. Names are without folder.
struct DiscPlayers {
    std::string packageFile;    // the file holding the package: `path`, or the ".exe" beside it
    std::string windowsPlayer;  // the application, when it is a Windows program
    std::string linuxPlayer;    // the application itself on a disc for Linux alone
    bool linuxMissing = false;  // a Windows application without its Linux player beside it
};
DiscPlayers FindDiscPlayers(const std::string& path);
// "Windows (Autorun.exe), Linux (autorun.bin)", "Linux (Autorun.exe)", ...
std::string DescribePlayers(const DiscPlayers& players);

// The package of the autorun application at `path`; nullopt, after a line on
// `err` naming the file and the reason, when it has none or it is damaged.
// Each member's size runs to its end as the players find it
// (model::PackageIndex::PackEnds).
std::optional<PackageContents> ReadPackage(const std::string& path, std::ostream& err);

// A member of the application `app` as a file of its own: opened at its
// first byte, ending at its last, as the players read it; nullptr when it
// cannot be opened.
std::unique_ptr<model::MenuFile> OpenMember(const std::string& app, const PackageMember& member);

}  // namespace lorikeet_tools
