/*
 * Loads a multi-cell symbol file into the diagram. The head is read first, a free area of its size
 * is sought, then the body is read and counted against the limits of object set 1. Objects, symbol
 * and cells are written only after these steps succeed, so a refused file adds none of them.
 * Coordinates, outline and shown picture items are then worked out from the new entries.
 */
#include <cstring>
#include <limits>
#include <string>

#include "convert/rungcoreconvert.h"
#include "engine/edit/grid.h"
#include "engine/edit/multicell_file_format.h"
#include "engine/store/text_array.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/text_lists.h"
#include "platform/files/whole_file.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

constexpr int32_t kMaxObjects = 10000;
constexpr int32_t kMaxPictures = 9;
constexpr size_t kLargestFile = 64u << 20;

// Set 1 takes every object of the file, within its limits.
bool setOneHasRoom(const MultiCellFile& file) {
    // Counts what set 1 already holds plus what the file brings, so 9998 objects present and 3 new
    // ones are refused.
    int64_t objects = diagram().drawingObjects[1].upperBound();
    int64_t pictures = GETTOTALOFDRAWINGOBJECTTYPEPROCEDURE(1, DOT_PICTURE);
    auto count = [&](const std::vector<MultiCellObject>& list) {
        objects += static_cast<int64_t>(list.size());
        for (const MultiCellObject& o : list) pictures += o.object.Type == DOT_PICTURE;
    };
    count(file.base);
    for (const MultiCellItem& item : file.items) count(item.objects);
    return objects <= kMaxObjects && pictures <= kMaxPictures;
}

// Appends the objects to set 1 and their placements; the range they take.
MULTICELLITEM appendObjects(const std::vector<MultiCellObject>& list) {
    if (list.empty()) return {};
    auto& objects = diagram().drawingObjects[1];
    auto& info = diagram().multiCellObjectInfo;
    // Set 1 counts from 1: with 7 objects present and 3 to add, the range is 8 to 10. Both arrays
    // grow together because object i finds its placement at index i of the other.
    const int32_t first = objects.upperBound() + 1;
    const int32_t last = first + static_cast<int32_t>(list.size()) - 1;
    objects.resize(last);
    info.resize(last);
    for (int32_t i = first; i <= last; ++i) {
        const MultiCellObject& source = list[static_cast<size_t>(i - first)];
        SYMBOLDRAWEDIT_PACKED o = source.object;
        // The file carries strings for text boxes, so their indexes exist only once the text and
        // font name have been entered in the tables.
        if (o.Type == DOT_TEXT_BOX) {
            o.TextIndex = static_cast<int16_t>(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(1, source.text.c_str(), 0));
            o.FontIndex = static_cast<int16_t>(ADDFONTNAMETOFONTTABLE(rungcore::store::trimBlanks(source.fontName).c_str()));
        }
        *objects.at(i) = o;
        *info.at(i) = source.info;
    }
    return {first, last};
}

// The mark -4 is what ISCELLPARTOFMULTICELLSYMBOL looks for. A symbol at rung 3, column 5 with
// width 2 and height 1 marks horizontal cells in columns 5 and 6 of rungs 3 and 4, and vertical
// cells in columns 5 to 7 of rung 4.
void markCovered(const MULTICELLSYMBOL& s) {
    for (int32_t r = s.RungStart; r <= s.RungStart + s.Height; ++r) {
        if (r > s.RungStart)
            for (int32_t c = s.ColStart; c <= s.ColStart + s.Width; ++c)
                if (LADINDEX_PACKED* cell = gridCell(r, 0, c)) cell->SymbolPtr = -4;
        for (int32_t c = s.ColStart; c <= s.ColStart + s.Width - 1; ++c)
            if (LADINDEX_PACKED* cell = gridCell(r, 1, c)) cell->SymbolPtr = -4;
    }
}

