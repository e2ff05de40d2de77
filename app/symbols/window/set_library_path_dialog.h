#pragma once

// frmSetLibraryPath: chooses the folder the symbol libraries are kept in.

#include <QDialog>
#include <filesystem>

class QComboBox;
class QLabel;
class QListWidget;

namespace qv::app {

class SetLibraryPathDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetLibraryPathDialog(const std::filesystem::path& libraryFolder, QWidget* parent = nullptr);

    bool Cancelled() const { return cancelled_; }
    const std::filesystem::path& ChosenFolder() const { return chosen_; }
    // Shows a folder in the folder list: its parents and its subfolders.
    bool SetFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path highlighted() const;
    void showHighlighted();

    QComboBox* drives_ = nullptr;
    QListWidget* folders_ = nullptr;
    QLabel* current_ = nullptr;
    std::filesystem::path folder_;
    std::filesystem::path chosen_;
    bool cancelled_ = true;
};

}  // namespace qv::app
