// The package appended to a player: the index read from the end of the
// program file, then every member looked up by name (as the launcher and
// BinMenuOpen do) and its menu header read at the member's position.
#include "model/Package.h"

#include <string>

#include "fuzz/FuzzSupport.h"
#include "model/MenuFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto index = model::ReadPackageIndexFromStream(*fuzzing::openInput(data, size));
    if (!index) return 0;
    for (const auto& entry : index->PackNames) {
        if (entry.empty()) break;
        std::string name = entry;
        if (!model::IsPackageMember(*index, name)) __builtin_trap();
        const auto stream = fuzzing::openInput(data, size);
        std::string asked = entry;
        model::MenuHeaderValues header;
        if (model::SeekPackageMember(*index, *stream, asked)) model::ReadMenuHeader(*stream, header);
    }
    // A name that is not there, in another letter case.
    std::string absent = "NOT-A-MEMBER.MNF";
    model::IsPackageMember(*index, absent);
    return 0;
}
