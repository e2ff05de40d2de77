// The readers of the data files (the DOS conversion's symbol names and
// legend, the symbol editor's names) that meet a file they cannot read tell
// what they met, naming the file: no reader locks another out here, so a
// refused read is never told as a file in use by another user. Retry is
// offered only where the file may become readable as it stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/files/dos_support_files.h"
#include "app/symbol_editor/editor_names.h"
#include "platform/host/message_box.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_file.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::app;
using qv::test::Unreadable;
namespace mb = qv::mb;

struct DataFileReader {
    const char* what;
    const char* name;
    std::function<void(const fs::path& folder)> read;
};

TEST(UnreadableDataFiles, EachReaderTellsWhatItMetNamingTheFile) {
    const std::vector<DataFileReader> readers = {
        {"the DOS symbol names", kDosNamesFileName,
         [](const fs::path& folder) {
             std::vector<std::string> names;
             ReadDosSymbolNames(folder, names);
         }},
        {"the DOS legend", kDosLegendFileName,
         [](const fs::path& folder) {
             DosLegendTemplate legend;
             ReadDosLegendTemplate(folder, legend);
         }},
        {"the symbol editor's names", "SYMEDIT.DAT",
         [](const fs::path& folder) {
             SymbolEditorNames names;
             LoadEditorNames(folder, names);
         }},
    };
    std::vector<Unreadable> kinds(std::begin(qv::test::kUnreadableKinds), std::end(qv::test::kUnreadableKinds));
    kinds.insert(kinds.end(), std::begin(qv::test::kBrokenLinkKinds), std::end(qv::test::kBrokenLinkKinds));
    for (const DataFileReader& reader : readers) {
        for (const Unreadable kind : kinds) {
            SCOPED_TRACE(std::string(reader.what) + ", " + qv::test::nameOf(kind));
            qv::test::ScriptedHost host;
            qv::test::TempFolder folder;
            const fs::path file = folder.file(reader.name);
            {
                qv::test::UnreadableFile unreadable(file, kind, uint64_t{64} << 20);
                ASSERT_TRUE(unreadable.made());
                reader.read(folder.path());
                EXPECT_TRUE(unreadable.noReaderWaited());
            }
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            const auto& box = host.messageBoxes()[0];
            EXPECT_EQ(box.text, "The file '" + file.string() + "' cannot be read: " +
                                    qv::test::reasonOf(kind, "data file") + ".");
            EXPECT_EQ(box.style & 0x0f, kind == Unreadable::NoReadPermission ? mb::kRetryCancel : mb::kOk);
        }
    }
}

}  // namespace
