// The File, Edit and View commands of the symbol library window.

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <algorithm>
#include <system_error>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_list.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_removal.h"
#include "app/symbols/library/symbol_transfer.h"
#include "app/symbols/window/class_types_dialog.h"
#include "app/symbols/window/color_descriptions_dialog.h"
#include "app/symbols/window/create_library_dialog.h"
#include "app/symbols/window/library_cell_picture.h"
#include "app/symbols/window/library_progress.h"
#include "app/symbols/window/set_library_path_dialog.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/files/file_names.h"
#include "platform/files/made_owner.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kQuestion = mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2;

bool Ask(const std::string& question) { return ShowMessage(question, kQuestion) == mb::kIdYes; }

// The TRASH CAN of a library folder, found by its file name in any case
// (in the user's place of a shipped folder).
std::filesystem::path TrashCanPath(const std::filesystem::path& folder) {
    for (const std::filesystem::path& place : LibraryFoldersOf(folder))
        if (auto existing = FindInLibraryFolder(place, kTrashCanFileName)) return *existing;
    return folder / kTrashCanFileName;
}

// The pointer shows the hourglass while the object lives.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

// ---- Menu states -------------------------------------------------------------

void SymbolLibraryWindow::SetLibraryFileMenu() {
    QAction* deleteItem = actions_["mnuFileDeleteLib"];
    if (settings_.LibraryFileName.empty()) {
        deleteItem->setText("&Delete Library");
        deleteItem->setEnabled(false);
    } else if (IsTrashCan()) {
        deleteItem->setText("&Empty TRASH CAN");
        deleteItem->setEnabled(true);
    } else {
        // A library the program ships is only read, never deleted.
        deleteItem->setText("&Delete Library");
        deleteItem->setEnabled(!IsShippedLibrary(libraryPath()));
    }
    actions_["mnuFileRenameLib"]->setEnabled(!settings_.LibraryFileName.empty() && !IsTrashCan());
}

void SymbolLibraryWindow::SetLibraryEditMenu() {
    const auto selected = static_cast<int32_t>(selection_.size()) - 1;
    const auto displayed = static_cast<int32_t>(display_.size()) - 1;
    const LibraryEditMenuState state =
        ComputeLibraryEditMenu(selected, displayed, selection_[0],
                               !settings_.LibraryFileName.empty(), clipboardFilled_);
    actions_["mnuEditEdit"]->setEnabled(state.Edit);
    actions_["mnuEditCut"]->setEnabled(state.CutCopy);
    actions_["mnuEditCopy"]->setEnabled(state.CutCopy);
    actions_["mnuEditDelete"]->setEnabled(state.Delete);
    actions_["mnuEditDelete"]->setText(QString::fromStdString(state.DeleteCaption));
    actions_["mnuEditSelectAll"]->setEnabled(state.SelectAll);
    actions_["mnuEditUnselect"]->setEnabled(state.Unselect);
    actions_["mnuEditPaste"]->setEnabled(state.Paste);
}

// ---- File --------------------------------------------------------------------

void SymbolLibraryWindow::SymbolLibraryMenuFileSelect(int32_t index) {
    switch (index) {
    case 0: {
        ClassTypesDialog chooser(context_.ClassTypes, context_.DataFolder, 0, this);
        connect(&chooser, &ClassTypesDialog::helpRequested, this, &SymbolLibraryWindow::helpRequested);
        chooser.exec();
        if (chooser.Cancelled()) return;
        emit symbolEditorRequested(true, QString(), chooser.ClassNumber(), chooser.ClassType());
        return;
    }
    case 1:
    case 2: {
        CreateLibraryDialog dialog(settings_.LibraryFolder, context_.DataFolder / kStarterFileName,
                                   context_.WorkFolder / "Temp", settings_.LibraryDescription, this);
        connect(&dialog, &CreateLibraryDialog::helpRequested, this, &SymbolLibraryWindow::helpRequested);
        emit usageRecorded(index == 1 ? 48 : 49);
        if (index == 1)
            dialog.Setup(0, {}, {});
        else
            dialog.Setup(1, libraryPath(), settings_.LibraryDescription);
        if (dialog.exec() != QDialog::Accepted) return;
        ClearLibrary();
        LoadLibraryProcedure(dialog.ResultDescription());
        return;
    }
    case 3:
        if (IsTrashCan())
            emptyTrashCan();
        else
            deleteLibrary();
        return;
    case 4: {
        SetLibraryPathDialog dialog(settings_.LibraryFolder, this);
        dialog.exec();
        if (dialog.Cancelled()) return;
        settings_.LibraryFolder = dialog.ChosenFolder();
        ClearLibrary();
        emit settingsChanged(settings_);
        return;
    }
    default:
        return;
    }
}

