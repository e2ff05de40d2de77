/*
 * Shows a volume slider for each sound channel, either as a tool window on the open diagram (mode
 * 1) or as a modal dialog on the defaults for new diagrams (mode 0). Setup must follow
 * construction: it fixes the mode, the size limits and the height reserved for the Close button,
 * then lays out the rows and loads them. UpdateVolumeControlSettings carries records to sliders
 * and sliderMoved carries slider moves back, with loading_ keeping the first from setting off the
 * second. Moves and resizes of the tool window are stored in the settings as they happen.
 */
#include "app/sound_setup/sound_volume_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>

#include "app/core/context/tool_window_place.h"
#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/simulation/tool_windows.h"
#include "app/sound_setup/sound_channel_texts.h"

namespace qv::app {

namespace {

// Twips per pixel. Stored placements are divided by it: a width of 4500 becomes 300 pixels. The
// pixel constants below follow the same scale, 180 twips being 12.
constexpr int kTwips = 15;
constexpr int kRowsHeight = SoundVolumeWindow::kRowHeight * SOUND_CHANNEL_COUNT;  // 8700 twips
constexpr int kCloseGap = 12;                                                       // 180 twips

QLabel* rowPanel(QWidget* parent, const QString& name) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    panel->setMargin(2);
    return panel;
}

}  // namespace

SoundVolumeWindow::SoundVolumeWindow(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmSoundEffectsVolume"));
    setSizeGripEnabled(false);

    viewport_ = new QWidget(this);
    viewport_->setObjectName(QStringLiteral("Picture1(1)"));
    rows_ = new QWidget(viewport_);
    rows_->setObjectName(QStringLiteral("Picture1(0)"));
    for (QWidget* picture : {viewport_, rows_}) {
        picture->setAutoFillBackground(true);
        QPalette face = picture->palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        picture->setPalette(face);
    }
    for (int32_t n = 1; n <= SOUND_CHANNEL_COUNT; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        percents_[i] = rowPanel(rows_, QStringLiteral("sspnlPercent(%1)").arg(n));
        percents_[i]->setAlignment(Qt::AlignCenter);
        descriptions_[i] = rowPanel(rows_, QStringLiteral("sspnlDesc(%1)").arg(n));
        auto* slider = new QSlider(Qt::Horizontal, rows_);
        slider->setObjectName(QStringLiteral("ctSlide1(%1)").arg(n));
        slider->setRange(0, 100);
        slider->setPageStep(10);
        slider->setFocusPolicy(Qt::StrongFocus);
        sliders_[i] = slider;
        connect(slider, &QSlider::valueChanged, this, [this, n](int value) { sliderMoved(n, value); });
        // A click on a row's panels puts the focus on its slider.
        percents_[i]->installEventFilter(this);
        descriptions_[i]->installEventFilter(this);
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    // rows_ is a child of viewport_, which clips it; scrolling by 40 just places the tall row
    // widget at -40.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { rows_->move(0, -value); });

    line_ = new QFrame(this);
    line_->setObjectName(QStringLiteral("Line1"));
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Sunken);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("Command1"));
    close_->setAutoDefault(false);
    close_->setFixedSize(90, 25);
    connect(close_, &QPushButton::clicked, this, [this] { accept(); });
}

// reserved_ is set before applySizeLimits and layOut, as both count with it. The mode comes first
// of all, since the resize and move handlers and channelRecord depend on it.
void SoundVolumeWindow::Setup(int32_t mode) {
    mode_ = mode;
    if (mode == 1) {
        setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral(" Sound Effects Volume"));
        reserved_ = 0;
        line_->hide();
        close_->hide();
        applySizeLimits();
        // A placement without a width or height has no usable size, so the default size is taken
        // instead.
        const ToolWindowPlacement& place = app_.settings.ToolWindowPlacements[kToolVolume];
        if (place.Width > 0 && place.Height > 0)
            resize(place.Width / kTwips, place.Height / kTwips);
        else
            resize(kMinimumWidth + 110, 300);
        PlaceToolWindow(app_, *this, kToolVolume);
    } else {
        setWindowTitle(QStringLiteral(" New Diagram Sound Effects Volume"));
        reserved_ = kDialogReserve;
        line_->show();
        close_->show();
        applySizeLimits();
        resize(kMaximumWidth, maximumHeight());
        CenterForm(*this);
    }
    // The scroll bar counts in pixels: a step moves one pixel, a page one whole row.
    scroll_->setSingleStep(1);
    scroll_->setPageStep(kRowHeight);
    layOut();
    UpdateVolumeControlSettings();
}

