/*
 * Shows the sound channels with their library and sound names and lets the user assign or clear
 * each one. The mode given to Setup picks the store: the open diagram's channels, or the settings'
 * channels for new diagrams. Setup fills the rows through showChannel; later a choice or a removal
 * writes the store first and then updates its row through showRow. Replacing a sound on a diagram
 * channel can also clear the channel from the symbols that use it, after asking the user. Changes
 * are written at once, so closing the dialog does not take them back.
 */
#include "app/sound_setup/sound_effects_setup_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/context/app_context.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/undo_redo.h"
#include "app/sound_setup/sound_channel_texts.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kChannelRole = Qt::UserRole;

// Case is ignored, and something must stand before the extension: "a.sel" passes, ".SEL" alone
// does not.
bool endsInSel(const std::string& name) {
    return name.size() > 4 && UpperAscii(name.substr(name.size() - 4)) == ".SEL";
}

}  // namespace

SoundEffectsSetupDialog::SoundEffectsSetupDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmSoundEffectsSetup"));
    setWindowTitle(QStringLiteral(" Sound Effects Setup"));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ctList1"));
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Channel Description"), QStringLiteral("Library Name"),
                            QStringLiteral("Sound Effect Name")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setSectionsMovable(false);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 150);
    list_->setColumnWidth(1, 190);
    // No scroll bar is needed, as Setup makes the list tall enough for all its rows.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    static const char* const kCaptions[3] = {"Select Sound Effect...", "Remove Sound Effect", "Close"};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kCaptions[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // Push buttons in a dialog are auto-default, and Enter would press one of them. Turned
        // off, Enter on a row does not also press a button.
        b->setAutoDefault(false);
        b->setMinimumWidth(150);
        buttons_[static_cast<size_t>(i)] = b;
    }
    row->addWidget(buttons_[0]);
    row->addWidget(buttons_[1]);
    row->addStretch(1);
    row->addWidget(buttons_[2]);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(list_);
    outer->addLayout(row);

    // selectSoundEffect asks for its choice through this function object, so assigning another one
    // supplies choices without opening the library browser.
    chooseSound = [this](const std::string& filter) { return BrowseSoundLibraries(app_, this, filter); };
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(list_, &QTreeWidget::itemActivated, this, [this] { selectSoundEffect(); });
    connect(buttons_[0], &QPushButton::clicked, this, [this] { selectSoundEffect(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { removeSoundEffect(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { accept(); });
}

void SoundEffectsSetupDialog::Setup(int32_t mode) {
    // showChannel reads mode_ to pick the store, so it must be set before the rows are filled.
    mode_ = mode;
    setWindowTitle(QString::fromLatin1(mode == kDiagramChannels ? " Sound Effects Setup"
                                                                : " New Diagram Sound Effects Setup"));
    list_->clear();
    for (int32_t channel = 1; channel <= SOUND_CHANNEL_COUNT; ++channel) {
        auto* item = new QTreeWidgetItem(list_);
        // The row carries its channel, while showRow and updateButtons find the row as channel -
        // 1. Both hold only as long as the rows stay in channel order, so the list must not be
        // sorted.
        item->setData(0, kChannelRole, channel);
        item->setText(0, QString::fromStdString(ChannelDescription(channel)));
        showChannel(channel);
    }
    // Every row shows: the list is as tall as its twenty rows.
    const int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : 18;
    // Header, rows and both frame edges, with 2 pixels to spare: at 18 pixels a row, twenty rows
    // take 360.
    list_->setFixedHeight(list_->header()->sizeHint().height() + rowHeight * SOUND_CHANNEL_COUNT +
                          2 * list_->frameWidth() + 2);
    list_->setMinimumWidth(560);
    updateButtons();
    // The size hint follows from the list's fixed height, so it is taken after that is set.
    setFixedSize(sizeHint());
    CenterForm(*this);
}

void SoundEffectsSetupDialog::showRow(int32_t channel, const std::string& library, const std::string& sound) {
    QTreeWidgetItem* item = list_->topLevelItem(channel - 1);
    if (item == nullptr) return;
    // One name alone is not shown: if either is empty, both columns say <None>, which
    // updateButtons takes as a row without a sound.
    const bool named = !library.empty() && !sound.empty();
    item->setText(1, named ? ShownText(library) : QString::fromLatin1(kNoneText));
    item->setText(2, named ? ShownText(sound) : QString::fromLatin1(kNoneText));
}

void SoundEffectsSetupDialog::showChannel(int32_t channel) {
    SOUNDEFFECTCHANNEL record{};
    if (mode_ == kDiagramChannels)
        GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    else
        record = app_.settings.NewDiagramSoundChannels[static_cast<size_t>(channel)];
    std::string library = ChannelLibraryName(record), sound;
    // A default channel must also name a .sel file to be shown; for a diagram channel a record
    // number above 0 is enough.
    const bool shown = record.SoundIndex > 0 && (mode_ == kDiagramChannels || endsInSel(library));
    if (shown && !library.empty()) {
        if (const auto info = ReadSoundRecordInfo(app_.shell.SoundLibrariesFolder, library, record.SoundIndex))
            sound = info->SoundName;
    }
    if (!shown) library.clear();
    // The extension is not shown.
    if (library.size() >= 4) library.resize(library.size() - 4);
    // By now "pump.sel" has become "pump". If the record could not be read, the sound is still
    // empty and the row shows <None>, although the channel keeps its library name.
    showRow(channel, library, sound);
}

// Callers set the library name and the record number first, since these name the sound. A removal
// calls it too, with both emptied.
void SoundEffectsSetupDialog::takeSoundClasses(SOUNDEFFECTCHANNEL& record) const {
    // Which cells may keep the channel follows the sound it now names, also
    // before the sound is ever loaded.
    READCHANNELSUPPORTEDCLASSES(app_.shell.SoundLibrariesFolder.string().c_str(), &record);
}

int32_t SoundEffectsSetupDialog::selectedChannel() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // 0 stands for no selection, which cannot clash with a channel because they start at 1.
    return selected.isEmpty() ? 0 : selected.front()->data(0, kChannelRole).toInt();
}

void SoundEffectsSetupDialog::updateButtons() {
    // A selection change during the work must not enable the buttons that setBusy has disabled.
    // setBusy resets busy_ before it calls this method, or they would stay disabled.
    if (busy_) return;
    const int32_t channel = selectedChannel();
    buttons_[0]->setEnabled(channel > 0);
    const QTreeWidgetItem* item = channel > 0 ? list_->topLevelItem(channel - 1) : nullptr;
    // The text in the row decides, not the stored record, so a changed channel has to go through
    // showRow before the buttons are updated.
    buttons_[1]->setEnabled(item != nullptr && item->text(2) != QString::fromLatin1(kNoneText));
    buttons_[2]->setEnabled(true);
}

void SoundEffectsSetupDialog::setBusy(bool busy) {
    busy_ = busy;
    if (busy) {
        for (QPushButton* b : buttons_) b->setEnabled(false);
        list_->setEnabled(false);
        // Qt keeps override cursors on a stack, so each setBusy(true) needs its own
        // setBusy(false), or the wait cursor stays.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Clicks queued during the work are delivered while the list is still disabled, so they do not
    // start another choice.
    QCoreApplication::processEvents();
    list_->setEnabled(true);
    updateButtons();
}

void SoundEffectsSetupDialog::selectSoundEffect() {
    const int32_t channel = selectedChannel();
    if (channel == 0 || busy_) return;
    const SoundChoice choice = chooseSound(ChannelClassFilter(channel));
    if (choice.Canceled) return;
    setBusy(true);
    // Stays true for a default channel. On a diagram channel it turns false when the user declines
    // the change, and the row then keeps its old texts.
    bool stored = true;
    if (mode_ == kDiagramChannels) {
        stored = storeOnDiagramChannel(channel, choice);
    } else {
        // A reference, so the lines below change the settings themselves; the diagram branch works
        // on a copy and writes it back.
        SOUNDEFFECTCHANNEL& record = app_.settings.NewDiagramSoundChannels[static_cast<size_t>(channel)];
        // The choice names the library without its extension, while the record keeps the full file
        // name: "pump" is stored as "pump.sel".
        StoreFixedText(record.LibraryName, sizeof record.LibraryName, choice.LibraryName + ".sel");
        record.SoundIndex = choice.SoundEffectIndex;
        // A default channel without a sound is kept at 0 %: its first
        // sound starts at full volume, as on the diagram's channels.
        if (record.Volume == 0) record.Volume = 100;
        takeSoundClasses(record);
    }
    if (stored) showRow(channel, choice.LibraryName, choice.SoundEffectName);
    setBusy(false);
}

// Works on a copy of the channel's record and writes it back at the end, so a declined change
// leaves the channel as it was. False is returned in that case alone.
bool SoundEffectsSetupDialog::storeOnDiagramChannel(int32_t channel, const SoundChoice& choice) {
    const std::string library = choice.LibraryName + ".sel";
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    // The same sound again changes nothing, and its sounds stay loaded.
    if (record.SoundIndex == choice.SoundEffectIndex && UpperAscii(ChannelLibraryName(record)) == UpperAscii(library))
        return true;
    // A channel that had no sound takes the new one without a question. Otherwise the old and new
    // class lists decide whether the symbols using the channel may keep it.
    if (record.SoundIndex > 0) {
        const auto before = ReadSoundRecordInfo(app_.shell.SoundLibrariesFolder, ChannelLibraryName(record),
                                                record.SoundIndex);
        const auto after = ReadSoundRecordInfo(app_.shell.SoundLibrariesFolder, library, choice.SoundEffectIndex);
        // An unreadable header gives an empty list, which SameClassLists does not accept as equal,
        // so the doubtful case is treated as a change of classes.
        const bool same = SameClassLists(before ? before->ClassList : std::string(),
                                         after ? after->ClassList : std::string());
        const DIAGRAMSIZE& size = app_.document.DiagramSize;
        // The lists must match exactly: going from "2,3" to "2,3,4" asks the user if a symbol uses
        // the channel, even though the old classes are all still there.
        if (!same && GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(size.MaxRungs, size.MaxCols, channel) > 0) {
            if (ShowMessage(kChangingChannelSoundText, mb::kYesNo | mb::kIconQuestion, kChangingChannelSoundTitle) !=
                mb::kIdYes)
                return false;
            CLEARSOUNDEFFECTSINSYMBOLSUSINGCHANNEL(size.MaxRungs, size.MaxCols, channel);
        }
    }
    // The record was copied before this clear, so its other fields, such as the volume, survive
    // and go back with the new sound.
    CLEARSOUNDEFFECTCHANNEL(channel);
    // The copied flag described the old sound; the new one has not been loaded yet.
    record.Loaded = 0;
    if (record.Volume == 0) record.Volume = 100;
    StoreFixedText(record.LibraryName, sizeof record.LibraryName, library);
    record.SoundIndex = choice.SoundEffectIndex;
    takeSoundClasses(record);
    SETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    app_.MarkDiagramModified();
    return true;
}

void SoundEffectsSetupDialog::removeSoundEffect() {
    const int32_t channel = selectedChannel();
    if (channel == 0 || busy_) return;
    if (mode_ == kDiagramChannels) {
        SOUNDEFFECTCHANNEL record{};
        // Read before the channel is cleared, because the test below needs to know what it held.
        // Clearing an empty channel does not mark the diagram as modified.
        GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
        CLEARSOUNDEFFECTCHANNEL(channel);
        // Removing a sound is a change to the diagram like choosing one.
        if (record.SoundIndex != 0 || !ChannelLibraryName(record).empty()) app_.MarkDiagramModified();
    } else {
        SOUNDEFFECTCHANNEL& record = app_.settings.NewDiagramSoundChannels[static_cast<size_t>(channel)];
        // The volume is not reset here, so a sound chosen later starts at the old volume unless
        // that is 0.
        StoreFixedText(record.LibraryName, sizeof record.LibraryName, "");
        record.SoundIndex = 0;
        takeSoundClasses(record);
    }
    // Empty names turn both columns to <None>, and updateButtons then disables the remove button.
    showRow(channel, {}, {});
    updateButtons();
}

void RunSoundEffectsSetup(AppContext& app, QWidget* parent, int32_t mode) {
    // The diagram's channels are kept in its file: the dialog is an edit
    // without an undo step (the channels new diagrams start with are
    // settings, no change to the diagram).
    RunEdit(app, kUndoNone, [&] {
        SoundEffectsSetupDialog dialog(app, parent);
        dialog.Setup(mode);
        dialog.exec();
    });
}

}  // namespace qv::app
