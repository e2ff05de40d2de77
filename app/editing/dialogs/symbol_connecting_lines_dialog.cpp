/*
 * Shows one cell's symbol with up to six clickable line stubs around it and writes their solid or
 * dotted state back to the cell. Setup finds out which stubs the cell has, places them and has the
 * engine draw the symbol into an off-screen bitmap. From then on the state lives in the stub
 * widgets, where each click flips it, until okClicked gathers it into DashedLines. The marked flag
 * links the two steps: stubs the cell lacks stay unmarked, and their bits are left alone. The
 * dialog is ready for use only after Setup has returned 0.
 */
#include "app/editing/dialogs/symbol_connecting_lines_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr int kSymbolSize = 31;
constexpr int kStubLength = 30, kStubThickness = 9;
// The symbol stands in the middle of a stage with room for a stub all round.
constexpr int kStageMargin = 12;
constexpr int kSymbolAt = kStageMargin + kStubLength;
// The symbol starts at 12 + 30 = 42, so the stage is 2 * 42 + 31 = 115 pixels square.
constexpr int kStageSize = 2 * kSymbolAt + kSymbolSize;

// The bit of the cell that says whether stub i (1..6) exists: bits 0, 2, 4,
// 6 of the connection byte for stubs 1 to 4, bit 0 of a line byte for 5, 6.
bool stubExists(const LADINDEX& cell, int32_t i) {
    // Stub 3, for example, shifts by 2 * 2 = 4 and so reads bit 4.
    if (i <= 4) return (cell.LineShortBits >> (2 * (i - 1)) & 1) != 0;
    return ((i == 5 ? cell.LtLine : cell.RbLine) & 1) != 0;
}

// Where stub i lies against the symbol picture (its top-left corner on the
// stage): before or after the symbol along the cell's line, centred on the
// symbol's edge line named for it.
QPoint stubCorner(int32_t i, bool vertical) {
    // Before means left of the symbol on a horizontal line and above it on a vertical one.
    const bool before = i == 1 || i == 2 || i == 5;
    // 0 the first edge (bottom / left), 1 the second (top / right), 2 the middle.
    const int across = i == 5 || i == 6 ? 2 : (i == 2 || i == 4 ? 1 : 0);
    const int half = kStubThickness / 2;
    // Gives 12 for a stub before the symbol and 73 for one after it, so the stub touches the
    // symbol's edge without covering it.
    const int along = before ? kSymbolAt - kStubLength : kSymbolAt + kSymbolSize;
    if (!vertical) {
        // The bottom edge is y 72, the top 42 and the middle 57. Stub 1 therefore lands at (12,
        // 68), four pixels up so that its centre lies on the edge line.
        const int y = across == 2 ? kSymbolAt + kSymbolSize / 2 : across == 0 ? kSymbolAt + kSymbolSize - 1 : kSymbolAt;
        return {along, y - half};
    }
    // The first edge is the smaller coordinate here, whereas for a horizontal line it is the
    // larger, as y grows downwards. Stub 4 lands at (68, 73).
    const int x = across == 2 ? kSymbolAt + kSymbolSize / 2 : across == 0 ? kSymbolAt : kSymbolAt + kSymbolSize - 1;
    return {x - half, along};
}

}  // namespace

ConnectingLineStub::ConnectingLineStub(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    hide();
}

void ConnectingLineStub::setDotted(bool dotted) {
    dotted_ = dotted;
    update();
}

void ConnectingLineStub::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPen pen(Qt::black, 1, dotted_ ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    if (vertical_)
        painter.drawLine(kStubThickness / 2, 0, kStubThickness / 2, kStubLength);
    else
        painter.drawLine(0, kStubThickness / 2 - 1, kStubLength, kStubThickness / 2 - 1);
}

void ConnectingLineStub::mousePressEvent(QMouseEvent*) { setDotted(!dotted_); }

// Qt reports the second press of a quick pair as a double click, so it toggles as well: two quick
// clicks bring the line back to its first state.
void ConnectingLineStub::mouseDoubleClickEvent(QMouseEvent*) { setDotted(!dotted_); }

