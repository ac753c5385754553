// Replaces the global allocation functions of the bench binary with counting ones. Every form is
// replaced, deletes included, so that new and delete always pair up on malloc and free.

#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts calls to operator new in one process-wide counter while malloc and free do the work.
// Plain forms go through allocate and aligned ones through allocate_aligned; the throwing forms
// add or_throw, which turns null into bad_alloc. Deletes leave the counter alone, so it only
// grows, and a caller subtracts two readings to get the allocations in between.
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
    // Relaxed order is enough: no increment is lost between threads, and no other data depends on
    // the counter. A request that then fails is counted too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which or_throw would take for a lack of memory, so an empty
    // request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants the size to be a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    // A size of 100 at alignment 64 becomes 163 / 64 * 64 = 128. A size of 0 rounds to 0 and takes
    // one full alignment instead.
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void* or_throw(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace bench {

std::uint64_t allocation_count() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

void* operator new(std::size_t size) {
    return or_throw(allocate(size));
}
void* operator new[](std::size_t size) {
    return or_throw(allocate(size));
}
// The nothrow forms leave out or_throw, so the caller sees null on failure; an exception leaving a
// noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return or_throw(allocate_aligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return or_throw(allocate_aligned(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_aligned(size, align);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// free needs neither size nor alignment, so the sized and aligned forms ignore them. Memory from
// aligned_alloc is released by free as well.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