bool SymbolLibraryWindow::ensureTrashCanLibrary(const std::filesystem::path& folder) {
    const std::filesystem::path path = TrashCanPath(folder);
    if (LibraryFileSize(path) > 0) return true;
    const bool made = CreateLibraryFile(folder.string(), path.stem().string(), path.extension().string(),
                                        kTrashCanDescription, 0, {}, context_.WorkFolder / "Temp") == 0;
    // Listed now, the user can go there for a symbol without a new start.
    if (made) relistLibraries();
    return made;
}

// The library changed under the choice: the choice goes and the library is
// listed as it is now.
void SymbolLibraryWindow::listAgain() {
    ResetCopySelections();
    LoadLibraryInSymbolLibrary(-1, 0);
}

ChosenEntries SymbolLibraryWindow::chosenEntries(const std::vector<int32_t>& list) const {
    ChosenEntries chosen(1);
    for (size_t i = 1; i < list.size(); ++i) {
        const LibraryIndexEntry* entry = entryOf(list[i]);
        // A number the list does not show can name no listed symbol.
        chosen.push_back(entry ? *entry : LibraryIndexEntry{});
    }
    return chosen;
}

SymbolLibraryWindow::Choice SymbolLibraryWindow::takeChoice(std::vector<int32_t> list) const {
    Choice choice{libraryPath(), settings_.LibraryFolder, settings_.LibraryDescription, std::move(list), {}};
    choice.Entries = chosenEntries(choice.List);
    return choice;
}

bool SymbolLibraryWindow::stillShows(const Choice& choice) const {
    return !settings_.LibraryFileName.empty() && settings_.LibraryDescription == choice.Description &&
           settings_.LibraryFolder == choice.Folder && libraryPath() == choice.Library;
}

// A TRASH CAN that could not be made was told why: the paste into it would
// only fail again.
bool SymbolLibraryWindow::copySelectionForTrash(const Choice& choice, bool withProgress) {
    if (!ensureTrashCanLibrary(choice.Folder)) return false;
    const ProgressReport progress = [this](int32_t percent) {
        emit progressReported(kDeletingSymbolsCaption, percent);
    };
    int32_t result = 0;
    CopySymbolsToCopyFile(choice.Library, context_.WorkFolder / kDeleteCopyFileName, choice.List,
                          withProgress ? 1 : -1, 40, result, choice.Description, progress, choice.Entries);
    if (result == kChosenSymbolsChanged && stillShows(choice)) listAgain();
    return result == 0;
}

// A full TRASH CAN the user agreed to bypass lets the symbols go.
bool SymbolLibraryWindow::pasteSelectionIntoTrash(const Choice& choice, int32_t progressBase) {
    const ProgressReport progress = [this](int32_t percent) {
        emit progressReported(kDeletingSymbolsCaption, percent);
    };
    int32_t result = 0;
    // What refuses the paste is the TRASH CAN's: its file, and it, are named.
    PasteSymbolsFromCopyFile(context_.WorkFolder / kDeleteCopyFileName, TrashCanPath(choice.Folder), 0,
                             progressBase, 39, result, kTrashCanDescription, context_.WorkFolder / "Temp",
                             progress);
    return result != -1;
}

