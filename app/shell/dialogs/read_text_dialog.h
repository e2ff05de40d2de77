#pragma once

// A read-only viewer for a rich-text (or plain) document of the data folder.

#include <QDialog>
#include <cstdint>
#include <string>

class QTextBrowser;

namespace qv::app {

class ReadTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReadTextDialog(QWidget* parent = nullptr);
    ~ReadTextDialog() override;

    // Loads the file; 0, or the error number after telling the user.
    int32_t Setup(const std::string& path);
    QTextBrowser* text() const { return text_; }

private:
    QTextBrowser* text_ = nullptr;
};

extern QWidget* ReadTextWindowHandle;

}  // namespace qv::app
