/*
 * Repairs a loaded diagram image in place, in two independent passes. The font pass first makes
 * sure the font table holds Arial, then redirects text formats, layer 0 text boxes and the text
 * boxes in multi-cell symbol pictures whose index exceeds the table, setting flags on the image
 * for what it changed. The sound pass rebuilds the channel table and derives each cell's channel
 * from its symbol's class type. Either can stop at a bad index with an error, and changes made up
 * to then stay in the image.
 */
#include "engine/store/load_repairs.h"

#include <algorithm>
#include <cstring>

#include "engine/rungcore/enums.h"
#include "engine/store/diagram_format.h"
#include "engine/store/text_array.h"
#include "platform/files/runtime_errors.h"

namespace rungcore::store {
namespace {

constexpr int32_t kPictureItems = 25;

// Sound indexes of the standard library's records for channels 1..12.
constexpr int32_t kDefaultSoundIndex[] = {1, 2, 7, 15, 16, 13, 14, 8, 9, 17, 18, 21};
constexpr char kStandardLibrary[] = "Standard Library.sel";
constexpr int32_t kDefaultVolume = 100;

// The channel a symbol's cell plays on, by class type; -1 keeps the cell's.
int32_t channelOfClassType(int32_t classType) {
    // Channel 0 is a real answer, given to indicator lights, so callers must test for a negative
    // result and not for zero.
    switch (classType) {
    case CLASSTYPE_SWITCH: return 3;
    case CLASSTYPE_PUSHBUTTON_HEAD: return 4;
    case CLASSTYPE_MP_SWITCH_HEAD: return 5;
    case CLASSTYPE_MOTOR: return 11;
    case CLASSTYPE_COUNTER: return 12;
    case CLASSTYPE_HORN: return 8;
    case CLASSTYPE_INDICATOR_LIGHT: return 0;
    case CLASSTYPE_RELAY_COIL_A:
    case CLASSTYPE_RELAY_COIL_B:
    case CLASSTYPE_RELAY_COIL_C: return 6;
    default: return -1;
    }
}

// Builds the record byte by byte: volume at 4, library name at 8 to 59, sound index at 60. The
// name is padded with spaces and copied without its terminating zero, so its 20 characters fill
// bytes 8 to 27 and blanks the rest.
SoundChannelBytes defaultChannel(int32_t soundIndex) {
    SoundChannelBytes record{};
    const int32_t volume = kDefaultVolume;
    std::memcpy(record.data() + 4, &volume, sizeof volume);
    std::memset(record.data() + 8, ' ', 52);
    std::memcpy(record.data() + 8, kStandardLibrary, sizeof kStandardLibrary - 1);
    std::memcpy(record.data() + 60, &soundIndex, sizeof soundIndex);
    return record;
}

class FontCheck {
public:
    explicit FontCheck(DiagramImage& image) : image_(image), s_(image.store) {
        image_.arialFont = findOrAddName(s_.fontTable, "Arial");
        // Read after Arial may have been added, so that Arial's own index counts as valid.
        last_ = s_.fontTable.upperBound();
    }

    int32_t run() {
        for (size_t kind = 0; kind < image_.parts.formats100.size(); ++kind) {
            FONTOPTIONS& format = image_.parts.formats100[kind];
            if (format.FontIndex <= last_) continue;
            format.FontIndex = image_.arialFont;
            image_.window0FormatRepaired[kind] = true;
            image_.fontsRepaired = true;
        }
        auto& layer = s_.drawingObjects[0];
        for (int32_t i = 1; i <= layer.upperBound(); ++i) repair(*layer.at(i));
        for (int32_t i = 1; i <= s_.multiCellSymbols.upperBound(); ++i)
            if (const int32_t error = repairSymbol(*s_.multiCellSymbols.at(i))) return error;
        return 0;
    }

private:
    void repair(SYMBOLDRAWEDIT_PACKED& object) {
        // FontIndex is only judged on text boxes; other object types keep whatever it holds.
        if (object.Type != DOT_TEXT_BOX || object.FontIndex <= last_) return;
        object.FontIndex = static_cast<int16_t>(image_.arialFont);
        image_.fontsRepaired = true;
    }

    void repairItem(const MULTICELLITEM& range) {
        auto& objects = s_.drawingObjects[1];
        // Clamping makes an unset range harmless: First 0 and Last 0 become 1..0, which runs no
        // pass.
        const int32_t first = std::max(range.First, 1), last = std::min(range.Last, objects.upperBound());
        for (int32_t i = first; i <= last; ++i) repair(*objects.at(i));
    }

    // The base picture, then the item each covered cell shows now.
    int32_t repairSymbol(const MULTICELLSYMBOL& symbol) {
        repairItem(symbol.Items[0]);
        const int64_t r0 = symbol.RungStart, c0 = symbol.ColStart;
        // Sums are taken in 64 bits so large file values cannot overflow before the clamp to the
        // grid.
        const int64_t lastRung = std::min<int64_t>(r0 + symbol.Height, s_.cells.rungBound());
        for (int32_t layer = 0; layer <= 1; ++layer) {
            // The layers cover different cells. With RungStart 2, ColStart 3, Height 2 and Width
            // 2, layer 0 spans rungs 3..4 and columns 3..5, layer 1 rungs 2..4 and columns 3..4.
            const int64_t lastCol = std::min<int64_t>(c0 + symbol.Width - layer, s_.cells.colBound());
            for (int64_t r = std::max<int64_t>(r0 + (layer == 0 ? 1 : 0), 1); r <= lastRung; ++r) {
                for (int64_t c = std::max<int64_t>(c0, 1); c <= lastCol; ++c) {
                    const LADINDEX_PACKED* cell =
                        s_.cells.at(static_cast<int32_t>(r), layer, static_cast<int32_t>(c));
                    const int32_t item = cell ? cell->TestPointPtr[0] : 0;
                    // Item 0 is the base picture, already repaired above.
                    if (item == 0) continue;
                    if (item > kPictureItems) return qv::kErrSubscriptOutOfRange;
                    repairItem(symbol.Items[item]);
                }
            }
        }
        return 0;
    }

    DiagramImage& image_;
    DiagramStore& s_;
    int32_t last_ = 0;
};

}  // namespace

int32_t repairFonts(DiagramImage& image) { return FontCheck(image).run(); }

int32_t setUpOlderSounds(DiagramImage& image) {
    auto& channels = image.parts.channels;
    channels = {};
    // Entry 0 of the array is channel 1, so the table's third value, 7, goes to channel 3, the one
    // switches use.
    for (size_t i = 0; i < std::size(kDefaultSoundIndex); ++i) channels[i] = defaultChannel(kDefaultSoundIndex[i]);

    DiagramStore& s = image.store;
    for (int32_t r = 1; r <= image.parts.size.MaxRungs; ++r)
        for (int32_t c = 1; c <= image.parts.size.MaxCols; ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                LADINDEX_PACKED* cell = s.cells.at(r, l, c);
                // Cells without a symbol keep their sound index, but a positive pointer to no
                // symbol ends the pass.
                if (!cell || cell->SymbolPtr <= 0) continue;
                const LADSYMBOL_PACKED* symbol = s.symbols.at(cell->SymbolPtr);
                if (!symbol) return qv::kErrSubscriptOutOfRange;
                const int32_t channel = channelOfClassType(symbol->ClassType);
                if (channel >= 0) cell->SoundEffectIndex = static_cast<uint8_t>(channel);
            }
    return 0;
}

}  // namespace rungcore::store