void applyCellRecord(const MULTICELLSYMBOL& s, const MultiCellCellRecord& r) {
    const int32_t col = s.ColStart + r.colOffset - 1;
    // Offsets count from 1 and vertical cells start one rung lower: with RungStart 3, rungOffset 1
    // is rung 3 in layer 1 and rung 4 in layer 0.
    const int32_t rung = s.RungStart + r.rungOffset - 1 + (r.layer == 0 ? 1 : 0);
    LADINDEX_PACKED* cell = gridCell(rung, r.layer, col);
    if (!cell) return;
    const int32_t* v = r.values;
    switch (r.tag) {
    case 17:
        // Fills slots 1 to 4, the items to choose from; slot 0, the item shown, is picked later by
        // SETALLMULTICELLSYMBOLPICTUREITEMPTRS.
        for (int k = 0; k < 4; ++k) cell->TestPointPtr[1 + k] = static_cast<uint8_t>(v[k]);
        break;
    case 18:
        cell->LtWirePtr = static_cast<int16_t>(v[0]);
        cell->RbWirePtr = static_cast<int16_t>(v[1]);
        cell->LtTerminalPtr = static_cast<int16_t>(v[2]);
        cell->RbTerminalPtr = static_cast<int16_t>(v[3]);
        break;
    case 21: cell->Property1 = static_cast<float>(v[0]); break;
    case 22: cell->Property2 = static_cast<float>(v[0]); break;
    case 20:
        if (v[0] != 0) cell->Status = 1;
        break;
    case 19:
        if (v[0] != 0) SETCONNECTINGLINE(&cell->LtLine, 1, 0, 0, 0, 0);
        if (v[1] != 0) SETCONNECTINGLINE(&cell->RbLine, 1, 0, 0, 0, 0);
        break;
    default: break;
    }
}

}  // namespace

RUNGCORE_API int32_t LOADMULTICELLSYMBOLDATAFILE(const char* path, int32_t symbolId, int32_t startRung,
                                                 int32_t startCol, int32_t* symbol, int32_t* rung, int32_t* col) {
    std::vector<uint8_t> bytes;
    if (!path || qv::readWholeFile(rungcore::store::trimBlanks(path), kLargestFile, bytes) != 0) return kMultiCellUnreadable;
    MultiCellFile file;
    size_t body = 0;
    // Success has to be code 0 for this test to work; a nonzero code goes to the caller unchanged.
    if (const int32_t head = readMultiCellHead(bytes, symbolId, file, body)) return head;
    int32_t atRung = 0, atCol = 0;
    // Needs the width and height from the head. The place found may differ from the requested
    // start.
    if (!GETSTARTINGPOSITIONFORMULTICELLSYMBOL(startRung, startCol, file.width, file.height, &atRung, &atCol))
        return kMultiCellNoRoom;
    if (const int32_t rest = readMultiCellBody(bytes, body, file)) return rest;
    if (!setOneHasRoom(file)) return kMultiCellNoRoom;

    auto& symbols = diagram().multiCellSymbols;
    const int32_t index = symbols.upperBound() + 1;
    MULTICELLSYMBOL s{};
    std::memcpy(s.Name, file.name, sizeof s.Name);
    s.ColStart = atCol;
    s.RungStart = atRung;
    s.Width = file.width;
    s.Height = file.height;
    s.Tag29Value = file.tag29;
    s.SymbolId = file.symbolId;
    s.Items[0] = appendObjects(file.base);
    for (const MultiCellItem& item : file.items) s.Items[item.item] = appendObjects(item.objects);
    symbols.resize(index);
    *symbols.at(index) = s;
    markCovered(s);
    for (const MultiCellCellRecord& r : file.cells) applyCellRecord(s, r);

    // The order matters: the symbol must be in the list with its ranges before its objects are
    // laid out, and the cell records must be applied before the shown items are chosen.
    SETALLMULTICELLSYMBOLOBJECTVALUES();
    SETMULTICELLSYMBOLOUTLINERECT(index);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    if (symbol) *symbol = index;
    if (rung) *rung = atRung;
    if (col) *col = atCol;
    return kMultiCellLoaded;
}
