/*
 * Puts the drawing objects, legend pictures and multi-cell symbols of a file already read into
 * memory into the diagram, and works out beforehand how much they add to its counts. The steps
 * share one PasteJob: the place and shifts of the cell block decide where objects land, and
 * refusals are noted there as flags. Drawing objects must be pasted before the pictures, because a
 * picture is tied to its objects by rewriting their picture pointers. The growth functions apply
 * the same tests as the paste functions, so a change to one side needs the same change on the
 * other.
 */
#include <QImage>
#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/record_converters.h"
#include "app/core/widgets/diagram_window.h"
#include "app/files/picture_files.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/clipboard/copy_data_reader.h"
#include "app/editing/clipboard/paste_job.h"
#include "app/files/legend_files.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kAutoResizeBit = 2;

// The file's objects moved for files without grid references, and their
// first two reference points taken afresh from their corners (window 2).
void prepareObjects(PasteJob& job) {
    // This rewrites the objects and references held in the job's file, so it must run once per
    // file read: a second run would move objects without grid references again.
    CopyDataFile& file = job.file;
    if (!CopyHasGridReferences(file.Version)) {
        // Where the block was copied from: the block now names the place it
        // was pasted at, the shifts keep the difference.
        const int32_t oldCol = file.CellBlockFlag != 0 ? file.Block.StartCol + job.colShift : 0;
        // The shifts are old minus new, so adding them gives the old place back. A block now at
        // rung 3 with a rungShift of 4 came from rung 7, and its objects move down by 6 cell
        // heights.
        const int32_t oldRung = file.CellBlockFlag != 0 ? file.Block.StartRung + job.rungShift : 0;
        const int32_t dx = (oldCol - 1) * GETDISPLAYCELLSIZEX(2);
        const int32_t dy = (oldRung - 1) * GETDISPLAYCELLSIZEY(2);
        for (SYMBOLDRAWEDIT_PACKED& o : file.Objects) {
            o.X1 = static_cast<int16_t>(o.X1 + dx);
            o.X2 = static_cast<int16_t>(o.X2 + dx);
            o.Y1 = static_cast<int16_t>(o.Y1 + dy);
            o.Y2 = static_cast<int16_t>(o.Y2 + dy);
        }
    }
    for (size_t i = 0; i < file.Objects.size(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& o = file.Objects[i];
        // Objects with this bit keep the references read from the file. For the others the corners
        // are the truth, and ObjectReferences must hold an entry for each object.
        if ((o.Flags & kAutoResizeBit) != 0) continue;
        DRAWINGOBJECTGRIDREFERENCE& ref = file.ObjectReferences[i];
        const int32_t xs[2] = {o.X1, o.X2}, ys[2] = {o.Y1, o.Y2};
        for (int k = 0; k < 2; ++k)
            GETSYMBOLGRIDREFERENCEFROMPOINT(2, xs[k], ys[k], 0, 0, &ref.Rung[k], &ref.Layer[k], &ref.Col[k],
                                            &ref.XOffset[k], &ref.YOffset[k]);
    }
}

bool fitsWorkArea(const CopyDataFile& file) {
    rungcore::VbArray<SYMBOLDRAWEDIT_PACKED> objects;
    objects.size(static_cast<int32_t>(file.Objects.size()) - 1);
    for (size_t i = 0; i < file.Objects.size(); ++i) objects.set(static_cast<int32_t>(i), file.Objects[i]);
    RUNGCORE_RECT box{};
    // With no bounding box there is nothing to measure, so the objects count as fitting.
    if (GETDRAWINGOBJECTSBOUNDINGRECT(&objects, objects.upperBound(), &box) == 0) return true;
    const int32_t overlap = GETDISPLAYOVERLAPSIZE(2);
    // The box includes both its edges, hence the + 1: from 10 to 109 is 100 wide. The overlap
    // margin is taken off on both sides of the work area.
    return GETDISPLAYTOTALSIZEX(2) - 2 * overlap >= box.Right - box.Left + 1 &&
           GETDISPLAYTOTALSIZEY(2) - 2 * overlap >= box.Bottom - box.Top + 1;
}

// Pictures and page counts belong to legends: a diagram leaves them out.
bool leftOut(const PasteJob& job, int32_t type) {
    return !job.legend && (type == DOT_PICTURE || type == DOT_PAGE_COUNT);
}

// Adds an object of the type to the set: its index, 0 when refused (noted).
int32_t addObject(PasteJob& job, int32_t set, int32_t type) {
    // A type that is left out and a type for which the array has no room set different flags, so
    // that the closing report can tell them apart. Callers must skip the object on 0, since it has
    // no slot to write to.
    if (leftOut(job, type)) return (type == DOT_PICTURE ? job.pictureMet : job.pageCountMet) = true, 0;
    const int32_t index = INCREASEDRAWINGOBJECTARRAYPROCEDURE(set, type);
    if (index == 0) (type == DOT_PICTURE ? job.picturesFull : job.objectsFull) = true;
    return index;
}

// A text box's font and text as the diagram keeps them.
void adoptTextBox(const PasteJob& job, SYMBOLDRAWEDIT& object, int32_t set, const std::vector<std::string>& texts) {
    if (object.Type != DOT_TEXT_BOX) return;
    // With its own font indexes, the file's number points into its list of names and means nothing
    // in the diagram's font table; the name is looked up or added there and the index replaced. An
    // index of 0 or past the list falls back to font 1.
    if (CopyHasOwnFontIndexes(job.file.Kind, job.file.Version)) {
        const auto& fonts = job.file.FontNames;
        if (object.FontIndex >= 1 && static_cast<size_t>(object.FontIndex) < fonts.size())
            object.FontIndex = ADDFONTNAMETOFONTTABLE(TrimBlanks(fonts[static_cast<size_t>(object.FontIndex)]).c_str());
        else
            object.FontIndex = 1;
    } else if (object.FontIndex > GETUBFONTTABLE()) {
        object.FontIndex = 1;
    }
    // The text is stored in the text array of the same set as the object, and the object then
    // carries the new index. An index past the file's texts stores an empty text; 0 or less means
    // no text and stays.
    if (object.TextIndex > 0) {
        const size_t i = static_cast<size_t>(object.TextIndex);
        object.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(set, i < texts.size() ? texts[i].c_str() : "", 0);
    }
}

// Where objects go without a placed block: near the top left of the
// visible area, kept inside the diagram size.
void placeNearVisibleArea(const PasteJob& job, std::vector<DRAWINGOBJECTGRIDREFERENCE>& refs) {
    int32_t minCol = 0, minRung = 0, maxCol = 0, maxRung = 0;
    GETDRAWINGOBJECTARRAYGRIDREFERENCEBOUNDERIES(refs.data(), static_cast<int32_t>(refs.size()) - 1, &minCol, &minRung,
                                                 &maxCol, &maxRung);
    const int32_t firstCol = GETDLLDISPLAYSTARTSTOPCOLSTART(job.window);
    const int32_t firstRung = GETDLLDISPLAYSTARTSTOPRUNGSTART(job.window);
    const DIAGRAMSIZE& size = job.app.document.DiagramSize;
    // The shift pulls the objects back when they would pass the diagram's edge. With 10 columns, a
    // first visible column of 5 and a highest reference of 4, it is 4 + 5 - 10 + 2 = 1, so that
    // reference becomes 4 + 5 - 1 + 1 = 9, one short of the edge. With 20 columns there is no
    // shift and it becomes 10.
    const int32_t colShift = size.MaxCols < maxCol + firstCol + 2 ? maxCol + firstCol - size.MaxCols + 2 : 0;
    const int32_t rungShift = size.MaxRungs < maxRung + firstRung + 2 ? maxRung + firstRung - size.MaxRungs + 2 : 0;
    for (DRAWINGOBJECTGRIDREFERENCE& ref : refs)
        for (int k = 0; k < 2; ++k) {
            ref.Col[k] += firstCol - colShift + 1;
            ref.Rung[k] += firstRung - rungShift + 1;
        }
}

void regroupPastedObjects() {
    std::map<int32_t, int32_t> fresh;
    for (int32_t i = 1; i <= GETUBDRAWINGOBJECTS(0); ++i) {
        SYMBOLDRAWEDIT object{};
        GETDRAWINGOBJECTSTRUCTURE(0, i, &object);
        // Pasted groups still carry negative numbers here, while groups the diagram had before are
        // positive and are passed over. A file's groups 2 and 5 arrive as -2 and -5 and each gets
        // one unused number, given to the whole group at once, so its later members are no longer
        // negative when the loop reaches them.
        if (object.Group >= 0 || fresh.count(object.Group)) continue;
        const int32_t group = GETUNUSEDGROUPNUMBER();
        fresh[object.Group] = group;
        CHANGEDRAWINGOBJECTGROUPNUMBER(object.Group, group);
    }
}

}  // namespace

