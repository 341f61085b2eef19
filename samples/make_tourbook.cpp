// make_tourbook OUTDIR
//
// Writes the menus of the Tourbook sample disc into OUTDIR: main.mnf (an
// animated picture of a lorikeet crossing a dawn sky, and one button of every
// kind), tours.mnf and help.mnf (sub-menus with a way back), and noaction.wav,
// the sound of the main menu's no-action button. The pictures are drawn here
// with plain pixel arithmetic, so the sample is reviewable source; the menus
// go through the model's own writer.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "model/MenuFormat.h"
#include "model/MenuStream.h"
#include "model/MenuType.h"
#include "model/mdlfilebin.h"
#include "platform/ByteOrder.h"
#include "platform/PrintedMessages.h"
#include "platform/Services.h"

namespace {

using model::Picture;

// Every generated picture is 270 pixels wide; the main and tours pictures are 180 high, and the
// help picture 120.
constexpr int kWidth = 270;
constexpr int kHeight = 180;
// Frames of the animated main menu; mainFrame spreads its motion over k = 0 to kMainFrames - 1.
constexpr int kMainFrames = 8;
const std::string kPilcrow = "\xb6";  // a line break in a message command

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    // Linear blend from a (t = 0) to b (t = 1). mix(kSea, kWhite, 0.35) gives red 30 + 220 * 0.35
    // = 107.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::uint32_t pixel(Rgb c) {
    auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
    };
    // Channels are rounded and clamped to 0..255, then packed blue in the low byte, green next and
    // red in bits 16 to 23, leaving the top byte 0. kSun packs to 0x00FFE278.
    return channel(c.b) | channel(c.g) << 8 | channel(c.r) << 16;
}

