// The command column of the drawing tool options window: the edit-command
// lines, the order buttons, the size, position and next-object buttons
// that repeat while held, their hover looks and the size buttons' places
// and pictures.

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "app/core/context/app_context.h"
#include "app/core/widgets/text_box.h"
#include "app/editing/drawing/drawing_layer_editing.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/object_steps.h"
#include "app/editing/drawing/options_icons.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr float kStepInterval = 0.01f;
// Held next-object buttons repeat at an interval 25 times as long as the size and move buttons,
// since every step selects another object.
constexpr float kNextObjectInterval = 0.25f;
constexpr int kSizeButton = 12;  // w: a size button's width
const QColor kHoverBack(0, 0, 128);       // standard colour 1
const QColor kPressedBack(128, 128, 128);  // standard colour 8

// Indexed like the size buttons: 0 to 3 move a side outwards, 4 to 7 inwards.
const char* const kSizeTips[8] = {"Move top up",       "Move bottom down",  "Move left side out",
                                  "Move right side out", "Move top down",     "Move bottom up",
                                  "Move left side in",   "Move right side in"};

// Compares addresses only, so the widget is never read; -1 means that it is not in the array.
template <size_t N, class T>
int32_t indexIn(const std::array<T*, N>& items, const QWidget* widget) {
    for (size_t i = 0; i < N; ++i)
        if (items[i] == widget) return static_cast<int32_t>(i);
    return -1;
}

// Handles waiting events for at most 10 milliseconds. Timers, releases and other handlers can run
// inside this call, so callers must check again whatever those may have changed.
void letMessagesThrough() { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }

void paintCaption(QLabel* caption, const QColor& back, const QColor& text) {
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    caption->setPalette(p);
    // Painted at once and not on the next pass of the event loop, as menuLinePressed goes straight
    // on to a command that may take long.
    caption->repaint();
}

}  // namespace

// ---------------------------------------------------------- hover looks --

void DrawingToolOptionsWindow::setHover(QWidget* widget, bool hover) {
    // Takes null, so a place in the arrays without a widget does no harm.
    if (!widget) return;
    widget->setProperty("hover", hover ? 1 : 0);
    // An empty style sheet takes the hover look away again and gives the button back its normal
    // style.
    widget->setStyleSheet(hover ? QStringLiteral("QToolButton { background: #c8d8f0; border: 1px solid #000080; }")
                                : QString());
    widget->update();
}

void DrawingToolOptionsWindow::SetMenuLine(int32_t i) {
    if (i < 0 || i > 4) return;
    setHover(menuIcons_[static_cast<size_t>(i)], true);
    paintCaption(menuCaptions_[static_cast<size_t>(i)], kHoverBack, Qt::white);
}

// An index outside 0..4 does nothing. HoverTick counts on this: it passes -1 when no line was lit
// before.
void DrawingToolOptionsWindow::ResetMenuLine(int32_t i) {
    if (i < 0 || i > 4) return;
    setHover(menuIcons_[static_cast<size_t>(i)], false);
    paintCaption(menuCaptions_[static_cast<size_t>(i)], palette().color(QPalette::Window), Qt::black);
}

