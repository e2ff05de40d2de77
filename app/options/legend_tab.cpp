/*
 * Shows the diagram's legend and lets its texts be edited in place. The legend is drawn into an
 * off-screen bitmap that the canvas copies to the screen; only text objects become labels on top,
 * so that a press can swap one for the edit box. The canvas must be sized before drawing, because
 * sizing replaces the bitmap with a blank one. panels_ and objectOf_ run side by side: the same
 * index gives a label and the number of its legend object. Texts are read from and stored in the
 * engine's legend arrays, and each button's action first ends an open edit.
 */
#include "app/options/legend_tab.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/core/context/app_context.h"
#include "app/core/context/fonts.h"
#include "app/core/context/usage_log.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/path_text.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/box_text.h"
#include "app/core/widgets/box_value_taking.h"
#include "app/core/widgets/diagram_window.h"
#include "app/core/widgets/text_box.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/files/diagram_document.h"
#include "app/files/legend_clear.h"
#include "app/files/legend_files.h"
#include "app/files/picture_files.h"
#include "app/options/document_snapshot.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// At 15 twips to a pixel, 7530 / 15 = 502 and 3495 / 15 = 233.
constexpr int kViewportWidth = 502;   // 7530 twips
constexpr int kViewportHeight = 233;  // 3495 twips
// Values of SYMBOLDRAWEDIT.Type that drawLegend handles itself; other types go to the engine's
// DRAWOBJECT.
constexpr int32_t kTextBox = 10;
constexpr int32_t kPicture = 13;
constexpr int32_t kPageCount = 14;

// The canvas shows the picture its owner draws.
class Canvas : public QWidget {
public:
    // The picture is asked for at each paint and not kept, because sizeCanvas replaces the bitmap
    // and an old pointer would be left dangling. Qt is told not to erase the background first, so
    // the picture has to cover the whole widget.
    Canvas(std::function<const QImage*()> picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (const QImage* image = picture_()) painter.drawImage(0, 0, *image);
    }

private:
    std::function<const QImage*()> picture_;
};

// Legend pictures come into their slots as the diagram's do.
class PictureSlotHost : public DiagramDocumentHost {
public:
    // The two functions take slot and path in opposite order.
    void loadBitmapIntoSlot(int32_t slot, const std::string& path) override { LoadBitmapIntoSlot(path, slot); }
};

// FontFlags holds two things: the bits in 0x70 are passed on for the font, and the low four are
// the alignment read by objectAlignment. Flags of 0x32 give 0x30 for the font and 2, right, for
// the alignment.
QFont objectFont(const SYMBOLDRAWEDIT& o) {
    return MakeFont(TrimBlanks(LegendFontName(o.FontIndex)), o.FontSize, o.FontFlags & 0x70);
}

// Bit 2 wins over bit 1 and bit 8 over bit 4; with none set the text goes top left. A style of 6
// is right and vertically centred, 5 is centred both ways.
Qt::Alignment objectAlignment(int32_t style) {
    Qt::Alignment align = (style & 2) ? Qt::AlignRight : ((style & 1) ? Qt::AlignHCenter : Qt::AlignLeft);
    align |= (style & 8) ? Qt::AlignBottom : ((style & 4) ? Qt::AlignVCenter : Qt::AlignTop);
    return align;
}

// A legend text (8-bit) as its panel and its box show it.
QString shownText(const std::string& text) { return BoxText(cp1252ToUtf8(text)); }

// The text of a legend object as its panel shows it (8-bit), without the
// line break it may end with.
std::string panelText(int32_t object) {
    // A TextIndex of 0 or less means the object has no text, and the answer is then an empty
    // string.
    SYMBOLDRAWEDIT o{};
    GETLEGENDOBJECTSTRUCTURE(object, &o);
    return o.TextIndex > 0 ? RemoveTextEndLineFeedCharacters(LegendText(o.TextIndex)) : std::string();
}

}  // namespace

// Takes off one line break at most, so "A\r\n\r\n" becomes "A\r\n". The two-character pairs are
// tried first; otherwise "\r\n" would lose only its last character.
std::string RemoveTextEndLineFeedCharacters(const std::string& text) {
    const size_t n = text.size();
    if (n >= 2) {
        const std::string end = text.substr(n - 2);
        if (end == "\r\n" || end == "\n\r") return text.substr(0, n - 2);
    }
    if (n >= 1 && (text.back() == '\r' || text.back() == '\n')) return text.substr(0, n - 1);
    return text;
}

