// "setup.log" as the uninstaller reads it: from the folder of the setup
// program, which may be a disc or a stick anyone wrote. The reader and the
// plan must hold for any bytes: numbered entries agree with a lookup by key,
// and the plan names only clean absolute paths, folders deepest first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/SetupLogic.h"

namespace {

bool clean(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find("/../") == std::string::npos &&
           path.find("//") == std::string::npos && path.find('\0') == std::string::npos;
}

std::size_t depth(const std::string& path) {
    std::size_t n = 0;
    for (char c : path) n += c == '/';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const setup::SetupLogText log(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto files = log.createdFiles();
    for (std::size_t i = 0; i < files.size() && i < 50; ++i)
        if (files[i] != log.ReadLogValue("created file (" + std::to_string(i + 1) + "):")) __builtin_trap();
    if (files.size() < 50 &&
        !log.ReadLogValue("created file (" + std::to_string(files.size() + 1) + "):").empty())
        __builtin_trap();

    const setup::UninstallPlaces places{
        "/home/u",         "/home/u/Desktop",   "/home/u/.local/share/applications", "/home/u/.local/share",
        "/home/u/.config", "/home/u/.local/bin"};
    const setup::UninstallPlan plan = setup::planUninstall(log, places);
    if (!plan.installFolder.empty() && !setup::isInstallationFolder(plan.installFolder)) __builtin_trap();
    for (const auto& f : plan.files)
        if (!clean(f)) __builtin_trap();
    for (const auto& f : plan.ownFiles)
        if (!clean(f) || f.rfind(plan.installFolder, 0) != 0) __builtin_trap();
    for (std::size_t i = 0; i < plan.folders.size(); ++i) {
        if (!clean(plan.folders[i]) || plan.folders[i] == "/home/u" || plan.folders[i] == "/home")
            __builtin_trap();
        if (i > 0 && depth(plan.folders[i]) > depth(plan.folders[i - 1])) __builtin_trap();
    }
    return 0;
}
