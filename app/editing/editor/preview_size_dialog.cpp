/*
 * Lets the user type new column and rung counts, redraws a picture of the resulting shape at each
 * change and resizes the diagram on Ok. A key pressed in a count box first passes eventFilter and
 * keyAccepted; text that gets in reaches boxChanged, which redraws from both boxes. Ok checks the
 * columns, then the rungs, and calls ResizeDiagram only when both pass. The counts read at opening
 * are kept, to put back into a box that is refused.
 */
#include "app/editing/editor/preview_size_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/messages.h"
#include "app/core/util/twips.h"
#include "app/core/widgets/number_box.h"
#include "app/core/widgets/typed_key.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/editor/diagram_resize.h"
#include "app/editing/editor/size_preview.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr auto px = TwipsToPixels;

// The refusal of a count past the most the diagram's spacing allows, which
// the count box also tells for a key it does not take.
std::string tooManyMessage(bool rungs) {
    return rungs ? "The maximum number of rungs allowed with the current diagram spacing format is " +
                       std::to_string(GETMAXRUNGS()) +
                       ". Reduce the diagram's vertical spacing if you wish to increase this number."
                 : "The maximum number of columns allowed with the current diagram spacing format is " +
                       std::to_string(GETMAXCOLS()) +
                       ". Reduce the diagram's horizontal spacing if you wish to increase this number.";
}

// A frame with its count box and the maximum below it.
QLineEdit* countFrame(QWidget* parent, const char* frameName, const QString& title, int top,
                      const char* boxName, int32_t panelIndex, bool rungs) {
    const int32_t maximum = rungs ? GETMAXRUNGS() : GETMAXCOLS();
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(frameName));
    frame->setGeometry(px(150), px(top), px(1995), px(1020));
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setAlignment(Qt::AlignCenter);
    // The box keeps this callback after countFrame has returned, so rungs is captured by value; a
    // reference would be left dangling.
    MakeNumberBox(*box, NumberBoxKind::Whole, 3, [rungs] { return tooManyMessage(rungs); });
    box->setGeometry(px(240), px(300), px(1515), px(330));
    auto* panel = new QLabel(QStringLiteral("(%1 Maximum)").arg(maximum), frame);
    panel->setObjectName(QStringLiteral("SSPanel1(%1)").arg(panelIndex));
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(px(240), px(675), px(1515), px(270));
    return box;
}

// An empty text, or one that is no whole number or too large for an int, reads as 0, which
// boxChanged and checkCount treat as no count.
int32_t valueOf(const QLineEdit* box) { return box->text().toInt(); }

}  // namespace

PreviewSizeDialog::PreviewSizeDialog(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      app_(app),
      preview_(px(kPictureWidth), px(kPictureHeight), QImage::Format_RGB32) {
    setObjectName(QStringLiteral("frmPreviewSize"));
    setWindowTitle(QStringLiteral("Diagram Size"));
    setFixedSize(px(2295 + kPictureWidth + 90), px(90 + kPictureHeight + 90));
    app_.interaction.PreviewSizeWindowHandle = this;
    loaded_ = true;

    cols_ = countFrame(this, "SSFrame2", QStringLiteral("Total Columns"), 165, "txtTotalCols", 0, false);
    rungs_ = countFrame(this, "SSFrame1", QStringLiteral("Total Rungs"), 1260, "txtTotalRungs", 1, true);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picSize"));
    picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture_->setLineWidth(1);
    // One pixel more on each side than the image leaves room for the frame's line of width 1, so a
    // preview of 441 by 362 pixels sits whole in a label of 443 by 364.
    picture_->setGeometry(px(2295) - 1, px(90) - 1, preview_.width() + 2, preview_.height() + 2);

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok_->setGeometry(px(360), px(4095), px(1575), px(495));
    // QDialog lets Enter press an auto-default button from elsewhere in the dialog; it is turned
    // off for both buttons.
    ok_->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));
    cancel->setGeometry(px(360), px(4680), px(1575), px(495));
    cancel->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &PreviewSizeDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &PreviewSizeDialog::cancelClicked);

    CenterForm(*this);
    loadedCols_ = app_.document.DiagramSize.MaxCols;
    loadedRungs_ = app_.document.DiagramSize.MaxRungs;
    // The texts are set before textChanged is connected, because boxChanged reads both boxes and
    // the columns would still be empty when the rungs are set. The first picture therefore has to
    // be drawn by a call of its own.
    rungs_->setText(QString::number(loadedRungs_));
    cols_->setText(QString::number(loadedCols_));
    DrawSizePreview(loadedCols_, loadedRungs_);

    for (QLineEdit* box : {cols_, rungs_}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { boxChanged(box); });
    }
}

