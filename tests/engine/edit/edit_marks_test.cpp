/*
 * Runs a table of engine edits and checks two changed flags after each, one for the save question
 * and one for the auto save. A case holds a preparing step, the edit itself and the answer
 * expected from both flags. The loop prepares the diagram, clears the flags, runs the edit and
 * reads them back, so the marks left by the preparation do not count.
 */
#include <functional>
#include <string>

#include "tests/engine/edit/edit_fixture.h"

namespace {

// Every edit of the engine that marks the diagram changed marks it for the
// save question and for the auto save alike; a step that changes nothing
// marks neither.
class EditMarks : public edittest::EmptyGrid {
protected:
    // Returns the engine's own result, 0 for a placed set and 2 once ten are there. The rung and
    // column it reports are dropped.
    static int32_t placeSet(int32_t powerType, int32_t rung) {
        int32_t r = 0, c = 0;
        return SETPOWERPOINTS(powerType, rung, 1, nullptr, 0, 1, &r, &c);
    }
    static int32_t placeTransformer() {
        int32_t r = 0, c = 0;
        return SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c);
    }
    // The cells must be highlighted before the area is measured, because the record returned
    // describes the highlights found at that moment.
    static HIGHLIGHTAREA highlightRungOne(int32_t layer, int32_t lastCol) {
        for (int32_t c = 1; c <= lastCol; ++c) SETLADINDEXHIGHLIGHT(1, layer, c, 1);
        HIGHLIGHTAREA a{};
        GETHIGHLIGHTEDAREASIZE(0, &a);
        return a;
    }
    static void labelCellOne(const char* text) {
        SIZEWIREIDTEXTARRAY(1);
        SETWIREIDTEXT(1, text);
        SETLADINDEXSYMBOLPTR(1, 1, 1, -1);
        SETLADINDEXLTWIREPTR(1, 1, 1, 1);
    }
};

TEST_F(EditMarks, EveryEditMarksBothFlagsAndANoChangeNeither) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> edit;
        bool marks;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"a power point set placed", nothing, [] { ASSERT_EQ(placeSet(3, 1), 0); }, true},
        {"a set refused past ten",
         [] {
             // Ten sets fill the limit, so the edit is the eleventh. A failed ASSERT leaves just
             // this lambda, and the loop below still runs the edit.
             for (int32_t s = 1; s <= 10; ++s) ASSERT_EQ(placeSet(3, 1), 0);
         },
         [] { ASSERT_EQ(placeSet(3, 1), 2); }, false},
        {"a transformer placed", nothing, [] { ASSERT_EQ(placeTransformer(), 0); }, true},
        {"a set converted", [] { ASSERT_EQ(placeSet(1, 1), 0); }, [] { CONVERTPOWERPOINTTYPE(1, 1, 3); }, true},
        {"a set deleted", [] { ASSERT_EQ(placeSet(1, 1), 0); }, [] { DELETEPOWERPOINTSET(1, 1); }, true},
        {"a transformer deleted", [] { ASSERT_EQ(placeTransformer(), 0); },
         [] {
             // The transformer lies along rung 1 in columns 1..3, so it is named here by its
             // middle cell.
             XFMR removed{};
             DELETEXFMR(1, 0, 2, &removed);
         },
         true},
        {"a cell erased", [] { SETLADINDEXSYMBOLPTR(2, 1, 2, -1); }, [] { ERASECELLSTRUCTURE(2, 1, 2); }, true},
        {"a line byte put back", nothing,
         [] {
             uint8_t line = 0x30;
             RESETCONNECTINGLINE(&line);
         },
         true},
        {"a symbol moved", [] { ASSERT_EQ(placeSet(1, 1), 0); }, [] { MOVESYMBOL(1, 0, 1, 4, 0, 1); }, true},
        {"a block with a power point set moved", [] { ASSERT_EQ(placeSet(1, 1), 0); },
         [] {
             HIGHLIGHTAREA a = highlightRungOne(0, 3);
             a.MoveRows = 2;
             MOVEHIGHLIGHTEDCELLS(&a);
         },
         true},
        {"a label renumbered", [] { labelCellOne("W1"); },
         [] {
             const HIGHLIGHTAREA a = highlightRungOne(1, 1);
             RENUMBERLABELS(4, 0, &a);
         },
         true},
        {"a label without a number", [] { labelCellOne("W"); },
         [] {
             const HIGHLIGHTAREA a = highlightRungOne(1, 1);
             RENUMBERLABELS(4, 0, &a);
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Dimensions the arrays again, so a case does not build on the cells of the one before.
        SetUp();
        k.before();
        ACCESSDIAGRAMMODIFIEDFLAG(0);
        RESETAUTOSAVEDIAGRAMMODIFIEDFLAG();
        k.edit();
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), k.marks ? 1 : 0) << "for the save question";
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), k.marks ? 1 : 0) << "for the auto save";
    }
}

}  // namespace