bool PasteDrawingObjects(PasteJob& job) {
    CopyDataFile& file = job.file;
    prepareObjects(job);
    // Nothing has been added to the diagram yet, so stopping here leaves its objects as they were.
    if (!fitsWorkArea(file)) {
        ShowMessage("The objects you are trying to paste are larger then the current work area.",
                    mb::kOk | mb::kIconInformation);
        return false;
    }
    // The references are shifted in a copy; the objects themselves get their final coordinates
    // from these references further down.
    std::vector<DRAWINGOBJECTGRIDREFERENCE> refs = file.ObjectReferences;
    const bool withBlock = job.blockPlaced && !job.legend;
    if (withBlock) {
        for (DRAWINGOBJECTGRIDREFERENCE& ref : refs)
            for (int k = 0; k < 4; ++k) {
                // Each reference keeps its distance from the block: column 9 with a colShift of 4
                // becomes 5. A 0 marks a point that is not set and must stay 0.
                if (ref.Rung[k] > 0) ref.Rung[k] -= job.rungShift;
                if (ref.Col[k] > 0) ref.Col[k] -= job.colShift;
            }
    } else {
        placeNearVisibleArea(job, refs);
    }
    int32_t added = 0;
    for (size_t i = 0; i < file.Objects.size(); ++i) {
        const int32_t type = file.Objects[i].Type;
        // Type 0 is an empty entry. Skipping it makes the diagram's index run apart from i, so the
        // reference is taken by i but stored under index.
        if (type == 0) continue;
        const int32_t index = addObject(job, 0, type);
        if (index == 0) continue;
        ++added;
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(index, &refs[i]);
        SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(file.Objects[i]);
        adoptTextBox(job, object, 0, file.ObjectTexts);
        // The negative sign keeps a pasted group from merging with a diagram group of the same
        // number until regroupPastedObjects has run.
        if (object.Group > 0) object.Group = -object.Group;
        SETDRAWINGOBJECTSTRUCTURE(0, index, &object);
    }
    // Needs the references of all new objects in place, since the positions for the window are
    // worked out from them. Regrouping follows, before the selection is built.
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(job.window);
    regroupPastedObjects();
    // Still a success: a diagram given only pictures and page counts adds nothing, and job.result
    // stays as the cells left it.
    if (added == 0) return true;
    if (job.keepSelected) {
        if (file.DrawingObjectCount > 1) CREATEDOGROUPCONTAINER(job.window);
        if (job.blockPlaced && !job.legend) {
            if (const int32_t first = FindObjectWithStatus(1 | 4); first > 0) {
                SYMBOLDRAWEDIT object{};
                GETDRAWINGOBJECTSTRUCTURE(0, first, &object);
                // The highlight around the pasted cells is widened in both panes to take in the
                // selected object, so that cells and objects are selected as one area.
                HIGHLIGHTAREA& area = job.app.editing.CurrentHighlightArea[0];
                for (int32_t pane = 0; pane <= 1; ++pane)
                    ExtendHighlightToObject(pane, area, {object.X1, object.Y1, object.X2, object.Y2});
            }
        }
    }
    // The cells set the result earlier, so they must be pasted first for the two to combine.
    // Objects alone also bring the drawing tool options up to date.
    if (job.result == kClipboardCells) {
        job.result = kClipboardCellsAndObjects;
    } else {
        CallHook(job.app.editingHooks.UpdateDrawingToolOptions, true);
        job.result = kClipboardDrawingObjects;
    }
    return true;
}