void SoundVolumeWindow::applySizeLimits() {
    // The rows all fit at the tallest; the screen limits that further.
    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 768;
    // With rows 580 pixels high and nothing reserved, a screen height of 768 gives 580, while one
    // of 500 gives 480.
    const int tallest = std::min({screenHeight - 150 / kTwips, kRowsHeight + reserved_, screenHeight - 20});
    setMinimumSize(kMinimumWidth, kMinimumRowsHeight + reserved_);
    // On a very low screen the limit could drop below the minimum size; the minimum wins.
    setMaximumSize(kMaximumWidth, std::max(tallest, kMinimumRowsHeight + reserved_));
}

// Channels count from 1 and index the settings array directly, without subtracting 1. The result
// is a copy, so changing it alters neither the diagram nor the settings.
SOUNDEFFECTCHANNEL SoundVolumeWindow::channelRecord(int32_t channel) const {
    if (mode_ == 0) return app_.settings.NewDiagramSoundChannels[static_cast<size_t>(channel)];
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    return record;
}

void SoundVolumeWindow::UpdateVolumeControlSettings() {
    // setValue emits valueChanged, which would send the displayed values back to the records. An
    // unused channel shows 0, and that 0 would replace the volume its record holds.
    loading_ = true;
    for (int32_t n = 1; n <= SOUND_CHANNEL_COUNT; ++n) {
        const SOUNDEFFECTCHANNEL record = channelRecord(n);
        const std::string library = ChannelLibraryName(record);
        std::string name;
        if (record.SoundIndex > 0 && !library.empty()) {
            // A loaded sound gives its own name; otherwise the name is looked up in the library
            // file. If that fails, the name stays empty and the row is shown as not used, with its
            // slider disabled.
            if (record.Loaded != 0) {
                name = ChannelLoadedSoundName(record);
            } else if (const auto info =
                           ReadSoundRecordInfo(app_.shell.SoundLibrariesFolder, library, record.SoundIndex)) {
                name = info->SoundName;
            }
        }
        const bool used = !name.empty();
        // Only the display is clamped: a stored 130 shows as 100, and the record keeps 130 until
        // the slider is moved.
        slider(n)->setValue(used ? std::clamp(record.Volume, 0, 100) : 0);
        slider(n)->setEnabled(used);
        description(n)->setText(used ? ShownText(name) : QString::fromLatin1(kNotUsedText));
        description(n)->setEnabled(used);
        percent(n)->setEnabled(used);
    }
    // sliderMoved returned early during loading, so the percentages are written here.
    for (int32_t n = 1; n <= SOUND_CHANNEL_COUNT; ++n) showPercent(n);
    loading_ = false;
}

void SoundVolumeWindow::showPercent(int32_t channel) {
    percent(channel)->setText(QString::number(slider(channel)->value()) + QLatin1Char('%'));
}

// Writes a move straight to the diagram's channel or to the defaults, so nothing is left to store
// when the window closes.
void SoundVolumeWindow::sliderMoved(int32_t channel, int value) {
    if (loading_) return;
    if (mode_ == 1) {
        // The diagram's file keeps each channel's volume: an edit without
        // an undo step.
        RunEdit(app_, kUndoNone, [&] {
            SOUNDEFFECTCHANNEL record{};
            // The whole record is read first and then set again, so that only Volume changes in
            // it.
            GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
            record.Volume = value;
            SETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
            // A sound that is already loaded must also have its channel's volume set, converted
            // from the 0 to 100 index; for the others the record is enough.
            if (record.Loaded != 0) SETCHANNELVOLUME(channel, GETBUFFERVOLUMEVALUEFROMINDEX(value));
        });
        // Events handled here may move the slider again, so showPercent below reads the slider
        // itself and not the value passed in.
        QCoreApplication::processEvents();
    } else {
        app_.settings.NewDiagramSoundChannels[static_cast<size_t>(channel)].Volume = value;
    }
    showPercent(channel);
}

