/*
 * Reports physical memory as page count times page size, or zero when either value is unavailable.
 */
#include <unistd.h>

#include "platform/LargeBlockSource.h"

namespace platform {

std::size_t physicalMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

}  // namespace platform
