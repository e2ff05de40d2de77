#include <gtest/gtest.h>

#include "platform/gfx/text_wrap.h"
#include "tests/platform/gfx_fixture.h"

using namespace qv::test;
using qv::gfx::wrapLines;

namespace {

class TextWrap : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        font.face = "Arial";
        font.height = -13;
        canvas.dc().setFont(font);
    }
    int32_t width(const char* text) { return canvas.dc().textExtent(text).width; }

    qv::gfx::Font font;
    Canvas canvas{10, 10};
};

using Lines = std::vector<int32_t>;

TEST_F(TextWrap, BreaksAfterTheBlankBeforeAWordThatDoesNotFit) {
    const int32_t w = width("Motor starter") - 1;
    ASSERT_GE(w, width("Motor"));
    EXPECT_EQ(wrapLines(font, "Motor starter", w), (Lines{6, 7}));
    EXPECT_EQ(wrapLines(font, "Motor starter", w + 1), (Lines{13}));
    // Blanks after the last word stay on its line.
    EXPECT_EQ(wrapLines(font, "Motor   starter", width("Motor starte")), (Lines{8, 7}));
}

TEST_F(TextWrap, AWordLongerThanTheLineBreaksWhereTheLineIsFull) {
    const int32_t w = width("ABCDEFGH");
    EXPECT_EQ(wrapLines(font, "ABCDEFGHIJKLMNOP", w), (Lines{8, 8}));
    // After a short word, the long one starts a line of its own.
    EXPECT_EQ(wrapLines(font, "AB ABCDEFGHIJKLMNOP", w), (Lines{3, 8, 8}));
    // However narrow the box, every line holds a character.
    EXPECT_EQ(wrapLines(font, "WW", 0), (Lines{1, 1}));
}

TEST_F(TextWrap, HardBreaksAreKeptAndNotCounted) {
    EXPECT_EQ(wrapLines(font, "One\r\nTwo", 500), (Lines{3, 3}));
    EXPECT_EQ(wrapLines(font, "A\r\n\r\nB", 500), (Lines{1, 0, 1}));
    EXPECT_EQ(wrapLines(font, "", 500), (Lines{0}));
    // A carriage return alone is a character of the line.
    EXPECT_EQ(wrapLines(font, "A\rB", 500), (Lines{3}));
}

// A tab is drawn as a blank and the line breaks after it as after one.
TEST_F(TextWrap, ATabCountsAsABlank) {
    const int32_t w = width("Motor starter") - 1;
    EXPECT_EQ(wrapLines(font, "Motor\tstarter", w), (Lines{6, 7}));
    EXPECT_EQ(wrapLines(font, "Motor\tstarter", w + 1), (Lines{13}));
    EXPECT_EQ(width("Motor\tstarter"), width("Motor starter"));
}

TEST_F(TextWrap, EightBitCharactersCountOnce) {
    // "Schütz" in Windows-1252: six bytes, six characters.
    EXPECT_EQ(wrapLines(font, "Sch\xFCtz Sch\xFCtz", width("Sch\xFCtz")), (Lines{7, 6}));
}

}  // namespace
