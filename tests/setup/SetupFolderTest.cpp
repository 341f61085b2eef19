// The setup folder the build assembles holds everything an installation
// from it copies, the icons at the sizes their folders name.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "setup/SetupLogic.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kFolder = std::string(LORIKEET_SETUP_FOLDER) + "/";

// A PNG header's numbers are big-endian.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < 4; ++i) out = out << 8 | static_cast<unsigned char>(bytes[at + i]);
    return out;
}

TEST(SetupFolder, HoldsEveryFileAnInstallationCopies) {
    for (auto item : setup::kInstallItems)
        EXPECT_TRUE(std::filesystem::is_regular_file(kFolder + std::string(item))) << item;
    for (const auto& icon : setup::iconItems()) {
        SCOPED_TRACE(icon);
        // "hicolor/<n>x<n>/...": a PNG whose header says n by n.
        const std::string bytes = testsupport::readFile(kFolder + std::string(setup::kSetupIcons) + icon);
        ASSERT_GE(bytes.size(), 24u);
        EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
        const std::string size = icon.substr(8, icon.find('x') - 8);
        EXPECT_EQ(std::to_string(bigEndian32(bytes, 16)), size);
        EXPECT_EQ(std::to_string(bigEndian32(bytes, 20)), size);
    }
}

}  // namespace
