/*
 * Converts between the bytes of a legend file and LegendFileData, without touching the disk or the
 * engine's store. ParseLegendFile checks the header and then reads block after block through one
 * ByteReader, so the order of its reads is the file format. EncodeLegendFile writes the same order
 * and works out the picture positions before it writes the directory, which stands ahead of the
 * pictures. It stores data.Bounds as given; computing them with LegendBoundsOf is left to the
 * caller.
 */
#include "app/files/legend_file_format.h"

#include <algorithm>
#include <limits>

#include "app/core/util/file_header.h"
#include "platform/files/byte_reader.h"

namespace qv::app {

namespace {

// A negative length is refused before the cast, which would turn -1 into a huge size. A length of
// 0 adds an empty string, so the texts behind it keep their positions.
bool readStrings(ByteReader& in, int16_t count, std::vector<std::string>& out) {
    out.clear();
    for (int16_t i = 0; i < count; ++i) {
        int16_t length = 0;
        if (!in.i16(length) || length < 0) return false;
        std::string text;
        if (!in.text(text, static_cast<size_t>(length))) return false;
        out.push_back(std::move(text));
    }
    return true;
}

void put16(std::string& out, int16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void put32(std::string& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// On false, out already holds part of the texts; EncodeLegendFile then drops its local buffer.
bool putStrings(std::string& out, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (text.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) return false;
        put16(out, static_cast<int16_t>(text.size()));
        out += text;
    }
    return true;
}

// Counts are stored as signed 16-bit numbers: 32767 entries fit, 32768 would read back as
// negative.
bool fitsCount(size_t n) { return n <= static_cast<size_t>(std::numeric_limits<int16_t>::max()); }

}  // namespace

LegendParse ParseLegendFile(std::span<const uint8_t> bytes, LegendFileData& data) {
    // Reset first, so nothing of an earlier legend remains. After a ReadFailure data may be partly
    // filled and must not be used.
    data = LegendFileData{};
    FileHeader header{};
    if (!DecodeFileHeader(bytes, header) || !HasFileCheckValue(header.CheckValue) ||
        header.FileType != kLegendFileType)
        return LegendParse::NotLegend;
    // Only a higher version is refused; a lower one is read with this same layout.
    if (header.Version > kLegendFileVersion) return LegendParse::NewerVersion;

    ByteReader in(bytes);
    in.skip(kFileHeaderSize);
    int16_t objects = 0, texts = 0, fonts = 0;
    if (!in.text(data.FlagText, kLegendFlagTextSize) || !in.i16(objects) || !in.i16(texts) || !in.i16(fonts) ||
        !in.i16(data.Bounds.Left) || !in.i16(data.Bounds.Top) || !in.i16(data.Bounds.Width) ||
        !in.i16(data.Bounds.Height) || !in.skip(kLegendReservedSize))
        return LegendParse::ReadFailure;
    // The object count is checked against the bytes left before the resize, so a damaged count
    // cannot ask for memory the file does not justify: 100 objects need 3600 bytes. Texts and
    // fonts vary in length, so readStrings checks them one by one.
    if (!in.hasRoomFor(objects, kLegendObjectSize) || texts < 0 || fonts < 0) return LegendParse::ReadFailure;
    data.Objects.resize(static_cast<size_t>(objects));
    for (SYMBOLDRAWEDIT_PACKED& object : data.Objects) in.value(object);
    if (!readStrings(in, texts, data.Texts) || !readStrings(in, fonts, data.Fonts)) return LegendParse::ReadFailure;

    // A file may end after the fonts and is then loaded with HasDirectory false. Any byte more
    // must begin a full directory of 72 bytes.
    if (in.atEnd()) return LegendParse::Loaded;
    std::array<int32_t, kLegendPictureSlotCount> offsets{}, lengths{};
    for (int32_t& offset : offsets)
        if (!in.i32(offset)) return LegendParse::ReadFailure;
    for (int32_t& length : lengths)
        if (!in.i32(length)) return LegendParse::ReadFailure;
    data.HasDirectory = true;
    bool broken = false;
    for (size_t slot = 0; slot < offsets.size(); ++slot) {
        // The offset only tells whether the slot has a picture; at 0 or below, its length is
        // ignored.
        if (offsets[slot] <= 0) continue;
        std::vector<uint8_t>& picture = data.Pictures[slot];
        // Once set, broken stays set, because the start of the next picture is known only from the
        // length of the one before. With lengths 10, 500 and 20 and 100 bytes left, the first
        // picture is read and the other two are marked. The result is still Loaded.
        broken = broken || lengths[slot] < 0 || !in.hasRoomFor(lengths[slot], 1);
        if (!broken) {
            picture.resize(static_cast<size_t>(lengths[slot]));
            in.bytes(picture.data(), picture.size());
        }
        data.PictureBroken[slot] = broken;
    }
    return LegendParse::Loaded;
}

bool EncodeLegendFile(const LegendFileData& data, std::string& bytes) {
    if (!fitsCount(data.Objects.size()) || !fitsCount(data.Texts.size()) || !fitsCount(data.Fonts.size()))
        return false;
    std::string out;
    const FileHeader& header = LegendFileHeader;
    out.append(reinterpret_cast<const char*>(&header), kFileHeaderSize);
    std::string flag = data.FlagText;
    // Cuts as well as pads, so the block always takes 50 bytes.
    flag.resize(kLegendFlagTextSize, ' ');
    out += flag;
    put16(out, static_cast<int16_t>(data.Objects.size()));
    put16(out, static_cast<int16_t>(data.Texts.size()));
    put16(out, static_cast<int16_t>(data.Fonts.size()));
    for (int16_t v : {data.Bounds.Left, data.Bounds.Top, data.Bounds.Width, data.Bounds.Height}) put16(out, v);
    out.append(kLegendReservedSize, '\0');
    for (const SYMBOLDRAWEDIT_PACKED& object : data.Objects)
        out.append(reinterpret_cast<const char*>(&object), kLegendObjectSize);
    if (!putStrings(out, data.Texts) || !putStrings(out, data.Fonts)) return false;

    std::array<int32_t, kLegendPictureSlotCount> offsets{}, lengths{};
    // Position of the first picture, behind the directory of 2 x 9 x 4 = 72 bytes. With 500 bytes
    // written so far it is 572, stored as 573; counting from 1 leaves 0 free to mean no picture.
    size_t position = out.size() + 2 * kLegendPictureSlotCount * sizeof(int32_t);
    for (size_t slot = 0; slot < data.Pictures.size(); ++slot) {
        const size_t length = data.Pictures[slot].size();
        if (length == 0) continue;
        // Tested before the casts below, so neither offset nor length can overflow 32 bits.
        if (position + length >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
        offsets[slot] = static_cast<int32_t>(position + 1);
        lengths[slot] = static_cast<int32_t>(length);
        position += length;
    }
    for (int32_t v : offsets) put32(out, v);
    for (int32_t v : lengths) put32(out, v);
    // Must keep the slot order of the loop above, on which the offsets rest; an empty slot adds
    // nothing.
    for (const std::vector<uint8_t>& picture : data.Pictures)
        out.append(reinterpret_cast<const char*>(picture.data()), picture.size());
    bytes = std::move(out);
    return true;
}

LegendBounds LegendBoundsOf(const std::vector<SYMBOLDRAWEDIT_PACKED>& objects) {
    if (objects.empty()) return {};
    // Starting from the opposite extremes lets the first object set all four edges. Both corners
    // are compared for each edge, since an object may be drawn from right to left or upwards.
    int32_t left = std::numeric_limits<int32_t>::max(), top = left;
    int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
    for (const SYMBOLDRAWEDIT_PACKED& o : objects) {
        left = std::min({left, static_cast<int32_t>(o.X1), static_cast<int32_t>(o.X2)});
        right = std::max({right, static_cast<int32_t>(o.X1), static_cast<int32_t>(o.X2)});
        top = std::min({top, static_cast<int32_t>(o.Y1), static_cast<int32_t>(o.Y2)});
        bottom = std::max({bottom, static_cast<int32_t>(o.Y1), static_cast<int32_t>(o.Y2)});
    }
    const auto clamp16 = [](int32_t v) {
        return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                         std::numeric_limits<int16_t>::max()));
    };
    // Both edges count: from 10 to 20 the width is 11. The difference is taken in 32 bits and then
    // clamped, so a width of 60001 is stored as 32767 instead of turning negative.
    return {clamp16(left), clamp16(top), clamp16(right - left + 1), clamp16(bottom - top + 1)};
}

}  // namespace qv::app
