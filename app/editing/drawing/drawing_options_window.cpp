/*
 * Builds and lays out the floating window that edits drawing objects, together with its colour
 * swatch palette. The constructor creates a fixed command column, six hidden property sections
 * below it, a scroll bar, a message frame and two timers; InitializeFormAndControls must then run
 * to set backgrounds, fill the font lists and place the sections. The column and the sections sit
 * on one inner frame, which the scroll bar slides up and down behind the window's edge. Moves and
 * resizes are written straight into the shared tool window settings, and hiding the window first
 * stores any typed text.
 */
#include "app/editing/drawing/drawing_options_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "app/core/context/app_context.h"
#include "app/core/context/fonts.h"
#include "app/core/util/color_utils.h"
#include "app/core/util/drawing_utils.h"
#include "app/core/util/messages.h"
#include "app/core/util/twips.h"
#include "app/core/widgets/keyboard_lending.h"
#include "app/core/widgets/text_box.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/drawing/font_list_delegate.h"
#include "app/editing/drawing/options_icons.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

constexpr int kTwips = 15;
constexpr int kInnerWidth = 2355 / kTwips;  // 157
// Two pixels are left free on each side of the column, so it is 157 - 4 = 153 wide.
constexpr int kColumnWidth = kInnerWidth - 4;
constexpr int kScrollWidth = 17;
constexpr int kMinimumClientHeight = 750 / kTwips;
constexpr int kLineHeight = 18;
constexpr int kHoverMilliseconds = 30;
constexpr int kTextEntryMilliseconds = 400;
// Size, painting, outline and hit test all take this one layout, so a click lands on the swatch
// that is drawn there.
constexpr SwatchLayout kPaletteLayout{3, 3, 0, 16, 8, 2, 16, 1, 16, 1};

const char* const kMenuCaptions[5] = {"Cu&t", "Copy", "Paste", "Delete", "Save as Template..."};
const char* const kMenuTips[5] = {"Cut Highlighted Area", "Copy Highlighted Area", "Paste",
                                  "Delete Highlighted Area", "Save Highlighted Area as Template"};
const OptionsIcon kMenuIcons[5] = {OptionsIcon::Cut, OptionsIcon::Copy, OptionsIcon::Paste, OptionsIcon::Delete,
                                   OptionsIcon::SaveTemplate};
const char* const kMoveTips[4] = {"Move Object Up", "Move Object Down", "Move Object To The Left",
                                  "Move Object To The Right"};

// Builds names in the style of a control array: indexed("Picture2", 3) gives "Picture2(3)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(where);
    return label;
}

QToolButton* pictureButton(QWidget* parent, const QString& name, const QPixmap& picture, const QString& tip,
                           const QRect& where) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setToolTip(tip);
    button->setGeometry(where);
    button->setAutoRaise(false);
    // Without a focus policy a click on the button leaves the keyboard with the control that had
    // it, such as the text box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Each section starts hidden at the top of its parent; InitializeFormAndControls later moves it
// below the column.
QFrame* section(QWidget* parent, int index, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(indexed("Picture2", index));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(2, 0, kColumnWidth, height);
    frame->hide();
    return frame;
}

}  // namespace

// ------------------------------------------------------------- palette --

SwatchPalette::SwatchPalette(QWidget* parent) : QWidget(parent) {
    setObjectName(indexed("Picture1", 0));
    // Each swatch takes its width plus a one pixel gap; the gap after the last one is taken off
    // again, and the origin is added as a margin on both sides.
    const int w = kPaletteLayout.XOrigin * 2 + kPaletteLayout.PerRow * (kPaletteLayout.Width + 1) - 1;
    const int h = kPaletteLayout.YOrigin * 2 + kPaletteLayout.RowCount * (kPaletteLayout.Height + 1) - 1;
    setFixedSize(w, h);
    bitmap_ = gfx::createBitmap(w, h);
    dc_ = gfx::createDc();
    // With the bitmap selected, whatever is drawn through dc_ lands in bitmap_, which paintEvent
    // then copies to the widget.
    gfx::selectBitmap(dc_, bitmap_);
}

