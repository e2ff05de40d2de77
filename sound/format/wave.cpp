/*
 * Checks RIFF WAVE images and builds them. parseWave walks the chunks, lets readFormat judge the
 * format, and returns offsets into the caller's bytes without copying samples. buildWave writes a
 * 44-byte header and the samples after it; with no samples the result is an image parseWave
 * refuses.
 */
#include "sound/format/wave.h"

#include <cstring>

#include "sound/format/byte_io.h"
#include "sound/format/error_texts.h"

namespace rungcorese {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kPcmFormatBytes = 16;

bool hasTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Needs 16 readable bytes at p, which parseWave checks first. On false, format may already be
// partly filled in.
bool readFormat(const uint8_t* p, WaveFormat& format) {
    if (readUint16(p) != kFormatPcm) return false;
    format.channels = readUint16(p + 2);
    const uint32_t rate = readUint32(p + 4);
    const int blockAlign = readUint16(p + 12);
    format.bitsPerSample = readUint16(p + 14);
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (rate < kMinSampleRate || rate > kMaxSampleRate) return false;
    format.sampleRate = static_cast<int>(rate);
    // The stored frame size must agree with the other fields: 16-bit stereo gives 2 * 16 / 8 = 4.
    return blockAlign == format.blockAlign();
}

}  // namespace

Result<WaveView> parseWave(std::span<const uint8_t> image) {
    const auto bad = [] { return Result<WaveView>::failure(text::kBadWave); };
    if (image.size() < 12 || !hasTag(image.data(), "RIFF") || !hasTag(image.data() + 8, "WAVE")) {
        return bad();
    }
    // The RIFF size counts "WAVE" and the chunks: below 4 the image would end
    // before its own first chunk, and every difference below would wrap.
    const uint64_t riffEnd = uint64_t{readUint32(image.data() + 4)} + 8;
    // Bytes after the RIFF end are allowed and ignored. The sum is 64-bit, so a huge stored size
    // cannot wrap round to a small one.
    if (riffEnd < 12 || riffEnd > image.size()) return bad();

    WaveView view;
    bool haveFormat = false, haveData = false;
    std::size_t pos = 12;
    while (riffEnd - pos >= kChunkHeader) {
        const uint8_t* chunk = image.data() + pos;
        const uint32_t size = readUint32(chunk + 4);
        // The loop condition guarantees at least 8 bytes here, so the subtraction cannot wrap;
        // adding size to pos instead might overflow where size_t is 32 bits.
        if (size > riffEnd - pos - kChunkHeader) return bad();
        const std::size_t body = pos + kChunkHeader;
        // Only the first chunk of each kind counts; later ones are stepped over like unknown
        // chunks.
        if (hasTag(chunk, "fmt ") && !haveFormat) {
            if (size < kPcmFormatBytes || !readFormat(image.data() + body, view.format))
                return bad();
            haveFormat = true;
        } else if (hasTag(chunk, "data") && !haveData) {
            view.dataOffset = body;
            view.dataBytes = size;
            haveData = true;
        }
        pos = body + size + (size & 1u);  // chunks are padded to even length
        // The pad byte of a last odd chunk may be absent. With 5 bytes at offset 44 and riffEnd
        // 49, pos becomes 50, and the unsigned subtraction in the loop condition would wrap.
        if (pos > riffEnd) break;
    }
    if (!haveFormat || !haveData) return bad();
    // Drops a partial last frame: 1003 bytes of 4-byte frames become 1000. It waits until after
    // the loop because "data" may come before "fmt ".
    view.dataBytes -= view.dataBytes % static_cast<std::size_t>(view.format.blockAlign());
    if (view.dataBytes == 0) return bad();
    return Result<WaveView>::success(view);
}

std::vector<uint8_t> buildWave(const WaveFormat& format, std::span<const uint8_t> samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size());
    const uint32_t pad = dataBytes & 1u;
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() + pad);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header. The pad byte
    // counts here but not in the data size.
    appendUint32(out, 36 + dataBytes + pad);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    appendUint32(out, kPcmFormatBytes);
    appendUint16(out, kFormatPcm);
    appendUint16(out, static_cast<uint16_t>(format.channels));
    appendUint32(out, static_cast<uint32_t>(format.sampleRate));
    appendUint32(out, static_cast<uint32_t>(format.sampleRate * format.blockAlign()));
    appendUint16(out, static_cast<uint16_t>(format.blockAlign()));
    appendUint16(out, static_cast<uint16_t>(format.bitsPerSample));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    appendUint32(out, dataBytes);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad) out.push_back(0);
    return out;
}

}  // namespace rungcorese
