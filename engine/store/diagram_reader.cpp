/*
 * Parses the bytes of a diagram file into a staging image. Control runs from the header to the
 * version gates, the fixed part with its count table, and then the body, whose blocks are taken
 * strictly in file order because they share one forward cursor. Counts read in the fixed part size
 * later arrays, and the gates decide which blocks exist at all. The first block that does not fit
 * ends the chain, and the error number noted there goes out with the Damaged outcome.
 */
#include "engine/store/diagram_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_utilities.h"
#include "engine/store/diagram_format.h"
#include "engine/store/text_array.h"
#include "platform/files/byte_reader.h"
#include "platform/files/runtime_errors.h"

namespace rungcore::store {
namespace {

namespace df = diagram_file;

// The last index used in a symbol's Items, which are walked from 1 to 25.
constexpr int32_t kMultiCellItems = 25;

// A damaged file of this program keeps its own signature (as far as the file
// reaches); only a foreign one may be the DOS version's.
bool hasOwnSignature(std::span<const uint8_t> bytes) {
    // A file cut off after 5 bytes is compared over those 5 only.
    const size_t length = std::min(bytes.size(), sizeof RUNGCORE_FILE_SIGNATURE - 1);
    return std::memcmp(bytes.data(), RUNGCORE_FILE_SIGNATURE, length) == 0;
}

bool hasDosSignature(std::span<const uint8_t> bytes) {
    // Guards the fixed-length copy below from running past the bytes. The test is strict: a file
    // of exactly the 15 signature letters and nothing more is not taken for a DOS file.
    if (bytes.size() <= df::kDosSignatureLength) return false;
    const std::string start(reinterpret_cast<const char*>(bytes.data()), df::kDosSignatureLength);
    return upperCp1252(start) == df::kDosSignature && !hasOwnSignature(bytes);
}

// One pass over one file. The cursor, the counts and the first error are not reset, so an object
// serves a single read(). s_ and parts_ are references into image_, so blocks write straight into
// staging.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, DiagramImage& image)
        : bytes_(bytes), in_(bytes), image_(image), s_(image.store), parts_(image.parts) {}

    ReadResult read() {
        df::FileHeader header{};
        // A file too short for a header and one with a wrong check value take the same path. The
        // DOS letters are looked for only here, so a valid header is never mistaken for the old
        // format.
        if (!in_.value(header) || header.CheckValue != RUNGCORE_CHECK_VALUE) {
            if (bytes_.size() > df::kDosSignatureLength && hasDosSignature(bytes_))
                return {ReadOutcome::DosFile, 1.0f, 0};
            return {ReadOutcome::NotADiagram, 0.0f, 0};
        }
        if (header.FileType != df::kFileKind && header.FileType != df::kFileKindAlternative)
            return {ReadOutcome::NotADiagram, 0.0f, 0};
        const float version = header.Version;
        // Written as a negated comparison so that a NaN version, which compares false with
        // everything, is refused here and does not reach the gates.
        if (!(version <= df::kVersionWritten)) return {ReadOutcome::TooNew, 0.0f, 0};
        if (version == df::kVersionBeta) return {ReadOutcome::BetaVersion, version, 0};
        if (version == df::kVersionConvertedByProgram) return {ReadOutcome::ConvertedByProgram, version, 0};
        image_.version = version;
        gates_ = df::VersionGates::of(version);

        if (!fixedPart()) return damaged();
        // Has to stand between the two parts: body() multiplies these sizes and dimensions the
        // grids from them.
        if (parts_.size.MaxRungs < 1 || parts_.size.MaxCols < 1) return {ReadOutcome::NoSize, 0.0f, 0};
        if (!body()) return damaged();
        return {ReadOutcome::Diagram, version, 0};
    }

private:
    ReadResult damaged() const {
        // A block can return false without noting a reason, as switchGroups() does when sizing to
        // 0 fails; that is reported as input past the end.
        return {ReadOutcome::Damaged, 0.0f, error_ ? error_ : qv::kErrInputPastEnd};
    }

