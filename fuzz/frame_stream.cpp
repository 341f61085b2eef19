// One image frame stream: width, height, block size, raw size and the zlib
// stream, read and inflated into the working record; then the same bytes as
// a whole frame element.
#include <span>

#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/UBmpArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto file = model::MenuFile::openMemory(bytes);
    model::TBmpArray record;
    std::string fault;
    const bool read = model::ReadBmpArray(*file, record, &fault);
    if (read == file->failed()) __builtin_trap();
    if (read) {
        if (record.Pixels.size() != static_cast<std::size_t>(record.Width) * record.Height) __builtin_trap();
        model::ArrayToBmp(record);
    }

    file = model::MenuFile::openMemory(bytes);
    model::Picture picture;
    model::FrameElementInfo info;
    model::ExternalFrames external;
    external.folder = "/nonexistent-lorikeet-fuzz/";
    if (model::ReadFrameElement(*file, picture, external, &info) == file->failed()) __builtin_trap();
    return 0;
}