SwatchPalette::~SwatchPalette() {
    // Released in the reverse order of creation, so the bitmap is not deleted while the context
    // that has it selected still exists.
    gfx::deleteObject(dc_);
    gfx::deleteObject(bitmap_);
}

void SwatchPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Window);
    if (QImage* image = gfx::bitmapImage(bitmap_)) {
        // The picture is rebuilt on each paint, starting from the current palette colour, so a
        // change of theme shows in the gaps between swatches.
        image->fill(face);
        DrawColorSwatches(dc_, kPaletteLayout);
        painter.drawImage(0, 0, *image);
    }
    if (outlined_ >= 0) {
        RUNGCORE_RECT r{};
        // The remainder of the index by PerRow gives the column and the quotient gives the row.
        // The resulting corner point is hit tested only to get the swatch's rectangle in r.
        int32_t x = kPaletteLayout.XOrigin + (outlined_ % kPaletteLayout.PerRow) * (kPaletteLayout.Width + 1);
        int32_t y = kPaletteLayout.YOrigin + (outlined_ / kPaletteLayout.PerRow) * (kPaletteLayout.Height + 1);
        if (HitTestSwatchGrid(x, y, kPaletteLayout, r) >= 0) {
            painter.setPen(Qt::white);
            painter.drawRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        }
    }
}

// Outlines the swatch under the mouse whatever the button, but reports only left and right
// presses; the signal's second value is true for left.
void SwatchPalette::mousePressEvent(QMouseEvent* event) {
    RUNGCORE_RECT r{};
    const QPoint p = event->position().toPoint();
    const int32_t swatch = HitTestSwatchGrid(p.x(), p.y(), kPaletteLayout, r);
    // A press outside the swatches changes nothing, so outlined_ keeps its value.
    if (swatch < 0) return;
    outlined_ = swatch;
    update();
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit colourPressed(swatch, event->button() == Qt::LeftButton);
}

void SwatchPalette::mouseReleaseEvent(QMouseEvent*) {
    // The value -1 stands for no outline, which lasts only while the button is held.
    outlined_ = -1;
    update();
}

// -------------------------------------------------------------- window --

DrawingToolOptionsWindow::DrawingToolOptionsWindow(AppContext& app, QWidget* owner)
    : QWidget(owner, Qt::Tool), app_(app), repeater_(this) {
    // FindDrawingToolOptions looks the window up by this name, so changing it here alone would
    // make each request build another window.
    setObjectName(QStringLiteral("frmDrawingToolOptions"));
    setWindowTitle(QStringLiteral("Drawing Tool Options"));
    // Set before the children are built, because buildSections copies this font and measures
    // captions with it.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    inner_ = new QFrame(this);
    inner_->setObjectName(indexed("Picture2", 0));
    inner_->setFrameShape(QFrame::NoFrame);
    inner_->setGeometry(0, 0, kInnerWidth, 600 / kTwips);
    column_ = new QFrame(inner_);
    column_->setObjectName(indexed("Picture2", 1));
    column_->setFrameShape(QFrame::NoFrame);
    buildColumn();
    buildSections();

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setSingleStep(1);
    scroll_->setPageStep(25);
    connect(scroll_, &QScrollBar::valueChanged, this, &DrawingToolOptionsWindow::scrolled);

    // A child of the window and not of inner_, so the message does not scroll. Being created after
    // inner_, it also lies above it.
    messageFrame_ = new QFrame(this);
    messageFrame_->setObjectName(QStringLiteral("ssframe1"));
    messageFrame_->setFrameShape(QFrame::StyledPanel);
    messageFrame_->setFrameShadow(QFrame::Sunken);
    message_ = new QLabel(messageFrame_);
    message_->setObjectName(indexed("SSPanel1", 4));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    messageFrame_->hide();

    hoverTimer_ = new QTimer(this);
    hoverTimer_->setObjectName(QStringLiteral("Timer1"));
    hoverTimer_->setInterval(kHoverMilliseconds);
    connect(hoverTimer_, &QTimer::timeout, this, &DrawingToolOptionsWindow::HoverTick);
    textEntry_ = new QTimer(this);
    textEntry_->setObjectName(QStringLiteral("tmrTextEnter"));
    // Fires once, 400 milliseconds after it was last started; starting it again while it runs
    // begins the wait anew.
    textEntry_->setSingleShot(true);
    textEntry_->setInterval(kTextEntryMilliseconds);
    connect(textEntry_, &QTimer::timeout, this, &DrawingToolOptionsWindow::textEntryTimeout);

    connectProperties();
    // The width is fixed at 157 + 17 = 174 pixels, so the user can change only the height, down to
    // 50.
    setFixedWidth(kInnerWidth + kScrollWidth);
    setMinimumHeight(kMinimumClientHeight);
    resize(kInnerWidth + kScrollWidth, 450);
}

