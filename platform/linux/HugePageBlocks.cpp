#include "platform/linux/HugePageBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "platform/LargeBlockSource.h"

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t pageSize() {
    static const std::size_t size = [] {
        const long s = sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<std::size_t>(s) : std::size_t(4096);
    }();
    return size;
}

std::size_t roundUp(std::size_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

// The length mapped for a block: whole pages, and whole huge pages when the
// rounding costs little, so that the block's tail is a huge page too.
std::size_t mappedLength(std::size_t bytes) {
    std::size_t length = roundUp(bytes, pageSize());
    const std::size_t tail = length % kHugePage;
    if (tail != 0 && kHugePage - tail <= length / 8) length += kHugePage - tail;
    return length;
}

const LargeBlockSource kSource{allocateHugePageBlock, releaseHugePageBlock};

}  // namespace

void* allocateHugePageBlock(std::size_t bytes) {
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() / 2) return nullptr;
    const std::size_t length = mappedLength(bytes);
    // Map a huge page more than needed and unmap what lies outside the
    // aligned block.
    const std::size_t span = length + kHugePage;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = roundUp(base, kHugePage);
    if (start > base) munmap(mapped, start - base);
    const std::uintptr_t end = base + span;
    if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    // Without huge pages (switched off, or an older kernel) the block is
    // still good memory.
    madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void releaseHugePageBlock(void* block, std::size_t bytes) noexcept {
    if (block) munmap(block, mappedLength(bytes));
}

void installHugePageBlocks() {
    setLargeBlockSource(&kSource);
}

}  // namespace platform