// Places everything by hand from the current size; the dialog has no layout object. It runs from
// Setup and again on every resize.
void SoundVolumeWindow::layOut() {
    const int viewportWidth = std::max(1, width() - kScrollBarWidth);
    const int viewportHeight = std::max(1, height() - reserved_);
    viewport_->setGeometry(0, 0, viewportWidth, viewportHeight);
    scroll_->setGeometry(viewportWidth, 0, kScrollBarWidth, viewportHeight);
    // The height that does not fit is the scroll range: 580 pixels of rows in a 300 pixel viewport
    // leave 280.
    const int hidden = kRowsHeight - viewportHeight;
    if (hidden > 0) {
        scroll_->setRange(0, hidden);
        scroll_->setEnabled(true);
    } else {
        // The focus moves away before the scroll bar is disabled, as a disabled widget cannot keep
        // it.
        if (scroll_->hasFocus()) viewport_->setFocus();
        scroll_->setRange(0, 0);
        scroll_->setEnabled(false);
    }
    // Read after setRange, which may have lowered the value: when the window grows, the rows slide
    // down and leave no gap at the bottom.
    rows_->setGeometry(0, -scroll_->value(), viewportWidth, kRowsHeight);
    // Percentage and slider have fixed widths; the description takes the rest, at least one pixel.
    const int descriptionWidth = std::max(1, viewportWidth - kPercentWidth - kSliderWidth);
    for (size_t i = 0; i < percents_.size(); ++i) {
        const int top = static_cast<int>(i) * kRowHeight;
        percents_[i]->setGeometry(0, top, kPercentWidth, kRowHeight);
        sliders_[i]->setGeometry(kPercentWidth, top, kSliderWidth, kRowHeight);
        descriptions_[i]->setGeometry(kPercentWidth + kSliderWidth, top, descriptionWidth, kRowHeight);
    }
    if (mode_ == 0) {
        line_->setGeometry(0, viewportHeight, width(), 2);
        close_->move((width() - close_->width()) / 2, viewportHeight + kCloseGap);
    }
}

bool SoundVolumeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (size_t i = 0; i < sliders_.size(); ++i)
            if (watched == percents_[i] || watched == descriptions_[i]) {
                if (sliders_[i]->isEnabled()) sliders_[i]->setFocus(Qt::MouseFocusReason);
                // False lets the panel still receive the click; only the focus has been moved.
                return false;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void SoundVolumeWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
    if (mode_ == 1) StoreToolWindowPlacement(app_, kToolVolume, *this);
}

void SoundVolumeWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (mode_ == 1) StoreToolWindowPlacement(app_, kToolVolume, *this);
}

// In mode 1 the base handler must not run: it calls reject(), which would call close() once more.
void SoundVolumeWindow::closeEvent(QCloseEvent* event) {
    if (mode_ == 0) {
        QDialog::closeEvent(event);
        return;
    }
    // The tool window closes as the View menu hides it: the menu's caption
    // turns back and the window is released.
    event->ignore();
    QAction* item = app_.window() ? app_.window()->action(QStringLiteral("mnuViewVolume")) : nullptr;
    // The menu item is triggered only while the settings mark the window as visible (-1); in other
    // cases hiding it is enough.
    if (item != nullptr && app_.settings.ToolWindowPlacements[kToolVolume].Visible == -1)
        item->trigger();
    else
        hide();
}

void SoundVolumeWindow::reject() {
    // Escape closes the tool window as its close box does.
    if (mode_ == 1)
        close();
    else
        QDialog::reject();
}

// exec's result is ignored because each slider move has already changed the settings; closing the
// dialog in any way keeps the new volumes.
void RunNewDiagramVolumeDialog(AppContext& app, QWidget* parent) {
    SoundVolumeWindow dialog(app, parent);
    dialog.Setup(0);
    dialog.exec();
}

}  // namespace qv::app