void DrawingToolOptionsWindow::SetZorderButton(int32_t i) {
    if (i >= 0 && i < 2) setHover(orderButtons_[static_cast<size_t>(i)], true);
}
void DrawingToolOptionsWindow::SetNextObjectButton(int32_t i) {
    if (i >= 0 && i < 2) setHover(nextButtons_[static_cast<size_t>(i)], true);
}
void DrawingToolOptionsWindow::SetSizeButton(int32_t i) {
    if (i >= 0 && i < 8) setHover(sizeButtons_[static_cast<size_t>(i)], true);
}
void DrawingToolOptionsWindow::SetMoveButton(int32_t i) {
    if (i >= 0 && i < 4) setHover(moveButtons_[static_cast<size_t>(i)], true);
}
// Like the other single resets, takes the -1 that HoverTick passes for "none lit".
void DrawingToolOptionsWindow::ResetZorderButtons(int32_t i) {
    if (i >= 0 && i < 2) setHover(orderButtons_[static_cast<size_t>(i)], false);
}
void DrawingToolOptionsWindow::ResetNextObjectButtons(int32_t i) {
    if (i >= 0 && i < 2) setHover(nextButtons_[static_cast<size_t>(i)], false);
}
void DrawingToolOptionsWindow::ResetSizeButtons(int32_t i) {
    if (i >= 0 && i < 8) setHover(sizeButtons_[static_cast<size_t>(i)], false);
}
void DrawingToolOptionsWindow::ResetMoveButtons(int32_t i) {
    if (i >= 0 && i < 4) setHover(moveButtons_[static_cast<size_t>(i)], false);
}
void DrawingToolOptionsWindow::ResetAllMenuLines() {
    for (int32_t i = 0; i < 5; ++i) ResetMenuLine(i);
}
void DrawingToolOptionsWindow::ResetAllZorderButtons() {
    for (int32_t i = 0; i < 2; ++i) ResetZorderButtons(i);
}
void DrawingToolOptionsWindow::ResetAllNextObjectButtons() {
    for (int32_t i = 0; i < 2; ++i) ResetNextObjectButtons(i);
}
void DrawingToolOptionsWindow::ResetAllSizeButtons() {
    for (int32_t i = 0; i < 8; ++i) ResetSizeButtons(i);
}
void DrawingToolOptionsWindow::ResetAllMoveButtons() {
    for (int32_t i = 0; i < 4; ++i) ResetMoveButtons(i);
}

int32_t DrawingToolOptionsWindow::IsValidMenuHwnd(const QWidget* widget) const {
    for (int32_t i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        // Icon, caption and background count as the same line, so the highlight stays while the
        // pointer crosses from one to another.
        if (widget && (widget == menuIcons_[k] || widget == menuCaptions_[k] || widget == menuBackgrounds_[k]))
            return i;
    }
    return -1;
}
int32_t DrawingToolOptionsWindow::IsValidZorderButtonHwnd(const QWidget* widget) const {
    return indexIn(orderButtons_, widget);
}
int32_t DrawingToolOptionsWindow::IsValidNextObjectButtonHwnd(const QWidget* widget) const {
    return indexIn(nextButtons_, widget);
}
int32_t DrawingToolOptionsWindow::IsValidSizeButtonHwnd(const QWidget* widget) const {
    return indexIn(sizeButtons_, widget);
}
int32_t DrawingToolOptionsWindow::IsValidMoveButtonHwnd(const QWidget* widget) const {
    return indexIn(moveButtons_, widget);
}

// Starts the hover checks, which HoverTick ends by itself once nothing is lit. Called on pointer
// moves without a button and after a press is over.
void DrawingToolOptionsWindow::EnableForm() { hoverTimer_->start(); }

bool DrawingToolOptionsWindow::HoverTimerActive() const { return hoverTimer_->isActive(); }

// Compares the widget under the pointer with the index each group has lit and changes only what
// differs. The lit indexes are kept in the hovered members between ticks, with -1 for none.
void DrawingToolOptionsWindow::HoverTick() {
    // Looks stay frozen while a button is down, so a pressed widget keeps its pressed look.
    if (GETMOUSEBUTTON() != 0) return;
    // WidgetUnderPointer, when set, takes the place of the real pointer position.
    QWidget* under = WidgetUnderPointer ? WidgetUnderPointer() : QApplication::widgetAt(QCursor::pos());
    struct Group {
        // Points to the window's own member, so what the loop writes lasts until the next tick.
        int32_t* hovered;
        int32_t index;
        std::function<void(int32_t)> set, reset;
        std::function<void()> resetAll;
    };
    Group groups[5] = {
        {&hoveredLine_, IsValidMenuHwnd(under), [this](int32_t i) { SetMenuLine(i); },
         [this](int32_t i) { ResetMenuLine(i); }, [this] { ResetAllMenuLines(); }},
        {&hoveredNext_, IsValidNextObjectButtonHwnd(under), [this](int32_t i) { SetNextObjectButton(i); },
         [this](int32_t i) { ResetNextObjectButtons(i); }, nullptr},
        {&hoveredOrder_, IsValidZorderButtonHwnd(under), [this](int32_t i) { SetZorderButton(i); },
         [this](int32_t i) { ResetZorderButtons(i); }, nullptr},
        {&hoveredSize_, IsValidSizeButtonHwnd(under), [this](int32_t i) { SetSizeButton(i); },
         [this](int32_t i) { ResetSizeButtons(i); }, nullptr},
        {&hoveredMove_, IsValidMoveButtonHwnd(under), [this](int32_t i) { SetMoveButton(i); },
         [this](int32_t i) { ResetMoveButtons(i); }, nullptr},
    };
    for (Group& g : groups) {
        if (g.index < 0) {
            if (*g.hovered >= 0) {
                // Leaving the menu lines resets all five; in the other groups only the lit button
                // is reset.
                if (g.resetAll) g.resetAll();
                else g.reset(*g.hovered);
                *g.hovered = -1;
            }
            continue;
        }
        if (g.index != *g.hovered) {
            g.reset(*g.hovered);
            g.set(g.index);
            *g.hovered = g.index;
            // Ends the tick after one new highlight, and later groups wait for the next. When the
            // pointer jumps from a move button to a menu line, the first tick lights the line; the
            // second finds it unchanged, goes on and clears the move button.
            return;
        }
    }
    // With nothing lit there is nothing left to clear, so the timer rests until EnableForm starts
    // it again.
    if (hoveredLine_ < 0 && hoveredNext_ < 0 && hoveredOrder_ < 0 && hoveredSize_ < 0 && hoveredMove_ < 0)
        hoverTimer_->stop();
}

