/*
 * Tests how drawing objects and the texts, picture slots and grid references tied to them stay in
 * step when some are removed or renumbered. TextIndex holds a one-based text number in a text box
 * but a slot number in a picture, so renumbering texts must leave pictures alone. The object tests
 * build records through add, run an upkeep call and read the result back; the last test works on
 * arrays of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rungcore.h"

namespace {

class DrawingLayer : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
    }

    // Stores ten times the object's first number in X1, so a test can tell later which object
    // ended up where. Type 0 is requested as a line and then put in by the record written
    // afterwards, which gives the cleanup test its invalid objects.
    static int32_t add(int32_t set, int32_t type, int32_t textIndex = 0) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(set, type == 0 ? DOT_LINE : type);
        SYMBOLDRAWEDIT object{};
        object.Type = type;
        object.TextIndex = textIndex;
        object.X1 = n * 10;
        SETDRAWINGOBJECTSTRUCTURE(set, n, &object);
        return n;
    }
    static SYMBOLDRAWEDIT object(int32_t set, int32_t n) {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(set, n, &o);
        return o;
    }
    static std::vector<std::string> texts(int32_t set) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= GETUBDRAWINGTEXT(set); ++i) {
            // The buffer has one byte for the terminator, which is dropped again before the text
            // is stored.
            std::string buffer(static_cast<size_t>(GETDRAWINGTEXTLENGTH(set, i)) + 1, '\0');
            GETDRAWINGTEXT(set, i, buffer.data(), static_cast<int32_t>(buffer.size()));
            buffer.pop_back();
            out.push_back(buffer);
        }
        return out;
    }
};

TEST_F(DrawingLayer, InvalidObjectsGoWithTheirGridReferences) {
    for (int32_t i = 1; i <= 5; ++i) {
        // Objects 2 and 3 are neighbours: a removal that steps on after closing the gap would miss
        // the second one.
        add(0, i == 2 || i == 3 ? 0 : DOT_RECTANGLE);
        DRAWINGOBJECTGRIDREFERENCE ref{};
        ref.Rung[0] = 100 + i;
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(i, &ref);
    }
    REMOVEINVALIDDRAWINGOBJECTS();
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 3);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(2), 3);
    const int32_t expectedX[] = {10, 40, 50};
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(object(0, i).X1, expectedX[i - 1]);
        DRAWINGOBJECTGRIDREFERENCE ref{};
        GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(i, &ref);
        // X1 of 40 means the object was number 4, so its reference must read 104; had the objects
        // moved alone, 102 would stand here.
        EXPECT_EQ(ref.Rung[0], 100 + expectedX[i - 1] / 10);
    }
    REMOVEINVALIDDRAWINGOBJECTS();
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
}

TEST_F(DrawingLayer, PictureSlotsAreRetargetedOnTheDrawingLayerOnly) {
    add(0, DOT_PICTURE, 3);
    add(0, DOT_PICTURE, 4);
    add(0, DOT_TEXT_BOX, 3);
    add(0, DOT_PICTURE, 3);
    add(1, DOT_PICTURE, 3);
    // The result counts the changed pictures, objects 1 and 4. The text box keeps its 3 because
    // that names a text, and the picture in set 1 lies outside the drawing layer.
    EXPECT_EQ(SETALLBITMAPOBJECTSWITHPTRVALUETOVALUE(3, 0), 2);
    EXPECT_EQ(object(0, 1).TextIndex, 0);
    EXPECT_EQ(object(0, 2).TextIndex, 4);
    EXPECT_EQ(object(0, 3).TextIndex, 3);
    EXPECT_EQ(object(0, 4).TextIndex, 0);
    EXPECT_EQ(object(1, 1).TextIndex, 3);
}

TEST_F(DrawingLayer, TextEditsOnTheSetsTextArrays) {
    // A last argument of 0 appends and returns the new number, while a number in range replaces
    // that text in place. Blank text and an unknown set are refused with 0.
    EXPECT_EQ(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "  ", 0), 0);
    EXPECT_EQ(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, " one ", 0), 1);
    EXPECT_EQ(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "two", 0), 2);
    EXPECT_EQ(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, "ONE", 1), 1);
    EXPECT_EQ(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(7, "x", 0), 0);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"ONE", "two"}));
    EXPECT_EQ(DELETEELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, 3), 0);
    EXPECT_EQ(DELETEELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, 1), 1);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"two"}));
    EXPECT_EQ(EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(1, "m", 0), 1);
    EXPECT_EQ(texts(1), (std::vector<std::string>{"m"}));
}

TEST_F(DrawingLayer, DeletingTextThreeOfFiveRenumbersTheBoxesAbove) {
    SIZEDRAWINGTEXTARRAY(0, 5);
    for (int32_t i = 1; i <= 5; ++i) {
        SETDRAWINGTEXT(0, i, ("t" + std::to_string(i)).c_str());
        add(0, DOT_TEXT_BOX, i);
    }
    const int32_t picture = add(0, DOT_PICTURE, 5);
    // The 3 is the object's number, not the text's. The second call below shows it: box 3 has no
    // text by then, so nothing is deleted although a text 3 still exists.
    DELETEDRAWINGTEXTINARRAYPROCEDURE(0, 3);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"t1", "t2", "t4", "t5"}));
    const int32_t expected[] = {1, 2, 0, 3, 4};
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(object(0, i).TextIndex, expected[i - 1]);
    // The picture's 5 is a slot and must not drop to 4 as the last box's number does.
    EXPECT_EQ(object(0, picture).TextIndex, 5);
    DELETEDRAWINGTEXTINARRAYPROCEDURE(0, 3);  // no text any more
    EXPECT_EQ(GETUBDRAWINGTEXT(0), 4);
}

TEST_F(DrawingLayer, LeftoverTextsAreRemovedButTheBoxesStay) {
    // The NUL entry is built by count, because a plain literal would end at the NUL and give an
    // empty string.
    const std::vector<std::string> stored = {"keep", "   ", "\r", "\n", "\r\n", std::string(1, '\0'),
                                             " x ", "\r\r", ""};
    // The program's own arrays, as the symbol editor passes them.
    RUNGCORE_TEXTARRAY texts;
    SYMBOLDRAWEDITARRAY objects;
    texts.size(static_cast<int32_t>(stored.size()));
    objects.size(static_cast<int32_t>(stored.size()) + 1);
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto n = static_cast<int32_t>(i + 1);
        texts.set(n, stored[i]);
        objects.at(n)->Type = DOT_TEXT_BOX;
        objects.at(n)->TextIndex = static_cast<int16_t>(n);
    }
    objects.at(10)->Type = DOT_PICTURE;
    objects.at(10)->TextIndex = 2;
    // Texts 1, 7 and 8 remain and become 1, 2 and 3. A single line break counts as leftover, two
    // carriage returns do not, and the picture keeps its 2 because that is no text number.
    EXPECT_EQ(REMOVEINVALIDDRAWINGTEXT(&objects, &texts), 6);
    ASSERT_EQ(texts.upperBound(), 3);
    EXPECT_EQ(texts.get(1), "keep");
    EXPECT_EQ(texts.get(2), " x ");
    EXPECT_EQ(texts.get(3), "\r\r");
    const int32_t expected[] = {1, 0, 0, 0, 0, 0, 2, 3, 0, 2};
    for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(objects.at(i)->TextIndex, expected[i - 1]) << i;
    EXPECT_EQ(REMOVEINVALIDDRAWINGTEXT(nullptr, &texts), 0);
    EXPECT_EQ(REMOVEINVALIDDRAWINGTEXTPROCEDURE(2), 0);
}

}  // namespace
