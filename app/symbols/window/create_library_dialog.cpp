/*
 * Takes a file name and a description, then either creates a library file or changes the
 * description of an existing one. Setup picks the mode after construction, and onOk checks both
 * boxes against the listed libraries and the folder before it calls the library code. Refused
 * input leaves the dialog open with the focus on the box to correct, while a failed write closes
 * it as rejected. The boxes hold Unicode text, but the description is stored and handed back in
 * 8-bit form.
 */
#include "app/symbols/window/create_library_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/util/fixed_text.h"
#include "app/core/util/library_file_names.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/window/dialog_buttons.h"
#include "platform/files/file_names.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// Scales pixel widths for FillLibraryList. The limit and the measured text must use the same
// factor, so a limit of 420 pixels is passed as 6300.
constexpr int kTwipsPerPixel = 15;

// The file and description parts of an "Existing Libraries" item.
void SplitListItem(const std::string& item, std::string& file, std::string& description) {
    // An item is read as a file name, '[', a description and one closing character: "MOTORS.SLB
    // [Motor parts]" gives "MOTORS.SLB" and "Motor parts". Without a bracket the whole item is the
    // file name.
    const size_t bracket = item.find('[');
    if (bracket == std::string::npos) {
        file = TrimBlanks(item);
        description.clear();
        return;
    }
    file = TrimBlanks(item.substr(0, bracket));
    const size_t end = item.empty() ? 0 : item.size() - 1;
    // When '[' is the last character, end equals bracket and the description is empty; the test
    // also keeps the length from wrapping below zero.
    description = end > bracket ? TrimBlanks(item.substr(bracket + 1, end - bracket - 1)) : std::string();
}

// Whether the library folder shows a file of that name, in any case.
bool libraryFileShown(const std::filesystem::path& folder, const std::string& name) {
    // A library folder can stand for several places, so a name counts as taken when it is found in
    // one of them.
    for (const std::filesystem::path& place : LibraryFoldersOf(folder))
        if (FindInLibraryFolder(place, name)) return true;
    return false;
}

}  // namespace