LegendTab::LegendTab(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
    // A 1 x 1 bitmap is selected at once, so the canvas has something to paint from before a
    // legend is shown.
    dc_ = gfx::createDc();
    bitmap_ = gfx::createBitmap(1, 1);
    gfx::selectBitmap(dc_, bitmap_);

    auto* column = new QVBoxLayout(this);
    auto* viewArea = new QWidget(this);
    viewArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* view = new QGridLayout(viewArea);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    viewport_ = new QWidget(viewArea);
    viewport_->setObjectName(QStringLiteral("Picture1(0)"));
    viewport_->setFixedSize(kViewportWidth, kViewportHeight);
    // A click beside a text takes the keyboard from the edit box, and the FocusOut that follows
    // lets eventFilter finish the edit.
    viewport_->setFocusPolicy(Qt::ClickFocus);
    viewport_->setAutoFillBackground(true);
    QPalette grey = viewport_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport_->setPalette(grey);
    canvas_ = new Canvas([this] { return static_cast<const QImage*>(gfx::dcImage(dc_)); }, viewport_);
    canvas_->setObjectName(QStringLiteral("Picture1(1)"));
    canvas_->resize(0, 0);
    vertical_ = new QScrollBar(Qt::Vertical, viewArea);
    vertical_->setObjectName(QStringLiteral("VScroll2"));
    horizontal_ = new QScrollBar(Qt::Horizontal, viewArea);
    horizontal_->setObjectName(QStringLiteral("HScroll2"));
    view->addWidget(viewport_, 0, 0);
    view->addWidget(vertical_, 0, 1);
    view->addWidget(horizontal_, 1, 0);
    column->addWidget(viewArea);
    // Scrolling moves the whole canvas inside the viewport, which clips it: a value of 40 puts it
    // at x = -40. The labels and the edit box are children of the canvas and travel with it.
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->move(-value, canvas_->y());
        canvas_->update();
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->move(canvas_->x(), -value);
        canvas_->update();
    });

    // Never shown; it only supplies the white palette that drawLegend gives to each text label.
    templatePanel_ = new QLabel(canvas_);
    templatePanel_->setObjectName(QStringLiteral("pnlTextBox(0)"));
    templatePanel_->setAutoFillBackground(true);
    QPalette white = templatePanel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    templatePanel_->setPalette(white);
    templatePanel_->hide();

    editBox_ = new TextBox(canvas_);
    editBox_->setObjectName(QStringLiteral("txtTextInput"));
    editBox_->setFrameStyle(QFrame::NoFrame);
    editBox_->setPalette(white);
    editBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editBox_->hide();
    editBox_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    const struct {
        int index;
        const char* caption;
        const char* tip;
        QPushButton** made;
    } made[3] = {{6, "Add A Legend To The Diagram...", "Select A Legend For The Diagram", &add_},
                 {7, "Remove Legend From Diagram", "Delete The Current Legend From The Diagram", &remove_},
                 {8, "Restore Original Legend Text", "Restore The Original Legend Text ", &restore_}};
    for (const auto& m : made) {
        auto* button = new QPushButton(QString::fromLatin1(m.caption), this);
        button->setObjectName(QStringLiteral("SSCommand2(%1)").arg(m.index));
        button->setToolTip(QString::fromLatin1(m.tip));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        *m.made = button;
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    connect(add_, &QPushButton::clicked, this, [this] { addLegend(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveLegend(); });
    connect(restore_, &QPushButton::clicked, this, [this] { RestoreOriginalText(); });
}

LegendTab::~LegendTab() {
    // The bitmap is taken out of the drawing context before either is deleted.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    gfx::deleteObject(bitmap_);
}

// The reference is good only until sizeCanvas next replaces the bitmap.
const QImage& LegendTab::canvasPicture() const { return *gfx::dcImage(dc_); }

std::vector<QLabel*> LegendTab::textPanels() const { return panels_; }

void LegendTab::ShowLegend() {
    sizeCanvas(GETLEGENDWIDTH(), GETLEGENDHEIGHT());
    drawLegend(GETLEGENDXOFS(), GETLEGENDYOFS());
    updateButtons();
}

void LegendTab::sizeCanvas(int32_t width, int32_t height) {
    // A negative size counts as 0. The canvas may be 0 x 0, but the bitmap keeps at least one
    // pixel each way.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int32_t fresh = gfx::createBitmap(std::max(width, 1), std::max(height, 1));
    // The new bitmap is selected before the old one is deleted, so the drawing context never holds
    // a deleted bitmap.
    gfx::selectBitmap(dc_, fresh);
    gfx::deleteObject(bitmap_);
    bitmap_ = fresh;
    gfx::dcImage(dc_)->fill(Qt::white);
    canvas_->setGeometry(0, 0, width, height);
    // A legend 600 wide in the 502 of the viewport gets a maximum of 98 and a page step of 126
    // (125.5 rounded). One that fits disables the bar and sets its maximum to 0.
    const auto range = [](QScrollBar* bar, int32_t size, int32_t room) {
        const bool larger = size > room;
        bar->setEnabled(larger);
        bar->setMaximum(larger ? size - room : 0);
        bar->setPageStep(static_cast<int>(std::nearbyint(room / 4.0)));
        bar->setValue(0);
    };
    range(horizontal_, width, kViewportWidth);
    range(vertical_, height, kViewportHeight);
}

void LegendTab::clearCanvas() {
    gfx::dcImage(dc_)->fill(Qt::white);
    canvas_->update();
}

void LegendTab::unloadTextPanels() {
    // editing_ points at one of the labels deleted below, so it must be cleared first.
    if (editing_) {
        editBox_->hide();
        editing_ = nullptr;
    }
    for (QLabel* panel : panels_) delete panel;
    // Both lists are emptied together, or the positions would no longer match.
    panels_.clear();
    objectOf_.clear();
}

// x0 and y0 are the legend's offset: object coordinates less the offset are canvas pixels. The
// bitmap is not blanked here, so the caller must do that. Later objects paint over earlier ones,
// but labels, being widgets, lie above everything drawn.
void LegendTab::drawLegend(int32_t x0, int32_t y0) {
    unloadTextPanels();
    QImage& image = *gfx::dcImage(dc_);
    for (int32_t n = 1; n <= GETUBLEGENDOBJECTS(); ++n) {
        SYMBOLDRAWEDIT o{};
        GETLEGENDOBJECTSTRUCTURE(n, &o);
        switch (o.Type) {
        case kTextBox: {
            auto* panel = new QLabel(canvas_);
            panel->setObjectName(QStringLiteral("pnlTextBox(%1)").arg(panels_.size() + 1));
            panel->setAutoFillBackground(true);
            panel->setPalette(templatePanel_->palette());
            QPalette palette = panel->palette();
            palette.setColor(QPalette::WindowText, BgrColor(o.ForeColor));
            panel->setPalette(palette);
            panel->setFont(objectFont(o));
            panel->setAlignment(objectAlignment(o.FontFlags));
            panel->setWordWrap(true);
            // The label keeps just inside the object's edges: with X1 = 10, X2 = 110 and no offset
            // it starts at 11 and is 99 wide, ending at 109. Tiny objects still get one pixel.
            panel->setGeometry(o.X1 - x0 + 1, o.Y1 - y0 + 1, std::max(o.X2 - o.X1 - 1, 1), std::max(o.Y2 - o.Y1 - 1, 1));
            panel->installEventFilter(this);
            panel->show();
            panels_.push_back(panel);
            objectOf_.push_back(n);
            break;
        }
        case kPicture: {
            BITMAPOBJECT slot{};
            // For a picture object TextIndex is the number of a bitmap slot, not of a text. A slot
            // without an image is passed over.
            GETDLLBITMAPOBJECTARRAY(o.TextIndex, &slot);
            if (const QImage* picture = gfx::bitmapImage(slot.hBitmap)) {
                QPainter painter(&image);
                // Both corners belong to the object, hence the + 1: 10 to 110 is 101 pixels, and
                // the picture is scaled to fit.
                painter.drawImage(QRect(o.X1 - x0, o.Y1 - y0, o.X2 - o.X1 + 1, o.Y2 - o.Y1 + 1), *picture);
            }
            break;
        }
        case kPageCount: {
            QPainter painter(&image);
            painter.setFont(objectFont(o));
            painter.setPen(Qt::black);
            painter.drawText(QRect(QPoint(o.X1 - x0 + 1, o.Y1 - y0 + 1), QPoint(o.X2 - x0 + 1, o.Y2 - y0 + 1)),
                             Qt::TextSingleLine, QStringLiteral("< Page Count >"));
            break;
        }
        default:
            // Draws into the same bitmap through its handle. The painters above live in their own
            // blocks, so none is still active on the image here.
            DRAWOBJECT(dc_, &o, x0, y0, 1.0f, 1, 1, 0);
            break;
        }
    }
    refreshPanelTexts();
    canvas_->update();
}

void LegendTab::refreshPanelTexts() {
    for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(shownText(panelText(objectOf_[i])));
}

void LegendTab::updateButtons() {
    const bool hasLegend = TrimBlanks(app_.document.File.LegendFlag) == "1";
    add_->setText(hasLegend ? QStringLiteral("Select A Different Legend...")
                            : QStringLiteral("Add A Legend To The Diagram..."));
    remove_->setEnabled(hasLegend);
    // Beyond setting the buttons, a legend whose text differs from the original marks the diagram
    // as modified whenever this runs.
    const bool changed = hasLegend && ISLEGENDTEXTMODIFIED() != 0;
    restore_->setEnabled(changed);
    if (changed) app_.MarkDiagramModified();
}

void LegendTab::addLegend() {
    commitEdit();
    const FileDialogResult chosen = app_.editingHooks.ChooseFile(
        window(), FileDialogRequestFrom(5, app_.settings.RecentFileUse[kSlotDiagramLegend],
                                        app_.settings.DiagramFileExtension, app_.shell.WorkFolder.string()));
    // Cancelling leaves the legend as it was; only the open edit has been stored.
    if (chosen.Cancel != 0) return;
    LoadLegendInDiagramProcedure(chosen.RetPath, chosen.RetName);
}

void LegendTab::LoadLegendInDiagramProcedure(const std::string& folder, const std::string& name) {
    RecordUsage(app_.shell.UsageStatistics, 13);
    clearCanvas();
    unloadTextPanels();
    // The old legend goes before the new file is read, so a failed read leaves the diagram with no
    // legend rather than the old one.
    ClearLegend(app_.shell.WorkFolder, app_.document.File);
    PictureSlotHost host;
    int32_t error = 0, left = 0, top = 0, width = 0, height = 0;
    std::string flagText;
    ReadLegendIntoDiagram(host, app_.shell.WorkFolder, error, CombinePath(folder, name), flagText, left, top, width,
                          height);
    if (error != 0) {
        clearCanvas();
        // Clears again whatever was read before the error.
        ClearLegend(app_.shell.WorkFolder, app_.document.File);
        sizeCanvas(0, 0);
    } else {
        app_.document.File.LegendFlag = LegendFlagOf(flagText);
        app_.settings.RecentFileUse[kSlotDiagramLegend] = {name, folder, ""};
        sizeCanvas(width, height);
        drawLegend(left, top);
        // Kept in the engine so that ShowLegend can later size and draw the same legend without
        // the file.
        SETLEGENDWIDTH(width);
        SETLEGENDHEIGHT(height);
        SETLEGENDXOFS(left);
        SETLEGENDYOFS(top);
    }
    canvas_->update();
    // Marked on failure too, since the old legend is gone either way.
    app_.MarkDiagramModified();
    updateButtons();
}

void LegendTab::RemoveLegend() {
    commitEdit();
    // Leaves only when there are no objects and the flag is not "1"; a flagged legend without
    // objects can still be removed.
    if (GETUBLEGENDOBJECTS() <= 0 && app_.document.File.LegendFlag != "1") return;
    unloadTextPanels();
    ClearLegend(app_.shell.WorkFolder, app_.document.File);
    clearCanvas();
    sizeCanvas(0, 0);
    updateButtons();
    app_.MarkDiagramModified();
}

void LegendTab::RestoreOriginalText() {
    // Ends the edit first, so that its text is not stored over the restored one afterwards. Only
    // texts change, so refreshing the labels is enough and nothing is redrawn.
    commitEdit();
    RESTORELEGENDTEXTPROCEDURE();
    refreshPanelTexts();
    updateButtons();
}

bool LegendTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* panel = qobject_cast<QLabel*>(watched);
        // Only the labels in panels_ start an edit, and the press goes no further. The FocusOut
        // below is passed on, as the box needs it too.
        if (panel && std::find(panels_.begin(), panels_.end(), panel) != panels_.end()) {
            startEdit(panel);
            return true;
        }
    }
    if (watched == editBox_ && event->type() == QEvent::FocusOut &&
        LeavingTakesValue(*editBox_, *static_cast<QFocusEvent*>(event)))
        finishEdit();
    return QWidget::eventFilter(watched, event);
}

