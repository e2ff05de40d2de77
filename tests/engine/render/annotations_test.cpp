/*
 * Checks the generated annotations: rung numbers, and the lists that tell where a coil's contacts
 * are. Each test places symbols, runs GENERATERUNGNUMBERS or GENERATECONTACTLOCATIONS, and reads
 * the result from the cell properties or as text. The lists quote rung numbers, so where a test
 * uses both, the numbers are generated first. Two tests draw into an image and count pixels,
 * because with the power switch on the annotation takes the place of the symbol's picture.
 */
#include <cstring>
#include <string>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kRungNumber = 9;
constexpr int32_t kContactLocation = 11;
constexpr int32_t kCoil = 10;
constexpr int32_t kContact = 8;

class Annotations : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        setDiagram(14, 6);
        // The arguments after the symbol number are the class type and then the class. The class
        // type is what makes a symbol an annotation.
        loadSymbol(kContact, 10, 24, {step(3, 5, 5, 25, 25)});
        loadSymbol(kRungNumber, 12, 25, {step(3, 5, 5, 25, 25)});
        loadSymbol(kCoil, 7, 7, {step(5, 5, 5, 25, 25)});
        loadSymbol(kContactLocation, 13, 26, {step(3, 5, 5, 25, 25)});
    }

    // Holds the generated number of a rung-number symbol.
    float property2(int32_t rung, int32_t layer, int32_t col) {
        float value = 0;
        GETLADINDEXPROPERTY2(rung, layer, col, &value);
        return value;
    }
    // Holds an explicit number on a rung-number symbol, where 0 means none, and the number of the
    // list on a contact-location symbol.
    float property1(int32_t rung, int32_t layer, int32_t col) {
        float value = 0;
        GETLADINDEXPROPERTY1(rung, layer, col, &value);
        return value;
    }

    // Group 1 of the coil at (2, 1, 1): the given children in group order.
    void assign(const std::vector<LADASSIGNMENT>& children) {
        SIZELADASSIGNMENTARRAY(static_cast<int32_t>(children.size()));
        for (size_t i = 0; i < children.size(); ++i)
            SETLADASSIGNMENTSTRUCTURE(static_cast<int32_t>(i) + 1, &children[i]);
        SIZELADASSIGNMENTPTRSARRAY(1);
        // The range runs from the first to the last child and is 1 to 0 without children; the
        // coil's assignment pointer is then 0 as well.
        const LADASSIGNMENTPTRS range{1, static_cast<int16_t>(children.size())};
        SETLADASSIGNMENTPTRSSTRUCTURE(1, &range);
        placeCell(2, 1, 1, kCoil);
        SETLADINDEXASSIGNMENTPTR(2, 1, 1, children.empty() ? 0 : 1);
    }

    std::string list(int32_t n) {
        // One character more than the reported length, for the terminator, which is removed again
        // before returning.
        std::string text(static_cast<size_t>(GETCONTACTLOCATIONTEXTLENGTH(n)) + 1, '\0');
        GETCONTACTLOCATIONTEXT(n, text.data(), static_cast<int32_t>(text.size()));
        text.pop_back();
        return text;
    }
};

LADASSIGNMENT child(int32_t rung, int32_t col, int32_t childClass) {
    LADASSIGNMENT c{};
    c.Rung = rung;
    c.Layer = 1;
    c.Col = col;
    c.ChildClass = childClass;
    return c;
}

TEST_F(Annotations, RungNumbersCountOnFromAnExplicitNumber) {
    for (int32_t r = 1; r <= 6; ++r) placeCell(r, 1, 1, kRungNumber);
    GENERATERUNGNUMBERS();
    for (int32_t r = 1; r <= 6; ++r) EXPECT_FLOAT_EQ(property2(r, 1, 1), static_cast<float>(r));
    // Rung 3 takes 30 and the rungs below count on to 33, while rungs 1 and 2 above it keep their
    // own numbers.
    SETLADINDEXPROPERTY1(3, 1, 1, 30.0f);
    GENERATERUNGNUMBERS();
    const float expected[] = {1, 2, 30, 31, 32, 33};
    for (int32_t r = 1; r <= 6; ++r) EXPECT_FLOAT_EQ(property2(r, 1, 1), expected[r - 1]) << r;
}

TEST_F(Annotations, ExplicitNumbersOfMoreThanFiveDigitsAreRefused) {
    for (int32_t r = 1; r <= 3; ++r) placeCell(r, 1, 1, kRungNumber);
    SETLADINDEXPROPERTY1(1, 1, 1, 99999.0f);
    SETLADINDEXPROPERTY1(3, 1, 1, 100000.0f);
    GENERATERUNGNUMBERS();
    EXPECT_FLOAT_EQ(property2(1, 1, 1), 99999);
    EXPECT_FLOAT_EQ(property2(2, 1, 1), 100000);  // counted on, not set
    EXPECT_FLOAT_EQ(property2(3, 1, 1), 100001);  // the refused number counts as none
}

