#pragma once

// The help: HTML pages of the data folder, one per help context, shown in a
// window of their own.

#include <QDialog>
#include <cstdint>
#include <filesystem>

class QTextBrowser;

namespace qv::app {

// "help_<context>.html" in the folder.
std::filesystem::path HelpPagePath(const std::filesystem::path& dataFolder, int32_t context);

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page of the context; false (and a short notice in the
    // window) when the data folder has no such page.
    bool ShowContext(const std::filesystem::path& dataFolder, int32_t context);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

// Opens the help window on a context (one window for the whole program).
void ShowHelpContext(const std::filesystem::path& dataFolder, int32_t context);

}  // namespace qv::app