DrawingToolOptionsWindow::~DrawingToolOptionsWindow() = default;

void DrawingToolOptionsWindow::buildColumn() {
    QWidget* c = column_;
    for (int i = 0; i < 5; ++i) {
        // The five rows start at 2, 20, 38, 56 and 74, so the last ends at 92, just above the
        // dividing line at 94.
        const int y = 2 + i * kLineHeight;
        auto* background = new QFrame(c);
        background->setObjectName(indexed("pnlMenuBackground", i));
        background->setGeometry(0, y, kColumnWidth, kLineHeight);
        background->setAutoFillBackground(true);
        menuBackgrounds_[static_cast<size_t>(i)] = background;
        menuIcons_[static_cast<size_t>(i)] = pictureButton(c, indexed("ribMenu", i), OptionsIconPixmap(kMenuIcons[i]),
                                                           QString::fromLatin1(kMenuTips[i]), QRect(2, y, 18, 18));
        menuIcons_[static_cast<size_t>(i)]->setCheckable(true);
        // The caption begins at 22, clear of the icon that covers 2 to 20, and is a little lower
        // than its row so that the background shows around it.
        auto* text = caption(c, indexed("pnlMenu", i), QString::fromLatin1(kMenuCaptions[i]),
                             QRect(22, y + 1, kColumnWidth - 24, kLineHeight - 2));
        text->setAutoFillBackground(true);
        text->setIndent(3);
        text->setBuddy(menuIcons_[static_cast<size_t>(i)]);  // shows "&t" as its underlined key
        menuCaptions_[static_cast<size_t>(i)] = text;
    }
    auto* rule = new QFrame(c);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(2, 94, kColumnWidth - 4, 2);

    nextButtons_[0] = pictureButton(c, indexed("ribNextObject", 0), OptionsIconPixmap(OptionsIcon::NextObject),
                                    QStringLiteral("Move To Next Object"), QRect(4, 100, 24, 24));
    nextButtons_[1] = pictureButton(c, indexed("ribNextObject", 1), OptionsIconPixmap(OptionsIcon::PreviousObject),
                                    QStringLiteral("Move To Previous Object"), QRect(30, 100, 24, 24));
    visibleOnly_ = new QCheckBox(QStringLiteral("Visible"), c);
    visibleOnly_->setObjectName(QStringLiteral("chkVisible"));
    visibleOnly_->setGeometry(60, 97, kColumnWidth - 62, 15);
    textBoxesOnly_ = new QCheckBox(QStringLiteral("Text Boxes"), c);
    textBoxesOnly_->setObjectName(QStringLiteral("chkTextboxes"));
    textBoxesOnly_->setGeometry(60, 112, kColumnWidth - 62, 15);

    caption(c, indexed("SSPanel1", 0), QStringLiteral("Order"), QRect(4, 130, 60, 14));
    orderButtons_[0] = pictureButton(c, indexed("ribZorder", 0), OptionsIconPixmap(OptionsIcon::MoveToTop),
                                     QStringLiteral("Move To Top"), QRect(4, 146, 24, 24));
    orderButtons_[1] = pictureButton(c, indexed("ribZorder", 1), OptionsIconPixmap(OptionsIcon::MoveToBottom),
                                     QStringLiteral("Move To Bottom"), QRect(30, 146, 24, 24));

    caption(c, indexed("SSPanel1", 6), QStringLiteral("Position"), QRect(76, 130, 74, 14));
    // The order is up, down, left, right, as in kMoveTips. The four rectangles form a cross around
    // an empty middle of 18 by 16 pixels at (104, 160).
    const QRect moves[4] = {{104, 144, 18, 16}, {104, 176, 18, 16}, {86, 160, 18, 16}, {122, 160, 18, 16}};
    for (int i = 0; i < 4; ++i)
        moveButtons_[static_cast<size_t>(i)] = pictureButton(c, indexed("ribMove", i), MoveArrowPicture(i),
                                                             QString::fromLatin1(kMoveTips[i]), moves[i]);

    caption(c, indexed("SSPanel1", 5), QStringLiteral("Size"), QRect(4, 196, 60, 14));
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QLabel(c);
        frame->setObjectName(indexed("imgMainResize", i));
        // The two pictures stand 70 pixels apart, at 22 and 92.
        frame->setGeometry(22 + i * 70, 228, 23, 23);
        frame->setPixmap(ResizeObjectsPicture(1));
        framePictures_[static_cast<size_t>(i)] = frame;
    }
    for (int i = 0; i < 8; ++i) {
        auto* button = pictureButton(c, indexed("ribSize", i), ResizeArrowPicture(1), QString(), QRect(0, 0, 12, 12));
        button->setIconSize(QSize(11, 11));
        sizeButtons_[static_cast<size_t>(i)] = button;
    }

    grouped_ = new QCheckBox(QStringLiteral("Grouped"), c);
    grouped_->setObjectName(QStringLiteral("chkGroup"));
    grouped_->setGeometry(4, 270, 72, 16);
    locked_ = new QCheckBox(QStringLiteral("Locked"), c);
    locked_->setObjectName(QStringLiteral("chkLocked"));
    locked_->setGeometry(80, 270, 70, 16);
    // The column ends at 292 in the inner frame; the sections are placed from this geometry, so a
    // taller column pushes them down.
    column_->setGeometry(2, 2, kColumnWidth, 290);

    // Every button and line of the column: presses, releases and hover.
    for (QWidget* w : column_->findChildren<QWidget*>())
        if (qobject_cast<QToolButton*>(w) || w->objectName().startsWith(QStringLiteral("pnlMenu"))) {
            // The name test also matches the pnlMenuBackground frames, so a whole menu row reacts
            // and not just its text. Tracking is needed because Qt otherwise sends moves only
            // while a button is held.
            w->installEventFilter(this);
            w->setMouseTracking(true);
        }
    // The mouse's presses are taken before a button sees them; a button
    // pressed otherwise (by the underlined letter of the line naming it)
    // presses and lets go through the same handling.
    for (QToolButton* button : column_->findChildren<QToolButton*>()) {
        connect(button, &QToolButton::pressed, this, [this, button] { columnPress(button, Qt::LeftButton); });
        connect(button, &QToolButton::released, this, [this, button] { columnRelease(button); });
    }
}

