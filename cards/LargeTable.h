#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace holecraft {

/// Allocates a large table on pages of 2 MB where the system gives them: a table searched at
/// random places then costs one look-up of its page for every 2 MB rather than every 4 KB,
/// which otherwise takes longer than reading the place itself.
template <typename T> struct LargePageAllocator {
    using value_type = T;
    static constexpr std::size_t LargePage = std::size_t{2} * 1024 * 1024;

    LargePageAllocator() = default;
    template <typename U> LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargePage) {
            return static_cast<T*>(::operator new(bytes));
        }
        const std::size_t rounded = (bytes + LargePage - 1) / LargePage * LargePage;
        void* memory = std::aligned_alloc(LargePage, rounded);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        ::madvise(memory, rounded, MADV_HUGEPAGE); // only advice: small pages do as well
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t n) noexcept {
        if (n * sizeof(T) < LargePage) {
            ::operator delete(memory);
        } else {
            std::free(memory);
        }
    }

    template <typename U> bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace holecraft
