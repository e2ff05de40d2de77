/*
 * Checks how deleting a cell's text closes the gap in the text arrays and in the numbers the cells
 * keep. Cells hold one-based numbers into three arrays (descriptions, terminal labels, wire
 * labels), with 0 for no text, so taking one text out has to lower the higher numbers that name
 * the same array. The simpler tests check chosen pointers; the last one takes a snapshot after
 * immediate deletions and compares it with the same deletions made under a hold. Everything runs
 * on the engine's global state, so the fixture's setup has to precede a new scenario, also within
 * one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rungcore.h"

namespace {

class CellTexts : public ::testing::Test {
protected:
    // Some tests call this again in mid-test to return to the same start, so whatever a scenario
    // depends on has to be set here.
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{4, 4};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(4, 4);
        // The arrays get their three slots before the loop below fills them; the tests count on an
        // upper bound of 3.
        for (auto size3 : {SIZEDESCRIPTIONTEXTARRAY, SIZEWIREIDTEXTARRAY, SIZETERMINALIDTEXTARRAY}) size3(3);
        for (int32_t i = 1; i <= 3; ++i) {
            SETWIREIDTEXT(i, ("W" + std::to_string(i)).c_str());
            SETTERMINALIDTEXT(i, ("T" + std::to_string(i)).c_str());
            SETDESCRIPTIONTEXT(i, ("D" + std::to_string(i)).c_str());
        }
    }
};

// Left and right labels share their array, so both sides are renumbered
// whichever side's text goes.
TEST_F(CellTexts, DeletingALabelLowersBothSidesAbove) {
    // Bundles one label kind with the accessors for both sides and the array bound, so a single
    // body can run for all four kinds.
    struct Kind {
        int32_t kind;
        int32_t (*lt)(int32_t, int32_t, int32_t);
        void (*setLt)(int32_t, int32_t, int32_t, int32_t);
        int32_t (*rb)(int32_t, int32_t, int32_t);
        void (*setRb)(int32_t, int32_t, int32_t, int32_t);
        int32_t (*upper)(void);
    };
    const Kind kinds[] = {
        {PART_LT_WIRE_ID, GETLADINDEXLTWIREPTR, SETLADINDEXLTWIREPTR, GETLADINDEXRBWIREPTR,
         SETLADINDEXRBWIREPTR, GETUBWIREIDTEXT},
        {PART_RB_WIRE_ID, GETLADINDEXLTWIREPTR, SETLADINDEXLTWIREPTR, GETLADINDEXRBWIREPTR,
         SETLADINDEXRBWIREPTR, GETUBWIREIDTEXT},
        {PART_LT_TERMINAL_ID, GETLADINDEXLTTERMINALPTR, SETLADINDEXLTTERMINALPTR,
         GETLADINDEXRBTERMINALPTR, SETLADINDEXRBTERMINALPTR, GETUBTERMINALIDTEXT},
        {PART_RB_TERMINAL_ID, GETLADINDEXLTTERMINALPTR, SETLADINDEXLTTERMINALPTR,
         GETLADINDEXRBTERMINALPTR, SETLADINDEXRBTERMINALPTR, GETUBTERMINALIDTEXT},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Googletest runs the setup once per test, but each kind here deletes a text and moves
        // pointers, so the next one needs a fresh start.
        SetUp();
        const bool left = k.kind == PART_LT_WIRE_ID || k.kind == PART_LT_TERMINAL_ID;
        (left ? k.setLt : k.setRb)(1, 1, 1, 2);  // the text to delete
        k.setLt(2, 1, 2, 3);
        k.setRb(3, 0, 3, 3);
        k.setRb(4, 1, 4, 1);
        // Text 2 of 3 goes: the cell's own pointer becomes 0, the pointers at 3 drop to 2 on both
        // sides, and the pointer at 1 lies below the gap and stays.
        DELETESYMBOLTEXTINARRAY(1, 1, 1, k.kind);
        EXPECT_EQ((left ? k.lt : k.rb)(1, 1, 1), 0);
        EXPECT_EQ(k.lt(2, 1, 2), 2);
        EXPECT_EQ(k.rb(3, 0, 3), 2);
        EXPECT_EQ(k.rb(4, 1, 4), 1);
        EXPECT_EQ(k.upper(), 2);
    }
}

TEST_F(CellTexts, DeletingADescriptionLowersTheDescriptionsAbove) {
    SETLADINDEXDESCRIPTIONPTR(1, 0, 1, 1);
    SETLADINDEXDESCRIPTIONPTR(2, 0, 1, 3);
    // The same number 3, but in the wire array, which loses nothing here and so must not be
    // renumbered.
    SETLADINDEXLTWIREPTR(2, 0, 1, 3);
    DELETESYMBOLTEXTINARRAY(1, 0, 1, PART_DESCRIPTION);
    EXPECT_EQ(GETLADINDEXDESCRIPTIONPTR(2, 0, 1), 2);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(2, 0, 1), 3);
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), 2);
}

TEST_F(CellTexts, ACellWithoutTextOrAnotherKindChangesNothing) {
    SETLADINDEXDESCRIPTIONPTR(2, 0, 1, 3);
    // Three calls that must do nothing: a cell whose description pointer is 0, a part that is not
    // a text, and a rung beyond the 4 by 4 diagram.
    DELETESYMBOLTEXTINARRAY(1, 0, 1, PART_DESCRIPTION);
    DELETESYMBOLTEXTINARRAY(2, 0, 1, PART_SYMBOL_BODY);
    DELETESYMBOLTEXTINARRAY(9, 0, 1, PART_DESCRIPTION);
    EXPECT_EQ(GETLADINDEXDESCRIPTIONPTR(2, 0, 1), 3);
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), 3);
}

}  // namespace

namespace {

// Cells under a multi-cell symbol keep flow references in their pointers:
// deleting texts neither deletes nor renumbers them.
TEST_F(CellTexts, CellsUnderAMultiCellSymbolAreSkipped) {
    // The negative symbol pointer marks the cell as covered, so the 3 in its wire pointer is not a
    // text number although it looks like one.
    SETLADINDEXSYMBOLPTR(1, 1, 1, -4);
    SETLADINDEXLTWIREPTR(1, 1, 1, 3);
    SETLADINDEXRBWIREPTR(2, 1, 1, 1);
    SETLADINDEXLTWIREPTR(2, 1, 2, 3);
    SETLADINDEXSYMBOLPTR(3, 1, 1, -4);
    SETLADINDEXLTWIREPTR(3, 1, 1, 3);
    DELETESYMBOLTEXTINARRAY(1, 1, 1, PART_LT_WIRE_ID);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(1, 1, 1), 3);
    EXPECT_EQ(GETUBWIREIDTEXT(), 3);
    // This cell is not covered, so wire text 1 really goes: the ordinary pointer at 3 becomes 2
    // while the covered cell keeps its 3.
    DELETEALLCELLTEXT(2, 1, 1);
    EXPECT_EQ(GETUBWIREIDTEXT(), 2);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(2, 1, 2), 2);
    EXPECT_EQ(GETLADINDEXLTWIREPTR(3, 1, 1), 3);
}

}  // namespace

namespace {

// Every cell text and every cell's five text pointers.
struct TextState {
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<int32_t>> pointers;
    bool operator==(const TextState&) const = default;
};

// Entry 0 of the arrays and the cells with rung or column 0 are read as well, so a deletion that
// touches them shows up in the comparison.
TextState textState() {
    TextState state;
    const struct {
        int32_t (*upper)(void);
        int32_t (*length)(int32_t);
        int32_t (*get)(int32_t, char*, int32_t);
    } arrays[] = {{GETUBDESCRIPTIONTEXT, GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT},
                  {GETUBTERMINALIDTEXT, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT},
                  {GETUBWIREIDTEXT, GETWIREIDTEXTLENGTH, GETWIREIDTEXT}};
    for (const auto& a : arrays) {
        std::vector<std::string>& texts = state.texts.emplace_back();
        for (int32_t n = 0; n <= a.upper(); ++n) {
            // One byte more than the length leaves room for the terminator; the resize then cuts
            // the buffer to the length the getter returns.
            std::string text(static_cast<size_t>(a.length(n)) + 1, '\0');
            text.resize(static_cast<size_t>(a.get(n, text.data(), static_cast<int32_t>(text.size()))));
            texts.push_back(text);
        }
    }
    for (int32_t r = 0; r <= 4; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= 4; ++c) {
                LADINDEX cell{};
                GETLADINDEX(r, l, c, &cell);
                state.pointers.push_back({cell.DescriptionPtr, cell.LtTerminalPtr, cell.RbTerminalPtr,
                                          cell.LtWirePtr, cell.RbWirePtr});
            }
    return state;
}

// Reads the cell first and writes it back whole, so its other fields survive; nameTexts sets a
// symbol pointer before calling this and relies on it. The vector needs five entries: description,
// left and right terminal, left and right wire.
void setPointers(int32_t rung, int32_t layer, int32_t col, std::vector<int32_t> p) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    cell.DescriptionPtr = p[0], cell.LtTerminalPtr = p[1], cell.RbTerminalPtr = p[2];
    cell.LtWirePtr = p[3], cell.RbWirePtr = p[4];
    SETLADINDEX(rung, layer, col, &cell);
}

// Eight texts in each array, named once, twice (by two cells, or by both
// sides of one), past the end, and by a cell under a multi-cell symbol.
void nameTexts() {
    for (auto size : {SIZEDESCRIPTIONTEXTARRAY, SIZEWIREIDTEXTARRAY, SIZETERMINALIDTEXTARRAY}) size(8);
    for (int32_t i = 1; i <= 8; ++i) {
        SETDESCRIPTIONTEXT(i, ("D" + std::to_string(i)).c_str());
        SETTERMINALIDTEXT(i, ("T" + std::to_string(i)).c_str());
        SETWIREIDTEXT(i, ("W" + std::to_string(i)).c_str());
    }
    setPointers(1, 1, 1, {2, 3, 3, 4, 5});
    setPointers(1, 1, 2, {2, 6, 0, 5, 6});
    setPointers(2, 0, 1, {7, -1, 9, 9, 1});
    SETLADINDEXSYMBOLPTR(2, 1, 3, -4);
    setPointers(2, 1, 3, {3, 2, 2, 2, 7});
    setPointers(3, 1, 1, {5, 1, 4, 0, 8});
    setPointers(4, 1, 4, {8, 8, 7, 7, 3});
}

// Deletes in the middle of the arrays, with a text appended to a cell and
// another edited through its cell's pointer between them.
void deleteAndEdit() {
    DELETEALLCELLTEXT(1, 1, 1);
    DELETEALLCELLTEXT(2, 0, 1);
    // Number 0 appends the text and returns its new number, which the cell takes over.
    SETLADINDEXDESCRIPTIONPTR(3, 1, 2, EDITELEMENTINDESCRIPTIONTEXTARRAY(0, "Appended"));
    // The number is read at the moment of the edit because it depends on the mode: wire text 3 is
    // still 3 under a hold, but is 2 once text 1 has gone with cell (2, 0, 1).
    EDITELEMENTINWIREIDTEXTARRAY(GETLADINDEXRBWIREPTR(4, 1, 4), "Edited");
    DELETEALLCELLTEXT(1, 1, 2);
    DELETEALLCELLTEXT(2, 1, 3);
    DELETESYMBOLTEXTINARRAY(3, 1, 2, PART_DESCRIPTION);
    DELETESYMBOLTEXTINARRAY(3, 1, 1, PART_RB_WIRE_ID);
    DELETESYMBOLTEXTINARRAY(3, 1, 1, PART_RB_TERMINAL_ID);
}

}  // namespace

// Held, the deletions only mark their texts: the numbers stay and name what
// they named; the release leaves the texts and the pointers exactly as the
// deletions one after another leave them.
TEST_F(CellTexts, HeldDeletionsLeaveWhatDeletionsOneAfterAnotherLeave) {
    nameTexts();
    deleteAndEdit();
    const TextState oneAfterAnother = textState();

    SetUp();
    nameTexts();
    const TextState before = textState();
    HOLDCELLTEXTRENUMBERING();
    // Holds nest, so two of them need two releases before anything is renumbered.
    HOLDCELLTEXTRENUMBERING();
    // deleteAndEdit deletes this cell's texts a second time; the repeat must not take out more
    // than the run without a hold did.
    DELETEALLCELLTEXT(1, 1, 1);
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), 8);
    EXPECT_EQ(GETLADINDEXDESCRIPTIONPTR(4, 1, 4), 8);
    EXPECT_EQ(textState().texts, before.texts);
    deleteAndEdit();
    RELEASECELLTEXTRENUMBERING();
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), 9) << "still held by the first hold";
    RELEASECELLTEXTRENUMBERING();
    EXPECT_EQ(textState(), oneAfterAnother);
    // Without this check the comparison above would also pass if the deletions had no effect at
    // all.
    EXPECT_NE(oneAfterAnother, before);

    // Released, a deletion takes its text out at once.
    const int32_t descriptions = GETUBDESCRIPTIONTEXT();
    DELETESYMBOLTEXTINARRAY(4, 1, 4, PART_DESCRIPTION);
    EXPECT_EQ(GETUBDESCRIPTIONTEXT(), descriptions - 1);
}
