#pragma once

// The progress window of the library window's long operations (loading a
// library, deleting symbols into the TRASH CAN): shown over the main window
// from Show on, without taking the focus, and unloaded with the object,
// however the operation ends. A question or message that comes up
// meanwhile is not hidden behind it: the window steps aside while any modal
// window shown after it is up, and comes back when the work goes on.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace qv::app {

class ProgressWindow;

inline constexpr char kLoadingLibraryCaption[] = "Loading Symbol Library";
inline constexpr char kDeletingSymbolsCaption[] = "Deleting Symbols";

class LibraryProgress : public QObject {
    Q_OBJECT
public:
    // Caption and colours of the window; `over` is the form it is centred
    // over and stands on (none: it stands alone where it is made).
    LibraryProgress(const QString& caption, int32_t textColour, int32_t barColour, QWidget* over);
    ~LibraryProgress() override;
    LibraryProgress(const LibraryProgress&) = delete;
    LibraryProgress& operator=(const LibraryProgress&) = delete;

    // Up on the screen when it returns (or after a quarter second at most).
    void Show();
    // A step of an operation: shown when it is this window's caption.
    void Report(const QString& caption, int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void comeBackWhenAnswered();

    QString caption_;
    QPointer<ProgressWindow> window_;
    QPointer<QWidget> activeBefore_;
    // The modal windows shown since, still up.
    std::vector<QPointer<QWidget>> inFront_;
};

}  // namespace qv::app