    // Keeps the first error, the one nearest the cause, and returns false so that a caller can
    // leave with it in one statement.
    bool fail(int32_t error) {
        if (!error_) error_ = error;
        return false;
    }
    bool need(bool ok) { return ok || fail(qv::kErrInputPastEnd); }

    bool fixedPart() {
        for (std::string& text : parts_.texts) {
            if (!need(in_.text(text, df::kFixedTextLength))) return false;
            text = trimBlanks(text);
        }
        // Only the counts this version has are read; the others keep their initial 0, so their
        // blocks come out empty. A 1.04 file has no switch-group counts, and the value after the
        // count before them already belongs to the count behind them.
        for (const df::Count c : df::countsInFile(gates_)) {
            int16_t value = 0;
            if (!need(in_.i16(value))) return false;
            // Older writers left the switch-group counts at -1 for "none".
            if (value < 0 && (c == FILECOUNT_SWITCH_GROUP_MEMBERS || c == FILECOUNT_SWITCH_GROUP_RANGES)) value = 0;
            // From here on every count lies in 0..32767, so the room checks and array sizes made
            // from it cannot be negative.
            if (value < 0) return fail(qv::kErrSubscriptOutOfRange);
            counts_[c] = value;
        }
        if (!need(in_.skip(df::kReservedValues * sizeof(int16_t)))) return false;
        for (FONTOPTIONS& format : parts_.formats100) {
            FONTOPTIONS_PACKED packed{};
            if (!need(in_.value(packed))) return false;
            SHORTTOLONGFONTOPTIONS(&packed, &format);
        }
        // The two block positions follow; the blocks are read in order anyway.
        return need(in_.value(parts_.size)) && need(in_.skip(2 * sizeof(int32_t)));
    }

    bool body() {
        // Both are at least 1, as read() has checked. The product is formed in 64 bits because two
        // 32-bit factors, say 100000 and 100000, would overflow 32.
        const int32_t rungs = parts_.size.MaxRungs, cols = parts_.size.MaxCols;
        // The crossover marks alone take rungs x columns bytes, so a size the
        // file cannot hold is refused before anything is dimensioned from it.
        if (!in_.hasRoomFor(int64_t{rungs} * cols, 1)) return fail(qv::kErrInputPastEnd);
        if (!s_.cells.size(rungs, cols) || !s_.crossovers.size(rungs, cols))
            return fail(qv::kErrOutOfMemory);

        for (int w = 0; w < 3; ++w) {
            DISPLAY_PACKED packed{};
            if (!need(in_.value(packed))) return false;
            SHORTTOLONGDISPLAY(&packed, &parts_.display[static_cast<size_t>(w)]);
        }
        for (int w = 0; w < 3; ++w) {
            SYMBOLSIZE_PACKED packed{};
            if (!need(in_.value(packed))) return false;
            SHORTTOLONGSYMBOLSIZE(&packed, &parts_.symbolSize[static_cast<size_t>(w)]);
        }
        // Older files kept no unzoomed geometry of their own.
        if (!gates_.switchGroups) {
            // The older file does carry records for window 2. They were read above to keep the
            // cursor right and are now replaced by window 0's.
            parts_.display[2] = parts_.display[0];
            parts_.symbolSize[2] = parts_.symbolSize[0];
        }
        if (!need(in_.u8(parts_.connection)) || !need(in_.u8(parts_.noConnection))) return false;

        // The order of these calls is the order of the blocks in the file; moving one would make
        // it read another block's bytes. The chain stops at the first failure, and a block the
        // version lacks does not move the cursor.
        return powerPoints() && records(s_.transformers, counts_[FILECOUNT_TRANSFORMERS]) && cells() &&
               records(s_.drawPtrs, counts_[FILECOUNT_DRAW_RANGES]) &&
               records(s_.drawSteps, counts_[FILECOUNT_DRAW_STEPS]) &&
               records(s_.symbols, counts_[FILECOUNT_SYMBOLS]) && crossovers() &&
               records(s_.assignments, counts_[FILECOUNT_ASSIGNMENT_CHILDREN]) &&
               records(s_.assignmentPtrs, counts_[FILECOUNT_ASSIGNMENT_RANGES]) &&
               records(s_.commonPoints, counts_[FILECOUNT_COMMON_POINTS]) &&
               records(s_.commonPointPtrs, counts_[FILECOUNT_COMMON_POINT_RANGES]) && panelButtons() &&
               texts(s_.descriptionTexts, counts_[FILECOUNT_DESCRIPTION_TEXTS]) &&
               texts(s_.wireIdTexts, counts_[FILECOUNT_WIRE_ID_TEXTS]) &&
               texts(s_.terminalIdTexts, counts_[FILECOUNT_TERMINAL_ID_TEXTS]) && drawingLayer() &&
               legend() && pictures() && multiCellSymbols() && switchGroups() && soundChannels();
    }