TEST_F(Annotations, ExplicitNumbersCarryOnlyThroughUnbrokenRuns) {
    placeCell(1, 1, 1, kRungNumber);
    SETLADINDEXPROPERTY1(1, 1, 1, 100.0f);
    for (const int32_t r : {2, 3, 5}) placeCell(r, 1, 1, kRungNumber);
    // The contact breaks the column of rung numbers. Rungs 2 and 3 count on from 100 to 101 and
    // 102, but rung 5 falls back to its own position, 5.
    placeCell(4, 1, 1, kContact);
    GENERATERUNGNUMBERS();
    EXPECT_FLOAT_EQ(property2(2, 1, 1), 101);
    EXPECT_FLOAT_EQ(property2(3, 1, 1), 102);
    EXPECT_FLOAT_EQ(property2(5, 1, 1), 5);
    // Vertical rung-number symbols count the columns of their rung.
    placeCell(7, 0, 3, kRungNumber);
    placeCell(7, 0, 4, kRungNumber);
    GENERATERUNGNUMBERS();
    EXPECT_FLOAT_EQ(property2(7, 0, 3), 3);
    EXPECT_FLOAT_EQ(property2(7, 0, 4), 4);
    // On layer 1 the search goes left and returns a column; on layer 0 it goes up and returns a
    // rung. The starting cell counts too, which gives 7 on the next line. From rung 6 nothing lies
    // above, so the answer is 0.
    EXPECT_EQ(GETRUNGNUMBERTOLEFTORTOP(5, 1, 4), 1);
    EXPECT_EQ(GETRUNGNUMBERTOLEFTORTOP(7, 0, 4), 7);
    EXPECT_EQ(GETRUNGNUMBERTOLEFTORTOP(6, 0, 4), 0);
}

TEST_F(Annotations, ContactLocationListsOfACoil) {
    for (int32_t r = 1; r <= 14; ++r) placeCell(r, 1, 1, r == 2 ? kCoil : kRungNumber);
    GENERATERUNGNUMBERS();
    assign({child(4, 3, 24), child(7, 2, 23), child(12, 3, 24)});
    placeCell(2, 1, 2, kContactLocation);
    GENERATECONTACTLOCATIONS();
    EXPECT_FLOAT_EQ(property1(2, 1, 2), 1);
    EXPECT_EQ(GETCONTACTLOCATIONTEXTLENGTH(1), 18);
    // Each child takes six characters: a mark, then the number padded to five. The mark is an
    // underscore for child class 23 and a space for 24, so three children make 18.
    EXPECT_EQ(list(1), " 4    _7     12   ");
    EXPECT_EQ(GETCONTACTLOCATIONTEXTLENGTH(2), 0);
    // A caller told a shorter length gets no more than that, terminated.
    char buffer[12];
    std::memset(buffer, 'X', sizeof buffer);
    // The length includes the terminator: 5 allows four characters and a zero, and the byte after
    // them stays as it was. A length of 0 writes nothing.
    EXPECT_EQ(GETCONTACTLOCATIONTEXT(1, buffer, 5), 4);
    EXPECT_EQ(std::string(buffer), " 4  ");
    EXPECT_EQ(buffer[5], 'X');
    EXPECT_EQ(GETCONTACTLOCATIONTEXT(1, buffer, 0), 0);
    EXPECT_EQ(buffer[0], ' ');
}

TEST_F(Annotations, NumbersOfRungsWithoutRungNumberSymbols) {
    assign({child(4, 3, 24), child(9, 2, 24)});
    placeCell(2, 1, 2, kContactLocation);
    placeCell(2, 1, 3, kContactLocation);  // one block of two cells
    GENERATECONTACTLOCATIONS();
    // Without rung-number symbols the list uses the rungs' own positions, 4 and 9.
    EXPECT_EQ(list(1), " 4     9    ");
    // Only the first cell of a block holds the list number; the second cell keeps 0.
    EXPECT_FLOAT_EQ(property1(2, 1, 3), 0);
    RUNGCORE_RECT size{1, 1, 1, 1};
    GETCONTACTLOCATIONDISPLAYRECT(2, 1, 2, &size);
    EXPECT_EQ(size, (RUNGCORE_RECT{0, 0, 50 + 31 + 1, 32}));
}

