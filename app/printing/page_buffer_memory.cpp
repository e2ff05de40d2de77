#include "app/printing/page_buffer_memory.h"

#include <malloc.h>

namespace qv::app {
namespace {

// The library's own limits, set again when the last job ends.
constexpr int kDefaultThreshold = 128 * 1024;
// Above the engine's two buffers together, below what a machine misses.
constexpr int kJobMmapThreshold = 32 * 1024 * 1024;
constexpr int kJobTrimThreshold = 64 * 1024 * 1024;

int openJobs = 0;

}  // namespace

PageBufferMemory::PageBufferMemory() {
    if (openJobs++ > 0) return;
    // A buffer this size comes from the heap, not a mapping of its own that
    // is unmapped when freed, and the heap keeps it when it is free.
    mallopt(M_MMAP_THRESHOLD, kJobMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kJobTrimThreshold);
}

PageBufferMemory::~PageBufferMemory() {
    if (--openJobs > 0) return;
    mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
    mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
    // What the job kept goes back to the system now.
    malloc_trim(0);
}

}  // namespace qv::app
