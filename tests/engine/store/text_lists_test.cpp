/*
 * Tests the font table and the text arrays, whose entries are numbered from 1 and referred to by
 * index from text formats, text boxes and legend objects. The helpers fill and read the lists
 * through the engine's own calls, and the tests then check that removing, merging or shifting
 * entries leaves the holders on the right text. The engine keeps this data between calls, so each
 * test begins with LIBMAIN, directly or through the fixture, and sizes the lists it relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rungcore.h"

namespace {

std::vector<std::string> fontTable() {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= GETUBFONTTABLE(); ++i) {
        // One byte more than the text for the closing zero, which pop_back removes again before
        // the name is compared.
        std::string buffer(static_cast<size_t>(GETFONTNAMELENGTH(i)) + 1, '\0');
        GETFONTNAME(i, buffer.data(), static_cast<int32_t>(buffer.size()));
        buffer.pop_back();
        names.push_back(buffer);
    }
    return names;
}

void setFonts(const std::vector<std::string>& names) {
    SIZEFONTTABLEARRAY(static_cast<int32_t>(names.size()));
    // Element 0 of the vector becomes font 1, so an index in these tests counts from 1 through the
    // list given.
    for (size_t i = 0; i < names.size(); ++i) SETFONTNAME(static_cast<int32_t>(i + 1), names[i].c_str());
}

// Every text format's three copies point at the same font.
void setFormatFont(int kind, int32_t index) {
    FONTOPTIONS format{};
    format.FontIndex = index;
    using Setter = void (*)(int32_t, const FONTOPTIONS*);
    using Setter100 = void (*)(const FONTOPTIONS*);
    // kind picks the same position in both tables, so they must keep one order: 0 description, 1
    // wire ID, 2 terminal ID.
    const Setter set[] = {SETDLLDESCRIPTIONSTRUCTURE, SETDLLWIREIDSTRUCTURE, SETDLLTERMINALIDSTRUCTURE};
    const Setter100 set100[] = {SETDLLDESCRIPTIONZOOM100STRUCTURE, SETDLLWIREIDZOOM100STRUCTURE,
                                SETDLLTERMINALIDZOOM100STRUCTURE};
    set[kind](0, &format);
    set[kind](1, &format);
    set100[kind](&format);
}

struct FormatFonts {
    int32_t window0, window1, unzoomed;
    // Lets a single EXPECT_EQ compare the three copies together.
    bool operator==(const FormatFonts&) const = default;
};

FormatFonts descriptionFonts() {
    FONTOPTIONS w0{}, w1{}, u{};
    GETDLLDESCRIPTIONSTRUCTURE(0, &w0);
    GETDLLDESCRIPTIONSTRUCTURE(1, &w1);
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&u);
    return {w0.FontIndex, w1.FontIndex, u.FontIndex};
}

int32_t addTextBox(int32_t set, int32_t font) {
    const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(set, DOT_TEXT_BOX);
    SYMBOLDRAWEDIT object{};
    object.Type = DOT_TEXT_BOX;
    object.FontIndex = font;
    SETDRAWINGOBJECTSTRUCTURE(set, n, &object);
    return n;
}

int32_t objectFont(int32_t set, int32_t n) {
    SYMBOLDRAWEDIT object{};
    GETDRAWINGOBJECTSTRUCTURE(set, n, &object);
    return object.FontIndex;
}

class FontTable : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        SIZEDRAWINGOBJECTARRAY(0, 0);
    }
};

TEST_F(FontTable, AddFindsNamesTrimmedAndInAnyCase) {
    setFonts({"Symbol", "Arial"});
    // The lookup ignores the outer blanks and the case, so it returns the existing entry 2 and the
    // table does not grow.
    EXPECT_EQ(ADDFONTNAMETOFONTTABLE(" arial "), 2);
    EXPECT_EQ(GETUBFONTTABLE(), 2);
    EXPECT_EQ(ADDFONTNAMETOFONTTABLE("Courier New"), 3);
    EXPECT_EQ(ADDFONTNAMETOFONTTABLE("  Times New Roman  "), 4);
    EXPECT_EQ(fontTable(), (std::vector<std::string>{"Symbol", "Arial", "Courier New", "Times New Roman"}));
    // Letters beyond ASCII compare in capitals too.
    EXPECT_EQ(ADDFONTNAMETOFONTTABLE("\xe9toile"), 5);
    EXPECT_EQ(ADDFONTNAMETOFONTTABLE("\xc9TOILE"), 5);
}

TEST_F(FontTable, CompactionMergesDuplicatesAndDropsUnusedNames) {
    setFonts({"Arial", "Symbol", "Arial"});
    // The description sits on the second Arial, entry 3, and must move to entry 1; index 0 in the
    // other two formats holds no font.
    for (int kind = 0; kind < 3; ++kind) setFormatFont(kind, kind == 0 ? 3 : 0);
    UPDATEFONTTABLE();
    EXPECT_EQ(fontTable(), (std::vector<std::string>{"Arial"}));
    EXPECT_EQ(descriptionFonts(), (FormatFonts{1, 1, 1}));
}

TEST_F(FontTable, CompactionKeepsEveryHolderOnItsName) {
    setFonts({"A", "B", "C", "B", "D", "E", "C"});
    // Entry 7 repeats entry 3, and nothing uses A, so this holder goes from 7 to 3 and ends at 2.
    // D at 5 loses two entries below it, A and the second B, and ends at 3.
    setFormatFont(0, 7);  // C
    setFormatFont(1, 5);  // D
    setFormatFont(2, 0);
    const int32_t box0 = addTextBox(0, 4);  // B
    const int32_t box1 = addTextBox(1, 6);  // E
    const int32_t box2 = addTextBox(1, 9);  // beyond the table
    UPDATEFONTTABLE();
    EXPECT_EQ(fontTable(), (std::vector<std::string>{"B", "C", "D", "E"}));
    EXPECT_EQ(descriptionFonts(), (FormatFonts{2, 2, 2}));
    FONTOPTIONS wire{};
    GETDLLWIREIDZOOM100STRUCTURE(&wire);
    EXPECT_EQ(wire.FontIndex, 3);
    EXPECT_EQ(objectFont(0, box0), 1);
    EXPECT_EQ(objectFont(1, box1), 4);
    EXPECT_EQ(objectFont(1, box2), 7);  // the two gaps below it closed; the cut tail is no gap
}

// As after a load into an engine that held another diagram: the file gave
// only the unzoomed formats, the windows' copies still name the fonts of
// before, or none. Each copy holds its font: the fonts the unzoomed copies
// name, which the save writes, stay in the table and the copies on them.
TEST_F(FontTable, CompactionKeepsTheFontOfEveryCopyOfATextFormat) {
    setFonts({"Arial", "Unused", "Small Fonts", "Courier New"});
    const int32_t loaded[3] = {1, 3, 3};
    // One index for each kind: 0 names no font, 9 lies beyond the table, and 4 is Courier New,
    // which nothing but the terminal ID's window copies holds.
    const int32_t before[3] = {0, 9, 4};
    using Setter100 = void (*)(const FONTOPTIONS*);
    const Setter100 set100[] = {SETDLLDESCRIPTIONZOOM100STRUCTURE, SETDLLWIREIDZOOM100STRUCTURE,
                                SETDLLTERMINALIDZOOM100STRUCTURE};
    for (int kind = 0; kind < 3; ++kind) {
        // Sets all three copies; the call after it then replaces the unzoomed one, leaving the
        // windows on the earlier index.
        setFormatFont(kind, before[kind]);
        FONTOPTIONS format{};
        format.FontIndex = loaded[kind];
        set100[kind](&format);
    }
    UPDATEFONTTABLE();
    EXPECT_EQ(fontTable(), (std::vector<std::string>{"Arial", "Small Fonts", "Courier New"}));
    EXPECT_EQ(descriptionFonts(), (FormatFonts{0, 0, 1}));
    FONTOPTIONS wire{}, terminal{}, terminalWindow0{};
    GETDLLWIREIDZOOM100STRUCTURE(&wire);
    GETDLLTERMINALIDZOOM100STRUCTURE(&terminal);
    GETDLLTERMINALIDSTRUCTURE(0, &terminalWindow0);
    // Small Fonts moves from 3 to 2 because Unused is dropped below it.
    EXPECT_EQ(wire.FontIndex, 2);
    EXPECT_EQ(terminal.FontIndex, 2);
    EXPECT_EQ(terminalWindow0.FontIndex, 3) << "window 0's copy left its font";
}

TEST_F(FontTable, ATableNothingUsesEndsEmpty) {
    setFonts({"Arial", "Symbol"});
    // Relies on the fixture leaving no format or text box on entry 1 or 2.
    UPDATEFONTTABLE();
    EXPECT_EQ(GETUBFONTTABLE(), 0);
}

TEST_F(FontTable, OnlyTextBoxesHoldFonts) {
    setFonts({"Arial", "Symbol"});
    const int32_t line = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, DOT_LINE);
    SYMBOLDRAWEDIT object{};
    object.Type = DOT_LINE;
    // The index is stored in the line object all the same, but must not count as a use of font 2.
    object.FontIndex = 2;
    SETDRAWINGOBJECTSTRUCTURE(0, line, &object);
    EXPECT_EQ(ISFONTTABLEPTRVALID(2), 0);
    addTextBox(1, 2);
    EXPECT_EQ(ISFONTTABLEPTRVALID(2), 1);
}

// Index 7 is held by window 1 alone and does not count as used. Compaction differs here, as it
// respects the font of each copy.
TEST_F(FontTable, WindowZeroDecidesForTheTextFormats) {
    setFormatFont(0, 3);
    FONTOPTIONS w1{};
    w1.FontIndex = 7;
    SETDLLDESCRIPTIONSTRUCTURE(1, &w1);
    EXPECT_EQ(ISFONTTABLEPTRVALID(7), 0);
    EXPECT_EQ(ISFONTTABLEPTRVALID(3), 1);
    // Indexes from 3 up move by 2, so 3 becomes 5 and 7 becomes 9.
    OFFSETFONTTABLEPTRS(3, 2);
    EXPECT_EQ(descriptionFonts(), (FormatFonts{5, 9, 5}));
    // Window 0 holds 5, so all three copies change to 1, even window 1's, which held 9.
    CHANGEFONTTABLEPTR(5, 1);
    EXPECT_EQ(descriptionFonts(), (FormatFonts{1, 1, 1}));
    OFFSETFONTTABLEPTRS(2, 4);
    EXPECT_EQ(descriptionFonts(), (FormatFonts{1, 1, 1}));
}

TEST_F(FontTable, OffsetAndChangeReachBothObjectSets) {
    const int32_t a = addTextBox(0, 2);
    const int32_t b = addTextBox(1, 4);
    // The limit is 3: the box on 2 stays, and the one on 4 moves down to 3.
    OFFSETFONTTABLEPTRS(3, -1);
    EXPECT_EQ(objectFont(0, a), 2);
    EXPECT_EQ(objectFont(1, b), 3);
    CHANGEFONTTABLEPTR(2, 3);
    EXPECT_EQ(objectFont(0, a), 3);
}

// Takes the length and get calls as pointers, so one loop reads any of the text arrays; upper is
// the last index, included.
std::vector<std::string> texts(int32_t (*length)(int32_t), int32_t (*get)(int32_t, char*, int32_t),
                               int32_t upper) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= upper; ++i) {
        std::string buffer(static_cast<size_t>(length(i)) + 1, '\0');
        get(i, buffer.data(), static_cast<int32_t>(buffer.size()));
        buffer.pop_back();
        out.push_back(buffer);
    }
    return out;
}

std::vector<std::string> wireTexts() { return texts(GETWIREIDTEXTLENGTH, GETWIREIDTEXT, GETUBWIREIDTEXT()); }

// Index 0 appends and returns the new number, while an index in use replaces that text and returns
// the same index. A blank text, or an index below 0 or past the end, returns 0 and changes
// nothing.
TEST(TextArrays, EditStoresUntrimmedTextsAndRefusesBlankOnes) {
    LIBMAIN(0, 1, 0);
    SIZEWIREIDTEXTARRAY(0);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(0, "   "), 0);
    EXPECT_EQ(GETUBWIREIDTEXT(), 0);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(0, " X1 "), 1);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(0, "X2"), 2);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(1, "Y1"), 1);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(2, ""), 0);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(3, "beyond"), 0);
    EXPECT_EQ(EDITELEMENTINWIREIDTEXTARRAY(-1, "before"), 0);
    EXPECT_EQ(wireTexts(), (std::vector<std::string>{"Y1", "X2"}));
}

TEST(TextArrays, EveryArrayEditsAndDeletesAlike) {
    LIBMAIN(0, 1, 0);
    struct Family {
        void (*size)(int32_t);
        int32_t (*edit)(int32_t, const char*);
        int32_t (*remove)(int32_t);
        int32_t (*upper)(void);
        int32_t (*length)(int32_t);
        int32_t (*get)(int32_t, char*, int32_t);
    };
    // Each row follows the member order of Family. Several members share a signature, so the
    // compiler would not notice two of them swapped.
    const Family families[] = {
        {SIZEDESCRIPTIONTEXTARRAY, EDITELEMENTINDESCRIPTIONTEXTARRAY, DELETEELEMENTINDESCRIPTIONTEXTARRAY,
         GETUBDESCRIPTIONTEXT, GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT},
        {SIZEWIREIDTEXTARRAY, EDITELEMENTINWIREIDTEXTARRAY, DELETEELEMENTINWIREIDTEXTARRAY,
         GETUBWIREIDTEXT, GETWIREIDTEXTLENGTH, GETWIREIDTEXT},
        {SIZETERMINALIDTEXTARRAY, EDITELEMENTINTERMINALIDTEXTARRAY, DELETEELEMENTINTERMINALIDTEXTARRAY,
         GETUBTERMINALIDTEXT, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT},
        {SIZELEGENDTEXTARRAY, EDITELEMENTINLEGENDTEXTARRAY, DELETEELEMENTINLEGENDTEXTARRAY,
         GETUBLEGENDTEXT, GETLEGENDTEXTLENGTH, GETLEGENDTEXT},
    };
    for (const Family& f : families) {
        f.size(0);
        for (const char* t : {"a", "b", "c", "d"}) f.edit(0, t);
        EXPECT_EQ(f.remove(0), 0);
        EXPECT_EQ(f.remove(5), 0);
        EXPECT_EQ(f.remove(-2), 0);
        // Deleting returns the index it was given and closes the gap, so d moves from 4 to 3 and
        // the next call removes the last element.
        EXPECT_EQ(f.remove(2), 2);
        EXPECT_EQ(texts(f.length, f.get, f.upper()), (std::vector<std::string>{"a", "c", "d"}));
        EXPECT_EQ(f.remove(3), 3);
        EXPECT_EQ(texts(f.length, f.get, f.upper()), (std::vector<std::string>{"a", "c"}));
    }
}

TEST(TextArrays, DeletingALegendTextRenumbersTheOtherTextBoxes) {
    LIBMAIN(0, 1, 0);
    SIZELEGENDTEXTARRAY(4);
    for (int32_t i = 1; i <= 4; ++i) SETLEGENDTEXT(i, ("text " + std::to_string(i)).c_str());
    SIZELEGENDOBJECTARRAY(5);
    // The picture carries 3 as well, so a renumbering that ignores the object type would change
    // it.
    const int32_t textIndex[] = {1, 2, 3, 4, 3};
    const int32_t type[] = {DOT_TEXT_BOX, DOT_TEXT_BOX, DOT_TEXT_BOX, DOT_TEXT_BOX, DOT_PICTURE};
    for (int32_t i = 0; i < 5; ++i) {
        SYMBOLDRAWEDIT object{};
        object.Type = type[i];
        object.TextIndex = textIndex[i];
        SETLEGENDOBJECTSTRUCTURE(i + 1, &object);
    }
    // The argument is an object number, not a text index. Object 2 holds text 2: that text goes,
    // the object falls to 0, and the text boxes on 3 and 4 drop to 2 and 3.
    DELETELEGENDTEXTINARRAY(2);
    std::vector<int32_t> after;
    for (int32_t i = 1; i <= 5; ++i) {
        SYMBOLDRAWEDIT object{};
        GETLEGENDOBJECTSTRUCTURE(i, &object);
        after.push_back(object.TextIndex);
    }
    EXPECT_EQ(after, (std::vector<int32_t>{1, 0, 2, 3, 3}));  // a picture's slot is no text index
    EXPECT_EQ(GETUBLEGENDTEXT(), 3);
    DELETELEGENDTEXTINARRAY(2);  // an object without text: nothing happens
    EXPECT_EQ(GETUBLEGENDTEXT(), 3);
    // Object 9 lies beyond the five in the array, so no text is removed.
    DELETELEGENDTEXTINARRAY(9);
    EXPECT_EQ(GETUBLEGENDTEXT(), 3);
}

}  // namespace