void DrawingToolOptionsWindow::buildSections() {
    // Line style.
    QFrame* s = sections_[0] = section(inner_, 2, 104);
    caption(s, indexed("SSPanel1", 3), QStringLiteral("Line Style"), QRect(4, 2, 100, 14));
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(s);
        option->setObjectName(indexed("optLine", i));
        // Rows are 17 pixels apart, from 18 to 86, so the last option ends at 102 inside the
        // section's 104.
        option->setGeometry(8, 18 + i * 17, 18, 16);
        lineOptions_[static_cast<size_t>(i)] = option;
        // Each option's line drawn in its style.
        static const Qt::PenStyle kStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                Qt::DashDotDotLine};
        // The picture is 153 - 40 = 113 pixels wide and three high, with the line on the middle
        // row.
        QPixmap line(kColumnWidth - 40, 3);
        line.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the pixmap before
            // the label takes it.
            QPainter painter(&line);
            painter.setPen(QPen(Qt::black, 1, kStyles[i]));
            painter.drawLine(0, 1, line.width() - 1, 1);
        }
        auto* sample = new QLabel(s);
        sample->setObjectName(indexed("Line1", i));
        sample->setPixmap(line);
        sampleLines_[static_cast<size_t>(i)] = sample;
    }
    // Text.
    s = sections_[1] = section(inner_, 3, 226);
    caption(s, QStringLiteral("lblText"), QStringLiteral("Text"), QRect(4, 2, 60, 14));
    text_ = new TextBox(s);
    text_->setObjectName(QStringLiteral("Text1"));
    textLending_ = new KeyboardLending(*text_);
    text_->setGeometry(4, 16, kColumnWidth - 8, 46);
    caption(s, QStringLiteral("lblFont"), QStringLiteral("Font"), QRect(4, 66, 60, 14));
    for (int i = 0; i < 2; ++i) {
        auto* list = new QComboBox(s);
        list->setObjectName(indexed("cmbTextFont", i));
        list->setGeometry(4, 80, kColumnWidth - 8, 22);
        // The two font lists lie on the same spot, and only the second is left visible; it is also
        // the one that InitializeFormAndControls fills.
        list->setVisible(i == 1);
        fontLists_[static_cast<size_t>(i)] = list;
    }
    sizeLabel_ = caption(s, QStringLiteral("lblSize"), QStringLiteral("Size"), QRect(4, 108, 30, 14));
    sizeList_ = new QComboBox(s);
    sizeList_->setObjectName(indexed("cmbTextSize", 0));
    sizeList_->setGeometry(36, 105, 60, 22);
    caption(s, QStringLiteral("lblOptions"), QStringLiteral("Options"), QRect(4, 134, 44, 14));
    boldButton_ = pictureButton(s, QStringLiteral("ribTextBold"), OptionsIconPixmap(OptionsIcon::Bold),
                                QStringLiteral("Bold"), QRect(50, 130, 22, 22));
    italicButton_ = pictureButton(s, QStringLiteral("ribTextItalic"), OptionsIconPixmap(OptionsIcon::Italic),
                                  QStringLiteral("Italic"), QRect(74, 130, 22, 22));
    underlineButton_ = pictureButton(s, QStringLiteral("ribTextUnderline"), OptionsIconPixmap(OptionsIcon::Underline),
                                     QStringLiteral("Underline"), QRect(98, 130, 22, 22));
    for (QToolButton* b : {boldButton_, italicButton_, underlineButton_}) b->setCheckable(true);
    caption(s, QStringLiteral("lblHorizontal"), QStringLiteral("Horizontal Alignment"), QRect(4, 158, 140, 14));
    const char* const hNames[3] = {"Left", "Center", "Right"};
    const char* const vNames[3] = {"Top", "Center", "Bottom"};
    // Radio buttons with the same parent exclude each other. Separate parents keep a horizontal
    // choice from clearing the vertical one.
    auto* hGroup = new QWidget(s);
    hGroup->setGeometry(0, 172, kColumnWidth, 18);
    auto* vGroup = new QWidget(s);
    vGroup->setGeometry(0, 206, kColumnWidth, 18);
    caption(s, QStringLiteral("lblVertical"), QStringLiteral("Vertical Alignment"), QRect(4, 192, 140, 14));
    // Three options side by side, each as wide as its caption needs.
    QFont narrow = font();
    narrow.setPixelSize(10);
    hGroup->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
    vGroup->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
    // Running left edges for the two rows. A first caption 40 pixels wide puts the second button
    // at 2 + 40 + 1 = 43.
    int hx = 2, vx = 2;
    for (int i = 0; i < 3; ++i) {
        auto* h = new QRadioButton(QString::fromLatin1(hNames[i]), hGroup);
        h->setObjectName(indexed("optHAlign", i));
        h->setFont(narrow);
        h->setGeometry(hx, 0, h->sizeHint().width(), 18);
        hx += h->sizeHint().width() + 1;
        horizontal_[static_cast<size_t>(i)] = h;
        auto* v = new QRadioButton(QString::fromLatin1(vNames[i]), vGroup);
        v->setObjectName(indexed("optVAlign", i));
        v->setFont(narrow);
        v->setGeometry(vx, 0, v->sizeHint().width(), 18);
        vx += v->sizeHint().width() + 1;
        vertical_[static_cast<size_t>(i)] = v;
    }
    trueTypeMark_ = new QLabel(s);
    trueTypeMark_->setObjectName(QStringLiteral("picTrueType"));
    trueTypeMark_->setPixmap(OptionsIconPixmap(OptionsIcon::TrueType));
    trueTypeMark_->setGeometry(0, 0, 20, 20);
    trueTypeMark_->hide();
    // Background.
    s = sections_[2] = section(inner_, 4, 40);
    caption(s, indexed("SSPanel1", 7), QStringLiteral("Background"), QRect(4, 2, 100, 14));
    // Both options are direct children of this section, so choosing one clears the other without a
    // button group.
    fillTypes_[0] = new QRadioButton(QStringLiteral("Transparent"), s);
    fillTypes_[0]->setObjectName(indexed("optFillType", 0));
    fillTypes_[0]->setGeometry(6, 18, 84, 18);
    fillTypes_[1] = new QRadioButton(QStringLiteral("Solid"), s);
    fillTypes_[1]->setObjectName(indexed("optFillType", 1));
    fillTypes_[1]->setGeometry(92, 18, 58, 18);
    // Colours.
    s = sections_[3] = section(inner_, 5, 86);
    palette_ = new SwatchPalette(s);
    palette_->move(4, 2);
    borderPanel_ = caption(s, indexed("SSPanel1", 1), QStringLiteral("Border:"), QRect(6, 46, 50, 16));
    fillPanel_ = caption(s, indexed("SSPanel1", 2), QStringLiteral("Fill:"), QRect(6, 66, 50, 16));
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(s);
        label->setObjectName(indexed("lblColor", i));
        // Index 0 is the border colour at 46 and index 1 the fill colour at 66, level with their
        // captions on the left.
        label->setGeometry(58, 46 + i * 20, 40, 16);
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        label->setToolTip(i == 0 ? QStringLiteral("Selected Border Color") : QStringLiteral("Selected Fill Color"));
        colourLabels_[static_cast<size_t>(i)] = label;
    }
    // Picture.
    s = sections_[4] = section(inner_, 6, 32);
    loadPicture_ = new QPushButton(QStringLiteral("Load Picture..."), s);
    loadPicture_->setObjectName(QStringLiteral("cmdLoadPicture"));
    loadPicture_->setGeometry(4, 4, kColumnWidth - 8, 24);
    // Auto resize.
    s = sections_[5] = section(inner_, 7, 22);
    autoResizeBox_ = new QCheckBox(QStringLiteral("Auto Resize To Grid"), s);
    autoResizeBox_->setObjectName(QStringLiteral("chkAutoResize"));
    autoResizeBox_->setGeometry(4, 2, kColumnWidth - 8, 18);
}

