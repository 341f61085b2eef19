// Writes the seed inputs of the fuzz targets: small menus of every kind the
// writer makes, frame streams and a package. Run it to renew
// fuzz/corpus/: fuzz_make_corpus OUTPUT_FOLDER (gets one folder per target).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/Package.h"
#include "model/UBmpArray.h"
#include "model/mdlfilebin.h"
#include "tests/support/SampleMenus.h"

namespace {

namespace fs = std::filesystem;

// The sample menu with small frames, so that the seeds stay small, and the
// seeds' own header values, so that renewed seeds are the same bytes.
model::TMenuDoc menu(int buttons, int frames) {
    model::TMenuDoc doc = testsupport::sampleMenu({.buttons = testsupport::numberedButtons(buttons),
                                                   .frames = frames,
                                                   .width = 8,
                                                   .height = 6,
                                                   .picture = testsupport::scatteredPicture});
    doc.Title = "Seed menu";
    doc.ButtonGap = 4;
    doc.LockAspect = 1;
    doc.AnimationMode = 2;
    doc.FrameDelay = 100;
    doc.Position = 4;
    doc.ExpiryMonth = "1";
    doc.ExpiryDay = "2";
    doc.ExpiryMessage = "Expired.";
    for (int k = 0; k < frames; ++k)
        doc.FrameSources[static_cast<std::size_t>(k)] = "frame" + std::to_string(k + 1) + ".bmp";
    return doc;
}

bool save(const model::TMenuDoc& doc, const fs::path& folder, const std::string& name,
          model::MenuWriteOptions options = {}) {
    options.threads = 1;
    const bool ok = model::WriteMenu(doc, name, folder.string() + "/", options).saved;
    if (!ok) std::fprintf(stderr, "cannot write %s\n", name.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path out(argv[1]);
    const fs::path menus = out / "menu_document", player = out / "menu_player", frames = out / "frame_stream",
                   package = out / "package";
    for (const auto& d : {menus, player, frames, package}) fs::create_directories(d);
    model::SetProgramValues({.ProgramFolder = out.string() + "/", .AppTitle = {}, .PlayerFileName = {}});

    bool ok = save(menu(3, 2), menus, "two-frames.mnf");
    ok = save(menu(1, 1), menus, "one-button.mnf") && ok;
    ok = save(menu(0, 0), menus, "empty.mnf") && ok;
    ok = save(menu(20, 1), menus, "twenty-buttons.mnf") && ok;
    model::MenuWriteOptions snapshot;
    snapshot.snapshot = true;
    ok = save(menu(2, 2), menus, "snapshot.mnf", snapshot) && ok;
    // External frames: the name comes from a text file beside the menu.
    const fs::path side = out / "side";
    fs::create_directories(side);
    std::ofstream(side / "external.txt") << "picture.bmp\r\n";
    model::MenuWriteOptions external;
    external.externalFolder = side.string() + "/";
    ok = save(menu(1, 2), menus, "external.mnf", external) && ok;
    fs::remove_all(side);
    for (const auto& entry : fs::directory_iterator(menus))
        fs::copy_file(entry.path(), player / entry.path().filename());

    // A bare frame stream and a whole frame element.
    const std::string streamFile = (frames / "stream.bin").string();
    if (auto f = model::MenuFile::openWrite(streamFile)) {
        model::TBmpArray record;
        record.Width = 5;
        record.Height = 3;
        record.Pixels = testsupport::scatteredPicture(5, 3, 7).pixels.release();
        ok = model::WriteBmpArray(*f, record) && f->commit() && ok;
    }
    if (const model::OpenedMenuStream element =
            model::OpenMenuStream("element.bin", frames.string() + "/", true, false)) {
        ok = model::WriteFrameElement(*element, 1, 1, 0, "element.mnf",
                                      testsupport::scatteredPicture(4, 4, 3), model::kEmbeddedFrame) &&
             ok;
        ok = model::CloseMenuStream(*element) && ok;
    }

    // A package of two menus behind a stand-in player.
    const std::string image = "stand-in player";
    ok = model::BuildAutorunFile({(menus / "one-button.mnf").string(), (menus / "empty.mnf").string()},
                                 std::span<const char>(image), package.string() + "/", "Autorun.exe")
             .ok &&
         ok;
    ok = model::BuildAutorunFile({}, std::span<const char>(image), package.string() + "/", "no-members.exe")
             .ok &&
         ok;

    std::printf(ok ? "seeds written to %s\n" : "some seeds could not be written to %s\n",
                out.string().c_str());
    return ok ? 0 : 1;
}
