#include "player/win32/PictureFiles.h"

#include <windows.h>
// After windows.h: GDI+ needs the COM types a lean windows.h leaves out.
#include <objidl.h>
// After objidl.h.
#include <gdiplus.h>

#include <cstring>
#include <mutex>

#include "model/UBmpArray.h"
#include "platform/win32/Win32Services.h"

namespace player::win32 {

std::optional<model::Picture> loadPictureFile(const std::string& path) {
    // GDI+ is started once for the run; frames are loaded on the reader's
    // worker threads, which GDI+ allows once it is started.
    static std::once_flag started;
    static bool ready = false;
    std::call_once(started, [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        ready = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    });
    if (!ready) return std::nullopt;
    Gdiplus::Bitmap bitmap(platform::win32::nativePath(path).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return std::nullopt;
    const auto width = static_cast<int>(bitmap.GetWidth()), height = static_cast<int>(bitmap.GetHeight());
    if (width <= 0 || height <= 0 || !model::FrameSizeAcceptable(width, height)) return std::nullopt;
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok)
        return std::nullopt;
    model::PixelBuffer pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, row,
                    static_cast<std::size_t>(width) * 4);
    }
    bitmap.UnlockBits(&data);
    // Frames carry 0 in the fourth byte.
    for (std::uint32_t& p : pixels) p &= 0x00ffffffu;
    model::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}

}  // namespace player::win32