// Runs after the constructor and before the first ResetToNoSection, as DrawingToolOptions does it.
// The work is cut into separate steps, so a failure in the font list, for example, still leaves
// the sections placed and the window laid out.
void DrawingToolOptionsWindow::InitializeFormAndControls() {
    // A step that fails is told and the next goes on.
    const auto attempt = [](const std::function<void()>& work) {
        // Only exceptions derived from std::exception are turned into a message; others pass on to
        // the caller.
        try {
            work();
        } catch (const std::exception& error) {
            ShowMessage(std::string("The error ") + error.what() + " occured while initializing the drawing options "
                        "window",
                        mb::kOk | mb::kIconInformation, kProgramErrorCaption);
        }
    };
    attempt([this] {
        // Everything takes the form's button-face background.
        setAutoFillBackground(true);
        // Plain text edits, combo boxes and the message label are left out and keep their own
        // background role.
        for (QWidget* w : findChildren<QWidget*>())
            if (!qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QComboBox*>(w) && w != message_)
                w->setBackgroundRole(QPalette::Window);
    });
    attempt([this] {
        inner_->move(0, 0);
        column_->move(2, 2);
        // The bar is placed here first; layOutWindow, in the last step, sets its geometry again
        // from the client height.
        scroll_->setGeometry(kInnerWidth, 2, kScrollWidth, height() - 2);
    });
    attempt([this] { text_->clear(); });
    attempt([this] {
        QComboBox* fonts = fontLists_[1];
        // A view does not take ownership of its delegate, so the combo box is made its parent and
        // frees it.
        fonts->setItemDelegate(new FontListDelegate(app_.shell.SystemFontList, fonts));
        fonts->clear();
        FillFontNameList(*fonts, app_.shell.SystemFontList);
        // After sorting, a row's position need not match the order in which the names were added,
        // so rows must not be used as indexes into SystemFontList.
        fonts->model()->sort(0);
    });
    attempt([this] { prepareSizeList(); });
    attempt([this] {
        // QRect's bottom is the last row inside the rectangle, hence the + 1: 2 + 290 - 1 + 1 =
        // 292. All the sections get this same start, which does no harm while they are hidden.
        int y = column_->geometry().bottom() + 1;
        for (QFrame* s : sections_) s->move(2, y);
        layOutWindow(false);
    });
}

