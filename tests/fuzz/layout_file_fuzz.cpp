// Feeds arbitrary bytes as a diagram layout format file: a file the reader
// takes is written again as exactly 540 bytes whose content reads back the
// same, byte for byte.

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/files/layout_format_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv::app;
    LayoutFormatRecords read;
    if (!DecodeLayoutFormatFile({data, size}, read)) return 0;
    if (size < kLayoutFormatContentSize) qv::fuzz::finding("a file shorter than its content was read");
    const std::vector<uint8_t> written = EncodeLayoutFormatFile(read);
    if (written.size() != kLayoutFormatFileSize) qv::fuzz::finding("a layout file not of 540 bytes");
    // The content after the header is what was read, as it was.
    constexpr size_t kHeader = 133;
    if (std::memcmp(written.data() + kHeader, data + kHeader, kLayoutFormatContentSize - kHeader) != 0)
        qv::fuzz::finding("the content changed on its way through");
    LayoutFormatRecords again;
    if (!DecodeLayoutFormatFile(written, again) || EncodeLayoutFormatFile(again) != written)
        qv::fuzz::finding("a written layout file does not read back the same");
    return 0;
}