bool SymbolLibraryWindow::moveSelectionToTrash(const Choice& choice, bool withProgress) {
    return copySelectionForTrash(choice, withProgress) && pasteSelectionIntoTrash(choice, withProgress ? 41 : -1);
}

void SymbolLibraryWindow::deleteLibrary() {
    std::vector<int32_t> list(1, selection_[0]);
    for (int32_t n = 1; n <= count_; ++n) list.push_back(n);
    const Choice all = takeChoice(std::move(list));
    if (!Ask("Delete the " + cp1252ToUtf8(TrimRightBlanks(all.Description)) + " library?")) return;
    if (!stillShows(all)) return;
    BusyPointer busy;
    // A question on the way (a full TRASH CAN) may leave the window on
    // another library: the symbols are then kept in both.
    if (!moveSelectionToTrash(all, false) || !stillShows(all)) return;
    if (!RemoveLibraryFile(all.Library, all.Description)) {
        // The symbols are safe in the TRASH CAN, but the library stays.
        LoadLibraryInSymbolLibrary(-1, 0);
        return;
    }
    ClearLibrary();
    LoadLibraryInSymbolLibrary(-1, 0);
    emit settingsChanged(settings_);
}

void SymbolLibraryWindow::emptyTrashCan() {
    const Choice trash = takeChoice({selection_[0]});
    if (!Ask("Empty the TRASH CAN?") || !stillShows(trash)) return;
    BusyPointer busy;
    CreateLibraryFile(trash.Folder.string(), trash.Library.stem().string(),
                      trash.Library.extension().string(), kTrashCanDescription, 0, {},
                      context_.WorkFolder / "Temp");
    // The symbols chosen went with the rest.
    listAgain();
}

// ---- Edit --------------------------------------------------------------------