CreateLibraryDialog::CreateLibraryDialog(const std::filesystem::path& libraryFolder,
                                         const std::filesystem::path& starterFile,
                                         const std::filesystem::path& backupFolder,
                                         const std::string& shownDescription, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      folder_(libraryFolder), starterFile_(starterFile), backupFolder_(backupFolder),
      shownDescription_(shownDescription) {
    setObjectName("frmCreateLibrary");
    auto* layout = new QVBoxLayout(this);

    frame_ = new QGroupBox(this);
    frame_->setObjectName("SSFrame1");
    auto* boxes = new QGridLayout(frame_);
    fileName_ = new QLineEdit(frame_);
    fileName_->setObjectName("txtFileName");
    fileName_->setMaxLength(196);
    description_ = new QLineEdit(frame_);
    description_->setObjectName("txtDescription");
    LimitStoredLetters(*description_, static_cast<int32_t>(kLibraryDescriptionSize));
    boxes->addWidget(new QLabel("File Name", frame_), 0, 0);
    boxes->addWidget(fileName_, 0, 1);
    boxes->addWidget(new QLabel("Description", frame_), 1, 0);
    boxes->addWidget(description_, 1, 1);
    layout->addWidget(frame_);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel("Library Path:", this));
    path_ = new QLabel(this);
    path_->setObjectName("SSPanel2");
    path_->setFrameShape(QFrame::Panel);
    path_->setFrameShadow(QFrame::Sunken);
    path_->setMinimumWidth(300);
    pathRow->addWidget(path_, 1);
    layout->addLayout(pathRow);

    auto* existing = new QGroupBox("Existing Libraries", this);
    auto* existingLayout = new QVBoxLayout(existing);
    list_ = new QListWidget(existing);
    list_->setObjectName("List1");
    list_->setSortingEnabled(true);
    existingLayout->addWidget(list_);
    layout->addWidget(existing, 1);

    const auto buttons = AddButtonRow(this, layout, "SSCommand1", {"Ok", "Cancel", "Help"});
    connect(buttons[0], &QPushButton::clicked, this, &CreateLibraryDialog::onOk);
    connect(buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons[2], &QPushButton::clicked, this, [this] {
        // Help also closes the dialog as rejected, so nothing typed is acted on.
        emit helpRequested(kCreateLibraryHelpContext);
        reject();
    });

    // Typed file names: allowed characters only, in capitals.
    connect(fileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited comes only from the user's edits, so the setText below does not start this
        // handler again. Names set by Setup or proposeFileName do not pass through it either.
        QString kept;
        for (QChar c : text) {
            const ushort code = c.unicode();
            // The test for 256 comes before the cast, which would otherwise cut a character such
            // as U+0141 down to 0x41, the letter A.
            if (code < 256 && IsAllowedFileNameChar(static_cast<unsigned char>(code))) kept += c.toUpper();
        }
        if (kept != text) {
            // setText moves the cursor to the end, so its place is worked out first, less the
            // characters dropped. If '*' is refused, typing it into "ABCD" after "AB" leaves the
            // cursor at 3 - 1 = 2. A change of case alone drops nothing, and the cursor stays put.
            const int cursor = fileName_->cursorPosition() - static_cast<int>(text.size() - kept.size());
            fileName_->setText(kept);
            fileName_->setCursorPosition(std::max(0, cursor));
        }
    });
    // Enter in either box, and leaving the description, are handled in eventFilter.
    fileName_->installEventFilter(this);
    description_->installEventFilter(this);

    // The folder the new library goes into: for the shipped, read-only
    // folder, the user's own place of it.
    const std::filesystem::path own = UserPlaceOf(folder_);
    const QFontMetrics metrics(path_->font());
    path_->setText(metrics.elidedText(QString::fromStdString((own.empty() ? folder_ : own).string()),
                                      Qt::ElideMiddle, 300));
    const QFontMetrics listMetrics(list_->font());
    const TextWidth width = [&listMetrics](const std::string& text) {
        return listMetrics.horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
    };
    for (const std::string& item : FillLibraryList(folder_, 3, false, 420 * kTwipsPerPixel, width))
        list_->addItem(QString::fromStdString(item));
    resize(460, 380);
}

// Type 1 fixes the file name and lets only the description change, which is why the name box is
// disabled and onOk skips its name checks. Other types start with both boxes empty and enabled, so
// the dialog can be set up again after a rename.
void CreateLibraryDialog::Setup(int32_t setupType, const std::filesystem::path& libraryFile,
                                const std::string& description) {
    setupType_ = setupType;
    libraryFile_ = libraryFile;
    if (setupType == 1) {
        setWindowTitle("Rename Current Library");
        frame_->setTitle("Current Library");
        const std::string name = libraryFile.filename().string();
        // Cuts at the first point, so "MOTOR.OLD.SLB" shows as "MOTOR"; a name without a point is
        // shown whole.
        fileName_->setText(QString::fromStdString(name.substr(0, name.find('.'))));
        fileName_->setEnabled(false);
        // The stored 8-bit text becomes UTF-8 for the box; onOk converts it back.
        description_->setText(QString::fromStdString(cp1252ToUtf8(description)));
    } else {
        setWindowTitle("Create A New Library");
        frame_->setTitle("New Library");
        fileName_->clear();
        fileName_->setEnabled(true);
        description_->clear();
    }
}