class Canvas {
public:
    Canvas(int width, int height) {
        m_picture.width = width;
        m_picture.height = height;
        m_picture.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    }
    int width() const { return m_picture.width; }
    int height() const { return m_picture.height; }
    void set(int x, int y, Rgb c) {
        // Points off the canvas are skipped, so shapes may overhang its edges.
        if (x < 0 || y < 0 || x >= width() || y >= height()) return;
        m_picture.pixels.edit()[static_cast<std::size_t>(y) * width() + x] = pixel(c);
    }
    // Fills the points where `inside(x, y)` holds (pixel centres).
    template <typename Inside>
    void fill(Rgb c, Inside inside) {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (inside(x + 0.5, y + 0.5)) set(x, y, c);
    }
    void ellipse(double cx, double cy, double rx, double ry, Rgb c) {
        fill(c, [&](double x, double y) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            // A point belongs to the ellipse when its normalised distance from the centre is at
            // most 1.
            return dx * dx + dy * dy <= 1.0;
        });
    }
    void rect(double x0, double y0, double x1, double y1, Rgb c) {
        // The rect is half-open, so its right and bottom edges are left out.
        fill(c, [&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // A filled triangle.
    void triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
        auto side = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        fill(c, [&](double x, double y) {
            const double s1 = side(ax, ay, bx, by, x, y), s2 = side(bx, by, cx, cy, x, y),
                         s3 = side(cx, cy, ax, ay, x, y);
            // Inside means on the same side of all three edges; checking both signs accepts the
            // corners in either winding.
            return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        });
    }
    // Moves the picture out and leaves the canvas without it; each canvas is used for one picture.
    Picture take() { return std::move(m_picture); }

private:
    Picture m_picture;
};

const Rgb kNight{24, 38, 92}, kDawn{250, 170, 90}, kSun{255, 226, 120}, kSea{30, 90, 140},
    kSand{230, 205, 140}, kHill{46, 110, 60}, kGreen{40, 170, 70}, kBlue{40, 70, 200}, kRed{225, 50, 40},
    kOrange{250, 140, 20}, kYellow{250, 215, 40}, kBlack{20, 20, 20}, kWhite{250, 250, 245},
    kPaper{245, 238, 220}, kInk{90, 80, 70};

// A lorikeet in profile, flying right; `flap` from 0 (wings up) to 1 (down).
void drawLorikeet(Canvas& c, double x, double y, double flap) {
    // The wing tip is at y - 26 with wings up and at y + 20 with wings down.
    const double tip = y - 26 + 46 * flap;
    // Parts are drawn back to front: the far wing first, the near wing last so it lies over the
    // body.
    c.triangle(x - 14, y, x + 6, y - 2, x - 4, tip, kGreen);          // far wing
    c.triangle(x - 30, y - 2, x - 12, y - 4, x - 12, y + 5, kGreen);  // tail
    c.ellipse(x, y, 17, 8, kGreen);                                   // body
    c.ellipse(x + 2, y + 4, 9, 4, kOrange);                           // chest
    c.ellipse(x + 16, y - 5, 7, 7, kBlue);                            // head
    c.triangle(x + 21, y - 8, x + 29, y - 4, x + 21, y - 1, kRed);    // beak
    c.ellipse(x + 18, y - 7, 1.6, 1.6, kBlack);                       // eye
    c.triangle(x - 8, y - 1, x + 8, y - 1, x - 2, tip + 4, kYellow);  // near wing
}

Picture mainFrame(int k) {
    Canvas c(kWidth, kHeight);
    // t goes from 0 at frame 0 to 1 at frame 7 and drives the sky, the sun and the bird's path.
    const double t = static_cast<double>(k) / (kMainFrames - 1);
    const int horizon = 120;
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.set(x, y, mix(kNight, kDawn, std::pow(static_cast<double>(y) / horizon, 1.5 - 0.5 * t)));
    // The sun rises from centre y 128 to 110, and the sea drawn after it hides the part below the
    // horizon at 120.
    c.ellipse(200, 128 - 18 * t, 20, 20, kSun);
    c.rect(0, horizon, kWidth, kHeight, kSea);
    // Glitter on the water under the sun.
    for (int y = horizon + 4; y < kHeight; y += 6)
        c.rect(200 - (y - horizon) * 0.4 - 6 + (k % 2) * 3, y, 200 + (y - horizon) * 0.4 + 6, y + 1, kSun);
    c.fill(kHill, [&](double x, double y) { return y > 150 - 22 * std::exp(-std::pow((x - 60) / 45, 2)); });
    c.fill(kSand, [&](double x, double y) { return y > 168 - 4 * std::sin(x / 20); });
    // The bird crosses from x 30 to 230 on an arc that is 12 pixels highest halfway, with wings
    // alternating up and down on every frame.
    drawLorikeet(c, 30 + 200 * t, 70 - 12 * std::sin(t * 3.14159), (k % 2) ? 1.0 : 0.0);
    return c.take();
}

Picture toursPicture() {
    Canvas c(kWidth, kHeight);
    c.rect(0, 0, kWidth, kHeight, kSea);
    // Dashes every 14 rows, with alternate rows shifted 12 pixels so the waves stagger.
    for (int y = 8; y < kHeight; y += 14)
        for (int x = (y / 14 % 2) * 12; x < kWidth; x += 24)
            c.rect(x, y, x + 8, y + 1, mix(kSea, kWhite, 0.35));
    c.ellipse(135, 92, 100, 58, kSand);
    c.ellipse(140, 95, 84, 46, kHill);
    c.ellipse(110, 80, 30, 18, mix(kHill, kGreen, 0.6));
    // The coast walk, dotted, to the lookout.
    for (int i = 0; i <= 20; ++i) {
        // 21 dots for angles 3.4 to 5.8 in steps of 0.12 along an ellipse around the island.
        const double a = 3.4 + i * 0.12;
        c.ellipse(140 + 70 * std::cos(a), 95 + 36 * std::sin(a), 1.8, 1.8, kWhite);
    }
    // The red lookout marker sits at angle 5.8, the last dot of the walk.
    c.ellipse(140 + 70 * std::cos(5.8), 95 + 36 * std::sin(5.8), 5, 5, kRed);
    return c.take();
}

Picture helpPicture() {
    Canvas c(kWidth, 120);
    c.rect(0, 0, kWidth, 120, mix(kNight, kWhite, 0.55));
    // Each page is two triangles sharing the spine from (135, 30) to (135, 105); the right page is
    // tinted slightly toward ink.
    c.triangle(35, 20, 135, 30, 135, 105, kPaper);
    c.triangle(35, 20, 35, 95, 135, 105, kPaper);
    c.triangle(235, 20, 135, 30, 135, 105, mix(kPaper, kInk, 0.08));
    c.triangle(235, 20, 235, 95, 135, 105, mix(kPaper, kInk, 0.08));
    for (int line = 0; line < 6; ++line) {
        const double y = 36 + line * 10;
        // The ink lines slope down by 0.4 pixel per line.
        c.rect(48, y + line * 0.4, 122, y + 1.5 + line * 0.4, kInk);
        c.rect(148, y + line * 0.4, 222, y + 1.5 + line * 0.4, kInk);
    }
    return c.take();
}

model::TMenuButton button(const std::string& caption, const std::string& command, bool dividerAfter = false) {
    model::TMenuButton b;
    b.Caption = caption;
    b.Command = command;
    b.DividerAfter = dividerAfter ? 1 : 0;
    // Every sample button is 24 pixels high.
    b.Height = 24;
    return b;
}

model::TMenuButton exitButton(const std::string& caption) {
    model::TMenuButton b = button(caption, "");
    b.ExitMenu = -1;
    return b;
}

model::TMenuDoc menu(const std::string& title, std::initializer_list<model::TMenuButton> buttons) {
    model::TMenuDoc doc;
    doc.Title = title;
    doc.ButtonCount = 0;
    // Buttons are stored in the order given and counted into ButtonCount.
    for (const auto& b : buttons) doc.Buttons[static_cast<std::size_t>(doc.ButtonCount++)] = b;
    return doc;
}

void setFrames(model::TMenuDoc& doc, std::initializer_list<Picture> frames) {
    doc.FrameCount = 0;
    for (const auto& f : frames) doc.Frames[static_cast<std::size_t>(doc.FrameCount++)] = f;
    // The image size is taken from the first frame, so at least one frame must be given.
    doc.ImageWidth = doc.Frames[0].width;
    doc.ImageHeight = doc.Frames[0].height;
}

model::TMenuDoc mainMenu() {
    model::TMenuDoc doc = menu("Tourbook - a Lorikeet sample disc",
                               {
                                   button("&Welcome", "$Welcome to Tourbook!" + kPilcrow +
                                                          "This disc shows what a Lorikeet menu can do."),
                                   button("&Read me", "%docs\\readme.txt"),
                                   button("&Browse the disc", "%docs\\", true),
                                   button("&Tours", "tours.mnf"),
                                   button("&Help", "help.mnf", true),
                                   button("Visit our &web site", "http://www.example.com/"),
                                   button("&E-mail us", "mailto:tours@example.com?Subject=Tourbook", true),
                                   button("&Quiet corner", "*", true),
                                   exitButton("E&xit"),
                               });
    doc.AnimateTitle = 1;
    doc.AnimationMode = model::CycleUpDownContinuously;
    doc.FrameDelay = 120;
    // menu() leaves no frames; the eight animation frames are added here and share the size kWidth
    // x kHeight.
    doc.FrameCount = 0;
    for (int k = 0; k < kMainFrames; ++k)
        doc.Frames[static_cast<std::size_t>(doc.FrameCount++)] = mainFrame(k);
    doc.ImageWidth = kWidth;
    doc.ImageHeight = kHeight;
    return doc;
}

// The sample the setup program installs: nothing but its own file beside the
// editor, the help and the web shortcut, which its buttons start.
model::TMenuDoc installedMainMenu(const std::string& address) {
    // Starts from the disc's main menu to keep its frames and animation settings; only the title
    // and buttons are replaced.
    model::TMenuDoc doc = mainMenu();
    doc.Title = "Tourbook - a Lorikeet sample";
    // The count is reset so the new buttons overwrite the disc's from slot 0.
    doc.ButtonCount = 0;
    for (const auto& b : {
             button("&Welcome",
                    "$Welcome to Tourbook!" + kPilcrow + "This sample shows what a Lorikeet menu can do."),
             button("Start the Menu &Editor", "%Lorikeet Menu Editor.exe"),
             button("Open the &Help", "%Lorikeet Help.html"),
             button("Visit the &web site", address, true),
             button("&Tours", "tours.mnf", true),
             exitButton("E&xit"),
         })
        doc.Buttons[static_cast<std::size_t>(doc.ButtonCount++)] = b;
    return doc;
}

model::TMenuDoc toursMenu(bool withNotes) {
    model::TMenuDoc doc = menu(
        "Tours",
        {
            button("&Coast walk",
                   "$The coast walk: 12 km along the cliffs." + kPilcrow + "Bring water and a hat."),
            button("&Rainforest", "$The rainforest walk: 5 km of shade, and birds all the way.", !withNotes),
            button("Tour &notes", "%docs\\tours.txt", true),
            button("&Back", "main.mnf"),
        });
    if (!withNotes) {
        // The notes button is dropped by moving Back into its slot, which leaves three buttons.
        doc.Buttons[2] = doc.Buttons[3];
        doc.ButtonCount = 3;
    }
    setFrames(doc, {toursPicture()});
    return doc;
}

model::TMenuDoc helpMenu() {
    model::TMenuDoc doc = menu(
        "Help",
        {
            button("&How menus work", "$Each button carries out one command:" + kPilcrow +
                                          "a message, a document, a folder, a web page," + kPilcrow +
                                          "an e-mail, a sound or another menu."),
            button("&About this disc", "$Tourbook was built with Lorikeet from menus made by a program."),
            button("&Back", "main.mnf", true),
            exitButton("E&xit"),
        });
    setFrames(doc, {helpPicture()});
    return doc;
}

// A short two-note chime: 16-bit mono PCM.
bool writeChime(const std::string& path) {
    const int rate = 22050;
    // 22050 / 4 gives 5512 samples, a quarter of a second.
    const int samples = rate / 4;
    // Writes v as four little-endian bytes and keeps the first `bytes` of them, so le(1, 2) gives
    // the two bytes 01 00.
    auto le = [](std::uint32_t v, int bytes) {
        std::string out(4, '\0');
        platform::putLe32(out.data(), v);
        return out.substr(0, static_cast<std::size_t>(bytes));
    };
    std::string data;
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The first half of the samples, about 0.125 s, plays 880 Hz and the second half 1318.5
        // Hz.
        const double note = i < samples / 2 ? 880.0 : 1318.5;
        // The envelope decays from 1 and restarts every 0.125 s, so each note starts at full
        // strength.
        const double envelope = std::exp(-8.0 * std::fmod(t, 0.125));
        const auto s =
            static_cast<std::int16_t>(std::lround(9000 * envelope * std::sin(2 * 3.14159265 * note * t)));
        data += le(static_cast<std::uint16_t>(s), 2);
    }
    // A 44-byte WAVE header: the RIFF size is 36 plus the data size (11060 for 5512 samples), then
    // a 16-byte fmt chunk for PCM, one channel, 22050 Hz, 44100 bytes a second, 2-byte blocks and
    // 16 bits.
    const std::string wave = "RIFF" + le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVEfmt " +
                             le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) +
                             le(16, 2) + "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(wave.data(), static_cast<std::streamsize>(wave.size()));
    // The result reflects whether opening the file and writing it succeeded.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // --installed ADDRESS: the variant the setup program installs.
    const bool installed = argc == 4 && std::string(argv[2]) == "--installed";
    if (argc != 2 && !installed) {
        std::cerr << "usage: make_tourbook OUTDIR [--installed WEB_ADDRESS]\n";
        return 2;
    }
    platform::PrintedMessages messages(std::cerr, "make_tourbook: ", platform::ResNo);
    platform::Services set;
    set.messages = &messages;
    // Model messages are printed to standard error with the program's prefix rather than shown as
    // dialogs.
    platform::install(set);
    model::SetProgramValues({.ProgramFolder = {}, .AppTitle = "make_tourbook", .PlayerFileName = {}});

    std::string folder = argv[1];
    // A slash is added when OUTDIR lacks a trailing one, and an empty OUTDIR becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    model::MenuWriteOptions options;
    options.allowExternal = false;
    const std::pair<const char*, model::TMenuDoc> menus[] = {
        {"main.mnf", installed ? installedMainMenu(argv[3]) : mainMenu()},
        {"tours.mnf", toursMenu(!installed)},
        {"help.mnf", helpMenu()},
    };
    for (const auto& [name, doc] : menus) {
        // Writing stops at the first menu that fails and returns 1; menus already written are left
        // in place.
        if (!model::WriteMenu(doc, name, folder, options).saved) {
            std::cerr << "make_tourbook: could not write " << folder << name << "\n";
            return 1;
        }
    }
    if (!writeChime(folder + "noaction.wav")) {
        std::cerr << "make_tourbook: could not write " << folder << "noaction.wav\n";
        return 1;
    }
    return 0;
}