void LegendTab::startEdit(QLabel* pressed) {
    // The focus goes to the viewport first, which ends an edit in progress.
    QPointer<QLabel> panel(pressed);
    viewport_->setFocus();
    // Catches an edit that the change of focus did not end, for instance when the box did not have
    // the keyboard.
    commitEdit();
    QApplication::processEvents();
    // What came meanwhile (a Remove or another legend clicked, a press on
    // another text) may have taken the text away or begun another edit.
    if (!panel || editing_ || std::find(panels_.begin(), panels_.end(), panel.data()) == panels_.end()) return;
    editing_ = panel;
    QFont font = panel->font();
    font.setStrikeOut(panel->font().strikeOut());
    editBox_->setFont(font);
    QPalette black = editBox_->palette();
    // Typing is black whatever the object's own colour; the label keeps that colour and shows it
    // again afterwards.
    black.setColor(QPalette::Text, Qt::black);
    editBox_->setPalette(black);
    // Filled from the stored text, not from the label, whose text has been converted for display.
    FillBox(*editBox_, cp1252ToUtf8(panelText(objectOfPanel(panel))));
    editBox_->selectAll();
    editBox_->setGeometry(panel->x(), panel->y(), panel->width() + 6, panel->height() + 6);
    editBox_->show();
    editBox_->raise();
    panel->hide();
    editBox_->setFocus();
}

