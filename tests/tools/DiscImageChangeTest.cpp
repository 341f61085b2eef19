// A file that changes while its disc image is written makes no image: the
// image would hold neither the old file nor the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/DiscImage.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(DiscImageChange, AFileChangedWhileTheImageIsWrittenMakesNoImage) {
    const std::string big(3 * 1024 * 1024, 'b');
    const struct {
        const char* how;
        std::function<void(const std::string& file)> change;
    } cases[] = {
        {"cut short", [](const std::string& file) { fs::resize_file(file, 1000); }},
        {"grown", [&](const std::string& file) { testsupport::writeFile(file, big + big); }},
        {"rewritten at the same size",
         [&](const std::string& file) { testsupport::writeFile(file, std::string(big.size(), 'c')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testsupport::TempDir dir;
        const std::string folder = dir.file("disc");
        fs::create_directories(folder);
        testsupport::writeFile(folder + "/a.txt", "first");
        testsupport::writeFile(folder + "/big.bin", big);
        const std::string image = dir.file("disc.iso");
        bool changed = false;
        // The first progress comes before the files' bytes are read.
        const platform::DiscImageResult result =
            platform::WriteDiscImage(folder, image, "TEST", [&](std::uint64_t, std::uint64_t) {
                if (!changed) c.change(folder + "/big.bin");
                changed = true;
                return true;
            });
        EXPECT_TRUE(changed);
        // named by its whole path, as the notes are shown
        EXPECT_EQ(result.error, folder + "/big.bin: it changed while the image was written");
        EXPECT_FALSE(fs::exists(image));
        EXPECT_EQ(testsupport::folderEntries(dir.path()), std::vector<std::string>{"disc"});
    }
}

}  // namespace
