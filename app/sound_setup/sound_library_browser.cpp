/*
 * A modal picker for one library sound. Setup parses the class filter, lists the libraries and
 * makes a row current; that row change runs libraryChosen, which fills the second list with the
 * sounds that pass the filter. Each sound item carries its record number and raw name, and both
 * playing and selecting read these back from the item. The dialog ends through done, which settles
 * choice_ and remembers the library, so BrowseSoundLibraries can return the choice once exec is
 * over.
 */
#include "app/sound_setup/sound_library_browser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/core/context/app_context.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "app/files/settings_file.h"
#include "app/sound_setup/sample_preview.h"
#include "app/sound_setup/sound_channel_texts.h"
#include "app/sound_setup/sound_library_catalogue.h"
#include "app/sound_setup/sound_picker_controls.h"

namespace qv::app {

namespace {

constexpr int kRecordRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;  // the 8-bit name
constexpr const char* kDoubleNewLine = "\r\n\r\n";

// Reading and writing the remembered library name both go through this, so the two work with the
// same settings file path.
SettingsEnvironment settingsEnvironment(const AppContext& app) {
    SettingsEnvironment environment;
    environment.SettingsFilePath = DefaultSettingsFilePath();
    environment.SoundLibrariesFolder = app.shell.SoundLibrariesFolder;
    return environment;
}

}  // namespace

SoundLibraryBrowser::SoundLibraryBrowser(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmSoundEffectLibraryBrowser"));
    setWindowTitle(QStringLiteral(" Sound Effect Browser"));

    static const char* const kHeadings[2] = {" Available Sound Effect Libraries", "Sound Effects"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        auto* heading = new QLabel(QString::fromLatin1(kHeadings[i]), this);
        heading->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        lists_[static_cast<size_t>(i)] = new QListWidget(this);
        lists_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("List1(%1)").arg(i));
        lists_[static_cast<size_t>(i)]->setMinimumSize(i == 0 ? 210 : 250, 260);
        heading->setBuddy(lists_[static_cast<size_t>(i)]);
        grid->addWidget(heading, 0, i);
        grid->addWidget(lists_[static_cast<size_t>(i)], 1, i);
    }
    status_ = MakeSoundStatusLine(this);
    grid->addWidget(status_, 2, 0, 1, 2);

    QHBoxLayout* row = MakeSoundPickerButtons(this, QStringLiteral("Play Sound Effect"), 96, buttons_);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addSpacing(4);
    outer->addLayout(row);

    // The status line's room stays when it is hidden, so nothing jumps.
    QSizePolicy keepRoom = status_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(keepRoom);