void PastePictures(PasteJob& job) {
    if (!job.legend) return;  // a diagram holds no pictures: their bytes are passed over
    bool reported = false;
    for (int32_t i = 1; i <= 9; ++i) {
        CopyDataPicture& picture = job.file.Pictures[static_cast<size_t>(i - 1)];
        if (picture.Offset == 0) continue;
        const int32_t slot = GETNEXTAVAILABLEBITMAPOBJECTPTR(i);
        if (slot < 1 || slot > 9) continue;
        // Objects name a picture from the file by its negative number until it has a slot. If
        // picture 2 goes to slot 5, the objects with -2 now carry 5, and the later search for -5
        // cannot catch them by mistake.
        SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(-i, slot);
        int32_t result = 0;
        std::string tempPath;
        ExtractLegendBitmap(result, &picture.Bytes, slot, job.app.shell.WorkFolder, tempPath);
        QImage image;
        if (result == 0 && ReadPictureFile(tempPath, image) == kPictureLoaded) {
            // The slot's old bitmap is dropped only once the new picture has been read
            // successfully.
            DELETEBITMAPOBJECTBITMAP(slot);
            CreateObjectBitmapBuffer(slot, image);
            continue;
        }
        // The objects were already pointed at the slot, so on failure they are set back to no
        // picture. Only the first failure is shown; the remaining pictures are still tried.
        SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(slot, 0);
        if (!reported) ShowMessage(LegendPictureProblemMessage(tempPath, result), mb::kOk | mb::kIconExclamation);
        reported = true;
    }
}