// Fills the size list from the tool's font. With two or more resize flags set, the list is first
// checked against the fonts of the highlighted objects and may be disabled instead.
void DrawingToolOptionsWindow::prepareSizeList() {
    const std::vector<SystemFont>& fonts = app_.shell.SystemFontList;
    const std::string& toolFont = app_.editing.CurrentDrawingTool.FontName;
    if (GETTOTALDORESIZEFLAGSSET() < 2) {
        fillSizeList(toolFont);
        return;
    }
    // The highlighted objects' fonts must all be of one kind.
    int32_t kind = -2;
    bool same = true;
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    for (int32_t n = 1; n <= count; ++n) {
        // Only objects with status 1 or 2 take part in the comparison.
        const int32_t status = GETDRAWINGOBJECTSTATUS(0, n);
        if (status != 1 && status != 2) continue;
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        // FontTableName turns the object's font number into a name, which is then looked up in the
        // system list. An index of zero or less counts as not found, and such a font is treated as
        // kind 0.
        const int32_t index = FindFontIndex(fonts, FontTableName(o.FontIndex));
        const int32_t trueType = index > 0 ? fonts[static_cast<size_t>(index)].TrueType : 0;
        // The value -2 means that no object has been seen yet, so the first one sets the kind and
        // each later one is compared with it.
        if (kind == -2) kind = trueType;
        else if (kind != trueType) same = false;
    }
    // Needs at least one object, a single kind, and either a tool font or kind 1. With no tool
    // font, kinds 1 and 1 enable the list, 0 and 0 disable it, and 1 and 0 disable it in any case.
    const bool enabled = same && kind != -2 && (!toolFont.empty() || kind == 1);
    sizeLabel_->setEnabled(enabled);
    sizeList_->setEnabled(enabled);
    // When disabled, the list keeps the entries it had.
    if (enabled) fillSizeList(toolFont);
}

