/*
 * Tests two kinds of edits that follow changes in the diagram. The first tests cover panel
 * buttons, each holding a list of assigned cells that must be moved, deleted or invalidated along
 * with those cells. The second fixture covers renumbering of wire and terminal labels inside a
 * highlighted area. In both, helpers write the state through the engine's setters and read back
 * fresh copies after the call under test.
 */
#include <cstring>
#include <string>

#include "tests/engine/edit/edit_fixture.h"

namespace {

using PanelButtons = edittest::EmptyGrid;

// Returns a copy, so a change takes effect once it is passed to SETPANELBUTTONSTRUCTURE.
PBASSIGNMENT button(int32_t b) {
    PBASSIGNMENT p{};
    GETPANELBUTTONSTRUCTURE(b, &p);
    return p;
}

void assign(int32_t b, std::initializer_list<RUNGCORE_CELL> cells, int32_t classType = 3) {
    PBASSIGNMENT p = button(b);
    for (const RUNGCORE_CELL& c : cells) {
        // Entries start at 1, so the count is raised before it is used as the index, and new cells
        // go after those already assigned.
        ++p.Count;
        p.Rung[p.Count] = c.Rung;
        p.Layer[p.Count] = c.Layer;
        p.Col[p.Count] = c.Col;
        p.ClassType[p.Count] = classType;
        // The action repeats the entry's original number, which lets a test see where each entry
        // ends up after a deletion.
        p.Action[p.Count] = p.Count;
    }
    std::memcpy(p.Caption, "Start", 5);
    SETPANELBUTTONSTRUCTURE(b, &p);
}

TEST_F(PanelButtons, MovingAndCountingAssignments) {
    assign(0, {{2, 1, 3}, {4, 1, 1}});
    assign(19, {{2, 1, 3}});
    // The count runs over the buttons: one entry on button 0 and one on button 19.
    EXPECT_EQ(ISASSIGNEDTOPANELBUTTON(2, 1, 3), 2);
    UPDATEPANELBUTTONASSIGNMENTS(2, 1, 3, 5, 0, 6);
    EXPECT_EQ(ISASSIGNEDTOPANELBUTTON(2, 1, 3), 0);
    EXPECT_EQ(ISASSIGNEDTOPANELBUTTON(5, 0, 6), 2);
    EXPECT_EQ(button(0).Rung[1], 5);
    EXPECT_EQ(button(0).Layer[1], 0);
    EXPECT_EQ(button(19).Col[1], 6);
}

TEST_F(PanelButtons, DeletingEveryAssignmentOfACell) {
    assign(3, {{1, 1, 1}, {2, 1, 2}, {1, 1, 1}, {3, 1, 3}});
    DELETEPANELBUTTONASSIGNMENTS(1, 1, 1);
    const PBASSIGNMENT p = button(3);
    // Entries 1 and 3 match and go; 2 and 4 close up into places 1 and 2 with their actions, and
    // the vacated places 3 and 4 are cleared.
    EXPECT_EQ(p.Count, 2);
    EXPECT_EQ(p.Rung[1], 2);
    EXPECT_EQ(p.Action[1], 2);
    EXPECT_EQ(p.Rung[2], 3);
    EXPECT_EQ(p.Action[2], 4);
    EXPECT_EQ(p.ClassType[3], 0);
    EXPECT_EQ(p.ClassType[4], 0);
    // The only cell of a button: Count 0, caption kept.
    assign(4, {{6, 0, 6}});
    DELETEPANELBUTTONASSIGNMENTS(6, 0, 6);
    EXPECT_EQ(button(4).Count, 0);
    EXPECT_EQ(std::string(button(4).Caption, 5), "Start");
}

TEST_F(PanelButtons, AButtonWhoseCellChangedClassIsInvalidated) {
    SIZELADSYMBOLARRAY(1);
    LADSYMBOL symbol{};
    symbol.ClassType = 3;
    SETLADSYMBOLSTRUCTURE(1, &symbol);
    SETLADINDEXSYMBOLPTR(1, 1, 1, 1);
    SETLADINDEXSYMBOLPTR(2, 1, 1, -1);  // now a line cell
    SETLADINDEXSYMBOLPTR(3, 1, 1, 1);
    // One stale cell is enough to reset the whole button, though its first entry still has class
    // 3. Button 1 has two matching cells and keeps both.
    assign(0, {{1, 1, 1}, {2, 1, 1}});
    assign(1, {{1, 1, 1}, {3, 1, 1}});
    RESETINVALIDPANELBUTTONS();
    const PBASSIGNMENT bad = button(0);
    EXPECT_EQ(bad.Count, 0);
    EXPECT_EQ(bad.Rung[1], 0);
    EXPECT_EQ(bad.ClassType[2], 0);
    EXPECT_EQ(std::string(bad.Caption, 7), "*Start ");
    EXPECT_EQ(bad.Caption[59], ' ');  // cut to sixty characters
    EXPECT_EQ(button(1).Count, 2);
}

class RenumberLabels : public edittest::EmptyGrid {
protected:
    // The labels in the wire-id (and terminal-id) texts, one cell each along
    // rung 1.
    void label(int32_t col, const char* text) {
        for (auto* set : {SETWIREIDTEXT, SETTERMINALIDTEXT}) set(col, text);
        // The column doubles as the text number, so cell 1 uses text 1 in both sets.
        SETLADINDEXLTWIREPTR(1, 1, col, col);
        SETLADINDEXRBTERMINALPTR(1, 1, col, col);
    }
    static std::string wireId(int32_t n) {
        std::string text(static_cast<size_t>(GETWIREIDTEXTLENGTH(n)), '\0');
        // The extra one counts the terminator, for which std::string keeps room behind its last
        // character.
        GETWIREIDTEXT(n, text.data(), static_cast<int32_t>(text.size()) + 1);
        return text;
    }
    static std::string terminalId(int32_t n) {
        std::string text(static_cast<size_t>(GETTERMINALIDTEXTLENGTH(n)), '\0');
        GETTERMINALIDTEXT(n, text.data(), static_cast<int32_t>(text.size()) + 1);
        return text;
    }
    HIGHLIGHTAREA rungOne() {
        for (int32_t c = 1; c <= 8; ++c) SETLADINDEXHIGHLIGHT(1, 1, c, 1);
        HIGHLIGHTAREA a{};
        GETHIGHLIGHTEDAREASIZE(0, &a);
        return a;
    }
};

TEST_F(RenumberLabels, TheFirstNumberOfEachLabelMoves) {
    struct Case {
        const char* before;
        int32_t offset;
        const char* after;
    };
    // The dash in W-3 is not a sign, or adding 2 would give W-1. Leading zeros are lost, a result
    // below zero gets a minus, and a label without digits stays as it is.
    const Case cases[] = {{"T12A", 5, "T17A"}, {"W-3", 2, "W-5"}, {"12", -20, "-8"},
                          {"A1B2", 1, "A2B2"}, {"ABC", 7, "ABC"},  {"007", 1, "8"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        SetUp();
        SIZEWIREIDTEXTARRAY(1);
        SIZETERMINALIDTEXTARRAY(1);
        label(1, k.before);
        const HIGHLIGHTAREA a = rungOne();
        // A second argument of 0 picks the wire labels, so the terminal with the same text must
        // not change.
        RENUMBERLABELS(k.offset, 0, &a);
        EXPECT_EQ(wireId(1), k.after);
        EXPECT_EQ(terminalId(1), k.before);
        // The modified flag is set when a label really changed, so ABC leaves it at 0.
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), std::string(k.before) != k.after ? 1 : 0);
    }
}

TEST_F(RenumberLabels, TerminalsZeroOffsetsAndMultiCellCellsAreLeftAlone) {
    SIZEWIREIDTEXTARRAY(2);
    SIZETERMINALIDTEXTARRAY(2);
    label(1, "X1");
    label(2, "X2");
    // Cell 2 now belongs to a multi-cell symbol, so X2 stays although it is highlighted, while X1
    // becomes X11.
    SETLADINDEXSYMBOLPTR(1, 1, 2, -4);
    const HIGHLIGHTAREA a = rungOne();
    RENUMBERLABELS(0, 1, &a);
    EXPECT_EQ(terminalId(1), "X1");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    RENUMBERLABELS(10, 1, &a);
    EXPECT_EQ(terminalId(1), "X11");
    EXPECT_EQ(terminalId(2), "X2");
    EXPECT_EQ(wireId(1), "X1");
}

}  // namespace
