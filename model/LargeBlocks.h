// Buffers for pixels and file bytes. Large pixel buffers take their blocks
// from the platform's large-block source (platform/LargeBlockSource.h), which
// a program may point at memory that is cheaper to fault in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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

// A picture's pixel words, shared between copies of the picture until one of
// them is changed: copying a frame list (an undo step keeping the frames)
// copies no pixels. Reading goes through the const members; changing goes
// through edit() (or resize, assign), which first gives this holder its own
// copy when another one shares the words.
//
// Copies may be read on several threads at once; a holder is changed on one
// thread, and only while no other thread is copying that same holder.
class SharedPixelBuffer {
public:
    using value_type = std::uint32_t;
    using const_iterator = const std::uint32_t*;

    SharedPixelBuffer() = default;
    // Takes the buffer over without copying it.
    SharedPixelBuffer(
        PixelBuffer&& buffer)  // NOLINT(google-explicit-constructor): a buffer is a picture's pixels
        : m_words(std::make_shared<PixelBuffer>(std::move(buffer))) {}

    std::size_t size() const noexcept { return m_words ? m_words->size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    const std::uint32_t* data() const noexcept { return m_words ? m_words->data() : nullptr; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size(); }
    std::uint32_t operator[](std::size_t index) const { return (*m_words)[index]; }

    // The words to change, this holder's own.
    PixelBuffer& edit() {
        if (!m_words)
            m_words = std::make_shared<PixelBuffer>();
        else if (m_words.use_count() > 1)
            m_words = std::make_shared<PixelBuffer>(*m_words);
        return *m_words;
    }
    // As PixelBuffer's: words added without a value are left unset.
    void resize(std::size_t count) { edit().resize(count); }
    void resize(std::size_t count, std::uint32_t value) { edit().resize(count, value); }
    void assign(std::size_t count, std::uint32_t value) { own().assign(count, value); }
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        own().assign(first, last);
    }
    void clear() noexcept { m_words.reset(); }

    // Whether another holder shares these words.
    bool shared() const noexcept { return m_words.use_count() > 1; }

    // The buffer itself when this holder is its only one (a copy otherwise);
    // the holder is left empty.
    PixelBuffer release() {
        if (!m_words) return {};
        PixelBuffer out = m_words.use_count() > 1 ? PixelBuffer(*m_words) : std::move(*m_words);
        m_words.reset();
        return out;
    }

    // Whether both hold the very same words (not merely equal ones).
    bool sharesWith(const SharedPixelBuffer& other) const noexcept {
        return m_words != nullptr && m_words == other.m_words;
    }
    bool operator==(const SharedPixelBuffer& other) const {
        return m_words == other.m_words || std::equal(begin(), end(), other.begin(), other.end());
    }
    bool operator==(const PixelBuffer& words) const {
        return std::equal(begin(), end(), words.begin(), words.end());
    }

private:
    // A buffer of this holder's own to overwrite whole: a shared one is left
    // to its other holders instead of being copied first.
    PixelBuffer& own() {
        if (m_words && m_words.use_count() > 1) m_words.reset();
        return edit();
    }

    std::shared_ptr<PixelBuffer> m_words;
};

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