    // Dimensions 0..count once the file is known to hold count records.
    template <class T>
    bool records(VbArray<T>& array, int32_t count) {
        if (!in_.hasRoomFor(count, sizeof(T))) return fail(qv::kErrInputPastEnd);
        if (!array.size(count)) return fail(qv::kErrOutOfMemory);
        // The reads go unchecked because room for all count records was established above. Element
        // 0 is not in the file, hence the start at 1.
        for (int32_t i = 1; i <= count; ++i) in_.value(*array.at(i));
        return true;
    }

    // Each text is an int16 length and that many bytes.
    bool texts(TextArray& array, int32_t count) {
        // Only the length fields can be checked in advance: 100 texts need at least 200 bytes. The
        // text bytes are checked one text at a time, once each length is known.
        if (!in_.hasRoomFor(count, sizeof(int16_t))) return fail(qv::kErrInputPastEnd);
        if (!array.size(count)) return fail(qv::kErrOutOfMemory);
        for (int32_t i = 1; i <= count; ++i) {
            int16_t length = 0;
            if (!need(in_.i16(length))) return false;
            // Refused before the cast below, which would turn -1 into an enormous size.
            if (length < 0) return fail(qv::kErrSubscriptOutOfRange);
            if (!need(in_.text(*array.at(i), static_cast<size_t>(length)))) return false;
        }
        return true;
    }

    // Not done by records(), because the store keeps these in the wide form: the room check uses
    // the packed size, and each record is widened through a local.
    bool powerPoints() {
        const int32_t count = counts_[FILECOUNT_POWER_POINTS];
        if (!in_.hasRoomFor(count, sizeof(POWERPOINT_PACKED))) return fail(qv::kErrInputPastEnd);
        if (!s_.powerPoints.size(count)) return fail(qv::kErrOutOfMemory);
        for (int32_t i = 1; i <= count; ++i) {
            POWERPOINT_PACKED packed{};
            in_.value(packed);
            SHORTTOLONGPOWERPOINT(&packed, s_.powerPoints.at(i));
        }
        return true;
    }

    bool cells() {
        int16_t count = 0;
        if (!need(in_.i16(count))) return false;
        if (count < 0) return fail(qv::kErrSubscriptOutOfRange);
        const size_t cellSize = gates_.currentCells ? sizeof(LADINDEX_PACKED) : sizeof(LADINDEX_OLD_PACKED);
        // With 57-byte cells each one takes 5 + 57 = 62 bytes, so 10 cells need 620; with the
        // 42-byte form they need 470.
        if (!in_.hasRoomFor(count, df::kCellPositionSize + cellSize)) return fail(qv::kErrInputPastEnd);
        std::vector<LADINDEX_PACKED*> targets;
        targets.reserve(static_cast<size_t>(count));
        // The file lists all positions first and then all records in the same order, so the cells
        // are looked up here and filled in the second loop. The grid is not resized in between,
        // which keeps the collected pointers good.
        for (int16_t i = 0; i < count; ++i) {
            int16_t rung = 0, col = 0;
            uint8_t layer = 0;
            in_.i16(rung);
            in_.u8(layer);
            in_.i16(col);
            // A bad position refuses the file before any cell has been filled.
            LADINDEX_PACKED* cell = rung >= 1 && col >= 1 ? s_.cells.at(rung, layer, col) : nullptr;
            if (!cell) return fail(qv::kErrSubscriptOutOfRange);
            targets.push_back(cell);
        }
        // A position listed twice gives the same pointer twice, and the later record wins.
        for (LADINDEX_PACKED* cell : targets) {
            if (gates_.currentCells) {
                in_.value(*cell);
            } else {
                LADINDEX_OLD_PACKED old{};
                in_.value(old);
                *cell = LADINDEX_PACKED{};
                CONVERTOLDLADINDEX(&old, cell);
            }
        }
        return true;
    }

