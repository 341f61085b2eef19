// Large pixel buffers on transparent huge pages: a frame is then faulted in
// with a few 2 MB faults instead of hundreds of 4 KB ones. A program installs
// this at start, before it reads any menu.
#pragma once

#include <cstddef>

namespace platform {

// A block of at least `bytes`, mapped on its own at 2 MB alignment and marked
// for huge pages; nullptr when there is no memory. The mapping is rounded up
// to whole huge pages when that adds at most an eighth.
void* allocateHugePageBlock(std::size_t bytes);
// Unmaps a block from allocateHugePageBlock with the same byte count.
void releaseHugePageBlock(void* block, std::size_t bytes) noexcept;

// Makes these the source of large blocks (platform/LargeBlockSource.h).
void installHugePageBlocks();

}  // namespace platform
