#pragma once

// frmCreateLibrary: makes a new library file in the library folder, or
// gives the loaded library a new description.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qv::app {

class CreateLibraryDialog : public QDialog {
    Q_OBJECT
public:
    CreateLibraryDialog(const std::filesystem::path& libraryFolder,
                        const std::filesystem::path& starterFile,
                        const std::filesystem::path& backupFolder,
                        const std::string& shownDescription, QWidget* parent = nullptr);

    // Type 1 renames the library file at `libraryFile` (its name shown up to
    // the first point); any other type creates a library. Descriptions are
    // 8-bit, as the library stores them.
    void Setup(int32_t setupType, const std::filesystem::path& libraryFile,
               const std::string& description);

    // The description of the library made or renamed (after Accepted).
    const std::string& ResultDescription() const { return result_; }

signals:
    void helpRequested(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOk();
    void backTo(QLineEdit* box);
    void proposeFileName();

    std::filesystem::path folder_;
    std::filesystem::path starterFile_;
    std::filesystem::path backupFolder_;
    std::string shownDescription_;
    std::filesystem::path libraryFile_;
    int32_t setupType_ = 0;
    std::string result_;
    // The description whose unkeepable letters the user was last told of.
    std::string unkeptToldFor_;
    QGroupBox* frame_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLabel* path_ = nullptr;
    QListWidget* list_ = nullptr;
};

inline constexpr int kCreateLibraryHelpContext = 6106;

}  // namespace qv::app
