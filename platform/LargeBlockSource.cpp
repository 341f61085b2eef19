/*
 * Keeps the source for new buffers in an atomic pointer that starts at, and falls back to, a
 * static default of nothrow operator new and plain operator delete.
 */
#include "platform/LargeBlockSource.h"

#include <atomic>
#include <new>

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
    // The release store pairs with the acquire load below, so a thread that reads the pointer sees
    // the source fully built.
    current.store(source ? source : &kDefault, std::memory_order_release);
}

const LargeBlockSource* currentLargeBlockSource() {
    return current.load(std::memory_order_acquire);
}

}  // namespace platform
