// One image frame stream: width, height, block size, raw size and the zlib
// stream, read and inflated into the working record; then the same bytes as
// a whole frame element.
#include "fuzz/FuzzSupport.h"
#include "model/MenuFormat.h"
#include "model/UBmpArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::openInput(data, size);
    model::TBmpArray record;
    std::string fault;
    if (model::ReadBmpArray(*model::MenuStream, record, &fault)) {
        if (record.Pixels.size() != static_cast<std::size_t>(record.Width) * record.Height) __builtin_trap();
        model::ArrayToBmp(record);
    }

    fuzzing::openInput(data, size);
    model::Picture picture;
    model::FrameElementInfo info;
    model::ReadFrameElement(picture, {}, &info);
    model::CloseMenuStream();
    return 0;
}