PreviewSizeDialog::~PreviewSizeDialog() {
    // Only this dialog's own entry is taken back; another window recorded since then stays.
    if (app_.interaction.PreviewSizeWindowHandle == this) app_.interaction.PreviewSizeWindowHandle = nullptr;
    loaded_ = false;
}

namespace {

// What the check of one count says and compares with.
struct CountRule {
    const char* invalid;
    const char* tooFew;
    // Counts from smallest to maximum pass, both included.
    int32_t smallest;
    int32_t maximum;
    bool rungs;
};

// The first test that fails gives the only message. With smallest 12 and maximum 40, a 0 is called
// invalid, 11 too few and 41 too many, while 12 to 40 return 1. If the diagram needs more than the
// maximum, no count passes.
int32_t checkCount(int32_t value, const CountRule& rule) {
    constexpr int32_t style = mb::kOk | mb::kIconExclamation;
    if (value == 0) {
        ShowMessage(rule.invalid, style);
        return 0;
    }
    if (value < rule.smallest) {
        ShowMessage(std::string(rule.tooFew) + " " + std::to_string(rule.smallest) + ".", style);
        return 0;
    }
    if (value > rule.maximum) {
        ShowMessage(tooManyMessage(rule.rungs), style);
        return 0;
    }
    return 1;
}

}  // namespace

// The smallest count must hold both the cells and the drawing objects, so it is the larger of the
// last used column and the column 100 units past the objects' greatest x. With 12 and 15 the
// minimum is 15. The limits are asked from the engine again at each check.
int32_t PreviewSizeDialog::CheckColNumber() {
    return checkCount(
        valueOf(cols_),
        {"Not a valid column number.",
         "The number of columns that you specified is smaller then the size of the currently loaded diagram. "
         "Reduce the size of the diagram or select a work area that is large enough to contain the diagram. The "
         "minimum number of columns for this diagram is",
         std::max(GETLASTUSEDCOL(nullptr, nullptr), GETCOLFROMDIAGRAMX(GETDRAWINGOBJECTMAXX() + 100)),
         GETMAXCOLS(), false});
}

// Same rule as for the columns, measured downwards with the last used rung and the objects'
// greatest y.
int32_t PreviewSizeDialog::CheckRungNumber() {
    return checkCount(
        valueOf(rungs_),
        {"Not a valid rung number.",
         "The number of rungs that you specified is smaller then the size of the currently loaded diagram. "
         "Reduce the size of the diagram or select a work area that is large enough to contain the diagram. The "
         "minimum number of rungs for this diagram is",
         std::max(GETLASTUSEDRUNG(nullptr, nullptr), GETRUNGFROMDIAGRAMY(GETDRAWINGOBJECTMAXY() + 100)),
         GETMAXRUNGS(), true});
}

// The counts are drawn as given, without a check, and the diagram is not touched. The whole image
// is painted anew before the label gets it, so nothing of the previous shape remains.
void PreviewSizeDialog::DrawSizePreview(int32_t columns, int32_t rungs) {
    SYMBOLSIZE size{};
    GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
    PaintSizePreview(preview_, QColor(192, 192, 192), font(), columns, rungs, size, kPictureWidth,
                     kPictureHeight);
    picture_->setPixmap(QPixmap::fromImage(preview_));
}