// --------------------------------------------------------------- presses --

bool DrawingToolOptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The text box has its own handling and must not be taken for a part of the command column.
    if (watched == text_) return textBoxEvent(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // A double click is a second press, so fast clicks each count.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return columnPress(widget, static_cast<int>(static_cast<QMouseEvent*>(event)->button()));
    case QEvent::MouseButtonRelease:
        return columnRelease(widget);
    case QEvent::MouseMove:
        // A move with no button held wakes the hover timer. Returning false lets the widget have
        // the event as well.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) EnableForm();
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool DrawingToolOptionsWindow::columnPress(QWidget* widget, int button) {
    // A press on a disabled widget or with another button is used up here, so that it neither runs
    // a command nor reaches the widget.
    if (!widget->isEnabled()) return true;
    if (button != Qt::LeftButton) return true;
    // The column's buttons take no focus: the text typed is stored before
    // a command changes or leaves the objects it was typed for.
    StoreTypedText();
    if (const int32_t line = IsValidMenuHwnd(widget); line >= 0) {
        menuLinePressed(line);
        return true;
    }
    if (const int32_t order = IsValidZorderButtonHwnd(widget); order >= 0) {
        // Hover looks must not change during the command; columnRelease starts the timer again.
        hoverTimer_->stop();
        orderButtons_[static_cast<size_t>(order)]->setDown(true);
        CallHook(app_.shellHooks.EditMenuCommand, order == 0 ? 6 : 9);
        letMessagesThrough();
        // If the command took so long that the button is up by now, its release may have gone
        // elsewhere, so it is done here. Should the release event have been handled already, doing
        // it again changes nothing.
        if (GETMOUSEBUTTON() != 1) columnRelease(widget);
        return true;
    }
    if (const int32_t i = IsValidSizeButtonHwnd(widget); i >= 0) {
        // Buttons count from 0 but the steps from 1: size button 0 asks for step 1 and button 7
        // for step 8.
        repeatPressed(sizeButtons_[static_cast<size_t>(i)], [this, i] { ResizeDrawingObjectsWithKeys(app_, i + 1); },
                      kStepInterval);
        return true;
    }
    if (const int32_t i = IsValidMoveButtonHwnd(widget); i >= 0) {
        // The same shift by one: move buttons 0 to 3 ask for arrows 1 to 4.
        repeatPressed(moveButtons_[static_cast<size_t>(i)], [this, i] { NudgeDrawingObjects(app_, i + 1); },
                      kStepInterval);
        return true;
    }
    if (const int32_t i = IsValidNextObjectButtonHwnd(widget); i >= 0) {
        // The filters are read again for every step.
        repeatPressed(nextButtons_[static_cast<size_t>(i)], [this, i] {
            SelectNextDrawingObject(app_, i == 1, visibleOnly_->isChecked(), textBoxesOnly_->isChecked());
        }, kNextObjectInterval);
        return true;
    }
    // Not a part of the column: the event goes on to the widget.
    return false;
}

bool DrawingToolOptionsWindow::columnRelease(QWidget* widget) {
    if (const int32_t line = IsValidMenuHwnd(widget); line >= 0) {
        menuLineReleased(line);
        return true;
    }
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        // Only the order buttons wake the hover timer here. For the repeating ones, the end
        // callback given in repeatPressed does it.
        if (IsValidZorderButtonHwnd(widget) >= 0) EnableForm();
        button->setDown(false);
        return true;
    }
    return false;
}

