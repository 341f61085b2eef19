// What every fuzz target shares: the input becomes a file read from memory,
// and the module state starts clean for each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "model/MenuStream.h"
#include "model/mdlfilebin.h"

namespace fuzzing {

// Opens `data` as a stream read from memory. No services are installed, so
// every message is answered at once by the null services.
inline std::unique_ptr<model::MenuFile> openInput(const std::uint8_t* data, std::size_t size) {
    // A folder that does not exist: an external frame name never reaches a file.
    model::SetProgramValues(
        {.ProgramFolder = "/nonexistent-lorikeet-fuzz/", .AppTitle = "Fuzz", .PlayerFileName = {}});
    return model::MenuFile::openMemory(std::span<const std::uint8_t>(data, size));
}

}  // namespace fuzzing
