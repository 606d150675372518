#pragma once

// An allocator that keeps the last block freed, one per type, for the next allocation of one
// object: a thread that makes such an object for every datagram, freed before the next one comes
// (on that thread or another), then costs the allocator nothing each. Any thread; more than one
// object alive at a time just takes the allocator's own blocks.

#include <atomic>
#include <cstddef>
#include <new>

namespace nfapi::preload {

template <class T> class OneSpare {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    using value_type = T;

    OneSpare() = default;
    template <class U> OneSpare(const OneSpare<U>&) noexcept { }

    T* allocate(std::size_t n)
    {
        if (n == 1)
            if (void* memory = spare.exchange(nullptr, std::memory_order_acquire))
                return static_cast<T*>(memory);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* memory, std::size_t n) noexcept
    {
        void* none = nullptr;
        if (n != 1
            || !spare.compare_exchange_strong(none, memory, std::memory_order_release, std::memory_order_relaxed))
            ::operator delete(memory);
    }

    template <class U> bool operator==(const OneSpare<U>&) const noexcept { return true; }

private:
    static inline std::atomic<void*> spare { nullptr };
};

} // namespace nfapi::preload
