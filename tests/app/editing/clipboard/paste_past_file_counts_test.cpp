// A paste or template that would give the diagram more of something than
// its file keeps (32767 of each count of the file's table, 32767 cells, a
// text of 32767 characters) is refused before its edit begins, with the
// limit it would pass; one that brings the diagram just to the limit is
// pasted, and the diagram can still be saved.

#include <QAction>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/clipboard/copy_data_encoder.h"
#include "app/editing/clipboard/paste_from_data_file.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/clipboard/copy_data_blocks.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::app::CopyDataFile;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kMost = 32767;

std::string refusal(int32_t kind, const std::string& past) {
    return std::string(kind == 7 ? "The template cannot be inserted" : "The information cannot be pasted") +
           ": the diagram would then hold " + past + ", which a diagram file cannot store.";
}

std::vector<LADINDEX> gridOf(const DIAGRAMSIZE& size) {
    std::vector<LADINDEX> cells;
    for (int32_t r = 1; r <= size.MaxRungs; ++r)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t c = 1; c <= size.MaxCols; ++c) cells.push_back(qv::test::cellAt(r, layer, c));
    return cells;
}

bool sameGrid(const std::vector<LADINDEX>& a, const std::vector<LADINDEX>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(LADINDEX)) == 0;
}

Bytes encoded(CopyDataFile data) { return qv::app::EncodeCopyDataFile(qv::app::TemplateFileHeader, data); }

// The common point block's symbol and cells with the point's group taken
// away, and no power supply.
CopyDataFile plainBlock() {
    CopyDataFile f = qv::test::commonPointBlock();
    for (int32_t c = 1; c <= 3; ++c) f.Cells[qv::app::CopyCellIndex(f.Block, c, 1, 1)].AssignmentPtr = 0;
    f.CommonPointMembers.assign(1, {});
    f.CommonPointGroups.assign(1, {});
    f.PowerPoints.assign(1, POWERPOINT_PACKED{});
    f.PowerPointLines.assign(2, 0);
    return f;
}

// Wire ids on both sides of the first cell, terminal ids on both sides of
// the second.
CopyDataFile textsBlock() {
    CopyDataFile f = plainBlock();
    LADINDEX_PACKED& wired = f.Cells[qv::app::CopyCellIndex(f.Block, 1, 1, 1)];
    wired.LtWirePtr = 1, wired.RbWirePtr = 2;
    LADINDEX_PACKED& terminals = f.Cells[qv::app::CopyCellIndex(f.Block, 2, 1, 1)];
    terminals.LtTerminalPtr = 3, terminals.RbTerminalPtr = 4;
    f.CellTexts = {"", "W1", "W2", "T1", "T2"};
    return f;
}

// The three cells as normally open switches of one switch group.
CopyDataFile switchGroupBlock() {
    CopyDataFile f = plainBlock();
    LADSYMBOL_PACKED& symbol = f.Symbols[1];
    symbol.ClassType = 2, symbol.Class = 3;
    const int32_t ranges = 2 * GETCLASSMAXFRAMES(3);
    f.DrawRanges.assign(static_cast<size_t>(ranges) + 1, INDEXRANGE{1, 1});
    f.DrawRanges[0] = {0, 0};
    for (int32_t c = 1; c <= 3; ++c) {
        f.Cells[qv::app::CopyCellIndex(f.Block, c, 1, 1)].Assignment2Ptr = 1;
        f.SwitchGroupMembers.push_back({3, 1, 1, c});
    }
    f.SwitchGroups = {{0, 0}, {1, 3}};
    return f;
}

