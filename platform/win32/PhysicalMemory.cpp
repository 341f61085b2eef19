#include <windows.h>

#include <limits>

#include "platform/LargeBlockSource.h"

namespace platform {

std::size_t physicalMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    // A 32-bit program on a larger machine: as much as it can count.
    constexpr DWORDLONG kMost = std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(status.ullTotalPhys < kMost ? status.ullTotalPhys : kMost);
}

}  // namespace platform
