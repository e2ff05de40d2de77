/*
 * Asks for a symbol name, typed or picked from a self-drawn list of the library's names, and
 * confirms before an existing one is overwritten. The list widget only paints and reports pointer,
 * key and focus events; the dialog decides which row is current and sets it back on the list, the
 * scroll bar and the name box. Setup must succeed before the dialog is shown: it opens the library
 * session that onOk later searches. Both ways of closing pass through done, which gives the
 * session up before the dialog ends. The caller reads the outcome from SymbolName and
 * SaveCanceled.
 */
#include "app/symbol_editor/save_as_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/list_focus.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbols/library/library_session.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kNameLength = 25;
// The list's size in pixels. Setup divides the height by the row height to find how many rows fit.
constexpr int32_t kListWidth = 190;
constexpr int32_t kListHeight = 150;
// Milliseconds between scroll steps while a drag is held just outside the list.
constexpr int kEdgeStepMs = 200;

}  // namespace

// ---- the list ------------------------------------------------------------------

SaveAsNameList::SaveAsNameList(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to clear the background first, which is right as long as paintEvent covers the
    // whole widget. Its opening fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SaveAsNameList::setRows(std::vector<std::string> names) {
    names_ = std::move(names);
    update();
}

// The value is the zero-based row drawn at the top, the same number the scroll bar holds.
void SaveAsNameList::setScroll(int32_t value) {
    scroll_ = value;
    update();
}

// A negative row means that none is highlighted. Nothing is scrolled here; setCurrentRow in the
// dialog brings the row into view.
void SaveAsNameList::setCurrent(int32_t row) {
    current_ = row;
    update();
}

void SaveAsNameList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // One row more than fits is drawn, so that the strip at the bottom is not left empty. With a
    // height of 150 and rows of 14 that is 10 + 1 = 11, the last one cut off by the widget's edge.
    const int32_t shown = rowHeight_ > 0 ? height() / rowHeight_ + 1 : 0;
    for (int32_t r = 0; r < shown; ++r) {
        const int32_t row = scroll_ + r;
        if (row < 0 || row >= count()) break;
        const QRect line(0, r * rowHeight_, width(), rowHeight_);
        const bool current = row == current_;
        painter.fillRect(line, current ? QBQColor(1) : QBQColor(15));
        painter.setPen(current ? QBQColor(15) : QBQColor(8));
        painter.drawText(line.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(cp1252ToUtf8(names_[static_cast<size_t>(row)])));
    }
    // With the focus but no current row there is no highlight to show where the keys go, so a
    // separate focus mark is drawn.
    if (hasFocus() && current_ < 0) DrawFocusWithoutChoice(painter, *this);
}

void SaveAsNameList::mousePressEvent(QMouseEvent* event) {
    setFocus();
    emit pressedAt(event->position().toPoint().y());
}

void SaveAsNameList::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves to the pressed widget when the pointer leaves it, so y can be
    // negative or greater than the height. The dialog uses such values to scroll at the edges.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) emit draggedTo(event->position().toPoint().y());
}

void SaveAsNameList::mouseReleaseEvent(QMouseEvent*) { emit releasedAt(); }

// The list does not move by itself: the six navigation keys are passed to the dialog, which knows
// the page size. Other keys go to the base class, which leaves them to the parent, so Escape still
// closes the dialog.
void SaveAsNameList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        emit keyPressed(event->key());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SaveAsNameList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit focusChanged(true);
}

void SaveAsNameList::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit focusChanged(false);
}

// ---- the dialog ----------------------------------------------------------------