    bool crossovers() {
        for (int32_t r = 1; r <= parts_.size.MaxRungs; ++r)
            for (int32_t c = 1; c <= parts_.size.MaxCols; ++c) {
                uint8_t mark = 0;
                // Checked byte by byte: the room test in body() was made before the geometry and
                // the cells were read, so it proves nothing about what is left here.
                if (!need(in_.u8(mark))) return false;
                s_.crossovers.set(r, c, mark);
            }
        return true;
    }

    bool panelButtons() {
        if (!in_.hasRoomFor(df::kPanelButtons, sizeof(PBASSIGNMENT_PACKED))) return fail(qv::kErrInputPastEnd);
        // The size is an upper bound, and this array is used from element 0: 19 gives the twenty
        // buttons 0..19.
        if (!s_.panelButtons.size(df::kPanelButtons - 1)) return fail(qv::kErrOutOfMemory);
        for (int32_t i = 0; i < df::kPanelButtons; ++i) in_.value(*s_.panelButtons.at(i));
        return true;
    }

    // Each object is followed directly by its grid reference where the version has them, so the
    // room is reckoned per pair. The references are sized in every version to keep one per object;
    // for older files loadDiagram has them worked out after the install.
    bool drawingLayer() {
        const int32_t count = counts_[FILECOUNT_DRAWING_OBJECTS];
        const size_t each = sizeof(SYMBOLDRAWEDIT_PACKED) +
                            (gates_.gridReferences ? sizeof(DRAWINGOBJECTGRIDREFERENCE) : 0);
        if (!in_.hasRoomFor(count, each)) return fail(qv::kErrInputPastEnd);
        if (!s_.drawingObjects[0].size(count) || !s_.gridReferences.size(count))
            return fail(qv::kErrOutOfMemory);
        for (int32_t i = 1; i <= count; ++i) {
            in_.value(*s_.drawingObjects[0].at(i));
            if (gates_.gridReferences) in_.value(*s_.gridReferences.at(i));
        }
        return texts(s_.drawingTexts[0], counts_[FILECOUNT_DRAWING_TEXTS]) &&
               texts(s_.fontTable, counts_[FILECOUNT_FONT_NAMES]);
    }

    bool legend() {
        std::array<int16_t, 4> values{};
        for (int16_t& v : values)
            if (!need(in_.i16(v))) return false;
        // The file puts width and height before the offsets, the reverse of the order in which the
        // store declares them.
        s_.legendWidth = values[0];
        s_.legendHeight = values[1];
        s_.legendXOfs = values[2];
        s_.legendYOfs = values[3];
        if (!records(s_.legendObjects, counts_[FILECOUNT_LEGEND_OBJECTS]) ||
            !texts(s_.legendTexts, counts_[FILECOUNT_LEGEND_TEXTS]))
            return false;
        // The copy that tells later whether the legend's texts were edited.
        s_.legendPreTexts = s_.legendTexts;
        return texts(s_.legendFontTable, counts_[FILECOUNT_LEGEND_FONT_NAMES]);
    }

