/*
 * Checks that LoadSystemLibraryIndex accepts a library only when its first seven symbols have the
 * expected types and classes in the expected order, and that a refusal shows one message box. Each
 * case starts from the same good symbol list, alters it, writes it to a real file in a temporary
 * folder and loads that file. ScriptedHost records the message boxes so that the tests can count
 * and read them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/symbols/library/system_library.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::recordOf;

namespace {

// The cases below alter symbols by position: S1 to S6 land at 0 to 5, with classes from entries 1
// to 6 of the class table, and the rung number lands at 6.
std::vector<qv::test::TestSymbol> systemSymbols() {
    std::vector<qv::test::TestSymbol> symbols;
    for (int n = 1; n <= 6; ++n)
        symbols.push_back({"S" + std::to_string(n), 11, kSystemSymbolClasses[static_cast<size_t>(n)], recordOf(1)});
    symbols.push_back({"Rung Number", 12, 25, recordOf(1)});
    return symbols;
}

TEST(SystemLibrary, SevenSymbolsOfTheRightClassesAreNeeded) {
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    struct Case {
        const char* what;
        std::function<void(std::vector<qv::test::TestSymbol>&)> change;
        bool usable;
    };
    const Case cases[] = {
        {"as shipped", [](auto&) {}, true},
        {"an eighth symbol", [](auto& s) { s.push_back({"Extra", 1, 1, recordOf(0)}); }, true},
        {"three symbols", [](auto& s) { s.resize(3); }, false},
        {"six symbols", [](auto& s) { s.resize(6); }, false},
        {"rung number of type 13", [](auto& s) { s[6].classType = 13; }, false},
        {"rung number of class 26", [](auto& s) { s[6].symbolClass = 26; }, false},
        {"power point of type 12", [](auto& s) { s[0].classType = 12; }, false},
        {"transformer of type 13", [](auto& s) { s[4].classType = 13; }, false},
        {"transformers swapped", [](auto& s) { std::swap(s[1], s[2]); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto symbols = systemSymbols();
        c.change(symbols);
        const auto path = folder.file("SYS_LIB._SL");
        qv::test::writeLibrary(path, "System", symbols);
        // Without this, boxes from earlier refused cases would add to the count checked below.
        host.clearRecords();
        std::vector<LibraryIndexEntry> entries;
        int32_t count = 0;
        EXPECT_EQ(LoadSystemLibraryIndex(path, entries, count) == 0, c.usable);
        EXPECT_EQ(host.messageBoxes().size(), c.usable ? 0u : 1u);
    }
}

TEST(SystemLibrary, AMissingOrDamagedLibraryEndsWithTheMessage) {
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    std::vector<LibraryIndexEntry> entries;
    int32_t count = 0;
    // Nothing has been written yet, so this load meets a missing file. The records are not cleared
    // between the two loads, hence two boxes at the end.
    EXPECT_EQ(LoadSystemLibraryIndex(folder.file("SYS_LIB._SL"), entries, count), -1);
    qv::test::writeBytes(folder.file("SYS_LIB._SL"), "garbage");
    EXPECT_EQ(LoadSystemLibraryIndex(folder.file("SYS_LIB._SL"), entries, count), -1);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Error loading the system library. The system library file 'SYS_LIB._SL' may be missing or "
              "corrupted. Unable to continue without this data.");
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

}  // namespace
