/*
 * Composes the bytes of a diagram file from a store and its parts, changing neither. Counts and
 * legend sizes are checked first; then header, fixed part and body go out in the order the reader
 * takes them back. Positions that are not yet known are written as zeros and patched when their
 * block begins. Without a buffer to reuse, the file is composed twice, the first time only to
 * count its size. An empty string means success, any other says what is too large.
 */
#include "engine/store/diagram_writer.h"

#include <array>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/record_exports.h"
#include "engine/store/byte_writer.h"
#include "engine/store/diagram_file_limits.h"
#include "engine/store/diagram_format.h"

namespace rungcore::store {
namespace {

namespace df = diagram_file;

// Serves one write(): the cell positions and noted offsets are not cleared afterwards, so the
// counting pass and the real one each need their own object.
class Writer {
public:
    Writer(const DiagramStore& store, const DiagramFileParts& parts, ByteWriter bytes)
        : s_(store), parts_(parts), w_(std::move(bytes)) {}

    size_t size() const { return w_.size(); }

    std::string write(FileBytes& out) {
        // The same counts fill the count table and drive the loops in body(), so the table and the
        // blocks behind it agree.
        const FileCounts counts = fileCountsOf(s_, parts_.pictureObjects);
        if (!parts_.unbounded) {
            // Checked before anything is written, because number() narrows to 16 bits without a
            // test of its own.
            for (int c = 1; c <= FILECOUNT_SLOTS; ++c)
                if (std::string past = countPastFileLimit(static_cast<DiagramFileCount>(c), counts[c]); !past.empty())
                    return past;
            for (const int32_t v : {s_.legendWidth, s_.legendHeight, s_.legendXOfs, s_.legendYOfs})
                if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
                    return "a legend larger than 32767 pixels";
        }

        header();
        fixedPart(counts);
        if (!body(counts)) return tooLarge_;
        // The total is known only now, after positions were already cast to 32 bits; this keeps a
        // file with wrapped positions from being handed out.
        if (!parts_.unbounded && w_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return "more than 2147483647 bytes";
        // For a counting writer, size() must still give the length after this swap, since
        // writeDiagramFile asks for it once write() has returned.
        out.swap(w_.bytes());
        return {};
    }

private:
    void header() {
        df::FileHeader h{};
        // Blanks first, because the signature is copied without its closing zero and need not fill
        // the field.
        std::memset(h.Signature, ' ', sizeof h.Signature);
        std::memcpy(h.Signature, RUNGCORE_FILE_SIGNATURE, sizeof RUNGCORE_FILE_SIGNATURE - 1);
        std::memcpy(h.EndMark, df::kEndMark, sizeof h.EndMark);
        h.FileType = df::kFileKind;
        h.Version = df::kVersionWritten;
        std::memset(h.Reserved, ' ', sizeof h.Reserved);
        h.CheckValue = RUNGCORE_CHECK_VALUE;
        w_.value(h);
    }

    void fixedPart(const FileCounts& counts) {
        for (const std::string& t : parts_.texts) w_.fixedText(t, df::kFixedTextLength);
        // The reader walks the same list. For the version written every gate is open, so no count
        // is left out.
        for (const df::Count c : df::countsInFile(df::VersionGates::of(df::kVersionWritten))) number(counts[c]);
        w_.zeros(df::kReservedValues * sizeof(int16_t));
        for (const FONTOPTIONS& format : parts_.formats100) {
            FONTOPTIONS_PACKED packed{};
            LONGTOSHORTFONTOPTIONS(&format, &packed);
            w_.value(packed);
        }
        w_.value(parts_.size);
        // Placeholders: body() overwrites both zeros with the blocks' positions, using the offsets
        // noted here.
        drawingLayerAt_ = w_.size();
        w_.i32(0);
        legendAt_ = w_.size();
        w_.i32(0);
        for (const DISPLAY& display : parts_.display) {
            DISPLAY_PACKED packed{};
            LONGTOSHORTDISPLAY(&display, &packed);
            w_.value(packed);
        }
        for (const SYMBOLSIZE& size : parts_.symbolSize) {
            SYMBOLSIZE_PACKED packed{};
            LONGTOSHORTSYMBOLSIZE(&size, &packed);
            w_.value(packed);
        }
        w_.u8(parts_.connection);
        w_.u8(parts_.noConnection);
    }

    // A cell is stored when it holds a symbol or a line, rung by rung,
    // column by column, the vertical cell before the horizontal one.
    bool cells() {
        std::vector<const LADINDEX_PACKED*> stored;
        for (int32_t r = 1; r <= parts_.size.MaxRungs; ++r)
            for (int32_t c = 1; c <= parts_.size.MaxCols; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    const LADINDEX_PACKED* cell = s_.cells.at(r, l, c);
                    if (cell && storedInFile(*cell)) {
                        // Tested before the push, so 32767 cells still fit and the next one is
                        // refused. The scan stops there, which is why the message gets 32768 and
                        // not the diagram's real number of cells.
                        if (!parts_.unbounded && stored.size() == static_cast<size_t>(df::kMaxStoredElements)) {
                            tooLarge_ = cellsPastFileLimit(df::kMaxStoredElements + 1);
                            return false;
                        }
                        stored.push_back(cell);
                        positions_.push_back({r, l, c});
                    }
                }
        number(static_cast<int32_t>(stored.size()));
        // The reader expects every position before the first record, so the scan gathers two lists
        // that run in step and they are written one after the other.
        for (const auto& p : positions_) {
            w_.i16(static_cast<int16_t>(p[0]));
            w_.u8(static_cast<uint8_t>(p[1]));
            w_.i16(static_cast<int16_t>(p[2]));
        }
        for (const LADINDEX_PACKED* cell : stored) {
            // The highlight is cleared in a copy, as the store is const and may be the diagram on
            // screen.
            if (parts_.leaveSelectionOut && cell->Highlight != 0) {
                LADINDEX_PACKED unselected = *cell;
                unselected.Highlight = 0;
                w_.value(unselected);
            } else {
                w_.value(*cell);
            }
        }
        return true;
    }

    template <class T>
    void records(const VbArray<T>& array, int32_t count) {
        for (int32_t i = 1; i <= count; ++i) {
            // Where the array has no such element a default record goes out, so that the number of
            // records still matches the count table and the blocks behind stay in place.
            const T* record = array.at(i);
            w_.value(record ? *record : T{});
        }
    }

    // Read in place: a text is copied once, into the file's bytes.
    static const std::string& textAt(const TextArray& texts, int32_t i) {
        // Static because a reference to it is returned; an absent text is thus written as length
        // 0.
        static const std::string none;
        const std::string* text = texts.at(i);
        return text ? *text : none;
    }

    // A count or length: the file's 16 bits, or 32 where unbounded.
    void number(int32_t v) {
        if (parts_.unbounded) w_.i32(v);
        else w_.i16(static_cast<int16_t>(v));
    }

    void textElement(const std::string& text) {
        number(static_cast<int32_t>(text.size()));
        w_.raw(text.data(), text.size());
    }

    bool textList(const TextArray& texts, int32_t count) {
        // All lengths are tested before the first text is written: 32767 bytes pass, 32768 do not.
        // Unbounded, the loop ends at once, since number() then writes 32 bits.
        for (int32_t i = 1; !parts_.unbounded && i <= count; ++i) {
            const size_t length = textAt(texts, i).size();
            if (length > static_cast<size_t>(df::kMaxStoredElements)) {
                tooLarge_ = textPastFileLimit(length);
                return false;
            }
        }
        for (int32_t i = 1; i <= count; ++i) textElement(textAt(texts, i));
        return true;
    }

    // Everything after the fixed part; false, with tooLarge_ saying why,
    // when something does not fit its field.
    bool body(const FileCounts& c) {
        for (int32_t i = 1; i <= c[FILECOUNT_POWER_POINTS]; ++i) {
            POWERPOINT_PACKED packed{};
            const POWERPOINT point = s_.powerPoints.get(i);
            LONGTOSHORTPOWERPOINT(&point, &packed);
            w_.value(packed);
        }
        records(s_.transformers, c[FILECOUNT_TRANSFORMERS]);
        if (!cells()) return false;
        records(s_.drawPtrs, c[FILECOUNT_DRAW_RANGES]);
        records(s_.drawSteps, c[FILECOUNT_DRAW_STEPS]);
        records(s_.symbols, c[FILECOUNT_SYMBOLS]);
        for (int32_t r = 1; r <= parts_.size.MaxRungs; ++r)
            for (int32_t col = 1; col <= parts_.size.MaxCols; ++col) w_.u8(s_.crossovers.get(r, col));
        records(s_.assignments, c[FILECOUNT_ASSIGNMENT_CHILDREN]);
        records(s_.assignmentPtrs, c[FILECOUNT_ASSIGNMENT_RANGES]);
        records(s_.commonPoints, c[FILECOUNT_COMMON_POINTS]);
        records(s_.commonPointPtrs, c[FILECOUNT_COMMON_POINT_RANGES]);
        panelButtons();
        if (!textList(s_.descriptionTexts, c[FILECOUNT_DESCRIPTION_TEXTS]) ||
            !textList(s_.wireIdTexts, c[FILECOUNT_WIRE_ID_TEXTS]) ||
            !textList(s_.terminalIdTexts, c[FILECOUNT_TERMINAL_ID_TEXTS]))
            return false;

        // Positions count from 1: with 5000 bytes written, the block starts at 5001.
        w_.patchI32(drawingLayerAt_, static_cast<int32_t>(w_.size() + 1));
        for (int32_t i = 1; i <= c[FILECOUNT_DRAWING_OBJECTS]; ++i) {
            w_.value(s_.drawingObjects[0].get(i));
            // Written for each object even where the reference is absent, because the reader takes
            // object and reference as a pair in this version.
            const DRAWINGOBJECTGRIDREFERENCE* reference = s_.gridReferences.at(i);
            w_.value(reference ? *reference : DRAWINGOBJECTGRIDREFERENCE{});
        }
        if (!textList(s_.drawingTexts[0], c[FILECOUNT_DRAWING_TEXTS]) ||
            !textList(s_.fontTable, c[FILECOUNT_FONT_NAMES]))
            return false;

        w_.patchI32(legendAt_, static_cast<int32_t>(w_.size() + 1));
        // This order is the one legend() in the reader assigns by; without unbounded, write() has
        // already made sure the four values fit 16 bits.
        for (const int32_t v : {s_.legendWidth, s_.legendHeight, s_.legendXOfs, s_.legendYOfs}) number(v);
        records(s_.legendObjects, c[FILECOUNT_LEGEND_OBJECTS]);
        if (!textList(s_.legendTexts, c[FILECOUNT_LEGEND_TEXTS]) ||
            !textList(s_.legendFontTable, c[FILECOUNT_LEGEND_FONT_NAMES]))
            return false;
        // The reader decides by the same count whether a directory follows, so the test must be on
        // the count and not on the list of pictures.
        if (c[FILECOUNT_LEGEND_PICTURES] != 0) pictures();

        records(s_.multiCellSymbols, c[FILECOUNT_MULTICELL_SYMBOLS]);
        records(s_.drawingObjects[1], c[FILECOUNT_MULTICELL_OBJECTS]);
        records(s_.multiCellObjectInfo, c[FILECOUNT_MULTICELL_OBJECTS]);
        if (!textList(s_.drawingTexts[1], c[FILECOUNT_MULTICELL_TEXTS])) return false;
        records(s_.switchGroups, c[FILECOUNT_SWITCH_GROUP_MEMBERS]);
        records(s_.switchGroupPtrs, c[FILECOUNT_SWITCH_GROUP_RANGES]);
        for (const SoundChannelBytes& channel : parts_.channels) w_.raw(channel.data(), channel.size());
        return true;
    }

    // Twenty buttons whatever the array holds, so the file always reads back.
    void panelButtons() {
        PBASSIGNMENT_PACKED blank{};
        std::memset(blank.Caption, ' ', sizeof blank.Caption);
        for (int32_t i = 0; i < df::kPanelButtons; ++i) {
            const PBASSIGNMENT_PACKED* button = s_.panelButtons.at(i);
            w_.value(button ? *button : blank);
        }
    }

    // The directory's entries stay (0, 0) for a slot without picture bytes.
    void pictures() {
        const size_t directory = w_.size();
        w_.zeros(df::kPictureSlots * 2 * sizeof(int32_t));
        for (const SlotPicture& picture : parts_.pictures) {
            // An entry for such a slot would be patched outside the directory, over other bytes.
            if (picture.slot < 1 || picture.slot > df::kPictureSlots) continue;
            // Two 32-bit numbers per slot: slot 3 has its entry 16 bytes into the directory.
            const size_t entry = directory + static_cast<size_t>(picture.slot - 1) * 2 * sizeof(int32_t);
            w_.patchI32(entry, static_cast<int32_t>(w_.size() + 1));
            w_.patchI32(entry + sizeof(int32_t), static_cast<int32_t>(picture.bytes.size()));
            w_.raw(picture.bytes.data(), picture.bytes.size());
        }
    }

    // Both are borrowed, so the caller has to keep them alive and unchanged while the writer
    // works.
    const DiagramStore& s_;
    const DiagramFileParts& parts_;
    ByteWriter w_;
    size_t drawingLayerAt_ = 0;
    size_t legendAt_ = 0;
    std::string tooLarge_;
    std::vector<std::array<int32_t, 3>> positions_;
};

}  // namespace

// The old contents of out are given up at the start, so after a refusal the caller can no longer
// count on them.
std::string writeDiagramFile(const DiagramStore& store, const DiagramFileParts& parts,
                             FileBytes& out) {
    // A buffer that served before has room for a file like the last: the
    // bytes go into it at once. Else they are counted first, so the buffer
    // is taken once at its size.
    ByteWriter bytes = ByteWriter::reusing(std::move(out));
    if (bytes.capacity() == 0) {
        Writer counter(store, parts, ByteWriter::counting());
        FileBytes none;
        // A diagram that is too large is refused here, before room for it is taken.
        if (std::string tooLarge = counter.write(none); !tooLarge.empty()) return tooLarge;
        // An eighth more room, for the buffer written into again: a file
        // grown by a few bytes since (a letter typed) fits it still.
        bytes.keepRoomFor(counter.size() + counter.size() / 8);
        bytes.reserve(counter.size());
    }
    // Runs every check again; the store must be the same as in the counting pass for the reserved
    // size to be right.
    return Writer(store, parts, std::move(bytes)).write(out);
}

}  // namespace rungcore::store