// Selects the whole text as well, so that the next key typed replaces the refused entry.
void CreateLibraryDialog::backTo(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

// Overwrites the file name box, so both callers first make sure that it is blank.
void CreateLibraryDialog::proposeFileName() {
    fileName_->setText(QString::fromStdString(MakeIdentifier(description_->text().toStdString())));
}

// Enter walks through the form: from the file name to the description, and from there to onOk. If
// the file name is still blank, a name is proposed from the description and shown selected, so the
// user can look at it before going on.
bool CreateLibraryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == fileName_) {
                description_->setFocus();
            } else if (watched == description_) {
                if (!TrimBlanks(fileName_->text().toStdString()).empty()) {
                    onOk();
                } else {
                    ShowMessage("Please select a file name.", mb::kOk | mb::kIconInformation);
                    proposeFileName();
                    backTo(fileName_);
                }
            }
            // Enter is swallowed for both boxes; passed on, it could reach the dialog's own
            // handling of the key as well.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == description_ &&
               TrimBlanks(fileName_->text().toStdString()).empty()) {
        // Leaving the description while the file name is blank fills in a name made from the
        // description.
        proposeFileName();
    }
    return QDialog::eventFilter(watched, event);
}

// The checks run from the cheapest to the folder search, and each refusal returns before anything
// is written. Only when all have passed is the library file created or changed.
void CreateLibraryDialog::onOk() {
    const std::string name = TrimBlanks(fileName_->text().toStdString());
    // The description is stored 8-bit; the list shows descriptions as text.
    const QString typed = description_->text();
    const std::string description = TrimBlanks(utf8ToCp1252(typed.toStdString()));
    // Going to 8-bit and back gives the description as the library will hold it, so the search for
    // duplicates compares like with like.
    const std::string shown = cp1252ToUtf8(description);
    if (name.empty()) {
        ShowMessage("Please select a file name.", mb::kOk | mb::kIconInformation);
        return backTo(fileName_);
    }
    // The name must stay one file inside the library folder.
    if (setupType_ != 1 && (!IsValidFileName(name) || !isBareFileName(name + ".SLB"))) {
        ShowMessage("The filename '" + UpperAscii(name) + "' is not valid.",
                    mb::kOk | mb::kIconExclamation);
        return backTo(fileName_);
    }
    if (description.empty()) {
        ShowMessage("Please select a description.", mb::kOk | mb::kIconInformation);
        return backTo(description_);
    }
    // Ok pressed again on the same description (after a refusal) tells
    // nothing new.
    TellUnkeptCharactersOnce(typed.toStdString(), unkeptToldFor_);
    // Shared by the two name checks: one against the list, the other against the folder just
    // before the file is made.
    const auto exists = [&] {
        ShowMessage("The library file name '" + name +
                        "' already exits. Please select another file name.",
                    mb::kOk | mb::kIconExclamation);
        backTo(fileName_);
    };
    for (int i = 0; i < list_->count(); ++i) {
        std::string file, existing;
        SplitListItem(list_->item(i)->text().toStdString(), file, existing);
        // The list shows names with their extension, so ".SLB" is added before comparing: "MOTOR"
        // meets "Motor.slb". A rename skips this test because its file name does not change.
        if (setupType_ != 1 && UpperAscii(name + ".SLB") == UpperAscii(file)) return exists();
        // The description typed is not empty at this point, so an item without a bracketed
        // description cannot match.
        if (UpperAscii(shown) == UpperAscii(existing)) {
            ShowMessage("The library description '" + shown +
                            "' already exits in another library. Please select another description.",
                        mb::kOk | mb::kIconExclamation);
            return backTo(description_);
        }
    }
    // Both calls below report success as 0. When creating, a file present afterwards also counts
    // as success whatever was returned, since the name was found free just before.
    int32_t made = -1;
    if (setupType_ == 1) {
        made = SetLibraryDescriptionAt(libraryFile_, description, shownDescription_);
    } else {
        // Any file of that name, in whatever case, is never replaced.
        if (libraryFileShown(folder_, name + ".SLB")) return exists();
        made = CreateLibraryFile(folder_.string(), name, ".SLB", description, 1, starterFile_,
                                 backupFolder_);
    }
    // This is the 8-bit form, not the text shown. It is set even when the call failed, so it may
    // be used only after the dialog was accepted.
    result_ = description;
    // A library made without its starter symbols is still a library.
    if (made == 0 || (setupType_ != 1 && libraryFileShown(folder_, name + ".SLB")))
        accept();
    else
        reject();
}

}  // namespace qv::app
