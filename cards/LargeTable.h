#pragma once

#include <cstddef>
#include <new>

#include <sys/mman.h>

namespace holecraft {

/// Allocates a large table on pages of 2 MB where the system gives them: a table searched at
/// random places then costs one look-up of its page for every 2 MB rather than every 4 KB,
/// which otherwise takes longer than reading the place itself. A table of a quarter of a
/// megabyte or more is mapped of its own, so that the system has its pages back as soon as
/// it is freed, rather than the heap keeping them for whatever comes next.
template <typename T> struct LargePageAllocator {
    using value_type = T;
    static constexpr std::size_t LargePage = std::size_t{2} * 1024 * 1024;
    static constexpr std::size_t MappedFrom = std::size_t{256} * 1024;

    LargePageAllocator() = default;
    template <typename U> LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < MappedFrom) {
            return static_cast<T*>(::operator new(bytes));
        }
        void* memory = ::mmap(nullptr, Rounded(bytes), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            throw std::bad_alloc();
        }
        if (bytes >= LargePage) {
            ::madvise(memory, Rounded(bytes), MADV_HUGEPAGE); // only advice: small pages do
        }
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t n) noexcept {
        if (n * sizeof(T) < MappedFrom) {
            ::operator delete(memory);
        } else {
            ::munmap(memory, Rounded(n * sizeof(T)));
        }
    }

    // Whole large pages from one on, whole small ones below.
    static std::size_t Rounded(std::size_t bytes) {
        const std::size_t page = bytes >= LargePage ? LargePage : 4096;
        return (bytes + page - 1) / page * page;
    }

    template <typename U> bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace holecraft