    // The preview reports through the status line and locks the dialog through setControlsEnabled,
    // which touches both lists and all three buttons; they must exist by now.
    preview_ = new SamplePreview(app_, *status_, [this](bool enabled) { setControlsEnabled(enabled); }, this);
    connect(lists_[0], &QListWidget::currentRowChanged, this, [this] { libraryChosen(); });
    // A click makes the row current before it selects it: both are watched.
    connect(lists_[1], &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(lists_[1], &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(lists_[1], &QListWidget::itemDoubleClicked, this, [this] { select(); });
    connect(buttons_[0], &QPushButton::clicked, this, [this] { select(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { playSample(); });
    setFixedSize(sizeHint());
}

// The filter has to be parsed before a row becomes current, because libraryChosen reads filter_ as
// soon as that happens.
void SoundLibraryBrowser::Setup(const std::string& classFilter) {
    filter_ = ParseClassFilter(classFilter);
    status_->hide();
    updateButtons();
    // The user's own libraries first, then the shipped ones.
    libraries_ = ListSoundLibraries({app_.shell.WorkFolder / "Sound Effect Libraries", app_.shell.SoundLibrariesFolder});
    {
        // Clearing a list that has a current row would run libraryChosen while the list is half
        // filled. The current row is -1 afterwards, so choosing even row 0 below counts as a
        // change.
        const QSignalBlocker quiet(lists_[0]);
        lists_[0]->clear();
        for (const SoundLibraryFile& file : libraries_) lists_[0]->addItem(ShownText(file.Name));
    }
    // Names are compared without outer blanks and without regard to ASCII case, so a remembered
    // "bells " finds "Bells". Without a match the first library is taken; without libraries no row
    // is set.
    const std::string remembered = UpperAscii(TrimBlanks(ReadSoundBrowserLibraryName(settingsEnvironment(app_))));
    int chosen = libraries_.empty() ? -1 : 0;
    for (size_t i = 0; i < libraries_.size(); ++i)
        if (UpperAscii(TrimBlanks(libraries_[i].Name)) == remembered) chosen = static_cast<int>(i);
    // Signals are on again here: this call is what fills the sounds list.
    if (chosen >= 0) lists_[0]->setCurrentRow(chosen);
    CenterForm(*this);
}

// Gives null for -1, the row of a list with nothing current. The pointer goes into libraries_ and
// holds only until Setup fills that vector again.
const SoundLibraryFile* SoundLibraryBrowser::library(int row) const {
    return row >= 0 && static_cast<size_t>(row) < libraries_.size() ? &libraries_[static_cast<size_t>(row)] : nullptr;
}

void SoundLibraryBrowser::libraryChosen() {
    const SoundLibraryFile* file = library(lists_[0]->currentRow());
    lists_[1]->clear();
    if (file == nullptr) {
        updateButtons();
        return;
    }
    std::vector<LibrarySoundEntry> sounds;
    const std::string error = ReadLibrarySounds(file->Path, filter_, sounds);
    for (const LibrarySoundEntry& sound : sounds) {
        auto* item = new QListWidgetItem(ShownText(sound.Name), lists_[1]);
        // The record number is the sound's place in the file, not its row: if only records 2 and 5
        // pass the filter, rows 0 and 1 carry 2 and 5.
        item->setData(kRecordRole, sound.Record);
        // The item's text is converted for display, so the 8-bit name is kept beside it for the
        // choice.
        item->setData(kNameRole, QByteArray::fromStdString(sound.Name));
    }
    updateButtons();
    // Shown last, so the sounds read before the error are already listed and can still be chosen.
    if (!error.empty())
        ShowMessage("The following error occurred while trying to access the sound effect library '" + file->Name +
                        "';" +
                        kDoubleNewLine + error,
                    mb::kOk);
}

void SoundLibraryBrowser::updateButtons() {
    const bool soundChosen = !lists_[1]->selectedItems().isEmpty();
    buttons_[0]->setEnabled(soundChosen);
    buttons_[2]->setEnabled(soundChosen);
}

// Enabling turns on every button first; updateButtons then takes Select and Play back if no sound
// is selected.
void SoundLibraryBrowser::setControlsEnabled(bool enabled) {
    for (QListWidget* list : lists_) list->setEnabled(enabled);
    for (QPushButton* b : buttons_) b->setEnabled(enabled);
    if (enabled) updateButtons();
}

// Also reached by a double click, which no disabled button holds back; hence its own checks for a
// selection and a running sample.
void SoundLibraryBrowser::select() {
    const QList<QListWidgetItem*> chosen = lists_[1]->selectedItems();
    if (chosen.isEmpty() || preview_->playing()) return;
    QListWidgetItem* item = chosen.front();
    choice_.Canceled = false;
    const SoundLibraryFile* file = library(lists_[0]->currentRow());
    if (file == nullptr) return;
    choice_.LibraryName = file->Name;
    choice_.SoundEffectIndex = item->data(kRecordRole).toInt();
    choice_.SoundEffectName = item->data(kNameRole).toByteArray().toStdString();
    accept();
}

void SoundLibraryBrowser::playSample() {
    const QList<QListWidgetItem*> chosen = lists_[1]->selectedItems();
    const SoundLibraryFile* file = library(lists_[0]->currentRow());
    if (chosen.isEmpty() || file == nullptr) return;
    QListWidgetItem* item = chosen.front();
    preview_->Play(file->Path.string(), item->data(kRecordRole).toInt());
}

// Select, Cancel, Escape and the close box all end here. Anything but Accepted resets choice_,
// whose default is Canceled, while the current library is remembered even after a cancel.
void SoundLibraryBrowser::done(int result) {
    if (result != QDialog::Accepted) choice_ = SoundChoice{};
    if (const SoundLibraryFile* file = library(lists_[0]->currentRow()))
        WriteSoundBrowserLibraryName(settingsEnvironment(app_), TrimBlanks(file->Name));
    QDialog::done(result);
}

// Returned by value, since choice() refers into the browser, which is destroyed on return.
SoundChoice BrowseSoundLibraries(AppContext& app, QWidget* parent, const std::string& classFilter) {
    SoundLibraryBrowser browser(app, parent);
    browser.Setup(classFilter);
    browser.exec();
    return browser.choice();
}

}  // namespace qv::app