void DrawingToolOptionsWindow::fillSizeList(const std::string& font) {
    const std::vector<int32_t> sizes = BuildFontSizeList(app_.shell.SystemFontList, font);
    // Clearing and adding items can make the combo box signal a new current index, so filling_
    // marks these changes as the program's own. The earlier value is put back, so a call made
    // during a larger fill does not end that fill's mark.
    const bool wasFilling = filling_;
    filling_ = true;
    sizeList_->clear();
    // Largest first in the list of sizes: added from the last, ascending.
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it) sizeList_->addItem(QString::number(*it));
    filling_ = wasFilling;
}

// Fits the scroll bar, its range and the message frame to the current height. The flag fromSetup
// tells a refill from a resize: a refill does not pull a scrolled window back to the top.
void DrawingToolOptionsWindow::layOutWindow(bool fromSetup) {
    if (height() < kMinimumClientHeight) resize(width(), kMinimumClientHeight);
    const int clientHeight = height();
    scroll_->setGeometry(kInnerWidth, 0, kScrollWidth, clientHeight);
    // The part of the inner frame that does not fit: 600 pixels of content in a height of 450
    // gives 150, which becomes the bar's maximum.
    const int overhang = inner_->height() - clientHeight;
    if (overhang <= 0) {
        // After a refill that now fits, a window still scrolled down keeps its bar enabled, so the
        // user can scroll back up; scrolled() disables it once the value reaches 0.
        if (!fromSetup || scroll_->value() == 0) {
            // If the value changes, this calls scrolled() through the signal, which moves the
            // inner frame back to the top.
            scroll_->setValue(0);
            scroll_->setEnabled(false);
        }
    } else {
        // A value above the new maximum is pulled down by the scroll bar itself, and the signal
        // moves the inner frame to match.
        scroll_->setMaximum(overhang);
        scroll_->setEnabled(true);
    }
    // In pixels the frame stands at (8, 5), 16 narrower and 13 shorter than the window. The
    // divisions by kTwips come out whole except 205 / 15, which is cut to 13.
    messageFrame_->setGeometry(120 / kTwips, 75 / kTwips, width() - 240 / kTwips, clientHeight - 205 / kTwips);
    message_->setGeometry(4, 4, messageFrame_->width() - 8, messageFrame_->height() - 8);
    storePlacement();
}

