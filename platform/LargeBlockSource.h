// Where large blocks of memory come from. Picture frames are the bulk of a
// menu's memory and are written once into fresh memory on every open; the
// operating system may hand out such blocks in a form that is cheaper to
// fault in (platform/linux/HugePageBlocks.h). By default they are plain
// operator new and delete.
#pragma once

#include <cstddef>

namespace platform {

// A source of large blocks. allocate returns a block of `bytes` aligned for
// any standard type, or nullptr when there is no memory; release gets back
// the same pointer and byte count. A source must outlive every block it gave.
struct LargeBlockSource {
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* block, std::size_t bytes) noexcept;
};

// Plain operator new and delete.
const LargeBlockSource& defaultLargeBlocks();
// The source new buffers take; nullptr restores the default. Buffers already
// made keep the source they were made with.
void setLargeBlockSource(const LargeBlockSource* source);
const LargeBlockSource* currentLargeBlockSource();

// The machine's physical memory in bytes; 0 when the system does not say.
// Each system's platform answers it (platform/linux/PhysicalMemory.cpp,
// platform/win32/PhysicalMemory.cpp).
std::size_t physicalMemoryBytes();

}  // namespace platform
