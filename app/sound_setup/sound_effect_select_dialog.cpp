/*
 * Lets the user pick one of the diagram's channels for a symbol, offering those whose sound lists
 * the symbol's class. Setup fills the list and chooses between showing it and an explaining text;
 * the buttons, a double click and the sample preview then work on the current row. Each row
 * carries its channel number as item data, 0 for no sound, and that number becomes the result. The
 * dialog counts as cancelled until select accepts it.
 */
#include "app/sound_setup/sound_effect_select_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/context/app_context.h"
#include "app/core/widgets/window_utils.h"
#include "app/sound_setup/sample_preview.h"
#include "app/sound_setup/sound_channel_texts.h"
#include "app/sound_setup/sound_picker_controls.h"

namespace qv::app {

namespace {

constexpr int kChannelRole = Qt::UserRole;

SOUNDEFFECTCHANNEL channelRecord(int32_t channel) {
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    return record;
}

}  // namespace

SoundEffectSelectDialog::SoundEffectSelectDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmSoundEffectSelect"));
    setWindowTitle(QStringLiteral("Select Sound Effect"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    text_ = new QLabel(QString::fromLatin1(kNoCompatibleChannelText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                       this);
    text_->setObjectName(QStringLiteral("Label1"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setMargin(6);
    text_->setFrameShape(QFrame::Panel);
    text_->setFrameShadow(QFrame::Sunken);
    place_ = new QStackedLayout;
    place_->addWidget(text_);
    place_->addWidget(list_);

    status_ = MakeSoundStatusLine(this);
    // A hidden widget normally gives up its space in a layout. Keeping the space stops the list
    // from changing height whenever the status line comes or goes.
    QSizePolicy keepRoom = status_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(keepRoom);
    status_->hide();

    QHBoxLayout* row = MakeSoundPickerButtons(this, QStringLiteral("Play Sample"), 90, buttons_);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(place_, 1);
    outer->addWidget(status_);
    outer->addLayout(row);

    preview_ = new SamplePreview(app_, *status_, [this](bool enabled) { setControlsEnabled(enabled); }, this);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { select(); });
    connect(buttons_[0], &QPushButton::clicked, this, [this] { select(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { playSample(); });
    setFixedSize(400, 300);
}

void SoundEffectSelectDialog::Setup(int32_t classType, int32_t currentChannel) {
    // Clearing and filling the list would raise currentRowChanged while fits_ is still out of
    // date. The buttons are updated once at the end instead.
    const QSignalBlocker quiet(list_);
    list_->clear();
    auto* none = new QListWidgetItem(QString::fromLatin1(kNoSoundEffectLine), list_);
    none->setData(kChannelRole, 0);
    for (int32_t channel = 1; channel <= SOUND_CHANNEL_COUNT; ++channel) {
        const SOUNDEFFECTCHANNEL record = channelRecord(channel);
        const std::string library = ChannelLibraryName(record);
        if (library.empty() || record.SoundIndex <= 0) continue;
        const auto info = ReadSoundRecordInfo(app_.shell.SoundLibrariesFolder, library, record.SoundIndex);
        // An unreadable record counts as unsuitable. Whole elements are compared, so class 4
        // accepts the list "2,4,7" but not "14".
        if (!info || !ClassListHas(info->ClassList, classType)) continue;
        auto* item = new QListWidgetItem(
            ShownText("Channel #" + std::to_string(channel - 2) + ": " + info->SoundName), list_);
        item->setData(kChannelRole, channel);
    }
    // The list shows once a channel fits; until then the text explains.
    fits_ = list_->count() > 1;
    // The line for no sound is in the list from the start, so a count of 1 means that no channel
    // fits.
    place_->setCurrentWidget(fits_ ? static_cast<QWidget*>(list_) : text_);
    // Nothing is selected unless a row holds the present channel. Channel 0 selects the line for
    // no sound; a channel whose sound no longer suits the symbol leaves the list without a current
    // row.
    list_->setCurrentRow(-1);
    if (fits_)
        for (int row = 0; row < list_->count(); ++row)
            if (list_->item(row)->data(kChannelRole).toInt() == currentChannel) list_->setCurrentRow(row);
    updateButtons();
    CenterForm(*this);
}

void SoundEffectSelectDialog::updateButtons() {
    // While the text is shown, the hidden list still holds the line for no sound, so its current
    // row must not count.
    const int row = fits_ ? list_->currentRow() : -1;
    const bool any = row >= 0;
    buttons_[0]->setEnabled(any);
    // Row 0 is the line for no sound: it can be selected but has no sample to play.
    buttons_[2]->setEnabled(any && row > 0);
}

void SoundEffectSelectDialog::setControlsEnabled(bool enabled) {
    list_->setEnabled(enabled);
    for (QPushButton* b : buttons_) b->setEnabled(enabled);
    // The loop above enables all three buttons, also those the current row does not allow, so
    // updateButtons corrects them afterwards.
    if (enabled) updateButtons();
}

void SoundEffectSelectDialog::select() {
    QListWidgetItem* item = list_->currentItem();
    // A double click gets here without passing a button, so its enabled state cannot stand in for
    // these checks.
    if (item == nullptr || !fits_ || preview_->playing()) return;
    retChannelIndex_ = item->data(kChannelRole).toInt();
    canceled_ = false;
    accept();
}

void SoundEffectSelectDialog::playSample() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) return;
    const SOUNDEFFECTCHANNEL record = channelRecord(item->data(kChannelRole).toInt());
    const std::string library = ChannelLibraryName(record);
    // Without a library the path stays empty, which Play answers with its error. Joining the
    // folder and an empty name would give a path that is not empty.
    preview_->Play(library.empty() ? std::string() : LibraryFilePath(app_.shell.SoundLibrariesFolder, library).string(),
                   record.SoundIndex);
}

void SoundEffectSelectDialog::done(int result) {
    // Cancel, Escape and the close box all arrive here with a result other than Accepted, so
    // chosenChannel then gives -1.
    if (result != QDialog::Accepted) canceled_ = true;
    QDialog::done(result);
}

int32_t RunSoundEffectSelect(AppContext& app, QWidget* parent, int32_t classType, int32_t currentChannel) {
    SoundEffectSelectDialog dialog(app, parent);
    dialog.Setup(classType, currentChannel);
    dialog.exec();
    return dialog.chosenChannel();
}

}  // namespace qv::app