// The inner frame moves up by the bar's value, so 25 puts its top at -25 and shows what lies 25
// pixels further down.
void DrawingToolOptionsWindow::scrolled(int value) {
    inner_->move(0, -value);
    // Completes the case that layOutWindow leaves open: content that fits but was still scrolled.
    if (value == 0 && inner_->height() <= height()) scroll_->setEnabled(false);
}

// Records the size only, in twips and with the window frame included; moveEvent records the
// position.
void DrawingToolOptionsWindow::storePlacement() {
    ToolWindowPlacement& placement = app_.settings.ToolWindowPlacements[kToolDrawingOptions];
    const QRect frame = frameGeometry();
    placement.Width = PixelsToTwips(frame.width());
    placement.Height = PixelsToTwips(frame.height());
}

void DrawingToolOptionsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Passing false means that a resize which makes everything fit also returns the content to the
    // top.
    layOutWindow(false);
}

// Keeps the saved position current with each move, using the frame's corner and not that of the
// client area.
void DrawingToolOptionsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ToolWindowPlacement& placement = app_.settings.ToolWindowPlacements[kToolDrawingOptions];
    placement.Left = PixelsToTwips(frameGeometry().left());
    placement.Top = PixelsToTwips(frameGeometry().top());
}

void DrawingToolOptionsWindow::hideEvent(QHideEvent* event) {
    // Text whose entry timer has not yet run out is stored here. This covers both closeEvent and
    // ShowDrawingToolOptions, since each hides the window through hide().
    StoreTypedText();
    QWidget::hideEvent(event);
}

// Ignoring the event stops Qt from closing the window itself, so the object and its contents stay
// ready for the next showing.
void DrawingToolOptionsWindow::closeEvent(QCloseEvent* event) {
    // The title bar's close only hides the window.
    event->ignore();
    hide();
    // With 0 stored, UpdateDrawingToolOptions and KeepDrawingToolOptions leave the window alone
    // and drive the Display Options button. ShowDrawingToolOptions hides the window without
    // touching this setting.
    app_.settings.ToolWindowPlacements[kToolDrawingOptions].Visible = 0;
    // Flag 1 means the window was showing options for a tool or objects, so the button to bring it
    // back appears at once. With only a message shown, the button is left as it is.
    if (shown_.Flag == 1) SetDisplayOptionsButtonVisible(app_, true);
}

}  // namespace qv::app