void DrawingToolOptionsWindow::menuLinePressed(int32_t line) {
    hoverTimer_->stop();
    // Stays true until menuLineReleased has run, which shows below whether the release is still to
    // be handled.
    pressed_ = true;
    const auto k = static_cast<size_t>(line);
    menuIcons_[k]->setDown(true);
    paintCaption(menuCaptions_[k], kPressedBack, menuCaptions_[k]->palette().color(QPalette::WindowText));
    switch (line) {
    // The command can change what the clipboard holds, so the paste line is brought up to date
    // right after it.
    case 0: CallHook(app_.shellHooks.EditMenuCommand, 2), SetPasteMenuEnable(); break;
    case 1: CallHook(app_.shellHooks.EditMenuCommand, 3), SetPasteMenuEnable(); break;
    case 2: CallHook(app_.shellHooks.EditMenuCommand, 4); break;
    case 3: CallHook(app_.shellHooks.EditMenuCommand, 5); break;
    case 4:
        // This line is released before its command and the window disabled during it, so the
        // column takes no presses meanwhile. The return skips the release check below, which has
        // nothing left to do.
        menuLineReleased(line);
        setEnabled(false);
        CallHook(app_.shellHooks.EditMenuCommand, 15);
        setEnabled(true);
        return;
    default: break;
    }
    // A release waiting in the queue arrives here and clears pressed_, which keeps the check below
    // from doing it twice.
    letMessagesThrough();
    // A release the command's own windows took is handled here.
    if (pressed_ && GETMOUSEBUTTON() == 0) menuLineReleased(line);
}

// Reached from the release event and also straight from menuLinePressed when that event did not
// come.
void DrawingToolOptionsWindow::menuLineReleased(int32_t line) {
    EnableForm();
    pressed_ = false;
    const auto k = static_cast<size_t>(line);
    menuIcons_[k]->setDown(false);
    menuIcons_[k]->setChecked(false);
    QWidget* under = WidgetUnderPointer ? WidgetUnderPointer() : QApplication::widgetAt(QCursor::pos());
    if (under == menuCaptions_[k])
        paintCaption(menuCaptions_[k], kHoverBack, Qt::white);
    else
        paintCaption(menuCaptions_[k], palette().color(QPalette::Window),
                     menuCaptions_[k]->palette().color(QPalette::WindowText));
}

// Runs a step again and again while the button is held. The hover timer stops first and is started
// by the end callback, so no hover look is painted over the pressed one.
void DrawingToolOptionsWindow::repeatPressed(QToolButton* button, std::function<void()> step, float interval) {
    hoverTimer_->stop();
    button->setDown(true);
    // SetSizeButtonImages stores this property on the size buttons; a button without it keeps its
    // icon while pressed.
    if (const QVariant down = button->property("downPicture"); down.isValid())
        button->setIcon(QIcon(ResizeArrowPicture(down.toInt())));
    // Becomes null if the button is destroyed during the repeats.
    QPointer<QToolButton> held(button);
    repeater_.Start(std::move(step), interval, [this, held] {
        letMessagesThrough();
        // Checked after the messages, not before, because handling them may destroy the button.
        if (!held) return;
        held->setDown(false);
        if (const QVariant up = held->property("picture"); up.isValid())
            held->setIcon(QIcon(ResizeArrowPicture(up.toInt())));
        EnableForm();
    });
}

// Pasting needs something on the clipboard and no drawing tool chosen. With all three parts
// disabled, columnPress ignores a press on any of them.
void DrawingToolOptionsWindow::SetPasteMenuEnable() {
    const bool enabled = app_.interaction.ClipboardContent > 0 && app_.editing.CurrentDrawingTool.Type == 0;
    menuIcons_[2]->setEnabled(enabled);
    menuCaptions_[2]->setEnabled(enabled);
    menuBackgrounds_[2]->setEnabled(enabled);
}

