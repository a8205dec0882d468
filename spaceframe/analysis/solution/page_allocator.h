#pragma once
// An allocator for the large working arrays of the solution (the stiffness profile reaches hundreds of
// megabytes). Memory comes straight from the system, already zero, in large pages where the system offers
// them, so that neither filling it with zeros nor the first touch of every small page costs seconds.
// Default construction leaves the (zero) memory untouched.

#include <cstddef>
#include <new>
#include <utility>

namespace kiv3d {

void* AllocateZeroedPages(std::size_t bytes);
void ReleasePages(void* pointer, std::size_t bytes);

template <typename T>
struct PageAllocator {
    using value_type = T;

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(AllocateZeroedPages(count * sizeof(T)));
    }
    void deallocate(T* pointer, std::size_t count) noexcept { ReleasePages(pointer, count * sizeof(T)); }

    // New elements keep the zero the fresh pages hold.
    template <typename U>
    void construct(U*) noexcept
    {
    }
    template <typename U, typename... Args>
    void construct(U* pointer, Args&&... args)
    {
        ::new (static_cast<void*>(pointer)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const PageAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace kiv3d