bool SymbolLibraryWindow::ensureModifiedLibraryFolder() {
    const std::filesystem::path folder = context_.WorkFolder / kModifiedLibraryFolderName;
    // The backup is written through no link: a link standing there is no
    // folder of the program's, and nothing is deleted.
    const std::string refused = RefusedLinkMessage(folder / kDeleteBackupName, qv::NameLinks::Never);
    std::error_code error;
    if (refused.empty()) {
        if (qv::makeFolders(folder, 0777) == 0 && std::filesystem::is_directory(folder, error)) return true;
    }
    ShowMessage("An error has occured while trying to create the folder " +
                    folder.string() +
                    ". The Quellorvane needs this folder when deleting symbols. Unable to delete "
                    "symbol." + (refused.empty() ? "" : "\r\r" + refused),
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return false;
}

void SymbolLibraryWindow::SymbolLibraryMenuEditSelect(int32_t index) {
    const std::filesystem::path clipboard = context_.WorkFolder / kSymbolCopyFileName;
    const std::filesystem::path modified = context_.WorkFolder / kModifiedLibraryFolderName;
    const auto selected = static_cast<int32_t>(selection_.size()) - 1;
    switch (index) {
    case 0: {
        const LibraryIndexEntry* entry = entryOf(selection_[0]);
        if (!entry || CheckSymbolEditable(entry->ClassType) == 0) return;
        emit symbolEditorRequested(false, QString::fromStdString(cp1252ToUtf8(entry->Name)), entry->Class,
                                   entry->ClassType);
        return;
    }
    case 1:
    case 2: {
        if (selected < 1) return;
        BusyPointer busy;
        int32_t result = 0;
        CopySymbolsToCopyFile(libraryPath(), clipboard, selection_, -1, 0, result,
                              settings_.LibraryDescription, {}, chosenEntries(selection_));
        if (result == kChosenSymbolsChanged) listAgain();
        if (result != 0) return;
        clipboardFilled_ = true;
        if (index == 2 || !ensureModifiedLibraryFolder()) return;
        const std::vector<int32_t> list = selection_;
        int32_t current = selection_[0];
        const int32_t deleted = DeleteSymbols(libraryPath(), list, -1, 0, current,
                                              settings_.LibraryDescription, modified, {}, chosenEntries(list));
        multiSelect_ = false;
        selection_.resize(1);
        if (deleted == 0) selection_[0] = current;
        LoadLibraryInSymbolLibrary(-1, 0);
        return;
    }
    case 3: {
        if (!clipboardFilled_ || settings_.LibraryFileName.empty()) return;
        BusyPointer busy;
        ResetCopySelections();
        int32_t result = 0;
        PasteSymbolsFromCopyFile(clipboard, libraryPath(), selection_[0], -1, 0, result,
                                 settings_.LibraryDescription, context_.WorkFolder / "Temp", {},
                                 entryOf(selection_[0]));
        if (result == kChosenSymbolsChanged) listAgain();
        if (result == 0) LoadLibraryInSymbolLibrary(-1, 0);
        return;
    }
    case 4: {
        if (selected < 1) return;
        // Other events run while the question waits (the box taking the
        // activation, a reload): what is deleted is taken before it asks.
        const Choice choice = takeChoice(selection_);
        const bool trash = IsTrashCan();
        if (!Ask(DeleteSymbolsQuestion(selected, choice.Entries[1].Name, trash))) return;
        if (!stillShows(choice) || !ensureModifiedLibraryFolder()) return;
        BusyPointer busy;
        // Unloaded with the object, however the delete ends.
        std::unique_ptr<LibraryProgress> progressWindow;
        if (!trash) {
            progressWindow = showProgress(kDeletingSymbolsCaption, 4);
            emit progressReported(kDeletingSymbolsCaption, 0);
            if (!copySelectionForTrash(choice, true)) return;
        }
        // The symbols go into the TRASH CAN only once their library has
        // taken the delete, held until it is in place: a library that
        // refuses it leaves the TRASH CAN as it was. The paste may ask again
        // (a full TRASH CAN); a window left on another library keeps the
        // symbols in both.
        bool withdrawn = false;
        const auto intoTrash = [&] {
            withdrawn = !pasteSelectionIntoTrash(choice, 51) || !stillShows(choice);
            return !withdrawn;
        };
        int32_t current = choice.List[0];
        const ProgressReport progress = [this](int32_t percent) {
            emit progressReported(kDeletingSymbolsCaption, percent);
        };
        const int32_t deleted =
            DeleteSymbols(choice.Library, choice.List, trash ? -1 : 41, 10, current, choice.Description, modified,
                          progress, choice.Entries, trash ? std::function<bool()>() : intoTrash);
        if (withdrawn) return;
        multiSelect_ = false;
        selection_.resize(1);
        if (deleted == 0) selection_[0] = current;
        LoadLibraryInSymbolLibrary(-1, 0);
        if (progressWindow) emit progressReported(kDeletingSymbolsCaption, 100);
        progressWindow.reset();
        QCoreApplication::processEvents();
        return;
    }
    case 5: {
        ResetCopySelections();
        multiSelect_ = true;
        for (size_t p = 1; p < display_.size(); ++p) {
            selection_.push_back(display_[p]);
            invertLibraryCellMark(static_cast<int32_t>(p));
        }
        picture_->update();
        return;
    }
    case 6:
        ResetCopySelections();
        multiSelect_ = false;
        return;
    default:
        return;
    }
}

// ---- View --------------------------------------------------------------------

void SymbolLibraryWindow::SymbolLibraryMenuViewSelect(int32_t index) {
    if (index == 0) {
        ColorDescriptionsDialog dialog(context_.ClassTypes, context_.Palette, this);
        dialog.exec();
        return;
    }
    if (index == 1) {
        settings_.ClassColors = !settings_.ClassColors;
        actions_["mnuClassColors"]->setChecked(settings_.ClassColors);
        redrawPending_ = true;
        emit settingsChanged(settings_);
    }
}

}  // namespace qv::app
