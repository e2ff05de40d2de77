#include "app/files/bitmap_clip.h"

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/core/context/app_context.h"
#include "app/core/context/qt_host.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/diagram_window.h"
#include "app/core/widgets/file_dialog.h"
#include "app/core/widgets/save_file_choice.h"
#include "engine/rungcore.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr int32_t kBitmapFilesKind = 20;
constexpr int32_t kSavingStatus = 5;
constexpr int32_t kReadyStatus = 0;
constexpr int kReleaseCheckMilliseconds = 25;

// The rectangle the user drags over one diagram window, drawn inverted into
// the window's back buffer like the selection band. The press that started
// it is already down: the band follows the pointer until the button is let
// go (or Esc gives up), inside an event loop of its own, so that nothing
// else of the program acts on the held press meanwhile.
class ClipBand : public QObject {
public:
    ClipBand(AppContext& app, int32_t pane, QPoint start, QRect limits)
        : app_(app), pane_(pane), limits_(limits), anchor_(clamped(start)), last_(anchor_) {}

    // True with the two corners (window pixels) when the band was let go.
    bool track(QPoint& corner1, QPoint& corner2) {
        DiagramWindow* window = app_.window()->diagramWindow(pane_);
        window->installEventFilter(this);
        window->grabMouse();
        QTimer releaseCheck;
        // A release that reached another window still ends the band.
        QObject::connect(&releaseCheck, &QTimer::timeout, this, [this] {
            if (GETMOUSEBUTTON() == 0) finish(true);
        });
        releaseCheck.start(kReleaseCheckMilliseconds);
        draw();
        if (!finished_) loop_.exec();
        releaseCheck.stop();
        window->releaseMouse();
        window->removeEventFilter(this);
        // The press that started the band is still being handed on to the
        // windows under it, each telling the button state it began with:
        // once that is over, the state is the window system's again.
        QTimer::singleShot(0, [] { TakeButtonsHeld(QGuiApplication::mouseButtons()); });
        corner1 = anchor_;
        corner2 = last_;
        return accepted_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            moveTo(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            moveTo(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The input state has taken the release already: the band ends
            // once no button holds it, never at the release of a button
            // pressed under the held one.
            if (GETMOUSEBUTTON() == 0) finish(true);
            return true;
        case QEvent::MouseButtonPress:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) finish(false);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QPoint clamped(QPoint p) const {
        return {std::clamp(p.x(), limits_.left(), limits_.right()), std::clamp(p.y(), limits_.top(), limits_.bottom())};
    }
    void moveTo(QPoint p) {
        if (finished_) return;
        const QPoint next = clamped(p);
        if (next == last_) return;
        draw();
        last_ = next;
        draw();
    }
    void finish(bool accepted) {
        if (finished_) return;
        draw();  // drawn twice, the band is gone
        finished_ = true;
        accepted_ = accepted;
        loop_.quit();
    }
    void draw() {
        DiagramWindow* window = app_.window()->diagramWindow(pane_);
        const int32_t dc = window->backBuffer().hDC;
        gfx::DeviceContext* context = gfx::deviceContext(dc);
        if (!context) return;
        context->setRasterOp(gfx::RasterOp::Invert);
        const RUNGCORE_POINT start{anchor_.x(), anchor_.y()};
        RUNGCORE_POINT end{last_.x(), last_.y()};
        DRAWRUBBERBAND(dc, 0, 0, 1, &start, &end, GETSCREENZOOMVALUE(pane_));
        context->setRasterOp(gfx::RasterOp::Copy);
        const RUNGCORE_RECT client{0, 0, window->width() - 1, window->height() - 1};
        INVALIDATEDISPLAYRECT(pane_, &client, 0);
    }

    AppContext& app_;
    int32_t pane_;
    QRect limits_;
    QPoint anchor_, last_;
    QEventLoop loop_;
    bool finished_ = false;
    bool accepted_ = false;
};

void chooseAndSave(AppContext& app, int32_t pane, QPoint corner1, QPoint corner2) {
    FileDialogState& recent = app.settings.RecentFileUse[kSlotBitmapClip];
    const FileDialogResult chosen = ChooseFileToSave([&] {
        FileDialogRequest request;
        request.Kind = kBitmapFilesKind;
        request.StartFolder = recent.Folder;
        request.FileName = recent.FileName;
        request.ProgramFolder = app.shell.WorkFolder.string();
        const FileDialogResult choice =
            app.editingHooks.ChooseFile ? app.editingHooks.ChooseFile(app.window(), request) : FileDialogResult{};
        if (choice.Cancel == 0) recent = {choice.RetName, choice.RetPath, {}};
        return choice;
    });
    if (chosen.Cancel != 0) return;
    ShellWindow& shell = *app.window();
    shell.ShowStatusMessage(kSavingStatus);
    int32_t errorNumber = 0;
    std::string errorText;
    const QImage* picture = shell.diagramWindow(pane)->backBufferImage();
    const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
    SaveAreaAsBitmap(errorNumber, errorText, path, picture ? *picture : QImage(), std::min(corner1.x(), corner2.x()),
                     std::min(corner1.y(), corner2.y()), std::max(corner1.x(), corner2.x()),
                     std::max(corner1.y(), corner2.y()), app.shell.BitmapBackgroundColor);
    // No room, a read-only file system, a refused or broken link, or the
    // rights, told as every save tells them.
    if (errorNumber != 0 && !TellWriteProblem(path, errorNumber) && !TellSavePlaceProblem(path))
        ShowMessage("The error '" + errorText + "' has occured while saving the bitmap file.",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    shell.ShowStatusMessage(kReadyStatus);
}

}  // namespace

QImage ClipOfWindowPicture(const QImage& windowPicture, QRect rect, int32_t background) {
    QImage clip = windowPicture.copy(rect).convertToFormat(QImage::Format_RGB32);
    if (background < 0) return clip;
    const QRgb grey = BgrRgb(QBColor(7));
    const QRgb replacement = BgrRgb(background);
    for (int y = 0; y < clip.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(clip.scanLine(y));
        for (int x = 0; x < clip.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (grey & 0xFFFFFF)) row[x] = replacement;
    }
    return clip;
}

void SaveAreaAsBitmap(int32_t& errorNumber, std::string& errorText, const std::string& path,
                      const QImage& windowPicture, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      int32_t background) {
    errorNumber = 0;
    errorText.clear();
    const QRect rect(QPoint(left, top), QPoint(right, bottom));
    QByteArray bytes;
    if (!windowPicture.rect().contains(rect) || rect.isEmpty()) {
        errorNumber = kErrSubscriptOutOfRange;
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ClipOfWindowPicture(windowPicture, rect, background).save(&buffer, "BMP")) errorNumber = kErrOutOfMemory;
    }
    if (errorNumber == 0)
        errorNumber = saveAtomically(std::filesystem::path(path), [&](std::FILE* file) -> int32_t {
            const auto size = static_cast<size_t>(bytes.size());
            return std::fwrite(bytes.constData(), 1, size, file) == size ? 0 : kErrDiskFull;
        });
    if (errorNumber != 0) errorText = RunTimeErrorText(errorNumber);
}

void SaveDisplayAreaAsBitmap(AppContext& app, int32_t window) {
    app.interaction.BitmapClipMode = 0;
    ShellWindow* shell = app.window();
    if (shell && (window == 0 || window == 1)) {
        DiagramWindow* pane = shell->diagramWindow(window);
        const int32_t overlap = pane->hiddenMargin();
        const QRect limits(QPoint(overlap, overlap), QPoint(pane->width() - overlap - 1, pane->height() - overlap - 1));
        QPoint corner1, corner2;
        ClipBand band(app, window, pane->mapFromGlobal(LastPressPoint()), limits);
        const bool dragged = limits.isValid() && band.track(corner1, corner2);
        for (int32_t w = 0; w < 2; ++w) shell->diagramWindow(w)->setCursor(Qt::ArrowCursor);
        // Only a rectangle with a width and a height is saved.
        if (dragged && corner1.x() != corner2.x() && corner1.y() != corner2.y())
            chooseAndSave(app, window, corner1, corner2);
    }
    CallHook(app.shellHooks.EndBitmapClipMode);
}

void InstallBitmapClips(AppContext& app) {
    app.editingHooks.SaveDisplayAreaAsBitmap = [&app](int32_t window) { SaveDisplayAreaAsBitmap(app, window); };
}

}  // namespace qv::app
