// Limits the readers enforce on claims a file makes, beyond the damage the
// menu file tests cover.
#include <gtest/gtest.h>

#include <span>

#include "model/Limits.h"
#include "model/MenuStream.h"
#include "model/UBmpArray.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::le32;

// A frame stream claiming width x height with `compressed` bytes of zlib data.
std::string frameStream(std::uint32_t width, std::uint32_t height, std::size_t compressed) {
    const std::string zlib = std::string("\x78\xDA", 2) + std::string(compressed - 2, '\0');
    return le32(width) + le32(height) + le32(static_cast<std::uint32_t>(4 + zlib.size())) +
           le32(width * height * 4) + zlib;
}

TEST(ReaderLimits, FrameRawSizeBeyondWhatItsBlockCanInflateToIsRefusedUnread) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        std::size_t compressed;
        const char* fault;
    };
    const Case cases[] = {
        // 64 MB of pixels from 10 bytes: refused before 64 MB are set aside.
        {"largest frame, tiny block", 16384, 1024, 10, "is more than its 10 compressed bytes can hold"},
        {"a byte short of the ratio", 1032, 1, 3, "is more than its 3 compressed bytes can hold"},
        // Within the ratio the claim is believed and the data found wanting.
        {"within the ratio", 1032, 1, 4, "does not inflate"},
    };
    for (const auto& c : cases) {
        auto file =
            model::MenuFile::openMemory(testsupport::byteSpan(frameStream(c.width, c.height, c.compressed)));
        model::TBmpArray record;
        std::string fault;
        EXPECT_FALSE(model::ReadBmpArray(*file, record, &fault)) << c.name;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
        EXPECT_TRUE(record.Pixels.empty()) << c.name;
    }
}

}  // namespace
