// The shading strip's recolouring to the desktop's colours, as a table.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "editor/palettes/PaletteArt.h"

using editor::RecolourShadingStrip;
using editor::Rgb;

namespace {

// The classic grey face and navy caption: tint T = (39, 142, 255), light
// tint A = (147, 198.5 -> 198, 255).
constexpr Rgb kFace{212, 208, 200};
constexpr Rgb kCaption{10, 36, 106};

// One pixel of the strip: the colour as drawn and the colour it should become with kFace and
// kCaption; the name labels the failure through SCOPED_TRACE.
struct StripCase {
    const char* name;
    Rgb code;
    Rgb expected;
};

// The order matters: the strip test feeds these codes as one strip and compares output pixel i
// with case i.
const StripCase kCases[] = {
    {"face at full strength", {0, 0, 255}, {212, 208, 200}},
    {"face at half strength rounds to nearest", {0, 200, 128}, {106, 104, 100}},
    {"face scheme with green above 200 is white", {0, 255, 0}, {255, 255, 255}},
    {"red 127 still selects the face scheme", {127, 0, 51}, {42, 42, 40}},
    {"caption scheme at full strength is the tint", {255, 0, 255}, {39, 142, 255}},
    {"caption scheme at no strength is the light tint, halves to even", {255, 0, 0}, {147, 198, 255}},
    {"full lightening is white", {255, 255, 100}, {255, 255, 255}},
    {"tint mixed and lightened", {255, 128, 128}, {174, 213, 255}},
    {"red 128 selects the caption scheme", {128, 51, 204}, {99, 174, 255}},
};

}  // namespace

TEST(ShadingStrip, RecolouredPixelByPixel) {
    std::vector<Rgb> strip;
    for (const StripCase& c : kCases) strip.push_back(c.code);
    // All cases go through a single call, so each pixel is recoloured on its own, without help
    // from its neighbours.
    const std::vector<Rgb> out = RecolourShadingStrip(kFace, kCaption, strip);
    // The size check comes first because the loop below indexes out and kCases by the same i.
    ASSERT_EQ(out.size(), strip.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_EQ(out[i], kCases[i].expected);
    }
}

TEST(ShadingStrip, FollowsTheDesktopColours) {
    // A light face and a lighter blue caption: T = (54, 158, 223), A = (154, 206, 239).
    const std::vector<Rgb> strip = {{0, 0, 255}, {255, 0, 255}, {255, 0, 0}, {0, 200, 128}};
    // Half strength scales the face as in the first table: 240 × 128 / 255 = 120.47, rounded to
    // 120.
    const std::vector<Rgb> expected = {{240, 240, 240}, {54, 158, 223}, {154, 206, 239}, {120, 120, 120}};
    EXPECT_EQ(RecolourShadingStrip({240, 240, 240}, {48, 140, 198}, strip), expected);
}

TEST(ShadingStrip, BlackCaptionLeavesTheStripAsDrawn) {
    const std::vector<Rgb> strip = {{0, 0, 255}, {255, 90, 200}, {12, 34, 56}};
    // With a black caption every pixel comes back unchanged, including the face-scheme code {0, 0,
    // 255}.
    EXPECT_EQ(RecolourShadingStrip(kFace, {0, 0, 0}, strip), strip);
}

TEST(ShadingStrip, DrawnStripUsesBothSchemesAndRecoloursWithThePalette) {
    const QImage code = editor::shadingStripPicture();
    ASSERT_EQ(code.size(), QSize(215, 5));
    bool face = false, caption = false;
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x) (qRed(code.pixel(x, y)) < 128 ? face : caption) = true;
    EXPECT_TRUE(face);
    EXPECT_TRUE(caption);

    QPalette palette;
    // Button and Highlight carry kFace and kCaption, so the palette version should agree with the
    // table's schemes.
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    const QImage strip = editor::recolouredShadingStrip(palette);
    ASSERT_EQ(strip.size(), QSize(215, 5));
    // The top row's left end is the tint lightened a little (green 24); the
    // last row is the face at 232 / 255.
    EXPECT_EQ(QColor(strip.pixel(0, 0)), QColor(59, 153, 255));
    // 232 / 255 of the face rounds to nearest: 212 gives 192.9 → 193, 208 gives 189.2 → 189, 200
    // gives 181.96 → 182.
    EXPECT_EQ(QColor(strip.pixel(100, 4)), QColor(193, 189, 182));
}
