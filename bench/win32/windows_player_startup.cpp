// The Windows player's start-up under Wine: time from process creation to the
// first painted menu, against the floor of a Win32 program that paints one
// picture, as bench/player_startup.cpp measures the Linux player.
//
//   wine build/windows/bin/windows_player_startup.exe [runs, default 9]
//
// (or tests/windows/run-wine.sh RUN build/windows/bin/windows_player_startup.exe)
//
// Two autorun applications are made in a temporary folder, this program with
// a package: (a) a first menu of one 800 x 600 frame, (b) one of 100 frames of
// 800 x 600 with photo-like content. Each case runs in a fresh process
// created by this one:
//   floor   a window that paints one 800 x 600 picture with StretchDIBits,
//           until it is painted;
//   player  the Windows player's window (player/win32/MenuWindow.h): program
//           values, package index, message switches, the menu read and laid
//           out, until the picture is painted.
// The anchor for (b) is zlib's single-thread inflate time for those frames,
// measured in this process. Reported: median time and the largest peak
// working set over the runs, and the targets:
//   (a) player <= 1.5 x floor
//   (b) player <= floor + inflate / 2
#include <windows.h>
// After windows.h.
#include <psapi.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/StartupMenu.h"
#include "model/UBmpArray.h"
#include "platform/Services.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Services.h"
#include "player/MenuSession.h"
#include "player/win32/MenuWindow.h"
#include "tests/support/PackageBuilder.h"

namespace {

using platform::win32::narrow;
using platform::win32::widen;

constexpr int kWidth = 800, kHeight = 600;

// 100 ns ticks of the system clock, which every process of the machine reads alike.
std::int64_t now100ns() {
    FILETIME t;
    GetSystemTimePreciseAsFileTime(&t);
    return static_cast<std::int64_t>(ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart);
}

long peakKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

std::wstring g_report;  // where a child writes its paint time and peak

[[noreturn]] void reportAndExit() {
    const std::int64_t painted = now100ns();
    if (FILE* out = _wfopen(g_report.c_str(), L"w")) {
        std::fprintf(out, "%lld %ld\n", static_cast<long long>(painted), peakKb());
        std::fclose(out);
    }
    ExitProcess(0);
}

// The floor: a window that paints one picture.
std::vector<std::uint32_t> g_picture;

LRESULT CALLBACK floorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, g_picture.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
        EndPaint(window, &ps);
        reportAndExit();
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int runFloor() {
    // A picture that costs nothing to make: the floor is the painting.
    g_picture.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < g_picture.size(); ++i)
        g_picture[i] = static_cast<std::uint32_t>(i * 2654435761u);
    WNDCLASSW wc{};
    wc.lpfnWndProc = floorProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Floor";
    RegisterClassW(&wc);
    HWND window = CreateWindowW(L"Floor", L"Floor", WS_OVERLAPPED | WS_CAPTION, 0, 0, kWidth + 16,
                                kHeight + 40, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 1;
}

int runPlayer() {
    platform::install(platform::win32::win32Services());
    player::MenuSession::InitPlayerValues();
    player::win32::MenuWindow window(GetModuleHandleW(nullptr));
    window.onFirstPaint = [] { reportAndExit(); };
    window.FormCreate();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 1;
}

struct Package {
    std::string path;
    std::vector<std::vector<std::uint8_t>> blocks;  // one per frame (shared)
};

// This program with a package of one menu of `frames` frames.
Package buildPackage(const std::string& path, int frames) {
    const int distinct = std::min(frames, 10);
    std::vector<std::vector<std::uint8_t>> blocks;
    for (int k = 0; k < distinct; ++k)
        blocks.push_back(model::CompressFrame(bench::photo(kWidth, kHeight, k)));

    const std::string menu = bench::startupMenuBytes(blocks, frames, kWidth, kHeight);
    Package p;
    for (int j = 1; j <= frames; ++j)
        p.blocks.push_back(blocks[static_cast<std::size_t>(j - 1) % blocks.size()]);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::ifstream in(std::filesystem::path(self), std::ios::binary);
    const std::string player((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(std::filesystem::path(widen(path)), std::ios::binary);
    const std::string bytes = testsupport::autorunFileBytes({{"main.mnf", menu}}, player);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    p.path = path;
    return p;
}

// zlib, one thread, every frame of the package.
double inflateMs(const Package& p) {
    const std::int64_t start = now100ns();
    bench::inflateAll(p.blocks);
    return static_cast<double>(now100ns() - start) / 1e4;
}

struct Result {
    double ms = 0;
    long kb = 0;
};

// One run of a case in a fresh process: milliseconds from its creation to its
// report, and its peak.
Result runChild(const std::string& program, const std::string& mode, const std::string& report) {
    std::wstring command = L"\"" + widen(program) + L"\" " + widen(mode) + L" \"" + widen(report) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    DeleteFileW(widen(report).c_str());
    const std::int64_t start = now100ns();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    long long painted = 0;
    long kb = 0;
    if (FILE* in = _wfopen(widen(report).c_str(), L"r")) {
        if (std::fscanf(in, "%lld %ld", &painted, &kb) != 2) painted = 0;
        std::fclose(in);
    }
    if (painted == 0) return {};
    return {static_cast<double>(painted - start) / 1e4, kb};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if ((mode == L"floor" || mode == L"player") && argc > 2) {
        g_report = argv[2];
        return mode == L"floor" ? runFloor() : runPlayer();
    }
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::string folder =
        narrow(temp) + "lorikeet-startup-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryW(widen(folder).c_str(), nullptr);
    const Package one = buildPackage(folder + "one.exe", 1);
    const Package hundred = buildPackage(folder + "hundred.exe", 100);
    const double inflate = inflateMs(hundred);
    const std::string report = folder + "report.txt";

    struct Case {
        const char* name;
        std::string program, mode;
        std::vector<double> ms;
        long kb = 0;
    };
    std::vector<Case> cases = {{"floor", narrow(self), "floor", {}},
                               {"(a) 1 frame", one.path, "player", {}},
                               {"(b) 100 frames", hundred.path, "player", {}}};
    // In turns, so that a busy machine weighs on every case alike.
    for (int i = 0; i < runs; ++i)
        for (Case& c : cases) {
            const Result r = runChild(c.program, c.mode, report);
            if (r.ms > 0) c.ms.push_back(r.ms);
            c.kb = std::max(c.kb, r.kb);
        }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%d runs, 800 x 600 frames, start to first painted picture under this Wine\n", runs);
    for (const Case& c : cases)
        std::printf("  %-16s %8.1f ms  peak %7ld KB  (%zu runs painted)\n", c.name, median(c.ms), c.kb,
                    c.ms.size());
    const double floor = median(cases[0].ms);
    std::printf("  zlib inflate of the 100 frames, one thread: %.1f ms\n", inflate);
    std::printf("  (a) target <= 1.5 x floor = %.1f ms: %s\n", 1.5 * floor,
                median(cases[1].ms) <= 1.5 * floor ? "met" : "NOT met");
    std::printf("  (b) target <= floor + inflate / 2 = %.1f ms: %s\n", floor + inflate / 2,
                median(cases[2].ms) <= floor + inflate / 2 ? "met" : "NOT met");
    for (const char* name : {"one.exe", "hundred.exe", "report.txt"})
        DeleteFileW(widen(folder + name).c_str());
    RemoveDirectoryW(widen(folder).c_str());
    return 0;
}
