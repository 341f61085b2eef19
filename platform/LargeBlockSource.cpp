#include "platform/LargeBlockSource.h"

#include <atomic>
#include <new>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace platform {

namespace {

void* newBlock(std::size_t bytes) {
    return ::operator new(bytes, std::nothrow);
}

void deleteBlock(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

const LargeBlockSource kDefault{newBlock, deleteBlock};
std::atomic<const LargeBlockSource*> current{&kDefault};

}  // namespace

const LargeBlockSource& defaultLargeBlocks() {
    return kDefault;
}

void setLargeBlockSource(const LargeBlockSource* source) {
    current.store(source ? source : &kDefault, std::memory_order_release);
}

const LargeBlockSource* currentLargeBlockSource() {
    return current.load(std::memory_order_acquire);
}

std::size_t physicalMemoryBytes() {
#if defined(__unix__) && defined(_SC_PHYS_PAGES)
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
#endif
    return 0;
}

}  // namespace platform
