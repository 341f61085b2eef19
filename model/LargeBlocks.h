// Buffers for pixels and file bytes. Large pixel buffers take their blocks
// from the platform's large-block source (platform/LargeBlockSource.h), which
// a program may point at memory that is cheaper to fault in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/LargeBlockSource.h"

namespace model {

// Blocks of at least this many bytes go to the large-block source; smaller
// ones to operator new.
constexpr std::size_t kLargeBlockBytes = std::size_t(1) << 20;

// Construction for allocators whose buffers leave elements added without a
// value (resize(n), a count-only constructor) unset instead of zeroed: for
// buffers written whole right after they are sized, where zeroing first
// costs a pass over the memory. Ask for zeros explicitly: resize(n, 0).
struct UnsetConstruction {
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A standard allocator that sends large blocks to the source current when it
// was made. It travels with its buffer on moves, copies and swaps, so every
// block goes back where it came from.
// Elements added without a value are left unset (UnsetConstruction).
template <class T>
class LargeBlockAllocator : public UnsetConstruction {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    LargeBlockAllocator() noexcept : m_source(platform::currentLargeBlockSource()) {}
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>& other) noexcept : m_source(other.source()) {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlockBytes) return static_cast<T*>(::operator new(bytes));
        void* block = m_source->allocate(bytes);
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlockBytes)
            ::operator delete(block);
        else
            m_source->release(block, bytes);
    }

    const platform::LargeBlockSource* source() const noexcept { return m_source; }
    template <class U>
    bool operator==(const LargeBlockAllocator<U>& other) const noexcept {
        return m_source == other.source();
    }

private:
    const platform::LargeBlockSource* m_source;
};

// The pixel words of a frame.
using PixelBuffer = std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>>;

// Operator new and delete, with elements added without a value left unset.
template <class T>
struct UnsetAllocator : std::allocator<T>, UnsetConstruction {
    using std::allocator<T>::allocator;
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
};

// Bytes read from a file.
using ByteBuffer = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

}  // namespace model