void PasteMultiCellSymbols(PasteJob& job) {
    CopyDataFile& file = job.file;
    if (job.legend || !job.blockPlaced || file.MultiCellSymbols.empty()) return;
    // Taken before any object is added: the file's item ranges count from 1 and are moved behind
    // the objects already in set 1. With 12 there, items 1 to 3 become 13 to 15, which relies on
    // the objects being appended below in file order.
    const int32_t objectBase = GETUBDRAWINGOBJECTS(1);
    for (MULTICELLSYMBOL symbol : file.MultiCellSymbols) {
        // Starts are relative to the block and count from 1: a symbol at rung 2 of a block placed
        // at rung 6 starts at rung 7.
        symbol.RungStart += job.newRung - 1;
        symbol.ColStart += job.newCol - 1;
        for (MULTICELLITEM& item : symbol.Items)
            if (item.First > 0) item.First += objectBase, item.Last += objectBase;
        const int32_t n = GETUBMULTICELLSYMBOLS() + 1;
        RESIZEMULTICELLSYMBOLARRAY(n);
        SETMULTICELLSYMBOLSTRUCTURE(n, &symbol);
    }
    for (size_t i = 0; i < file.MultiCellObjects.size(); ++i) {
        const int32_t type = file.MultiCellObjects[i].Type;
        if (type == 0) continue;
        const int32_t index = addObject(job, 1, type);
        if (index == 0) continue;
        SYMBOLDRAWEDIT object = UnpackSymbolDrawEditRecord(file.MultiCellObjects[i]);
        adoptTextBox(job, object, 1, file.MultiCellTexts);
        SETDRAWINGOBJECTSTRUCTURE(1, index, &object);
        // Object infos share the index of their object, so their array has to reach that index
        // before the info is written.
        if (index > GETUBMULTICELLSYMBOLOBJECTINFO()) RESIZEMULTICELLSYMBOLOBJECTINFOARRAY(index);
        SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(index, &file.MultiCellObjectInfos[i]);
    }
    // These work on the whole arrays, so they come after the last symbol, object and info has been
    // stored.
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    SETALLMULTICELLSYMBOLOBJECTVALUES();
    SETALLMULTICELLSYMBOLOUTLINERECTS();
}

namespace {

// What a set of the file's objects brings: the objects the paste adds, the
// texts of their text boxes and the fonts those name.
void addObjectSetGrowth(const PasteJob& job, const std::vector<SYMBOLDRAWEDIT_PACKED>& objects,
                        const std::vector<std::string>& texts, DiagramFileCount objectCount,
                        DiagramFileCount textCount, DIAGRAMFILEGROWTH& growth) {
    const auto& fonts = job.file.FontNames;
    const bool ownFonts = CopyHasOwnFontIndexes(job.file.Kind, job.file.Version);
    // A set, so a font used by several text boxes is counted once: two boxes in one font and one
    // in another add 2.
    std::set<std::string> fontNames;
    for (const SYMBOLDRAWEDIT_PACKED& object : objects) {
        if (object.Type == 0 || leftOut(job, object.Type)) continue;
        ++growth.Counts[objectCount];
        // A legend picture counts twice, as a drawing object and as a picture.
        if (job.legend && object.Type == DOT_PICTURE) ++growth.Counts[FILECOUNT_LEGEND_PICTURES];
        if (object.Type != DOT_TEXT_BOX) continue;
        const size_t text = object.TextIndex > 0 ? static_cast<size_t>(object.TextIndex) : 0;
        if (text > 0 && text < texts.size()) AddTextGrowth(growth, textCount, texts[text]);
        // At most the names brought: one the diagram has already is counted too.
        const size_t font = object.FontIndex > 0 ? static_cast<size_t>(object.FontIndex) : 0;
        if (ownFonts && font > 0 && font < fonts.size()) fontNames.insert(TrimBlanks(fonts[font]));
    }
    growth.Counts[FILECOUNT_FONT_NAMES] += static_cast<int32_t>(fontNames.size());
}

}  // namespace

void AddObjectGrowth(const PasteJob& job, DIAGRAMFILEGROWTH& growth) {
    const CopyDataFile& file = job.file;
    if (file.DrawingObjectCount != 0)
        addObjectSetGrowth(job, file.Objects, file.ObjectTexts, FILECOUNT_DRAWING_OBJECTS, FILECOUNT_DRAWING_TEXTS,
                           growth);
    // The same condition under which PasteMultiCellSymbols does nothing. blockPlaced must
    // therefore already be set when the growth is worked out.
    if (job.legend || !job.blockPlaced || file.MultiCellSymbols.empty()) return;
    growth.Counts[FILECOUNT_MULTICELL_SYMBOLS] += static_cast<int32_t>(file.MultiCellSymbols.size());
    addObjectSetGrowth(job, file.MultiCellObjects, file.MultiCellTexts, FILECOUNT_MULTICELL_OBJECTS,
                       FILECOUNT_MULTICELL_TEXTS, growth);
}

}  // namespace qv::app
