/*
 * Resizes a frame's 32-bit pixels either by taking the nearest source pixel or by averaging the
 * weighted source area each target pixel covers. ScaleFrame checks the picture and the requested
 * size first, then hands over to one of the two scalers. Both scalers build their output through
 * blank and write every word of it. The averaging scaler works out each target column's and row's
 * source span once, then combines a column span with a row span for every target pixel.
 */
#include "model/FrameScaling.h"

#include <algorithm>
#include <vector>

namespace model {

namespace {

// The words are sized but not zeroed, so every caller must write each of them.
Picture blank(int width, int height) {
    Picture out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return out;
}

// One target column's (or row's) source span: the first source index and the
// weight of each source index from there on.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

// The span of target index t for a ratio r over `size` source pixels, with
// the bounds and weights as the averaging has always had them.
Span span(int t, double r, int size) {
    // For t = 2, r = 1.5: a = 1.5 and b = 3.0, so the span starts at index 1 with weights {0.5, 1,
    // 1}; t = 0 gives a = 0, b = 0 and the single weight {1}.
    double a = (t - 1) * r;
    double b = t * r;
    if (a < 0) a = 0;
    if (b > size - 1) b = size - 1;
    Span s;
    s.first = static_cast<int>(a);
    // Indices inside [a, b] weigh 1, and a partly covered index weighs by how far it lies past the
    // bound.
    for (double p = s.first; p <= size; p += 1) {
        double w = 1;
        if (p < a)
            w = 1 - (a - p);
        else if (p > b)
            w = 1 - (p - b);
        s.weights.push_back(w);
        // The index at or beyond b is pushed before the loop ends, so the last covered index is
        // always included.
        if (p >= b) break;
    }
    return s;
}

}  // namespace

Picture ScaleNearest(const Picture& picture, int width, int height) {
    Picture out = blank(width, height);
    // rx is source pixels per target pixel: a width of 100 scaled to 40 gives 2.5, so target
    // column 39 reads source column 97.
    const double rx = 1.0 / (static_cast<double>(width) / picture.width);
    const double ry = 1.0 / (static_cast<double>(height) / picture.height);
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = std::min(static_cast<int>(x * rx), picture.width - 1);
    // out is freshly made and unshared, so edit() hands back its own words without copying them.
    std::uint32_t* const words = out.pixels.edit().data();
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(static_cast<int>(y * ry), picture.height - 1);
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(sy) * picture.width;
        std::uint32_t* target = words + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) target[x] = row[columns[static_cast<std::size_t>(x)]];
    }
    return out;
}

Picture ScaleAreaAverage(const Picture& picture, int width, int height) {
    const double rx = 1.0 / (static_cast<double>(width) / picture.width);
    const double ry = 1.0 / (static_cast<double>(height) / picture.height);
    // Equal sizes return the picture itself, which keeps its fourth byte.
    if (rx == 1.0 && ry == 1.0) return picture;
    Picture out = blank(width, height);
    std::vector<Span> columns, rows;
    // Spans depend only on the column or row, so each is computed once and reused for every pixel.
    for (int x = 0; x < width; ++x) columns.push_back(span(x, rx, picture.width));
    for (int y = 0; y < height; ++y) rows.push_back(span(y, ry, picture.height));

    // An empty weight total gives 0, and the clamp keeps each channel within one byte.
    auto channel = [](double sum, double total) {
        const double v = total > 0 ? sum / total : 0.0;
        return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
    };
    const int lastX = picture.width - 1, lastY = picture.height - 1;
    const std::uint32_t* const source = picture.pixels.data();
    std::uint32_t* const target = out.pixels.edit().data();
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            double r = 0, g = 0, b = 0, total = 0;
            // Columns outside, rows inside, as the sums have always been added.
            for (std::size_t i = 0; i < column.weights.size(); ++i) {
                // Keeps the source index inside the picture whatever length a span has.
                const int sx = std::min(column.first + static_cast<int>(i), lastX);
                const double wx = column.weights[i];
                for (std::size_t j = 0; j < row.weights.size(); ++j) {
                    const int sy = std::min(row.first + static_cast<int>(j), lastY);
                    const double w = wx * row.weights[j];
                    const std::uint32_t p = source[static_cast<std::size_t>(sy) * picture.width + sx];
                    total += w;
                    // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
                    r += ((p >> 16) & 0xFF) * w;
                    g += ((p >> 8) & 0xFF) * w;
                    b += (p & 0xFF) * w;
                }
            }
            // The channels are packed back into their byte positions, and the top byte stays 0.
            target[static_cast<std::size_t>(y) * width + x] =
                channel(b, total) + channel(g, total) * 256 + channel(r, total) * 65536;
        }
    }
    return out;
}

Picture ScaleFrame(const Picture& picture, int width, int height, bool fast) {
    // A pixel count that differs from width times height would let the scalers index past the
    // words, so such a picture is returned unchanged.
    if (picture.empty() || width <= 0 || height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return picture;
    // Both methods copy a frame of the target size exactly: share its words.
    if (width == picture.width && height == picture.height) return picture;
    return fast ? ScaleNearest(picture, width, height) : ScaleAreaAverage(picture, width, height);
}

}  // namespace model