class PastePastFileCounts : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 6));
        const auto runEdit = app->editingHooks.RunEdit;
        app->editingHooks.RunEdit = [this, runEdit](int32_t action, const std::function<void()>& edit) {
            edits.push_back(action);
            runEdit(action, edit);
        };
    }

    static std::string write(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    void newDiagram(const DIAGRAMSIZE& size) {
        qv::test::byHand([&] {
            app->CreateDiagram(size.MaxRungs, size.MaxCols, 0, 0, app->settings.PredefinedLayoutIndex, "", "",
                               "Near The Limits", "", 0);
        });
        app->Redraw();
    }

    // A paste (kind 5) or template (kind 7) from the first cell on, as its
    // own undoable edit.
    int32_t paste(const std::string& path, int32_t kind) {
        return qv::test::byHand([&] {
            return qv::app::PasteFromDataFile(*app, path, kind, 1, 1, 1, kind == 7 ? 1 : 0,
                                              kind == 7 ? qv::app::kUndoInsertTemplate : qv::app::kUndoPaste);
        });
    }

    // The diagram as a save writes it, held to compare.
    int32_t held() const {
        return HOLDDIAGRAMFILEBYTES(app->document.File.DiagramDescription.c_str(), "",
                                    app->document.File.LegendFlag.c_str());
    }

    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }

    std::vector<int32_t> edits;
};

// Lines in `cells` cells of the grid, its first two rungs' first three
// columns left empty for the block.
void fillCells(const DIAGRAMSIZE& size, int32_t cells) {
    for (int32_t r = 1; r <= size.MaxRungs && cells > 0; ++r)
        for (int32_t c = 1; c <= size.MaxCols && cells > 0; ++c)
            for (int32_t layer = 0; layer <= 1 && cells > 0; ++layer) {
                if (r <= 2 && c <= 3) continue;
                SETLADINDEXLTLINE(r, layer, c, 1);
                --cells;
            }
}

int32_t storedCells(const DIAGRAMSIZE& size) {
    int32_t stored = 0;
    for (const LADINDEX& cell : gridOf(size)) stored += cell.SymbolPtr != 0 || cell.LtLine != 0 || cell.RbLine != 0;
    return stored;
}

