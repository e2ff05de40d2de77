#pragma once

// While a print job is open, the memory that Qt's PDF engine frees after
// each page stays with the process. The engine reads every finished page
// into a buffer of megabytes and compresses it into another as large; the
// C library would give both back to the system at once (so much free at
// the top of the heap is past its threshold), and the next page would fault
// every page of them in again: a fifth to a third of a printed page's time.
namespace qv::app {

class PageBufferMemory {
public:
    PageBufferMemory();
    ~PageBufferMemory();
    PageBufferMemory(const PageBufferMemory&) = delete;
    PageBufferMemory& operator=(const PageBufferMemory&) = delete;
};

}  // namespace qv::app
