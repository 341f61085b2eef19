// What every fuzz target shares: the input becomes the open MenuStream, read
// from memory, and the module state starts clean for each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/MenuStream.h"
#include "model/mdlfilebin.h"

namespace fuzzing {

// Opens `data` as MenuStream and clears the failure flag. No services are
// installed, so every message is answered at once by the null services.
inline void openInput(const std::uint8_t* data, std::size_t size) {
    model::CloseMenuStream();
    model::FileError = false;
    // A folder that does not exist: an external frame name never reaches a file.
    model::SetProgramValues(
        {.ProgramFolder = "/nonexistent-lorikeet-fuzz/", .AppTitle = "Fuzz", .PlayerFileName = {}});
    model::MenuStream = model::MenuFile::openMemory(std::span<const std::uint8_t>(data, size));
}

}  // namespace fuzzing