// For each count a file keeps that a paste adds to: the diagram holding
// one less than would let what the file brings fit is refused, with the
// count's words and nothing changed, and no edit begun; holding just that
// many, the paste brings it to the limit and the diagram is saved. Where
// the program keeps a count far below the limit by itself (ten power
// points and transformers, 10000 drawing objects), and for the fonts (a
// save keeps only those in use), only the refusal is shown.
TEST_F(PastePastFileCounts, AnEditPastACountOfTheFileIsRefusedBeforeItBeginsAndOneToTheLimitIsDone) {
    const DIAGRAMSIZE small{8, 6}, large{200, 82};
    const Bytes pair = qv::test::contactAndCoilFile();
    const Bytes texts = encoded(textsBlock());
    const Bytes commonPoints = encoded(qv::test::commonPointBlock());
    const Bytes switches = encoded(switchGroupBlock());
    const Bytes multiCell = encoded(qv::test::multiCellBlock());
    const Bytes objects = qv::test::objectsOnlyFile();
    // A transformer copied from a diagram of its own.
    Bytes transformer;
    {
        newDiagram({10, 6});
        int32_t r = 0, c = 0;
        ASSERT_EQ(qv::test::byHand([&] { return SETXFMR(5, 0, 3, 0, 2, 0, 1, &r, &c); }), 0);
        XFMR placed{};
        GETXFMRSTRUCTURE(1, &placed);
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, placed.Rung - 1, placed.Col, placed.Rung + 1, placed.Col, false));
        qv::app::EditMenuCommand(*app, 3);
        ASSERT_EQ(app->interaction.ClipboardContent, 2);
        std::ifstream in(app->shell.WorkFolder / "COPYDATA.TMP", std::ios::binary);
        transformer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const struct Case {
        const char* what;
        const Bytes* file;
        int32_t kind;
        int32_t brought;
        std::function<void(int32_t)> holds;
        std::function<int32_t()> count;  // none where only the refusal is shown
        DIAGRAMSIZE size;
    } cases[] = {
        {"descriptions", &pair, 7, 1, RESIZEDESCRIPTIONTEXTARRAY, GETUBDESCRIPTIONTEXT, small},
        {"symbols", &pair, 7, 2, RESIZELADSYMBOLARRAY, GETUBLADSYMBOL, small},
        {"symbol drawing ranges", &pair, 7, 10, RESIZELADDRAWPTRSARRAY, GETUBLADDRAWPTRS, small},
        {"symbol drawing steps", &pair, 7, 10, RESIZELADDRAWARRAY, GETUBLADDRAW, small},
        {"assignment groups", &pair, 7, 1, RESIZELADASSIGNMENTPTRSARRAY, GETUBLADASSIGNMENTPTRS, small},
        {"assigned contacts", &pair, 7, 1, RESIZELADASSIGNMENTARRAY, GETUBLADASSIGNMENT, small},
        {"cells", &pair, 7, 2, [&](int32_t n) { fillCells(large, n); }, [&] { return storedCells(large); }, large},
        {"wire ids", &texts, 7, 2, RESIZEWIREIDTEXTARRAY, GETUBWIREIDTEXT, small},
        {"terminal ids", &texts, 7, 2, RESIZETERMINALIDTEXTARRAY, GETUBTERMINALIDTEXT, small},
        {"common points", &commonPoints, 7, 3, RESIZECOMMONPOINTARRAY, GETUBCOMMONPOINTS, small},
        {"common-point groups", &commonPoints, 7, 1, RESIZECOMMONPOINTPTRARRAY, GETUBCOMMONPOINTPTR, small},
        {"power points", &commonPoints, 7, 3, RESIZEPOWERPOINTARRAY, nullptr, small},
        {"switch-group members", &switches, 7, 3, RESIZELADSWITCHGROUPARRAY, GETUBSWITCHGROUP, small},
        {"switch groups", &switches, 7, 1, RESIZELADSWITCHGROUPPTRSARRAY, GETUBSWITCHGROUPPTRS, small},
        {"transformers", &transformer, 5, 1, RESIZEXFMRARRAY, nullptr, small},
        {"drawing objects", &objects, 5, 3, [](int32_t n) { RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, n); }, nullptr,
         small},
        {"drawing texts", &objects, 5, 1, [](int32_t n) { RESIZEDRAWINGTEXTARRAY(0, n); },
         [] { return GETUBDRAWINGTEXT(0); }, small},
        {"fonts", &objects, 5, 1, RESIZEFONTTABLEARRAY, nullptr, small},
        {"multi-cell symbols", &multiCell, 7, 1, RESIZEMULTICELLSYMBOLARRAY, GETUBMULTICELLSYMBOLS, small},
        {"multi-cell symbol objects", &multiCell, 7, 2,
         [](int32_t n) {
             RESIZEDRAWINGOBJECTARRAYPROCEDURE(1, n);
             RESIZEMULTICELLSYMBOLOBJECTINFOARRAY(n);
         },
         nullptr, small},
        {"multi-cell symbol texts", &multiCell, 7, 1, [](int32_t n) { RESIZEDRAWINGTEXTARRAY(1, n); },
         [] { return GETUBDRAWINGTEXT(1); }, small},
    };
    const std::string saved = (folder.path() / "saved.lad").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write(folder.path() / (c.kind == 7 ? "near.tpl" : "near.dat"), *c.file);
        for (const bool past : {true, false}) {
            if (!past && !c.count) continue;
            SCOPED_TRACE(past ? "one past the limit" : "to the limit");
            newDiagram(c.size);
            const int32_t before = kMost - c.brought + (past ? 1 : 0);
            qv::test::byHand([&] { c.holds(before); });
            const std::vector<LADINDEX> grid = gridOf(c.size);
            host.clearRecords();
            edits.clear();
            const int32_t pasted = paste(path, c.kind);
            if (past) {
                EXPECT_EQ(pasted, 0);
                const std::vector<qv::test::ScriptedHost::MessageBoxCall> told = host.messageBoxes();
                EXPECT_EQ(told.size(), 1u) << "told once";
                for (const auto& box : told) {
                    EXPECT_EQ(box.text, refusal(c.kind, std::string("more than 32767 ") + c.what));
                    EXPECT_EQ(box.style, qv::mb::kOk | qv::mb::kIconExclamation);
                }
                EXPECT_TRUE(edits.empty()) << "no edit was begun";
                EXPECT_TRUE(sameGrid(grid, gridOf(c.size)));
                if (c.count) {
                    EXPECT_EQ(c.count(), before);
                }
            } else {
                EXPECT_GT(pasted, 0);
                EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
                EXPECT_EQ(edits.size(), 1u);
                EXPECT_EQ(c.count(), kMost);
                int32_t error = 0;
                SAVEDIAGRAM(&error, saved.c_str(), "", "", "");
                EXPECT_EQ(error, 0);
            }
        }
    }
}

