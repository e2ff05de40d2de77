// A symbol saved again from the editor keeps the conduction its library
// holds while its drawing is unchanged (an earlier version found it by other
// rules); a changed drawing that no longer joins points the symbol joined is
// saved only after the user agreed.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "app/symbol_editor/save_conduction.h"
#include "app/symbols/library/conduction.h"
#include "platform/host/message_box.h"
#include "tests/app/symbol_editor/editor_test_support.h"

using namespace qv::app;

namespace {

SYMBOLDRAWEDIT_PACKED line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SYMBOLDRAWEDIT_PACKED o{};
    o.Group = 1;
    o.Type = 2;
    o.X1 = x1, o.Y1 = y1, o.X2 = x2, o.Y2 = y2;
    o.LineWidth = 1;
    return o;
}

// Strokes that meet only at a pixel's corner where the first one ends
// (grid (14, y) is pixel 15, the second starts at pixel 16 one row
// further), carried on to the right point by a short stroke down.
std::vector<SYMBOLDRAWEDIT_PACKED> cornerPole(int16_t y) {
    return {line(0, y, 14, y), line(15, static_cast<int16_t>(y + 1), 30, static_cast<int16_t>(y + 1)),
            line(30, y, 30, static_cast<int16_t>(y + 1))};
}

// An old symbol as an earlier version stored it, its record the only one
// of the library: at byte 183 the version, the map byte, the object count,
// the objects (element 0 included) and the part data.
struct OldSymbol {
    const char* what;
    int32_t symbolClass;
    std::vector<SYMBOLDRAWEDIT_PACKED> objects;
    uint8_t storedMap;
    std::array<int16_t, 3> storedGroups;
    // What the drawing gives today.
    uint8_t drawingMap;
    std::array<int16_t, 3> drawingGroups;
    std::string lostPoints;
};

std::vector<OldSymbol> oldSymbols() {
    std::vector<SYMBOLDRAWEDIT_PACKED> fuseBlock;
    for (const auto& o : cornerPole(0)) fuseBlock.push_back(o);  // points 2 and 4
    fuseBlock.push_back(line(0, 15, 30, 15));                    // 5 and 6
    fuseBlock.push_back(line(0, 30, 30, 30));                    // 1 and 3
    return {
        {"a fuse whose blade strokes meet at a corner", 8, cornerPole(15), 1, {0, 0, 0}, 0, {0, 0, 0},
         "Left Side and Right Side"},
        {"a three-pole fuse block with one such pole", 33, fuseBlock, 254, {10, 20, 96}, 254, {10, 96, 0},
         "Line L1 and Load T1"},
    };
}

class SaveConduction : public ::testing::Test, public qv::test::EditorFixture {
protected:
    void SetUp() override { ASSERT_TRUE(dataLoaded) << "the shipped data has not been built"; }

    // Draws a short line at row y that touches nothing else.
    static void drawLooseStroke(SymbolEditorWindow& editor, int y) {
        editor.SelectTool(2);
        qv::test::GridMouse(editor).drag(5, y, 8, y);
        editor.SelectTool(0);
    }

    void writeOld(const OldSymbol& old) {
        SymbolRecord record;
        record.MapValue = old.storedMap;
        for (const auto& o : old.objects) record.Objects.push_back(o);
        record.Properties.Value1 = old.storedGroups[0];
        record.Properties.Value2 = old.storedGroups[1];
        record.Properties.Value3 = old.storedGroups[2];
        qv::test::writeLibrary(library, "Editor Test", {{"OLD", 1, old.symbolClass, record}});
    }
    // The stored map byte and groups of the library's only symbol.
    struct Stored {
        uint8_t map;
        std::array<int16_t, 3> groups;
        bool operator==(const Stored&) const = default;
        friend void PrintTo(const Stored& s, std::ostream* out) {
            *out << "map " << int{s.map} << ", groups " << s.groups[0] << " " << s.groups[1] << " " << s.groups[2];
        }
    };
    Stored stored() const {
        const std::string bytes = qv::test::readBytes(library);
        int16_t count = 0;
        std::memcpy(&count, bytes.data() + 183 + 5, 2);
        const size_t values = 183 + 7 + 36 * static_cast<size_t>(count + 1) + 88;
        Stored s{static_cast<uint8_t>(bytes[183 + 4]), {}};
        std::memcpy(s.groups.data(), bytes.data() + values, 6);
        return s;
    }
};

TEST_F(SaveConduction, ThePartDataAloneSavedKeepTheStoredConduction) {
    for (const OldSymbol& old : oldSymbols()) {
        SCOPED_TRACE(old.what);
        writeOld(old);
        std::vector<SYMBOLDRAWEDIT_PACKED> objects(1);
        objects.insert(objects.end(), old.objects.begin(), old.objects.end());
        const SymbolConduction today = FindSymbolConduction(objects, old.symbolClass);
        ASSERT_EQ(today, (SymbolConduction{old.drawingMap, old.drawingGroups}));
        ASSERT_FALSE(LostJoins({old.storedMap, old.storedGroups}, today, old.symbolClass).empty())
            << "the drawing joins less by today's rules";

        auto editor = openSymbol("OLD");
        ASSERT_FALSE(editor->LoadFailed());
        std::memcpy(editor->model().Properties.OemPartNumber, "PART-7", 6);
        host.clearRecords();
        ASSERT_TRUE(editor->SaveSymbol());
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_EQ(stored(), (Stored{old.storedMap, old.storedGroups}));
        EXPECT_EQ(qv::test::readBytes(library).substr(183 + 7 + 36 * (old.objects.size() + 1), 6), "PART-7");
        // Saved again, still unchanged: the same.
        ASSERT_TRUE(editor->SaveSymbol());
        EXPECT_EQ(stored(), (Stored{old.storedMap, old.storedGroups}));
        editor->close();
    }
}

TEST_F(SaveConduction, AChangedDrawingThatJoinsLessIsSavedOnlyWhenTheUserAgrees) {
    for (const OldSymbol& old : oldSymbols()) {
        SCOPED_TRACE(old.what);
        writeOld(old);
        auto editor = openSymbol("OLD");
        ASSERT_FALSE(editor->LoadFailed());
        drawLooseStroke(*editor, 22);
        ASSERT_TRUE(editor->model().DrawingChanged());
        const std::string before = qv::test::readBytes(library);
        host.clearRecords();
        host.answerNext(qv::mb::kIdNo);
        EXPECT_FALSE(editor->SaveSymbol());
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "The changed drawing no longer joins these connection points, so power will not pass between "
                  "them: " + old.lostPoints + ". Do you wish to save the symbol anyway?");
        EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kYesNo | qv::mb::kIconExclamation | qv::mb::kDefaultButton2);
        EXPECT_EQ(qv::test::readBytes(library), before) << "declined: nothing stored";
        EXPECT_TRUE(editor->model().Changed());

        host.answerNext(qv::mb::kIdYes);
        EXPECT_TRUE(editor->SaveSymbol());
        EXPECT_EQ(stored(), (Stored{old.drawingMap, old.drawingGroups}));
        EXPECT_FALSE(editor->model().Changed());
        // From now on the symbol's conduction is the one just stored.
        host.clearRecords();
        drawLooseStroke(*editor, 20);
        EXPECT_TRUE(editor->SaveSymbol());
        EXPECT_TRUE(host.messageBoxes().empty());
        editor->close();
    }
}

}  // namespace