    // A position above 0 only marks a slot as present; the pictures follow
    // the directory one after the other.
    bool pictures() {
        // With a count of 0 the directory itself is absent, so nothing may be skipped for it.
        if (counts_[FILECOUNT_LEGEND_PICTURES] == 0) return true;
        // Nine pairs of 32-bit numbers, 72 bytes, read whole because the first picture starts
        // right behind them.
        std::array<std::array<int32_t, 2>, df::kPictureSlots> directory{};
        for (auto& entry : directory)
            if (!need(in_.i32(entry[0])) || !need(in_.i32(entry[1]))) return false;
        for (int32_t slot = 1; slot <= df::kPictureSlots; ++slot) {
            const auto [position, size] = directory[static_cast<size_t>(slot - 1)];
            if (position <= 0) continue;
            // Size 0 is accepted and gives the slot an empty picture.
            if (size < 0) return fail(qv::kErrSubscriptOutOfRange);
            if (!in_.hasRoomFor(size, 1)) return fail(qv::kErrInputPastEnd);
            SlotPicture picture{slot, std::vector<uint8_t>(static_cast<size_t>(size))};
            in_.bytes(picture.bytes.data(), picture.bytes.size());
            parts_.pictures.push_back(std::move(picture));
        }
        return true;
    }

    bool multiCellSymbols() {
        if (!gates_.multiCell) {
            // Sized to upper bound 0, so a walk from 1 to upperBound() finds nothing.
            s_.multiCellSymbols.size(0);
            s_.drawingObjects[1].size(0);
            s_.multiCellObjectInfo.size(0);
            s_.drawingTexts[1].size(0);
            return true;
        }
        const int32_t objects = counts_[FILECOUNT_MULTICELL_OBJECTS];
        // Objects and their info share one count but lie in two separate runs, unlike the drawing
        // layer's interleaved pairs.
        if (!records(s_.multiCellSymbols, counts_[FILECOUNT_MULTICELL_SYMBOLS]) ||
            !records(s_.drawingObjects[1], objects) || !records(s_.multiCellObjectInfo, objects) ||
            !texts(s_.drawingTexts[1], counts_[FILECOUNT_MULTICELL_TEXTS]))
            return false;
        // Item ranges beyond the objects read are emptied.
        for (int32_t i = 1; i <= s_.multiCellSymbols.upperBound(); ++i) {
            for (int32_t item = 1; item <= kMultiCellItems; ++item) {
                MULTICELLITEM& range = s_.multiCellSymbols.at(i)->Items[item];
                // A range is emptied whole, not clipped: with 40 objects, 38..42 becomes a default
                // range. The flag lets loadDiagram report the repair once the diagram is
                // installed.
                if (range.First > objects || range.Last > objects) {
                    range = MULTICELLITEM{};
                    image_.multiCellRepaired = true;
                }
            }
        }
        return true;
    }

    bool switchGroups() {
        if (!gates_.switchGroups) return s_.switchGroups.size(0) && s_.switchGroupPtrs.size(0);
        return records(s_.switchGroups, counts_[FILECOUNT_SWITCH_GROUP_MEMBERS]) &&
               records(s_.switchGroupPtrs, counts_[FILECOUNT_SWITCH_GROUP_RANGES]);
    }

    bool soundChannels() {
        // The channels keep their initial state; loadDiagram calls setUpOlderSounds for these
        // versions.
        if (!gates_.soundChannels) return true;
        for (SoundChannelBytes& channel : parts_.channels)
            if (!need(in_.bytes(channel.data(), channel.size()))) return false;
        return true;
    }

    std::span<const uint8_t> bytes_;
    qv::ByteReader in_;
    DiagramImage& image_;
    DiagramStore& s_;
    DiagramFileParts& parts_;
    df::VersionGates gates_;
    std::array<int32_t, FILECOUNT_SLOTS + 1> counts_{};
    int32_t error_ = 0;
};

}  // namespace

// With any outcome other than Diagram the image may be partly filled and must not be installed.
ReadResult readDiagramFile(std::span<const uint8_t> bytes, DiagramImage& image) {
    return Reader(bytes, image).read();
}

}  // namespace rungcore::store
