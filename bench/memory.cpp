/*
 * Reads heap and resident memory for the benchmark figures and records their growth from a Mark.
 * The sanitizer checks at the top turn off both the heap reading and the trimming.
 */
#include "memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define JAGAWISMA_BENCH_NO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define JAGAWISMA_BENCH_NO_HEAP 1
#endif
#endif

namespace Memory {

namespace {

constexpr double Mb = 1024.0 * 1024.0;

} // namespace

void releaseFreePages() {
#ifndef JAGAWISMA_BENCH_NO_HEAP
    malloc_trim(0);
#endif
}

double heapMb() {
#ifdef JAGAWISMA_BENCH_NO_HEAP
    return std::nan("");
#else
    const struct mallinfo2 heap = mallinfo2();
    // Bytes in use in the malloc arenas plus those in separately mapped blocks.
    return double(heap.uordblks + heap.hblkhd) / Mb;
#endif
}

double residentMb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return std::nan("");
    unsigned long long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
    std::fclose(statm);
    // The second statm field counts pages: 25600 pages of 4096 bytes give 100 MB.
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / Mb : std::nan("");
}

Mark::Mark() {
    releaseFreePages();
    heap_ = heapMb();
    resident_ = residentMb();
}

void Mark::addGrowthTo(Samples& samples) const {
    samples.heap.push_back(heapMb() - heap_);
    // The heap is read before trimming and the resident size after, so the RSS growth leaves out
    // pages that were already freed.
    releaseFreePages();
    samples.resident.push_back(residentMb() - resident_);
}

} // namespace Memory
