/*
 * Runs library operations that each end in a message box and checks that the 8-bit description
 * handed to them, or read from the file, comes out as readable letters. A table pairs each
 * operation with its expected text, and one loop runs them against a scripted host that records
 * the boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_removal.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/library/symbol_transfer.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::recordOf;

namespace {

// A library's description is 8-bit as stored: "Pumpen für Öl" is
// "Pumpen f", 0xFC, "r ", 0xD6, "l". A message names it in letters.
constexpr const char* kStoredPumps = "Pumpen f\xFCr \xD6l";

TEST(LibraryMessages, NameTheLibraryByItsDescriptionInLetters) {
    qv::test::TempFolder folder;
    const std::filesystem::path library = folder.file("PUMPEN.SLB");
    qv::test::writeLibrary(library, kStoredPumps, {{"P1", 10, 1, recordOf(1)}});
    // A second file with the same description is what makes the listing in the "twins" case report
    // a duplicate.
    qv::test::writeLibrary(folder.file("TWIN.SLB"), kStoredPumps, {});
    // The library holds P1, so an expected entry named GONE contradicts it and brings up the
    // "changed by another user" message.
    LibraryIndexEntry gone;
    gone.Name = "GONE";
    const struct Case {
        const char* what;
        std::function<void()> run;
        std::string message;  // the whole message, or its beginning
    } cases[] = {
        {"in use", [] { ShowLibraryInUse(kStoredPumps, qv::mb::kOk); },
         "The library [Pumpen für Öl] is currently in use by another user or is locked. Unable to access it "
         "at this time."},
        {"twins", [&] { ListLibraryFiles(folder.path(), true); },
         "There are two or more libraries being loaded that have the same name of PUMPEN FüR ÖL. Having the "
         "same name"},
        {"changed",
         [&] {
             int32_t result = 0;
             CopySymbolsToCopyFile(library, folder.file("c.tmp"), {0, 1}, -1, 0, result, kStoredPumps, {},
                                   {LibraryIndexEntry{}, gone});
         },
         "The library [Pumpen für Öl] has been changed by another user since its symbols were listed."},
        {"extract",
         [&] {
             int32_t slot = 0;
             // The library was written with one symbol, so asking for 5 has to fail.
             ExtractLibrarySymbol(library, 5, slot, kStoredPumps);
         },
         "An unknown error has occured while extracting a symbol from the library [Pumpen für Öl]."},
        {"removal", [&] { RemoveLibraryFile(folder.file("NONE.SLB"), kStoredPumps); },
         "An error has occured while trying to delete the library [Pumpen für Öl]: "},
    };
    for (const Case& c : cases) {
        // A new host for each case keeps the count of one box free of earlier cases' messages.
        qv::test::ScriptedHost host;
        c.run();
        ASSERT_EQ(host.messageBoxes().size(), 1u) << c.what;
        // Only as many characters as expected are compared; a shorter text fails the comparison,
        // since substr stops at its end.
        EXPECT_EQ(host.messageBoxes()[0].text.substr(0, c.message.size()), c.message) << c.what;
    }
}

}  // namespace