void PreviewSizeDialog::redrawFromBoxes() { DrawSizePreview(valueOf(cols_), valueOf(rungs_)); }

void PreviewSizeDialog::boxChanged(QLineEdit* box) {
    // Clearing a box that held 24 gives 0 here and puts in "1". That setText signals textChanged
    // again, so this method runs a second time within the call and redraws there; without the
    // return the picture would be drawn twice.
    if (valueOf(box) < 1) {
        // The "1" stays selected, so the next digit replaces it.
        box->setText(QStringLiteral("1"));
        box->selectAll();
        return;  // the change to "1" redraws
    }
    redrawFromBoxes();
}

bool PreviewSizeDialog::keyAccepted(QLineEdit* box, const QKeyEvent& key) {
    const QString text = TypedText(key);
    const bool backspace = key.key() == Qt::Key_Backspace;
    // Compared with 0 to 9 directly, so digits of other scripts, which QChar::isDigit would take,
    // are kept out.
    const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    if (!backspace && !digit) return false;
    const int32_t maximum = box == cols_ ? GETMAXCOLS() : GETMAXRUNGS();
    // Backspace appends nothing that counts: the value is the box's own.
    const QString formed = box->text() + (digit ? text : QString());
    // With a maximum of 40 and "4" in the box, a 0 forms 40 and passes, while a 1 forms 41 and is
    // kept out. Selected text is about to be replaced, so the old number must not count against
    // the new digit; a count too large that gets in this way is refused on Ok.
    return box->hasSelectedText() || formed.toInt() <= maximum;
}

bool PreviewSizeDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != cols_ && box != rungs_) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The filter sees the event before the box does, and a click that gave the focus still has
        // its mouse press to come, which would set the cursor and drop the selection. Queued,
        // selectAll runs after both.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter walks from the columns to the rungs and on to Ok. Returning true keeps the key
        // from the box and the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (box == cols_)
                rungs_->setFocus(Qt::TabFocusReason);
            else
                ok_->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Keys that type nothing (Tab, Escape, arrows, Delete) move, close
        // and edit as usual; Backspace is checked as a digit is. A key kept
        // from the box is told there, with the most the box takes.
        if (TypedText(*key).isEmpty() && key->key() != Qt::Key_Backspace) return false;
        if (keyAccepted(box, *key)) return false;
        TellNumbersTaken(*box);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewSizeDialog::restoreBox(QLineEdit* box, int32_t count) {
    box->setText(QString::number(count));
    box->selectAll();
    box->setFocus();
    // setText signals nothing when the text is already the same, so the redraw is asked for here
    // in any case.
    redrawFromBoxes();
}

// Both counts must pass before anything changes, and a refusal puts back only the box at fault,
// leaving the other as typed.
void PreviewSizeDialog::okClicked() {
    if (CheckColNumber() == 0) {
        restoreBox(cols_, loadedCols_);
        return;
    }
    if (CheckRungNumber() == 0) {
        restoreBox(rungs_, loadedRungs_);
        return;
    }
    // ResizeDiagram takes the rungs first, the other way round from DrawSizePreview; swapped
    // arguments would compile unnoticed.
    ResizeDiagram(app_, valueOf(rungs_), valueOf(cols_));
    hide();
    accept();
}

// Hiding first and letting pending events run gives the window behind a chance to repaint before
// the dialog ends. Escape and the title bar's close button go to QDialog::reject and do not pass
// here.
void PreviewSizeDialog::cancelClicked() {
    hide();
    QCoreApplication::processEvents();
    reject();
}

void ShowDiagramSizeDialog(AppContext& app) {
    // The size is the diagram's and its file keeps it: Ok is an edit
    // without an undo step (the Undo before would bring the old size back).
    RunEdit(app, kUndoNone, [&] {
        // The dialog lives inside the edit's callback, so its destructor takes back the recorded
        // window handle before that callback returns.
        PreviewSizeDialog dialog(app, app.window());
        dialog.exec();
    });
}

}  // namespace qv::app