SymbolConnectingLinesDialog::SymbolConnectingLinesDialog(QWidget* parent)
    : QDialog(parent), dc_(gfx::createDc()), bitmap_(gfx::createBitmap(kSymbolSize, kSymbolSize)) {
    setObjectName(QStringLiteral("frmSymbolConnectingLines"));
    setWindowTitle(QStringLiteral("Symbol Connecting Lines"));
    // The bitmap stays selected for the dialog's whole life, so that Setup can reach its pixels
    // through the device context.
    gfx::selectBitmap(dc_, bitmap_);
    auto* hint = new QLabel(
        QStringLiteral("Click in the white highlighted area to toggle the line between solid and dotted."), this);
    hint->setObjectName(QStringLiteral("SSPanel1"));
    hint->setWordWrap(true);
    hint->setFrameShape(QFrame::Panel);
    hint->setFrameShadow(QFrame::Sunken);
    hint->setMargin(4);
    hint->setFixedWidth(230);
    // The stage is darker than the white stubs it shows, so they stand out.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    stage_ = new QWidget(frame);
    stage_->setFixedSize(kStageSize, kStageSize);
    // A plain child widget does not paint its own background by default; without this the darker
    // palette colour would not show.
    stage_->setAutoFillBackground(true);
    QPalette stagePalette = stage_->palette();
    stagePalette.setColor(QPalette::Window, stagePalette.color(QPalette::Mid));
    stage_->setPalette(stagePalette);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(stage_);
    symbol_ = new QLabel(stage_);
    symbol_->setObjectName(QStringLiteral("picSymbol"));
    symbol_->setGeometry(kSymbolAt, kSymbolAt, kSymbolSize, kSymbolSize);
    for (int32_t i = 1; i <= 6; ++i) {
        auto* stub = new ConnectingLineStub(stage_);
        stub->setObjectName(QStringLiteral("picConnectingLine(%1)").arg(i));
        // Stubs are numbered from 1 like the cell's lines, so entry 0 of the array stays null.
        stubs_[static_cast<size_t>(i)] = stub;
    }
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(frame);
    top->addStretch(1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(top);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &SymbolConnectingLinesDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SymbolConnectingLinesDialog::~SymbolConnectingLinesDialog() {
    // Deselected first, so the bitmap is no longer in use by the device context when the two are
    // deleted.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    gfx::deleteObject(bitmap_);
}

int32_t SymbolConnectingLinesDialog::Setup(int32_t rung, int32_t layer, int32_t col) {
    // Clearing comes before the checks, so a call that fails leaves no stubs of an earlier cell on
    // show.
    for (int32_t i = 1; i <= 6; ++i) {
        ConnectingLineStub* stub = stubs_[static_cast<size_t>(i)];
        stub->hide();
        stub->setMarked(false);
    }
    if (rung <= 0 || col <= 0) return -1;
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    if (cell.SymbolPtr <= 0) return -2;
    // The position is kept only once the cell has passed the checks; okClicked reads and writes at
    // this position.
    rung_ = rung, layer_ = layer, col_ = col;
    // Layer 0 holds the vertical lines; the other layers are laid out horizontally.
    const bool vertical = layer == 0;
    for (int32_t i = 1; i <= 6; ++i) {
        ConnectingLineStub* stub = stubs_[static_cast<size_t>(i)];
        stub->setVertical(vertical);
        stub->resize(vertical ? kStubThickness : kStubLength, vertical ? kStubLength : kStubThickness);
        if (!stubExists(cell, i)) continue;
        stub->move(stubCorner(i, vertical));
        // Stub i has bit i - 1: a DashedLines of 5 (binary 101) makes stubs 1 and 3 dotted.
        stub->setDotted((cell.DashedLines >> (i - 1) & 1) != 0);
        stub->setMarked(true);
        stub->show();
    }
    if (QImage* image = gfx::dcImage(dc_)) {
        image->fill(palette().color(QPalette::Button));
        // The far corner is the last pixel, 30, of the 31-pixel bitmap.
        const RUNGCORE_RECT box{0, 0, kSymbolSize - 1, kSymbolSize - 1};
        DRAWSYMBOL(dc_, rung, layer, col, &box, 0, 1, 1.0f);
        symbol_->setPixmap(QPixmap::fromImage(*image));
    }
    return 0;
}

void SymbolConnectingLinesDialog::okClicked() {
    LADINDEX cell{};
    // The cell is read afresh because SETLADINDEX takes the whole record: the fields not edited
    // here go back with the values they have now.
    GETLADINDEX(rung_, layer_, col_, &cell);
    for (int32_t i = 1; i <= 6; ++i) {
        const ConnectingLineStub* stub = stubs_[static_cast<size_t>(i)];
        // Skipping unmarked stubs preserves their bits. With DashedLines 5 and stub 3 made solid,
        // bit 2 is cleared and 1 remains.
        if (!stub->marked()) continue;
        if (stub->dotted())
            cell.DashedLines |= 1 << (i - 1);
        else
            cell.DashedLines &= ~(1 << (i - 1));
    }
    SETLADINDEX(rung_, layer_, col_, &cell);
    accept();
}

}  // namespace qv::app
