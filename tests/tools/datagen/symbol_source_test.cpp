#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/temp_folder.h"
#include "tools/datagen/symbol_source.h"
#include "tools/datagen/text_table.h"
#include "tests/support/build_paths.h"

using namespace qv::datagen;

namespace {

TEST(SymbolSource, ObjectsBecomeEditorObjectsOfTheirFrame) {
    qv::test::TempFolder folder;
    qv::test::writeBytes(folder.file("a.sym"),
                         "# a contact\n"
                         "symbol NO Contact\n"
                         "class 24\n"
                         "value2 1\n"
                         "frame 1\n"
                         "  line 0 15 10 15\n"
                         "  rect 20 22 12 8 color lightred hide-run\n"
                         "frame 2\n"
                         "  point 3 4\n"
                         "  arc 9 0 21 8 21 4 9 4 fixed\n"
                         "  fillellipse 6 14 8 16 fill black\n"
                         "  text 2 9 28 21 8 \"R#\"   # a text\n"
                         "  roundrect 1 1 5 5\n"
                         "end\n");
    const auto symbols = ReadSymbolSources(folder.file("a.sym"));
    ASSERT_EQ(symbols.size(), 1u);
    const SymbolSource& s = symbols[0];
    EXPECT_EQ(s.name, "NO Contact");
    EXPECT_EQ(s.symbolClass, 24);
    EXPECT_EQ(s.properties.Value2, 1);
    ASSERT_EQ(s.objects.size(), 8u);
    const auto& line = s.objects[1];
    EXPECT_EQ(line.Group, 1);
    EXPECT_EQ(line.Flags, 0);
    EXPECT_EQ(line.Type, 2);
    EXPECT_EQ(line.X2, 10);
    EXPECT_EQ(line.LineWidth, 1);
    EXPECT_EQ(line.ForeColor, 0);
    const auto& rect = s.objects[2];
    EXPECT_EQ(rect.X1, 12);  // corners ordered
    EXPECT_EQ(rect.Y1, 8);
    EXPECT_EQ(rect.X2, 20);
    EXPECT_EQ(rect.ForeColor, 0x0000FF);
    EXPECT_EQ(rect.DisplayBits, 2);
    EXPECT_EQ(s.objects[3].Type, 1);
    EXPECT_EQ(s.objects[3].Group, 2);
    const auto& arc = s.objects[4];
    EXPECT_EQ(arc.Type, 7);
    EXPECT_EQ(arc.FontIndex, 21);
    EXPECT_EQ(arc.FontSize, 4);
    EXPECT_EQ(arc.FontFlags, 9);
    EXPECT_EQ(arc.TextIndex, 4);
    EXPECT_EQ(arc.DisplayBits, 8);
    EXPECT_EQ(arc.LineWidth, 0);
    EXPECT_EQ(s.objects[5].FillColor, 0);
    const auto& text = s.objects[6];
    EXPECT_EQ(text.Type, 10);
    EXPECT_EQ(text.FontSize, 8);
    EXPECT_EQ(text.FillColor, 'R' | ('#' << 8));
    EXPECT_EQ(s.objects[7].FontIndex, 7);  // corner size of a rounded rectangle
}

TEST(SymbolSource, MistakesNameTheirLine) {
    qv::test::TempFolder folder;
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"symbol A\nclass 1\nframe 1\n  wiggle 1 2\nend\n", "a.sym:4: unknown object 'wiggle'"},
        {"symbol ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "a.sym:1: a name has 1 to 25 characters"},
        {"symbol A\nclass 62\n", "a.sym:2: no class 62"},
        {"symbol A\nclass 1\n  line 0 0 1 1\n", "a.sym:3: an object before the first frame"},
        {"symbol A\nclass 1\nframe 1\n  text 0 0 9 9 8 \"ABCDE\"\nend\n", "a.sym:4: a symbol text has 1 to 4"},
        {"symbol A\nclass 1\nframe 1\n  line 0 0 1 1 fill red\nend\n", "a.sym:4: only filled shapes take a fill"},
        {"symbol A\nclass 1\nframe 1\n  line 0 0 1 99\nend\n", "a.sym:4: coordinate 99 is off the grid"},
        {"symbol A\nclass 1\nframe 1\n", "the last symbol has no end"},
    };
    for (const auto& c : cases) {
        qv::test::writeBytes(folder.file("a.sym"), c.text);
        try {
            ReadSymbolSources(folder.file("a.sym"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SymbolSource, ALibraryListGathersItsFilesAndRefusesTwinNames) {
    qv::test::TempFolder folder;
    qv::test::writeBytes(folder.file("one.sym"), "symbol A\nclass 1\nframe 1\n  point 1 1\nend\n");
    qv::test::writeBytes(folder.file("two.sym"), "symbol B\nclass 1\nframe 1\n  point 1 1\nend\n");
    qv::test::writeBytes(folder.file("list.txt"), "description My Symbols\nfile one.sym\nfile two.sym\n");
    const LibrarySource library = ReadLibrarySource(folder.file("list.txt"));
    EXPECT_EQ(library.description, "My Symbols");
    ASSERT_EQ(library.symbols.size(), 2u);
    EXPECT_EQ(library.symbols[1].name, "B");
    qv::test::writeBytes(folder.file("two.sym"), "symbol  a \nclass 1\nframe 1\n  point 1 1\nend\n");
    EXPECT_THROW(ReadLibrarySource(folder.file("list.txt")), SourceError);
}

}  // namespace

namespace {

TEST(SymbolSource, TheShippedSourcesRead) {
    const std::filesystem::path symbols = qv::test::sourceFolder() / "data" / "symbols";
    for (const char* list : {"system/library.txt", "standard/library.txt", "starter/library.txt"}) {
        SCOPED_TRACE(list);
        const LibrarySource library = ReadLibrarySource(symbols / list);
        EXPECT_FALSE(library.symbols.empty());
        for (const SymbolSource& s : library.symbols) EXPECT_GT(s.objects.size(), 1u) << s.name;
    }
}

}  // namespace