TEST_F(Annotations, ListsNeedACoilWithChildren) {
    assign({});
    placeCell(2, 1, 2, kContactLocation);
    GENERATECONTACTLOCATIONS();
    EXPECT_FLOAT_EQ(property1(2, 1, 2), 0);
    EXPECT_EQ(GETCONTACTLOCATIONTEXTLENGTH(1), 0);
    // Another contact-location symbol before any coil stops the search.
    placeCell(5, 1, 1, kCoil);
    placeCell(5, 1, 2, kContactLocation);
    placeCell(5, 1, 4, kContactLocation);
    // Going left from column 4, the search meets the symbol in column 2 before the coil in column
    // 1 and gives up. From column 2 itself it reaches the coil.
    EXPECT_EQ(GETCOILCOLONLEFTORTOP(5, 1, 4), 0);
    EXPECT_EQ(GETCOILCOLONLEFTORTOP(5, 1, 2), 1);
}

TEST_F(Annotations, ListsShowWhileRunningInsteadOfTheirPicture) {
    registerWindow(0, 400, 300);
    std::vector<LADASSIGNMENT> children;
    // Twelve children of alternating classes, more than the two-cell block can show, so that the
    // list has to be cut short.
    for (int32_t r = 3; r <= 14; ++r) children.push_back(child(r, 3, r % 2 ? 23 : 24));
    assign(children);
    placeCell(2, 1, 2, kContactLocation);
    placeCell(2, 1, 3, kContactLocation);
    GENERATECONTACTLOCATIONS();
    const RUNGCORE_RECT b = box(2, 1, 2);
    // The same 82 by 32 area that GETCONTACTLOCATIONDISPLAYRECT gives for a block of two cells.
    const RUNGCORE_RECT area{b.Left, b.Top, b.Left + 82, b.Top + 32};
    const RUNGCORE_RECT all{0, 0, 400, 300};
    DISPLAYDRAWSYMBOLS(buffer().dc, 0, &all, 1, 14, 1, 6, 0, 0, 1.0f);
    EXPECT_EQ(buffer().at(b.Left + 5, b.Top + 5), colours::palette(0));  // the picture's corner
    // Wipes the picture drawn with the switch off, so that the pixels counted below come from the
    // second drawing alone.
    buffer().image().fill(Qt::white);
    SETGLBPOWERSWITCH(1);
    DISPLAYDRAWSYMBOLS(buffer().dc, 0, &all, 1, 14, 1, 6, 0, 0, 1.0f);
    saveImage(buffer().image(), "render_contact_location_list");
    const int32_t ink = countColour(buffer().image(), 0, area.Left, area.Top, area.Right + 20, area.Bottom);
    EXPECT_GT(ink, 30);
    // The list stops with "..." when no further line fits: nothing below the area.
    EXPECT_EQ(countColour(buffer().image(), 0, area.Left, area.Bottom + 4, area.Right + 20, area.Bottom + 40), 0);
}

}  // namespace

namespace {

// Drawing and generation know the annotation symbols by one test: their
// class type (12 rung numbers, 13 contact locations), whatever their class.
TEST_F(Annotations, RecognisedByClassTypeInDrawingAndGeneration) {
    registerWindow(0, 400, 300);
    // The two symbols are crossed on purpose: this one has the class type of a rung number but
    // another class, and the next has the class of kRungNumber but another class type. Only this
    // one gets a number.
    loadSymbol(12, 12, 3, {step(3, 5, 5, 25, 25, colours::kStandard[12])});   // class type 12
    loadSymbol(13, 10, 25, {step(3, 5, 5, 25, 25, colours::kStandard[12])});  // class 25 only
    placeCell(1, 1, 1, 12);
    placeCell(2, 1, 1, 13);
    GENERATERUNGNUMBERS();
    EXPECT_FLOAT_EQ(property2(1, 1, 1), 1);
    EXPECT_FLOAT_EQ(property2(2, 1, 1), 0);
    SETRUNGNUMBERFONTSIZE(10);
    SETGLBPOWERSWITCH(1);
    const RUNGCORE_RECT all{0, 0, 400, 300};
    DISPLAYDRAWSYMBOLS(buffer().dc, 0, &all, 1, 14, 1, 6, 0, 0, 1.0f);
    const RUNGCORE_RECT numbered = box(1, 1, 1), other = box(2, 1, 1);
    // The picture is drawn in palette colour 12. None of it in the first box shows that the number
    // replaced it, while the second symbol is still drawn as a picture with the switch on.
    EXPECT_EQ(countColour(buffer().image(), colours::palette(12), numbered.Left, numbered.Top,
                          numbered.Right, numbered.Bottom), 0);
    EXPECT_GT(countColour(buffer().image(), colours::palette(12), other.Left, other.Top, other.Right,
                          other.Bottom), 0);
}

}  // namespace
