// The editor's preview animating 100 compact frames of 800 x 600 at their
// frame delay (20 ms) for a few seconds, on the offscreen platform: the
// processor used as a share of one core, and the frames dropped (a tick that
// came more than one delay late). Frames are decoded at the preview's size
// the first time the animation reaches them.
//
// Run (Release build):
//   cmake --build build --target preview_animation_bench
//   build/bench/preview_animation_bench [seconds, default 5] [--decoded]
// --decoded holds every frame decoded whole first, as the editor did before
// frames were kept compact: the same animation without any decoding.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/StartupMenu.h"
#include "editor/Menu.h"
#include "editor/core/EditorDocument.h"
#include "model/CompactFrames.h"
#include "model/UBmpArray.h"
#include "platform/linux/HugePageBlocks.h"
#include "platform/linux/LinuxServices.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kFrames = 100, kDelay = 20;

model::Picture photoFrame(int seed) {
    const std::vector<std::uint8_t> block = model::CompressFrame(bench::photo(kWidth, kHeight, seed));
    return model::StoredFrame(kWidth, kHeight, model::ByteBuffer(block.begin(), block.end()));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const bool decoded = argc > 2 && std::string(argv[2]) == "--decoded";
    // Frames in huge-page blocks, as the editor holds them.
    platform::installHugePageBlocks();
    QApplication app(argc, argv);
    platform::LinuxServices services;
    platform::install(services.all());

    editor::EditorDocument document;
    model::TMenuDoc& doc = document.doc;
    doc.button(1).Caption = "Start";
    doc.ImageWidth = kWidth;
    doc.ImageHeight = kHeight;
    doc.FrameDelay = kDelay;
    doc.FrameCount = kFrames;
    for (int k = 0; k < 10; ++k) doc.Frames[std::size_t(k)] = photoFrame(k);
    // Ten distinct pictures, each frame its own compact form as a read gives.
    for (int k = 10; k < kFrames; ++k) {
        const auto* block = doc.Frames[std::size_t(k % 10)].compact->storedBlock();
        doc.Frames[std::size_t(k)] = model::StoredFrame(kWidth, kHeight, *block);
    }
    if (decoded)
        for (int k = 0; k < kFrames; ++k)
            doc.Frames[std::size_t(k)] = model::DecodeWhole(doc.Frames[std::size_t(k)]).picture;
    editor::TfrmMenu preview(document);
    preview.DrawMenu();
    preview.show();
    app.processEvents();

    int next = 1, ticks = 0, dropped = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    const double cpuStart = bench::cpuSeconds();
    double firstLapCpu = 0, firstLapWall = 0;  // the lap that decodes each frame
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (ticks > 0 && now - last > 2 * kDelay) ++dropped;
        last = now;
        ++ticks;
        if (ticks == kFrames + 1) {
            firstLapCpu = bench::cpuSeconds() - cpuStart;
            firstLapWall = now / 1000.0;
        }
        next = next % kFrames + 1;
        preview.showFrame(next);
        if (now >= seconds * 1000) QCoreApplication::exit(0);  // quit() would ask the preview to close
    });
    timer.start(kDelay);
    app.exec();
    const double wall = clock.elapsed() / 1000.0, cpu = bench::cpuSeconds() - cpuStart;
    std::printf("%s\n", decoded ? "frames held decoded whole (as before)" : "frames held compact");
    std::printf("preview: %d frames of %dx%d at %d ms for %.1f s: %d ticks (%.0f expected), %d dropped\n",
                kFrames, kWidth, kHeight, kDelay, wall, ticks, wall * 1000 / kDelay, dropped);
    if (firstLapWall > 0)
        std::printf("first lap (each frame decoded): %.1f %% of one core; laps after it: %.1f %%\n",
                    100 * firstLapCpu / firstLapWall, 100 * (cpu - firstLapCpu) / (wall - firstLapWall));
    std::printf("processor: %.2f s, %.1f %% of one core (target < 25 %%); peak memory %.1f MB\n", cpu,
                100 * cpu / wall, bench::maxRssKiB() / 1024.0);
    return 0;
}