// ---------------------------------------------------------- size buttons --

void DrawingToolOptionsWindow::SetSizeButtonMainImages(int32_t mode, bool sizeEnabled, int32_t proportional) {
    const std::array<int32_t, 3> key = {mode, sizeEnabled ? 1 : 0, proportional};
    // Nothing is drawn when the state equals the last one shown.
    if (key == pictureKey_) return;
    pictureKey_ = key;
    int out = 1, in = 1;
    // The first case that fits wins: disabled sizing shows 2 and 2 whatever the rest, and mode 2
    // gives 3 and 4 even when proportional is 2.
    if (!sizeEnabled) out = in = 2;
    else if (mode == 2) out = 3, in = 4;
    else if (proportional == 2) out = in = 5;
    framePictures_[0]->setPixmap(ResizeObjectsPicture(out));
    framePictures_[1]->setPixmap(ResizeObjectsPicture(in));
    framePictures_[0]->setProperty("picture", out);
    framePictures_[1]->setProperty("picture", in);
}

void DrawingToolOptionsWindow::SetSizeButtonPositions(bool sizeEnabled, int32_t proportional, bool force) {
    const std::array<int32_t, 2> key = {sizeEnabled ? 1 : 0, proportional};
    // The key knows nothing of where the frames are, so a caller that has moved them must pass
    // force.
    if (!force && key == layoutKey_) return;
    layoutKey_ = key;
    const int w = kSizeButton;
    const bool corners = sizeEnabled && proportional == 2;
    for (int i = 0; i < 8; ++i) {
        // Buttons 0 to 3 stand around the first frame picture, 4 to 7 around the second. Geometry
        // counts from the parent, so buttons and frames need the same one.
        const QRect frame = framePictures_[static_cast<size_t>(i < 4 ? 0 : 1)]->geometry();
        const int L = frame.left(), T = frame.top();
        QPoint at;
        if (corners) {
            // Clockwise from the top left, each overlapping the frame's corner by a pixel. For a
            // frame at 40, 60 and w = 12 the first is at 29, 49 and covers x 29 to 40.
            const QPoint places[4] = {{L - w + 1, T - w + 1}, {L + 22, T - w + 1}, {L + 22, T + 21}, {L - w + 1, T + 21}};
            at = places[i % 4];
        } else {
            // Above, below, left and right, in the order of the tool tips. For the frame at 40, 60
            // the first is at 45, 48, centred over it.
            const QPoint places[4] = {{L + 11 - w / 2, T - w}, {L + 11 - w / 2, T + 22}, {L - w, T + 11 - w / 2},
                                      {L + 23, T + 11 - w / 2}};
            at = places[i % 4];
        }
        QToolButton* button = sizeButtons_[static_cast<size_t>(i)];
        button->setGeometry(at.x(), at.y(), w, w);
        button->setToolTip(QString::fromLatin1(kSizeTips[i]));
    }
    letMessagesThrough();
}

void DrawingToolOptionsWindow::SetSizeButtonImages(int32_t proportional, bool force) {
    if (!force && proportional == arrowKey_) return;
    arrowKey_ = proportional;
    // The second four mirror the first: button 4 stands above its frame but shows button 1's
    // picture, as it moves the top down.
    static constexpr int kNormal[8] = {1, 2, 3, 4, 2, 1, 4, 3};
    // Mirrored across the corners: button 4, top left, shows the picture of button 2, bottom
    // right.
    static constexpr int kCorner[8] = {10, 9, 12, 11, 12, 11, 10, 9};
    static constexpr int kDown[8] = {5, 6, 7, 8, 6, 5, 8, 7};
    for (int i = 0; i < 8; ++i) {
        const int picture = proportional == 2 ? kCorner[i] : kNormal[i];
        QToolButton* button = sizeButtons_[static_cast<size_t>(i)];
        button->setIcon(QIcon(ResizeArrowPicture(picture)));
        // Kept on the button so that repeatPressed can put the icon back after a press.
        button->setProperty("picture", picture);
        button->setProperty("downPicture", kDown[i]);
    }
    letMessagesThrough();
}

}  // namespace qv::app
