/*
 * Draws the palettes' pictures with QPainter at run time and recolours the shading strip to the
 * desktop's colours. shadingStripPicture produces only a colour code. recolouredShadingStrip reads
 * that code into a row-major Rgb vector, passes it to RecolourShadingStrip with the palette's
 * Button colour as face and Highlight colour as caption, and writes the result back into an RGB32
 * image in the same order. toggleGlyphStrip lays four glyph states side by side, and toggleGlyph
 * cuts one out by the same offsets.
 */
#include "editor/palettes/PaletteArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>

namespace editor {

namespace {

// Nearest whole number, halves to even (the default rounding mode).
int roundEven(double v) {
    // std::nearbyint follows the current rounding mode, by default to nearest with halves to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

int clampByte(double v) {
    return std::clamp(roundEven(v), 0, 255);
}

Rgb rgbOf(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

}  // namespace

std::vector<Rgb> RecolourShadingStrip(Rgb face, Rgb caption, std::span<const Rgb> strip, int weight) {
    std::vector<Rgb> out(strip.begin(), strip.end());
    // Relative luminance of the caption from the sRGB weights, from 0 for black to 1 for white.
    const double lightness =
        (0.212671 * caption.red + 0.71516 * caption.green + 0.072169 * caption.blue) / 255.0;
    // A black caption would divide by zero below, so the strip is returned as drawn.
    if (lightness <= 0.0) return out;
    // Scales the caption so its luminance would be 0.55 before clamping. For caption (0,0,128) the
    // luminance is about 0.036, m is about 15.2, and the tint comes out (0,0,255).
    const double m = 0.55 / lightness;
    const std::array<int, 3> tint = {clampByte(std::clamp(caption.red * m, 0.0, 255.0)),
                                     clampByte(std::clamp(caption.green * m, 0.0, 255.0)),
                                     clampByte(std::clamp(caption.blue * m, 0.0, 255.0))};
    // The light form mixes the tint with white at weight percent. At 50 with tint (0,0,255), red
    // is 0.5 x 0 + 0.5 x 255 = 127.5, which rounds to 128, giving light (128,128,255).
    const double w = weight / 100.0;
    std::array<int, 3> light{};
    for (std::size_t i = 0; i < 3; ++i) light[i] = clampByte(tint[i] * w + (1.0 - w) * 255.0);
    const std::array<int, 3> faceOf = {face.red, face.green, face.blue};

    for (Rgb& pixel : out) {
        const double j = pixel.blue / 255.0;
        std::array<int, 3> c{};
        // Face scheme: for the code (0,0,232) of the strip's last row, j is about 0.91, so a face
        // of 240 becomes 218.
        if (pixel.red < 128) {
            for (std::size_t i = 0; i < 3; ++i) c[i] = pixel.green > 200 ? 255 : clampByte(faceOf[i] * j);
        } else {
            // Caption scheme: at the strip's top left, code (255,24,255) gives j = 1 and h of
            // about 0.094, so with tint (0,0,255) the pixel is (24,24,255).
            const double h = pixel.green / 255.0;
            for (std::size_t i = 0; i < 3; ++i)
                c[i] = clampByte((1.0 - h) * (tint[i] * j + (1.0 - j) * light[i]) + 255.0 * h);
        }
        // The result keeps the strip's size and pixel order, so the caller can write it back
        // position by position.
        pixel = {c[0], c[1], c[2]};
    }
    return out;
}

// A vertical blue gradient with a lighter top line and a darker bottom line, drawn as a fixed
// picture and never recoloured.
QImage titleBarPicture() {
    QImage image(kPaletteBarWidth, kPaletteBarHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, kPaletteBarHeight);
    gradient.setColorAt(0.0, QColor(88, 122, 196));
    gradient.setColorAt(1.0, QColor(34, 58, 132));
    p.fillRect(image.rect(), gradient);
    p.setPen(QColor(150, 176, 228));
    p.drawLine(0, 0, kPaletteBarWidth - 1, 0);
    p.setPen(QColor(20, 34, 92));
    p.drawLine(0, kPaletteBarHeight - 1, kPaletteBarWidth - 1, kPaletteBarHeight - 1);
    return image;
}

QImage shadingStripPicture() {
    // Caption colours fading from the full tint at the left to its light form
    // at the right, lightening row by row, over a face-coloured last row that
    // meets the body below.
    static constexpr std::array<int, kShadingStripHeight - 1> kLightening = {24, 90, 150, 205};
    QImage image(kPaletteBarWidth, kShadingStripHeight, QImage::Format_RGB32);
    for (int y = 0; y < kShadingStripHeight; ++y) {
        for (int x = 0; x < kPaletteBarWidth; ++x) {
            QRgb code;
            // The last row codes the face colour at 232/255, about 91 percent of it.
            if (y == kShadingStripHeight - 1)
                code = qRgb(0, 0, 232);
            else
                code = qRgb(255, kLightening[static_cast<std::size_t>(y)],
                            255 - x * 160 / (kPaletteBarWidth - 1));
            image.setPixel(x, y, code);
        }
    }
    return image;
}

// Glyphs sit at left = 34 x open + 17 x pressed: collapsed at 0, collapsed pressed at 17, open at
// 34, open pressed at 51.
QImage toggleGlyphStrip() {
    QImage image(kGlyphStripWidth, kGlyphHeight, QImage::Format_RGB32);
    QPainter p(&image);
    for (int open = 0; open < 2; ++open) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            const int left = 2 * kGlyphWidth * open + kGlyphWidth * pressed;
            const QRect box(left, 0, kGlyphWidth, kGlyphHeight);
            // The raised bevel is light at top and left and dark at bottom and right; a pressed
            // glyph swaps the two, so it looks sunken.
            p.fillRect(box, pressed ? QColor(196, 204, 222) : QColor(232, 236, 246));
            const QColor light(255, 255, 255), dark(96, 104, 128);
            p.setPen(pressed ? dark : light);
            p.drawLine(box.left(), box.top(), box.right(), box.top());
            p.drawLine(box.left(), box.top(), box.left(), box.bottom());
            p.setPen(pressed ? light : dark);
            p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
            p.drawLine(box.right(), box.top(), box.right(), box.bottom());

            // A collapsed palette offers to open downwards, an open one to
            // close upwards; pressing moves the arrow one pixel.
            const int cx = left + 8 + pressed, top = 4 + pressed;
            p.setPen(QColor(0, 0, 128));
            for (int row = 0; row < 4; ++row) {
                // The line width grows by two pixels per row. Widest at the bottom, it points up
                // for an open palette; widest at the top, it points down for a collapsed one.
                const int half = open ? row : 3 - row;
                p.drawLine(cx - half, top + row, cx + half, top + row);
            }
        }
    }
    return image;
}

// A rounded bezel with an inset desktop area: 8 pixels at the top and sides and 40 at the bottom.
// For example, 177 x 160 gives a 161 x 112 screen at (8,8).
QImage screenPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(24, 24, 28));
    p.setBrush(QColor(58, 60, 68));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect screen(8, 8, size.width() - 16, size.height() - 48);
    QLinearGradient desktop(0, screen.top(), 0, screen.bottom());
    desktop.setColorAt(0.0, QColor(70, 130, 196));
    desktop.setColorAt(1.0, QColor(30, 76, 140));
    p.fillRect(screen, desktop);
    p.setPen(QColor(16, 16, 20));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen strokes a rectangle one pixel larger than the rectangle itself, so this
    // outline lies just outside the screen area on every side.
    p.drawRect(screen.adjusted(-1, -1, 0, 0));
    return image;
}

QImage recolouredShadingStrip(const QPalette& palette) {
    const QImage code = shadingStripPicture();
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(code.width() * code.height()));
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x) pixels.push_back(rgbOf(QColor(code.pixel(x, y))));
    const std::vector<Rgb> out =
        RecolourShadingStrip(rgbOf(palette.color(QPalette::Active, QPalette::Button)),
                             rgbOf(palette.color(QPalette::Active, QPalette::Highlight)), pixels);
    QImage image(code.size(), QImage::Format_RGB32);
    // i runs in the same row-major order as the reading loop, so out[i] is the recoloured form of
    // the pixel at (x, y).
    std::size_t i = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, ++i)
            image.setPixel(x, y, qRgb(out[i].red, out[i].green, out[i].blue));
    return image;
}

QImage toggleGlyph(const QImage& strip, int open, bool pressed) {
    // Cuts one 17 x 13 cell from the strip at 34 x open + 17 x pressed, the layout
    // toggleGlyphStrip draws.
    return strip.copy(2 * kGlyphWidth * open + kGlyphWidth * (pressed ? 1 : 0), 0, kGlyphWidth, kGlyphHeight);
}

}  // namespace editor