SymbolSaveAsDialog::SymbolSaveAsDialog(const std::filesystem::path& library, const std::string& description,
                                       const std::string& currentName,
                                       std::function<bool(const std::string&)> usedInDiagram, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      library_(library), description_(description), currentName_(currentName),
      usedInDiagram_(std::move(usedInDiagram)) {
    setObjectName("frmSymbolSaveAs");
    setWindowTitle("Save Symbol As...");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto panel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        return label;
    };
    grid->addWidget(panel("SSPanel1(0)", "Library:"), 0, 0);
    QLabel* libraryName = panel("SSPanel1(1)", QString::fromStdString(cp1252ToUtf8(TrimRightBlanks(description))));
    libraryName->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(libraryName, 0, 1);
    grid->addWidget(panel("SSPanel1(2)", "Symbol Name:"), 1, 0);
    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName("txtSymbolName");
    // Keeps the typed name within the length limit, counted in stored letters.
    LimitStoredLetters(*nameBox_, kNameLength);
    grid->addWidget(nameBox_, 1, 1);
    grid->addWidget(panel("SSPanel1(3)", "Library Contents:"), 2, 0, Qt::AlignTop);
    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(0);
    auto* listFrame = new QFrame(this);
    listFrame->setFrameShape(QFrame::StyledPanel);
    listFrame->setFrameShadow(QFrame::Sunken);
    auto* listFrameLayout = new QVBoxLayout(listFrame);
    listFrameLayout->setContentsMargins(1, 1, 1, 1);
    list_ = new SaveAsNameList(listFrame);
    list_->setObjectName("Picture1");
    list_->setFixedSize(kListWidth, kListHeight);
    listFrameLayout->addWidget(list_);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName("VScroll1");
    scrollBar_->setFixedHeight(kListHeight + 2);
    listRow->addWidget(listFrame);
    listRow->addWidget(scrollBar_);
    listRow->addStretch();
    grid->addLayout(listRow, 2, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("SSCommand1(0)");
    // Enter in the name box already runs onOk through returnPressed. If a button were an automatic
    // default, the same key press would click it as well.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("SSCommand1(1)");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    edgeTimer_ = new QTimer(this);
    edgeTimer_->setInterval(kEdgeStepMs);
    connect(edgeTimer_, &QTimer::timeout, this, &SymbolSaveAsDialog::onEdgeTimer);
    connect(ok, &QPushButton::clicked, this, &SymbolSaveAsDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &SymbolSaveAsDialog::reject);
    connect(nameBox_, &QLineEdit::returnPressed, this, &SymbolSaveAsDialog::onOk);
    connect(scrollBar_, &QScrollBar::valueChanged, list_, &SaveAsNameList::setScroll);
    // A press chooses the row at once and starts the timer, which goes on scrolling while the
    // pointer rests outside the list and sends no more moves.
    connect(list_, &SaveAsNameList::pressedAt, this, [this](int y) {
        dragging_ = true;
        followPointer(y);
        edgeTimer_->start();
    });
    connect(list_, &SaveAsNameList::draggedTo, this, [this](int y) {
        if (dragging_) followPointer(y);
    });
    connect(list_, &SaveAsNameList::releasedAt, this, [this] {
        dragging_ = false;
        edgeTimer_->stop();
    });
    // The focus shows the row the user chose last, or none: coming in, it
    // chooses nothing and leaves the name typed in the box.
    connect(list_, &SaveAsNameList::focusChanged, this,
            [this](bool in) { list_->setCurrent(in ? previousRow_ : -2); });
    connect(list_, &SaveAsNameList::keyPressed, this, [this](int key) {
        if (count_ <= 0) return;
        // From no row, End and Page Down go on as from the first, every
        // other key chooses the first.
        if (list_->current() < 0 && key != Qt::Key_End && key != Qt::Key_PageDown) {
            setCurrentRow(0);
            return;
        }
        // No current row counts as row 0 here. With 10 rows shown, Page Down from no row leads to
        // row 10, and the clamp below keeps the result inside the list, so Up on row 0 stays
        // there.
        int32_t row = std::max(list_->current(), 0);
        switch (key) {
        case Qt::Key_Up: row -= 1; break;
        case Qt::Key_Down: row += 1; break;
        case Qt::Key_PageUp: row -= rowsShown_; break;
        case Qt::Key_PageDown: row += rowsShown_; break;
        case Qt::Key_Home: row = 0; break;
        case Qt::Key_End: row = count_ - 1; break;
        default: break;
        }
        setCurrentRow(std::clamp(row, 0, count_ - 1));
    });
}

SymbolSaveAsDialog::~SymbolSaveAsDialog() {
    // The dialog hides as its base part goes, which takes the focus from the
    // list: nothing of this part is left to follow that.
    disconnect(list_, nullptr, this, nullptr);
}

// Opens the library, fills the list and sizes the window. On success the session stays open until
// done; on failure the counts are zero and the session is gone, so the row handlers return early.
int32_t SymbolSaveAsDialog::Setup() {
    // Every row shown is whole: the rows are as high as the text plus two.
    list_->setRowHeight(QFontMetrics(list_->font()).height() + 2);
    // Counts whole rows: a row height of 16 gives 150 / 16 = 9. At least one is kept, so paging
    // always moves.
    rowsShown_ = std::max(1, kListHeight / list_->rowHeight());
    nameBox_->setText(QString::fromStdString(cp1252ToUtf8(TrimBlanks(currentName_))));
    // The present name is offered selected, so typing replaces it.
    nameBox_->selectAll();

    LibraryReadRefusal refusal;
    const LibraryOpenStatus status = LibrarySession::OpenForReading(library_, session_, &refusal);
    int32_t error = 0;
    // The index can be read only from an opened session. A failed open, a read error and a
    // negative count all end in the same message below, with the reason added when there is one.
    if (status == LibraryOpenStatus::Ok) ReadLibraryIndex(session_->file(), entries_, count_, error);
    if (status != LibraryOpenStatus::Ok || error != 0 || count_ < 0) {
        // With why, where the file cannot be read or its lock finds no room.
        ShowMessage("Error reading the library [" + cp1252ToUtf8(description_) + "]." +
                        (refusal.Why.empty() ? "" : "\r\r" + refusal.Why),
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        rowsShown_ = 0;
        count_ = 0;
        session_.reset();
        return -1;
    }
    std::vector<std::string> names;
    // Entries are numbered from 1 while list rows start at 0: row 0 shows entries_[1].
    // setCurrentRow adds the 1 back when it looks a name up.
    for (int32_t n = 1; n <= count_; ++n) names.push_back(entries_[static_cast<size_t>(n)].Name);
    list_->setRows(std::move(names));
    // When all names fit, rowsShown_ drops to the number of names and the bar is disabled as well
    // as hidden, since onEdgeTimer checks whether it is enabled.
    if (rowsShown_ >= count_) {
        rowsShown_ = count_;
        scrollBar_->setRange(0, 0);
        scrollBar_->setEnabled(false);
        scrollBar_->hide();
    } else {
        scrollBar_->setEnabled(true);
        scrollBar_->show();
        // The greatest scroll value puts the last name on the bottom row: 30 names with 10 shown
        // give 0 to 20, and at 20 the rows 20 to 29 are visible.
        scrollBar_->setRange(0, count_ - rowsShown_);
        scrollBar_->setSingleStep(1);
        scrollBar_->setPageStep(rowsShown_);
    }
    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(*this);
    nameBox_->setFocus();
    return 0;
}

// The one place where a row is chosen, by pointer, key or timer. It scrolls just far enough to
// show the row, highlights it and copies its name into the box; a row outside the list is ignored.
void SymbolSaveAsDialog::setCurrentRow(int32_t row) {
    if (row < 0 || row >= count_) return;
    int32_t scroll = scrollBar_->value();
    if (row < scroll) scroll = row;
    // With 10 rows shown from row 0, choosing row 12 gives 12 - 10 + 1 = 3, so rows 3 to 12 are
    // visible and the chosen one is at the bottom.
    if (row >= scroll + rowsShown_) scroll = row - rowsShown_ + 1;
    scrollBar_->setValue(scroll);
    // The scroll bar signals only a changed value, so the list is also set directly and the two
    // cannot drift apart.
    list_->setScroll(scrollBar_->value());
    list_->setCurrent(row);
    // Remembered because the highlight goes when the list loses the focus; focusChanged restores
    // this row when the focus returns.
    previousRow_ = row;
    const QString name =
        QString::fromStdString(cp1252ToUtf8(TrimRightBlanks(entries_[static_cast<size_t>(row) + 1].Name)));
    // setText would move the cursor and drop the selection, so a box that already holds the name
    // is left alone.
    if (nameBox_->text() != name) nameBox_->setText(name);
}

void SymbolSaveAsDialog::followPointer(int y) {
    // Stored even when the pointer is outside the list, because onEdgeTimer works from this
    // position.
    dragY_ = y;
    if (count_ <= 0) return;
    if (y >= 0 && y < list_->height() - 3) {
        // The clamp keeps a partly visible last row from being chosen. With rows of 16 and 9
        // shown, y = 146 gives 146 / 16 = 9, which becomes 8. The bottom three pixels are left to
        // the edge scrolling.
        const int32_t visible = std::clamp(y / list_->rowHeight(), 0, std::max(rowsShown_ - 1, 0));
        setCurrentRow(std::min(scrollBar_->value() + visible, count_ - 1));
    }
}

// Moves one row per tick while the button is held above or below the list. The bar moves first and
// the row that has just come into view is chosen, the top one going up and the bottom one going
// down. At either end of the names nothing happens.
void SymbolSaveAsDialog::onEdgeTimer() {
    if (!dragging_ || count_ <= 0) return;
    const int y = dragY_;
    if (y < 0 && scrollBar_->value() > 0) {
        scrollBar_->setValue(scrollBar_->value() - 1);
        setCurrentRow(scrollBar_->value());
    } else if (y >= list_->height() - 3 && scrollBar_->isEnabled() && scrollBar_->value() < scrollBar_->maximum()) {
        scrollBar_->setValue(scrollBar_->value() + 1);
        setCurrentRow(scrollBar_->value() + rowsShown_ - 1);
    } else {
        return;
    }
    // Far from the list the rows run without pause.
    edgeTimer_->setInterval(y < -5 || y > list_->height() + 2 ? 1 : kEdgeStepMs);
}

void SymbolSaveAsDialog::backToNameBox() {
    nameBox_->setFocus();
    nameBox_->selectAll();
}

// Checks the name step by step; an empty name or a refused question returns to the box with the
// dialog still open. symbolName_ is cleared first and set just before the final accept, so it is
// non-empty only for a confirmed name.
void SymbolSaveAsDialog::onOk() {
    symbolName_.clear();
    // Trimmed before the test, so a name of blanks alone counts as empty.
    const std::string name = TrimBlanks(utf8ToCp1252(nameBox_->text().toStdString()));
    if (name.empty()) {
        ShowMessage("Please enter a symbol name.", mb::kOk | mb::kIconInformation);
        backToNameBox();
        return;
    }
    // Ok pressed again on the same name (after No to the overwrite) tells
    // nothing new.
    TellUnkeptCharactersOnce(nameBox_->text().toStdString(), unkeptToldFor_);
    int32_t number = 0, error = 0;
    if (session_) FindSymbolInLibrary(session_->file(), name, number, error);
    // This closes the dialog as accepted, but with an empty symbolName_ and SaveCanceled still
    // false. The caller has to look at the name and not just at the dialog's result.
    if (!session_ || error != 0) {
        ShowMessage("Error reading library.", mb::kOk | mb::kIconExclamation);
        accept();
        return;
    }
    // A number other than 0 means the library holds the name. Only then are the questions asked,
    // the second one just when a diagram callback was given and it reports the symbol in use.
    if (number != 0) {
        if (ShowMessage("This symbol already exists. Do you wish to overwrite?",
                        mb::kYesNo | mb::kIconExclamation | mb::kDefaultButton2) != mb::kIdYes) {
            backToNameBox();
            return;
        }
        // The diagram is asked about the symbol that will be overwritten.
        if (usedInDiagram_ && usedInDiagram_(name) &&
            ShowMessage("This symbol is currently being used in the diagram. If you continue, the diagram will "
                        "reflect the latest changes made to this symbol. Do you wish to continue?",
                        mb::kYesNo | mb::kIconInformation) != mb::kIdYes) {
            backToNameBox();
            return;
        }
    }
    symbolName_ = name;
    accept();
}

// Reached by the Cancel button, Escape and the close box alike. QDialog::reject goes on to done,
// so the library is released here too.
void SymbolSaveAsDialog::reject() {
    canceled_ = true;
    QDialog::reject();
}

// QDialog calls this for accept and reject, which makes it the single place to let the library go.
// That happens before the base class closes the dialog, so a save that follows can open the
// library again.
void SymbolSaveAsDialog::done(int result) {
    releaseLibrary();
    WaitMouseRelease();
    QDialog::done(result);
}

void SymbolSaveAsDialog::releaseLibrary() {
    // Stopped in case the dialog closes in the middle of a drag, so that no further tick moves the
    // rows.
    edgeTimer_->stop();
    session_.reset();
}

}  // namespace qv::app