// Paste and Insert Template from the Edit menu, at a diagram holding as
// many descriptions as its file keeps: the refusal is told before any edit
// begins, nothing is marked, the file a save writes is the one before, and
// the Undo offered before is offered still.
TEST_F(PastePastFileCounts, FromTheEditMenuARefusedPasteOrTemplateLeavesTheDiagramAndItsUndo) {
    write(app->shell.WorkFolder / "COPYDATA.TMP", qv::test::contactAndCoilFile(1.4f, 5));
    write(folder.path() / "pair.tpl", qv::test::contactAndCoilFile());
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest&) {
        qv::app::FileDialogResult chosen;
        chosen.Cancel = 0;
        chosen.RetPath = folder.path().string() + "/";
        chosen.RetName = "pair.tpl";
        return chosen;
    };
    const struct {
        const char* what;
        const char* item;
        int32_t kind;
    } cases[] = {{"Paste", "mnuEditPaste", 5}, {"Insert Template", "mnuEditLoadTemplate", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newDiagram({8, 6});
        qv::test::byHand([] { RESIZEDESCRIPTIONTEXTARRAY(kMost); });
        // An edit of its own to be undone.
        app->editingHooks.RunEdit(qv::app::kUndoFillLine, [&] { qv::app::PlaceLineCell(*app, 4, 1, 4, 1); });
        const QString undo = item("mnuEditUndo")->text();
        ASSERT_TRUE(item("mnuEditUndo")->isEnabled());
        app->ClearDiagramModified();
        app->interaction.ClipboardContent = 2;
        const int32_t before = held();
        host.clearRecords();
        edits.clear();
        qv::app::UpdateEditMenu(*app);
        ASSERT_TRUE(item(c.item)->isEnabled());
        item(c.item)->trigger();
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, refusal(c.kind, "more than 32767 descriptions"));
        EXPECT_TRUE(edits.empty()) << "no edit was begun";
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), 0);
        const int32_t after = held();
        EXPECT_NE(SAMEDIAGRAMFILEBYTES(before, after), 0) << "the file a save writes is the one before";
        RELEASEDIAGRAMFILEBYTES(after);
        RELEASEDIAGRAMFILEBYTES(before);
        qv::app::UpdateEditMenu(*app);
        EXPECT_TRUE(item("mnuEditUndo")->isEnabled());
        EXPECT_EQ(item("mnuEditUndo")->text(), undo);
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 4), -1) << "the edit before is there to be undone";
    }
}

// A description copied from another diagram, longer than a diagram file
// keeps of one text: its paste is refused before it begins; one of just
// that many characters is pasted, and the diagram saved.
TEST_F(PastePastFileCounts, APastedTextLongerThanAFileKeepsIsRefusedAndOneOfTheLimitIsPasted) {
    const std::string saved = (folder.path() / "saved.lad").string();
    for (const int32_t length : {kMost + 1, kMost}) {
        SCOPED_TRACE(length);
        newDiagram({8, 6});
        placeWithMouse("NO Contact", 2, 1, 2);
        qv::test::byHand([&] { qv::app::SetCellText(2, 1, 2, qv::app::kCellDescription, std::string(length, 'd')); });
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 2, false));
        qv::app::EditMenuCommand(*app, 3);
        ASSERT_EQ(app->interaction.ClipboardContent, 2);
        newDiagram({8, 6});
        const std::vector<LADINDEX> grid = gridOf({8, 6});
        host.clearRecords();
        edits.clear();
        qv::app::EditMenuCommand(*app, 4);
        if (length > kMost) {
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            EXPECT_EQ(host.messageBoxes()[0].text, refusal(5, "a text longer than 32767 characters"));
            EXPECT_TRUE(edits.empty()) << "no edit was begun";
            EXPECT_TRUE(sameGrid(grid, gridOf({8, 6})));
            EXPECT_EQ(app->interaction.ClipboardContent, 2) << "the copy stays to be pasted elsewhere";
        } else {
            EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
            EXPECT_EQ(edits, std::vector<int32_t>{qv::app::kUndoPaste});
            int32_t error = 0;
            SAVEDIAGRAM(&error, saved.c_str(), "", "", "");
            EXPECT_EQ(error, 0);
        }
    }
}

}  // namespace
