#pragma once

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstddef>

namespace fuzz {

// The largest single allocation made, on any thread, while one is alive:
// a parser handed a few bytes must not ask for memory far beyond them,
// whatever a length or count in those bytes claims.
class AllocationWatch {
public:
    AllocationWatch()
    {
        static const bool installed = [] {
            return __sanitizer_install_malloc_and_free_hooks(&onAllocate, &onFree) != 0;
        }();
        (void)installed;
        largest().store(0, std::memory_order_relaxed);
        watching().store(true, std::memory_order_release);
    }
    ~AllocationWatch() { watching().store(false, std::memory_order_release); }
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    size_t largestAllocation() const { return largest().load(std::memory_order_acquire); }
    // A small multiple of the input, above what the libraries underneath
    // take for themselves whatever the input.
    static size_t allowanceFor(size_t inputSize) { return 8 * inputSize + 256 * 1024; }

private:
    static std::atomic<size_t>& largest()
    {
        static std::atomic<size_t> value{0};
        return value;
    }
    static std::atomic<bool>& watching()
    {
        static std::atomic<bool> value{false};
        return value;
    }
    static void onAllocate(const volatile void*, size_t size)
    {
        if (!watching().load(std::memory_order_relaxed))
            return;
        size_t seen = largest().load(std::memory_order_relaxed);
        while (size > seen && !largest().compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    static void onFree(const volatile void*) {}
};

} // namespace fuzz
