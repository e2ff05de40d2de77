#pragma once

// "Tip of the Day": one tip at a time from the tip files, by subject.

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/dialogs/daily_tips.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextBrowser;

namespace qv::app {

struct Settings;

// The settings file's per-subject ticks ([Daily Tips] under the subject's
// name; -1 when missing) and the usage counter of shown tips.
struct DailyTipServices {
    std::function<int32_t(const std::string& subject)> readSubject;
    std::function<void(const std::string& subject, int32_t enabled)> writeSubject;
    std::function<void()> tipShown;
};

class DailyTipDialog : public QDialog {
    Q_OBJECT
public:
    DailyTipDialog(Settings& settings, std::filesystem::path tipFolder, DailyTipServices services,
                   QWidget* parent = nullptr);
    ~DailyTipDialog() override;

    // Reads the tip files and shows the next tip.
    void LoadTips();
    void ShowNextTip();

    const std::vector<TipSubject>& subjects() const { return subjects_; }
    const TipCursor& cursor() const { return cursor_; }
    QTextBrowser* tipBox() const { return tip_; }

protected:
    void done(int result) override;

private:
    void subjectClicked(int32_t position, bool ticked);

    Settings& settings_;
    std::filesystem::path folder_;
    DailyTipServices services_;
    std::vector<TipSubject> subjects_;
    std::vector<int32_t> order_;
    TipCursor cursor_;
    QTextBrowser* tip_ = nullptr;
    QPushButton* next_ = nullptr;
    QCheckBox* atStartup_ = nullptr;
    QGroupBox* subjectFrame_ = nullptr;
    bool saved_ = false;
};

extern QWidget* DailyTipWindowHandle;

}  // namespace qv::app
