/*
 * Exercises three library dialogs against real files in a temporary folder: creating or renaming a
 * library, the class colour legend, and choosing the library folder. The create and rename tests
 * fill the text boxes, click Ok, and then compare three things: the message boxes recorded by the
 * scripted host, the dialog's result, and the bytes or names left on disk. Much of it concerns
 * descriptions, which are Unicode in the box but one byte a letter in a 50-byte field of the file.
 * Widgets are found by object name, so renaming one in a dialog breaks the lookups here.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFocusEvent>
#include <QTest>
#include <unistd.h>

#include "app/core/util/fixed_text.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/window/color_descriptions_dialog.h"
#include "app/symbols/window/create_library_dialog.h"
#include "app/symbols/window/set_library_path_dialog.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_support.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_host.h"
#include "tests/support/typed_text.h"

using namespace qv::app;
using qv::test::recordOf;

namespace {

// Gives each test a fresh library folder holding one library, FIRST.SLB with the description
// "First Library". The refusal tests rely on that name and that description being taken, and the
// listing tests count it among their expected rows.
class LibraryDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::ensureLibraryWidgetApplication();
        std::filesystem::create_directories(libraries());
        qv::test::writeLibrary(libraries() / "FIRST.SLB", "First Library", {{"A", 10, 1, recordOf(1)}});
    }
    std::filesystem::path libraries() const { return folder.file("libraries"); }

    // Type 0 opens the dialog for a new library; type 1 renames the library given by file and
    // description. Setup runs before show, so the title and boxes are filled for the chosen type
    // when the window appears.
    std::unique_ptr<CreateLibraryDialog> createDialog(int type, const std::filesystem::path& file = {},
                                                      const std::string& description = {}) {
        auto dialog = std::make_unique<CreateLibraryDialog>(
            libraries(), qv::dataFolder() / "new_lib.dat", folder.file("Temp"), "First Library");
        dialog->Setup(type, file, description);
        dialog->show();
        return dialog;
    }
    // The click is delivered before mouseClick returns, so callers can read the result, the
    // message boxes and the files straight afterwards. An answer to a box that Ok will raise must
    // be queued before this call.
    static void ok(QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    }

    qv::test::TempFolder folder;
    qv::test::ScriptedHost host;
};

TEST_F(LibraryDialogsTest, TypedNamesAreCapitalsWithoutForbiddenCharacters) {
    auto dialog = createDialog(0);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Create A New Library");
    EXPECT_EQ(dialog->findChild<QGroupBox*>("SSFrame1")->title().toStdString(), "New Library");
    auto* name = dialog->findChild<QLineEdit*>("txtFileName");
    auto* description = dialog->findChild<QLineEdit*>("txtDescription");
    // The keys go in one at a time, as a user's would: "ab?c*d" loses the two wildcards and is
    // raised to "ABCD".
    QTest::keyClicks(name, "ab?c*d");
    EXPECT_EQ(name->text().toStdString(), "ABCD");
    // The name box is emptied first, so the name found below can come only from the description.
    name->clear();
    QTest::keyClicks(description, "my lib");
    // The event is sent by hand, so the test does not depend on the window system giving the
    // window focus. Leaving the description makes a file name of it: "my lib" becomes "MY_LIB",
    // the blank turned into an underscore.
    QFocusEvent leaving(QEvent::FocusOut);
    QCoreApplication::sendEvent(description, &leaving);
    EXPECT_EQ(name->text().toStdString(), "MY_LIB");
    auto* list = dialog->findChild<QListWidget*>("List1");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text().toStdString(), "FIRST.SLB [First Library]");
    qv::test::saveScreenshot(*dialog, "create_library_dialog");
}

// For the shipped folder, which the program never writes, New Library
// shows the user's own library folder, where the new library goes.
TEST_F(LibraryDialogsTest, ANewLibraryOfTheShippedFolderShowsTheUsersOwnFolder) {
    // Set before the dialog is made and kept until the test ends, so both the folder shown and the
    // folder written lie under the temporary home and not under that of whoever runs the tests.
    qv::test::ScopedEnv home("QUELLORVANE_HOME", folder.file("home").string());
    CreateLibraryDialog dialog(qv::dataFolder(), qv::dataFolder() / "new_lib.dat", folder.file("Temp"), "");
    dialog.Setup(0, {}, {});
    const QString shown = dialog.findChild<QLabel*>("SSPanel2")->text();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("home/Symbol Libraries"))) << shown.toStdString();
    dialog.findChild<QLineEdit*>("txtFileName")->setText("MINE");
    dialog.findChild<QLineEdit*>("txtDescription")->setText("Mine Alone");
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both halves matter: the library is in the user's folder, and nothing of its name has
    // appeared among the shipped data.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("home") / "Symbol Libraries" / "MINE.SLB"));
    EXPECT_FALSE(std::filesystem::exists(qv::dataFolder() / "MINE.SLB"));
}

TEST_F(LibraryDialogsTest, ANewLibraryGetsTheStarterSymbols) {
    auto dialog = createDialog(0);
    dialog->findChild<QLineEdit*>("txtFileName")->setText("MINE");
    // The blanks at both ends are dropped, so the library is found under "My Own" and not under
    // the text as typed.
    dialog->findChild<QLineEdit*>("txtDescription")->setText("  My Own  ");
    ok(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ResultDescription(), "My Own");
    EXPECT_EQ(FindLibraryFileByDescription("My Own", libraries()), "MINE.SLB");
    EXPECT_GT(std::filesystem::file_size(libraries() / "MINE.SLB"), 222u);
}

TEST_F(LibraryDialogsTest, RefusalsNeverTouchAnExistingFile) {
    // A file of the name in another case, not a library (so not listed).
    qv::test::writeBytes(libraries() / "taken.slb", "keep me");
    // Each row breaks one rule and expects its exact message. The names are compared without
    // regard to case: "TAKEN" meets taken.slb, and "first library" meets "First Library".
    struct Case {
        const char* name;
        const char* description;
        const char* message;
    } cases[] = {
        {"", "Anything", "Please select a file name."},
        {"TAKEN", "Anything", "The library file name 'TAKEN' already exits. Please select another file name."},
        {"FIRST", "Anything", "The library file name 'FIRST' already exits. Please select another file name."},
        {"NEW", "", "Please select a description."},
        {"NEW", "first library", "The library description 'first library' already exits in another library. Please select another description."},
        {"A/B", "Anything", "The filename 'A/B' is not valid."},
        {"A\\B", "Anything", "The filename 'A\\B' is not valid."},
    };
    for (const Case& c : cases) {
        // Records are cleared and the dialog made anew for each case, so the single box counted
        // below belongs to this case.
        host.clearRecords();
        auto dialog = createDialog(0);
        // setText puts the name in whole, so the slash and the backslash reach the check that Ok
        // makes and are quoted in its message.
        dialog->findChild<QLineEdit*>("txtFileName")->setText(c.name);
        dialog->findChild<QLineEdit*>("txtDescription")->setText(c.description);
        ok(*dialog);
        ASSERT_EQ(host.messageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(host.messageBoxes()[0].text, c.message);
        // A refusal leaves the dialog open, so the user can correct the entry.
        EXPECT_TRUE(dialog->isVisible());
    }
    // The file that is not a library keeps its bytes, and the folder still lists one library, so
    // no refused case left a new one behind.
    EXPECT_EQ(qv::test::readBytes(libraries() / "taken.slb"), "keep me");
    EXPECT_EQ(ListLibraryFiles(libraries(), false).size(), 1u);
}

// Root's program making a new library in a library folder that a user has
// made a link to a folder of root's: the link is told with its name (Retry
// or Cancel), nothing is made in root's folder, and Cancel closes the
// dialog without a library.
TEST_F(LibraryDialogsTest, ANewLibraryIsNeverMadeThroughAUsersLinkToRootsFolder) {
    // Planting a link in another user's name needs root, so the test is skipped for anyone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(folder.path());
    ASSERT_TRUE(owners.made());
    const std::filesystem::path theirs = qv::test::makePlainUsersFolder(folder.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    const std::filesystem::path link = theirs / "libs";
    ASSERT_TRUE(qv::test::plantLink(owners.roots.string(), link, qv::test::kPlainUser));
    // Taken before the dialog exists, so the comparison at the end covers everything that the
    // dialog does.
    const qv::test::FolderState roots = qv::test::stateOf(owners.roots);
    CreateLibraryDialog dialog(link, qv::dataFolder() / "new_lib.dat", folder.file("Temp"), "");
    dialog.Setup(0, {}, {});
    dialog.findChild<QLineEdit*>("txtFileName")->setText("NEW");
    dialog.findChild<QLineEdit*>("txtDescription")->setText("New Library");
    // The answer is queued before Ok is clicked, because the box is raised and answered inside
    // that click.
    host.answerNext(qv::mb::kIdCancel);
    ok(dialog);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file '" + link.string() + "' is a symbolic link that another user made: it is not followed.");
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kRetryCancel | qv::mb::kIconExclamation);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(qv::test::stateOf(owners.roots), roots);
    // The link itself must survive too: it is neither removed nor replaced by a real folder.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST_F(LibraryDialogsTest, RenamingWorksOnTheLoadedFile) {
    // The second dot and the small letters are deliberate. The box shows the name up to the first
    // dot, "lower", so a path rebuilt from the box would be lower.SLB. The rename has to work on
    // the path given to Setup, and the last check makes sure that no such second file appears.
    qv::test::writeLibrary(libraries() / "lower.v2.slb", "Old Name", {{"A", 10, 1, recordOf(1)}});
    auto dialog = createDialog(1, libraries() / "lower.v2.slb", "Old Name");
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Rename Current Library");
    auto* name = dialog->findChild<QLineEdit*>("txtFileName");
    EXPECT_EQ(name->text().toStdString(), "lower");
    EXPECT_FALSE(name->isEnabled());
    // Its own unchanged description counts as taken.
    ok(*dialog);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    dialog->findChild<QLineEdit*>("txtDescription")->setText("New Name");
    ok(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FindLibraryFileByDescription("New Name", libraries()), "lower.v2.slb");
    EXPECT_FALSE(std::filesystem::exists(libraries() / "lower.SLB"));
}

// A library's description is 8-bit as stored: "Pumpen für Öl" is
// "Pumpen f", 0xFC, "r ", 0xD6, "l". Its field is the 50 bytes after the
// 133-byte header.
constexpr const char* kStoredPumps = "Pumpen f\xFCr \xD6l";

// Returns the whole field with its padding, so expected values have to be 50 bytes long as well.
// substr throws if the file is shorter than 133 bytes.
std::string storedDescription(const std::filesystem::path& library) {
    return qv::test::readBytes(library).substr(133, 50);
}

// Fifty letters, each "ü" typed as "u" and a combining diaeresis: 56
// characters in the box, 50 bytes in the file.
const QString kFiftyLetters = QString::fromUtf8("Mu\xCC\x88hle ").repeated(8) + QString::fromUtf8("O\xCC\x88l");
// Eight times the six bytes of "M\xFChle " make 48, and "\xD6l" adds two, which fills the field
// with no padding. A hex escape takes in every hex digit after it, so the letter following one in
// these literals must not be a digit or a to f.
const std::string kFiftyStored = [] {
    std::string text;
    for (int i = 0; i < 8; ++i) text += "M\xFChle ";
    return text + "\xD6l";
}();

// The library is written with 8-bit text, while the list and the messages are compared as UTF-8,
// so the test covers the conversion on the way out as well as the comparison of typed text.
TEST_F(LibraryDialogsTest, StoredDescriptionsAreListedAndComparedAsLetters) {
    qv::test::writeLibrary(libraries() / "PUMPEN.SLB", kStoredPumps, {});
    auto dialog = createDialog(0);
    auto* list = dialog->findChild<QListWidget*>("List1");
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"FIRST.SLB [First Library]", "PUMPEN.SLB [Pumpen für Öl]"}));
    // Typed again, its letters composed or not, the description is taken.
    for (const char* typed : {"Pumpen für Öl", "Pumpen fu\xCC\x88r O\xCC\x88l"}) {
        // The same dialog serves both spellings, since a refusal keeps it open; without the
        // clearing, the second pass would count two boxes. Both spellings are quoted back with
        // composed letters.
        host.clearRecords();
        dialog->findChild<QLineEdit*>("txtFileName")->setText("NEW");
        dialog->findChild<QLineEdit*>("txtDescription")->setText(QString::fromUtf8(typed));
        ok(*dialog);
        ASSERT_EQ(host.messageBoxes().size(), 1u) << typed;
        EXPECT_EQ(host.messageBoxes()[0].text, "The library description 'Pumpen für Öl' already exits in another "
                                               "library. Please select another description.");
    }
    EXPECT_FALSE(std::filesystem::exists(libraries() / "NEW.SLB"));
}

TEST_F(LibraryDialogsTest, ATypedDescriptionIsStoredOneByteALetter) {
    // In the last case 53 letters are offered. "\xD6l " takes three bytes and leaves 47 for the
    // long text, which therefore loses its last three, the blank and "\xD6l", and ends in "hle".
    const struct Case {
        const char* file;
        QString typed;
        std::string stored;
    } cases[] = {
        {"COMPOSED", QString::fromUtf8("Pumpen für Öl"), PadText(kStoredPumps, 50)},
        {"PARTS", QString::fromUtf8("Ku\xCC\x88hler fu\xCC\x88r O\xCC\x88l"), PadText("K\xFChler f\xFCr \xD6l", 50)},
        {"FIFTY", kFiftyLetters, kFiftyStored},
        // The box takes no letter past the fiftieth.
        {"LONGER", QString::fromUtf8("O\xCC\x88l ") + kFiftyLetters, "\xD6l " + kFiftyStored.substr(0, 47)},
    };
    for (const Case& c : cases) {
        host.clearRecords();
        auto dialog = createDialog(0);
        dialog->findChild<QLineEdit*>("txtFileName")->setText(c.file);
        dialog->findChild<QLineEdit*>("txtDescription")->insert(c.typed);
        ok(*dialog);
        // No box at all: these letters all have a byte of their own, composed or not, so there is
        // nothing to warn about.
        EXPECT_TRUE(host.messageBoxes().empty()) << c.file;
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.file;
        // The two forms differ: the dialog hands back the description without padding, while the
        // file holds the full field. "Pumpen für Öl" is 13 bytes in the result and 50 in the file.
        EXPECT_EQ(dialog->ResultDescription(), TrimBlanks(c.stored)) << c.file;
        EXPECT_EQ(storedDescription(libraries() / (std::string(c.file) + ".SLB")), c.stored) << c.file;
    }
}

TEST_F(LibraryDialogsTest, RenamingShowsAndKeepsTheStoredLetters) {
    qv::test::writeLibrary(libraries() / "PUMPEN.SLB", kStoredPumps, {{"A", 10, 1, recordOf(1)}});
    // Setup is given the description as stored, in 8-bit bytes, and the box must show it as
    // letters.
    auto dialog = createDialog(1, libraries() / "PUMPEN.SLB", kStoredPumps);
    auto* description = dialog->findChild<QLineEdit*>("txtDescription");
    EXPECT_EQ(description->text().toStdString(), "Pumpen für Öl");
    // The old text has to go first: the box stops at fifty letters, so its 13 would leave no room
    // for the whole new description.
    description->clear();
    description->insert(kFiftyLetters);
    ok(*dialog);
    EXPECT_TRUE(host.messageBoxes().empty());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ResultDescription(), kFiftyStored);
    EXPECT_EQ(storedDescription(libraries() / "PUMPEN.SLB"), kFiftyStored);
    // The search takes the stored bytes, the same form that ResultDescription gives, so one can be
    // passed to the other.
    EXPECT_EQ(FindLibraryFileByDescription(kFiftyStored, libraries()), "PUMPEN.SLB");
}

// Each description typed is told of once: Ok pressed again on it after a
// refusal asks only what the refusal asks.
TEST_F(LibraryDialogsTest, ADescriptionsUnkeptLettersAreToldOnceForIt) {
    auto dialog = createDialog(0);
    auto* name = dialog->findChild<QLineEdit*>("txtFileName");
    // A taken name makes Ok fail after the description has been told of, so that Ok can be pressed
    // again on the same text.
    name->setText("FIRST");
    const QString typed = QString::fromUtf8("Насос für Öl");
    qv::test::typeText(dialog->findChild<QLineEdit*>("txtDescription"), typed);
    const std::string told = UnkeptCharactersMessage(typed.toStdString());
    // Makes sure that the text does hold letters that cannot be kept; otherwise the comparison
    // below would expect an empty message.
    ASSERT_FALSE(told.empty());
    const std::string taken = "The library file name 'FIRST' already exits. Please select another file name.";
    ok(*dialog);
    ok(*dialog);
    std::vector<std::string> texts;
    for (const auto& box : host.messageBoxes()) texts.push_back(box.text);
    // The first Ok tells of the letters and then refuses the name; the second only refuses the
    // name.
    EXPECT_EQ(texts, (std::vector<std::string>{told, taken, taken}));
    host.clearRecords();
    // Changing the name does not count as a new description, so the third Ok goes through without
    // a box.
    name->setText("PUMPS");
    ok(*dialog);
    EXPECT_TRUE(host.messageBoxes().empty());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // The five Cyrillic letters become five question marks, one byte each, while the u and O with
    // diaeresis keep their own bytes.
    EXPECT_EQ(storedDescription(libraries() / "PUMPS.SLB"), PadText("????? f\xFCr \xD6l", 50));
}

// The expected colour is worked out in two steps from the context: the row's class type gives a
// BackColor, and that is an index into the palette, not a colour. The circle is checked through
// its fillColour property, so no pixels have to be read.
TEST_F(LibraryDialogsTest, ColorDescriptionsFillEachCircleWithItsClassColour) {
    const SymbolLibraryContext context = qv::test::shippedContext(folder.path());
    ColorDescriptionsDialog dialog(context.ClassTypes, context.Palette);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Class Color Descriptions");
    for (int row = 0; row < 12; ++row) {
        auto* label = dialog.findChild<QLabel*>(QString("SSPanel1(%1)").arg(row));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), kColorDescriptionRows[row].Label);
        const int type = kColorDescriptionRows[row].ClassType;
        const int index = context.ClassTypes[static_cast<size_t>(type)].BackColor;
        EXPECT_EQ(dialog.findChild<QLabel*>(QString("Shape1(%1)").arg(row))->property("fillColour").toInt(),
                  context.Palette[static_cast<size_t>(index)]);
    }
    qv::test::saveScreenshot(dialog, "color_descriptions_dialog");
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The first dialog is confined to a block so that it is gone before the second one, which tests
// Cancel, is made on the same folder.
TEST_F(LibraryDialogsTest, TheLibraryPathIsChosenOrCancelled) {
    std::filesystem::create_directories(libraries() / "sub");
    {
        SetLibraryPathDialog dialog(libraries());
        dialog.show();
        auto* folders = dialog.findChild<QListWidget*>("Dir1");
        ASSERT_NE(folders, nullptr);
        // The dialog starts on the folder it was given, and the item's user data carries the full
        // path, whatever its text shows.
        EXPECT_EQ(folders->currentItem()->data(Qt::UserRole).toString().toStdString(),
                  std::filesystem::absolute(libraries()).string());
        // "sub" is the one folder below the starting folder, so it is the last row. Selecting the
        // row is enough to change the path shown, with no double click.
        folders->setCurrentRow(folders->count() - 1);
        EXPECT_NE(dialog.findChild<QLabel*>("SSPanel1(3)")->text().toStdString().find("sub"),
                  std::string::npos);
        qv::test::saveScreenshot(dialog, "set_library_path_dialog");
        QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
        EXPECT_FALSE(dialog.Cancelled());
        EXPECT_EQ(dialog.ChosenFolder(), libraries() / "sub");
    }
    SetLibraryPathDialog dialog(libraries());
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(1)"), Qt::LeftButton);
    EXPECT_TRUE(dialog.Cancelled());
}

}  // namespace
