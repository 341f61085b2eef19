// The palettes' shared pictures, drawn here at start-up so their source is
// this file: the title bar, the shading strip under it and the strip of
// toggle glyphs. The shading strip is recoloured once to the desktop's colours.
//
// The shading strip is a colour code rather than a picture:
//
//   red   < 128   button-face scheme: face colour x blue / 255, or white when
//                 green > 200
//   red  >= 128   caption scheme: blue / 255 mixes the caption tint with its
//                 light form, green / 255 lightens the result toward white
#pragma once

#include <QImage>
#include <span>
#include <vector>

class QPalette;

namespace editor {

constexpr int kPaletteBarWidth = 215;
constexpr int kPaletteBarHeight = 19;
constexpr int kShadingStripHeight = 5;
constexpr int kGlyphWidth = 17;
constexpr int kGlyphHeight = 13;
constexpr int kGlyphStripWidth = 4 * kGlyphWidth;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The strip recoloured from the button-face colour `face` and the active
// caption colour `caption`, with the light tint at `weight` percent. A black
// caption has no brightness to scale, and the strip comes back unchanged.
std::vector<Rgb> RecolourShadingStrip(Rgb face, Rgb caption, std::span<const Rgb> strip, int weight = 50);

// The pictures as drawn, before any recolouring.
QImage titleBarPicture();          // 215 x 19
QImage shadingStripPicture();      // 215 x 5, the colour code above
QImage toggleGlyphStrip();         // 68 x 13: collapsed, pressed, open, pressed
QImage screenPicture(QSize size);  // the Menu Position palette's screen

// The strip recoloured with the palette's Button and Highlight colours, the
// desktop's button face and active caption.
QImage recolouredShadingStrip(const QPalette& palette);

// The glyph of a toggle button: x = 34 x open + 17 x pressed in the strip.
QImage toggleGlyph(const QImage& strip, int open, bool pressed);

}  // namespace editor