int32_t LegendTab::objectOfPanel(const QLabel* panel) const {
    const auto at = std::find(panels_.begin(), panels_.end(), panel);
    // The label must be in panels_; any other pointer would give a position past the end of
    // objectOf_.
    return objectOf_[static_cast<size_t>(at - panels_.begin())];
}

void LegendTab::commitEdit() {
    if (editing_) finishEdit();
}

void LegendTab::finishEdit() {
    // Hiding the box below can send a FocusOut that leads back here through eventFilter; the guard
    // stops a second round.
    if (!editing_ || finishing_) return;
    finishing_ = true;
    QLabel* panel = editing_;
    editing_ = nullptr;
    const int32_t object = objectOfPanel(panel);
    // Read before anything is stored, as it is compared with the new text at the end.
    const std::string before = panelText(object);
    const std::string typed =
        RemoveTextEndLineFeedCharacters(utf8ToCp1252(StoredBoxText(*editBox_, cp1252ToUtf8(before))));
    // A text of blanks only counts as empty, and the object then loses its text.
    const bool blank = TrimBlanks(typed).empty();
    if (!blank) TellUnkeptCharacters(editBox_->toPlainText().toStdString());
    const std::string text = blank ? std::string() : typed;
    panel->setText(shownText(text));
    // The keyboard stays where the user sent it (Tab, Shift+Tab, a click);
    // the box hidden with the keyboard hands it on to the next control. A
    // text panel takes no key and shows no focus: given the keyboard, it
    // hid where the keyboard went.
    editBox_->hide();
    panel->show();

    SYMBOLDRAWEDIT o{};
    GETLEGENDOBJECTSTRUCTURE(object, &o);
    if (text.empty()) {
        if (o.TextIndex > 0) DELETELEGENDTEXTINARRAY(object);
    } else {
        // An object without a text passes 0. The index that comes back is written into the object,
        // which would otherwise not be tied to its text.
        o.TextIndex = EDITELEMENTINLEGENDTEXTARRAY(o.TextIndex > 0 ? o.TextIndex : 0, text.c_str());
        SETLEGENDOBJECTSTRUCTURE(object, &o);
    }
    // A text that changed is a change to the diagram, whatever the legend's flag.
    if (before != text) app_.MarkDiagramModified();
    // Runs after the text is stored, so that the Restore button reflects the new state.
    updateButtons();
    finishing_ = false;
}

}  // namespace qv::app
