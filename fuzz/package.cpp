// The package appended to a player: the index read from the end of the
// program file, then every member looked up by name (as the launcher and
// BinMenuOpen do) and its menu header read at the member's position.
#include "model/Package.h"

#include <string>

#include "fuzz/FuzzSupport.h"
#include "model/MenuFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::openInput(data, size);
    model::ReadPackageIndexFromStream();
    if (model::FileError) return 0;
    for (const auto& entry : model::PackNames) {
        if (entry.empty()) break;
        std::string name = entry;
        if (!model::IsPackageMember(name)) __builtin_trap();
        fuzzing::openInput(data, size);
        std::string asked = entry;
        model::SeekPackageMember(asked);
        if (!model::FileError) model::ReadMenuHeader();
    }
    // A name that is not there, in another letter case.
    std::string absent = "NOT-A-MEMBER.MNF";
    model::IsPackageMember(absent);
    model::CloseMenuStream();
    return 0;
}
