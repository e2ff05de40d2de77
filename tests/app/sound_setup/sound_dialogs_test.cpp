/*
 * Drives the sound set-up dialog, the library browser and the channel selection as a user would,
 * then checks what the widgets show and what the channel records hold. A test starts the program,
 * builds a dialog, calls its Setup and finds the controls by object name. Clicks then go through
 * the dialog into the engine's channel table or the settings for new diagrams. That table lies
 * outside the fixture object, so TearDown empties it. Message boxes are recorded by the host, and
 * an answer has to be queued before the click that asks. Modal windows need their step registered
 * before the call that opens them.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/core/context/app_context.h"
#include "app/files/settings_file.h"
#include "app/sound_setup/sound_effect_select_dialog.h"
#include "app/sound_setup/sample_preview.h"
#include "app/sound_setup/sound_channel_texts.h"
#include "app/sound_setup/sound_effects_setup_dialog.h"
#include "app/sound_setup/sound_library_browser.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/app/sound_setup/sound_setup_fixture.h"

namespace {

using namespace qv::test;
namespace mb = qv::mb;
using qv::app::SoundChoice;

// The rows keep their order in the list, so comparing the result checks sorting and filtering as
// well as wording.
std::vector<std::string> texts(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
    return out;
}

// Channels count from 1 and tree rows from 0, so channel 20 is item 19. The channel must be in the
// list: topLevelItem gives null for a missing row, and the item is used at once.
std::vector<std::string> row(const QTreeWidget& list, int channel) {
    const QTreeWidgetItem* item = list.topLevelItem(channel - 1);
    return {item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()};
}

// The motor circuit of the run tests, with the sound windows' tools.
class SoundDialogs : public RunTest {
protected:
    // Channels and loaded sounds belong to the engine, not to this object, so they are dropped
    // while the base fixture is still up. Without this, a channel assigned by one test could reach
    // the next.
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        RunTest::TearDown();
    }
    std::filesystem::path userLibraries() const { return folder.path() / "Sound Effect Libraries"; }
    // Creating the folder again does no harm, so a test can write several libraries in a row. They
    // have to be there before the browser's Setup, which fills the list.
    void writeLibrary(const std::string& file, const std::string& bytes) const {
        std::filesystem::create_directories(userLibraries());
        writeBytes(userLibraries() / file, bytes);
    }
    // Sets both the current item and the selection, so the dialog sees the row whichever of the
    // two it reads.
    static void selectRow(QTreeWidget& list, int channel) {
        list.setCurrentItem(list.topLevelItem(channel - 1));
        list.topLevelItem(channel - 1)->setSelected(true);
    }
    // The answer the browser gives for a sound of the standard library. The name carries no
    // extension here, while the channel record ends up with "Standard Library.sel"; false says
    // that a sound was chosen.
    static SoundChoice standard(int32_t record, const char* name) {
        return SoundChoice{false, "Standard Library", name, record};
    }
    // Set while the fixture is built, so it is in place before a test calls start().
    ScopedEnv memoryOutput{"QUELLORVANE_SOUND_OUTPUT", "memory"};
};

TEST_F(SoundDialogs, TheSetupListsTheTwentyChannelsAndStoresAChoice) {
    ASSERT_TRUE(start());
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    qv::app::SoundEffectsSetupDialog dialog(*app, &window());
    dialog.Setup(qv::app::kDiagramChannels);
    dialog.show();
    QTreeWidget& list = *dialog.findChild<QTreeWidget*>(QStringLiteral("ctList1"));
    ASSERT_EQ(list.topLevelItemCount(), 20);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Sound Effects Setup"));
    EXPECT_EQ(row(list, 1), (std::vector<std::string>{"Main Breaker Sound", "Standard Library", "Main Breaker"}));
    EXPECT_EQ(row(list, 2), (std::vector<std::string>{"Background Sound", "Standard Library", "Control Panel Hum"}));
    // The first two channels have names of their own, so the numbering starts at the third:
    // channel 14 is shown as 14 - 2 = 12.
    EXPECT_EQ(row(list, 14), (std::vector<std::string>{"Channel # 12", "Standard Library", "Motor"}));
    EXPECT_EQ(row(list, 20), (std::vector<std::string>{"Channel # 18", "<None>", "<None>"}));
    saveWindowShot(dialog, "sound_setup_dialog");

    auto* select = dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("Command1(1)"));
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("Command1(2)"));
    // Until a row is selected there is nothing to change or remove, so Close is the one button of
    // the three that works.
    EXPECT_FALSE(select->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(close->isEnabled());
    // Channel 20 has no sound yet: one can be selected for it, but there is none to remove.
    selectRow(list, 20);
    EXPECT_TRUE(select->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    std::vector<std::string> filters;
    // Answers in place of the modal browser, so the click returns at once and the filter the
    // dialog asked with can be checked.
    dialog.chooseSound = [&](const std::string& filter) {
        filters.push_back(filter);
        return standard(19, "Pump Motor");
    };
    // Cleared just before the click, so that a set flag afterwards can be put down to the stored
    // choice.
    app->ClearDiagramModified();
    QTest::mouseClick(select, Qt::LeftButton);
    ASSERT_EQ(filters.size(), 1u);
    // Compared after parsing, so the test pins the classes asked for and not the spelling of the
    // filter text.
    EXPECT_EQ(qv::app::ParseClassFilter(filters[0]), qv::app::ParseClassFilter("2,3,4,7,9,14,18,19,20"));
    EXPECT_EQ(row(list, 20), (std::vector<std::string>{"Channel # 18", "Standard Library", "Pump Motor"}));
    const SOUNDEFFECTCHANNEL stored = channelOf(20);
    EXPECT_EQ(stored.SoundIndex, 19);
    EXPECT_EQ(qv::app::ChannelLibraryName(stored), "Standard Library.sel");
    // Choosing a sound stores a reference to it without loading it, and the channel stands at full
    // volume.
    EXPECT_EQ(stored.Loaded, 0);
    EXPECT_EQ(stored.Volume, 100);
    EXPECT_TRUE(diagramModified());
    EXPECT_TRUE(remove->isEnabled());

    // Removing is a change too; the row says so at once.
    app->ClearDiagramModified();
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(row(list, 20), (std::vector<std::string>{"Channel # 18", "<None>", "<None>"}));
    EXPECT_EQ(channelOf(20).SoundIndex, 0);
    EXPECT_TRUE(diagramModified());
    EXPECT_FALSE(remove->isEnabled());

    // The main breaker and background channels ask for their own kinds.
    selectRow(list, 1);
    // An empty choice stands for a cancelled browser. The filters go on collecting in the same
    // vector, behind the one from channel 20.
    dialog.chooseSound = [&](const std::string& filter) {
        filters.push_back(filter);
        return SoundChoice{};
    };
    QTest::mouseClick(select, Qt::LeftButton);
    selectRow(list, 2);
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(filters.back(), "-2");
    // Three filters have been collected by now: channel 20's, then channel 1's, then channel 2's.
    // The last but one is therefore the main breaker's.
    EXPECT_EQ(filters[filters.size() - 2], "-1");
    // The empty choice has left the main breaker on record 1.
    EXPECT_EQ(channelOf(1).SoundIndex, 1);
}

TEST_F(SoundDialogs, ANewSoundTypeOnAUsedChannelAsksAndYesTakesTheChannelFromItsCells) {
    openCircuit();
    // Records 18 and 19, Motor and Pump Motor, share class 18, so going from one to the other
    // keeps the kind of sound. The Buzzer, record 6, has another class list.
    assignChannel(16, "Standard Library.sel", 18);
    // The cell holds the number of a channel, not of a sound. It follows a new sound on that
    // channel without being touched, which is why a change of kind concerns it.
    SETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col, 16);
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    qv::app::SoundEffectsSetupDialog dialog(*app, &window());
    dialog.Setup(qv::app::kDiagramChannels);
    QTreeWidget& list = *dialog.findChild<QTreeWidget*>(QStringLiteral("ctList1"));
    selectRow(list, 16);
    auto* select = dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"));

    // The same class list: nothing is asked.
    host.clearRecords();
    // The cell still points to channel 16 after this choice and will use the new record.
    dialog.chooseSound = [](const std::string&) { return standard(19, "Pump Motor"); };
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(channelOf(16).SoundIndex, 19);
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col), 16);

    // Another class list: No keeps everything, and nothing changed.
    app->ClearDiagramModified();
    dialog.chooseSound = [](const std::string&) { return standard(6, "Buzzer"); };
    // The box is answered from inside the click, so the reply has to be queued first.
    host.answerNext(mb::kIdNo);
    QTest::mouseClick(select, Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].caption, "Changing Channel Sound Type");
    EXPECT_EQ(host.messageBoxes()[0].text, qv::app::kChangingChannelSoundText);
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconQuestion);
    EXPECT_EQ(channelOf(16).SoundIndex, 19);
    EXPECT_EQ(row(list, 16)[2], "Pump Motor");
    EXPECT_FALSE(diagramModified());
    EXPECT_TRUE(select->isEnabled());

    // The chooser still returns the Buzzer, so the same click asks the same question again. The
    // modified flag was cleared before the No and is still clear, so this Yes has to set it.
    host.answerNext(mb::kIdYes);
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(channelOf(16).SoundIndex, 6);
    EXPECT_EQ(row(list, 16)[2], "Buzzer");
    // 0 is the value for a cell without a channel. The motor gives up its channel and does not
    // start to buzz.
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col), 0);
    EXPECT_TRUE(diagramModified());
}

TEST_F(SoundDialogs, TheDefaultsSetupWorksOnTheNewDiagramChannelsOnly) {
    ASSERT_TRUE(start());
    // A reference, so the checks after the click see what the dialog wrote into the settings. The
    // array is indexed by channel number.
    auto& defaults = app->settings.NewDiagramSoundChannels;
    std::string name = "Standard Library";  // no extension: not shown
    name.resize(sizeof defaults[5].LibraryName, ' ');
    // The field has a fixed length and is filled up with spaces; copy adds no terminating null. It
    // is written before Setup so that the list is built from it.
    name.copy(defaults[5].LibraryName, sizeof defaults[5].LibraryName);
    // Channel 20 of the open diagram before the dialog runs, to prove later that the choice went
    // to the settings alone.
    const SOUNDEFFECTCHANNEL diagramBefore = channelOf(20);
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    qv::app::SoundEffectsSetupDialog dialog(*app, &window());
    dialog.Setup(qv::app::kNewDiagramChannels);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" New Diagram Sound Effects Setup"));
    QTreeWidget& list = *dialog.findChild<QTreeWidget*>(QStringLiteral("ctList1"));
    EXPECT_EQ(row(list, 5)[1], "<None>");
    EXPECT_EQ(row(list, 1)[2], "Main Breaker");

    // The flag has to stay clear through the choice, because the defaults are no part of the
    // diagram.
    app->ClearDiagramModified();
    selectRow(list, 20);
    dialog.chooseSound = [](const std::string&) { return standard(18, "Motor"); };
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    EXPECT_EQ(defaults[20].SoundIndex, 18);
    EXPECT_EQ(qv::app::ChannelLibraryName(defaults[20]), "Standard Library.sel");
    EXPECT_EQ(channelOf(20).SoundIndex, diagramBefore.SoundIndex);
    EXPECT_FALSE(diagramModified());
}

TEST_F(SoundDialogs, TheBrowserListsTheSoundsThatSuitTheChannel) {
    // The records are numbered 1 to 4 in this order. The filter used below leaves out the first
    // two, so list rows and record numbers differ.
    writeLibrary("Hand Made.sel", handMadeLibrary(1, 4, {{"Breaker", "-1"}, {"Hum", "-2"}, {"Motor Hum", "18"},
                                                         {"Relay Click", "7,8,9"}}));
    // A count of zero still gives a file of 8 bytes, so this library is listed and its emptiness
    // is reported when it is chosen. The next one has type 2 and is not listed at all.
    writeLibrary("Empty.sel", handMadeLibrary(1, 0, {}));
    writeLibrary("Not Sounds.sel", handMadeLibrary(2, 1, {{"X", "18"}}));
    ASSERT_TRUE(start());
    qv::app::SoundLibraryBrowser browser(*app, &window());
    browser.Setup("2,3,4,7,9,14,18,19,20");
    browser.show();
    EXPECT_EQ(browser.windowTitle(), QStringLiteral(" Sound Effect Browser"));
    QListWidget& libraries = *browser.findChild<QListWidget*>(QStringLiteral("List1(0)"));
    QListWidget& sounds = *browser.findChild<QListWidget*>(QStringLiteral("List1(1)"));
    EXPECT_EQ(texts(libraries), (std::vector<std::string>{"Empty", "Hand Made", "Standard Library"}));
    auto* select = browser.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    auto* play = browser.findChild<QPushButton*>(QStringLiteral("Command1(2)"));
    EXPECT_FALSE(browser.findChild<QLabel*>(QStringLiteral("lblStatus"))->isVisible());

    // The first library is chosen when none is remembered: it is empty.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The following error occurred while trying to access the sound effect library 'Empty';\r\n\r\n"
              "The library is empty.");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk);
    EXPECT_TRUE(sounds.count() == 0);
    EXPECT_FALSE(select->isEnabled());

    libraries.setCurrentRow(1);
    // Motor Hum matches through 18 and Relay Click through 7 and 9. The classes -1 and -2 are not
    // in the filter, so Breaker and Hum stay out.
    EXPECT_EQ(texts(sounds), (std::vector<std::string>{"Motor Hum", "Relay Click"}));
    // A new library fills the sound list but chooses no sound, so there is nothing to select or
    // play yet.
    EXPECT_FALSE(select->isEnabled());
    EXPECT_FALSE(play->isEnabled());
    sounds.setCurrentRow(1);
    EXPECT_TRUE(select->isEnabled());
    EXPECT_TRUE(play->isEnabled());
    saveWindowShot(browser, "sound_browser_dialog");

    // A library gone since it was listed.
    host.clearRecords();
    std::filesystem::remove(userLibraries() / "Empty.sel");
    // The row is still there although the file is gone: the library is opened when its row is
    // chosen, and the failure shows then.
    libraries.setCurrentRow(0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The following error occurred while trying to access the sound effect library 'Empty';\r\n\r\n"
              "File not found");

    libraries.setCurrentRow(1);
    sounds.setCurrentRow(0);
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(browser.result(), QDialog::Accepted);
    EXPECT_FALSE(browser.choice().Canceled);
    EXPECT_EQ(browser.choice().LibraryName, "Hand Made");
    EXPECT_EQ(browser.choice().SoundEffectName, "Motor Hum");
    // The index is the record's place in the file and not the list row: Motor Hum is row 0 here
    // but record 3.
    EXPECT_EQ(browser.choice().SoundEffectIndex, 3);

    // The library chosen last is chosen first next time.
    qv::app::SettingsEnvironment environment;
    // Points the reader at the default settings file, where the browser's last library is
    // expected.
    environment.SettingsFilePath = qv::app::DefaultSettingsFilePath();
    EXPECT_EQ(qv::app::ReadSoundBrowserLibraryName(environment), "Hand Made");
    qv::app::SoundLibraryBrowser again(*app, &window());
    // This filter also shows that the remembered library is read with the new class: Breaker is
    // listed now and Motor Hum is not.
    again.Setup("-1");
    QListWidget& sounds2 = *again.findChild<QListWidget*>(QStringLiteral("List1(1)"));
    EXPECT_EQ(again.findChild<QListWidget*>(QStringLiteral("List1(0)"))->currentItem()->text(),
              QStringLiteral("Hand Made"));
    EXPECT_EQ(texts(sounds2), (std::vector<std::string>{"Breaker"}));
    QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
    EXPECT_TRUE(again.choice().Canceled);
}

TEST_F(SoundDialogs, APlayedSampleGivesTheControlsBackAndABadOneShowsTheRedStatus) {
    ASSERT_TRUE(start());
    qv::app::SoundLibraryBrowser browser(*app, &window());
    browser.Setup("18");
    browser.show();
    QListWidget& libraries = *browser.findChild<QListWidget*>(QStringLiteral("List1(0)"));
    QListWidget& sounds = *browser.findChild<QListWidget*>(QStringLiteral("List1(1)"));
    // No library was written by this test, so the standard one is in the first row.
    libraries.setCurrentRow(0);
    ASSERT_EQ(texts(sounds), (std::vector<std::string>{"Motor", "Pump Motor"}));
    sounds.setCurrentRow(0);
    auto* play = browser.findChild<QPushButton*>(QStringLiteral("Command1(2)"));
    auto* status = browser.findChild<QLabel*>(QStringLiteral("lblStatus"));
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral(" Playing the sound effect sample..."));
    // The controls are off while the sample plays, so neither a second sample nor another library
    // can be started over it.
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(libraries.isEnabled());
    // Without an audio device the sample lasts its length, then all is back.
    QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 15000);
    EXPECT_TRUE(libraries.isEnabled());
    EXPECT_FALSE(status->isVisible());
    // No audio device here: said once, never again.
    int silent = 0;
    for (const auto& box : host.messageBoxes()) silent += box.text == qv::app::kSilentOutputText ? 1 : 0;
    // Output kind 1 must give no notice, and other kinds exactly one.
    EXPECT_EQ(silent, GETSOUNDOUTPUTKIND() == 1 ? 0 : 1);

    // The selection dialog plays its channel; a channel naming no sound
    // gives the error for 4 s while the window goes on working.
    assignChannel(3, "Standard Library.sel", 18);
    qv::app::SoundEffectSelectDialog select(*app, &window());
    select.Setup(18, 3);
    select.show();
    // Changed after Setup, so the row was listed with a valid sound. The error shows that the
    // channel's record is read again at the click.
    assignChannel(3, "Standard Library.sel", 999);
    auto* sample = select.findChild<QPushButton*>(QStringLiteral("Command1(2)"));
    auto* selectStatus = select.findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_TRUE(sample->isEnabled());
    QTest::mouseClick(sample, Qt::LeftButton);
    EXPECT_TRUE(selectStatus->isVisible());
    EXPECT_EQ(selectStatus->text(), QStringLiteral(" Error: The library name or record index is not valid!"));
    // An error does not lock the controls as a playing sample does.
    EXPECT_TRUE(sample->isEnabled());
    saveWindowShot(select, "sound_select_error");
    // qWait keeps the event loop running, so a status that vanished too early would be caught
    // here.
    QTest::qWait(500);
    EXPECT_TRUE(selectStatus->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!selectStatus->isVisible(), 6000);
}

TEST_F(SoundDialogs, TheSelectionOffersTheChannelsWhoseSoundSuitsTheSymbol) {
    ASSERT_TRUE(start());
    // Starts from an empty table, so the list below can hold the three assigned channels and
    // nothing else.
    CLEARALLSOUNDEFFECTCHANNELS(0);
    assignChannel(3, "Standard Library.sel", 18);   // Motor, class 18
    assignChannel(5, "Standard Library.sel", 15);   // Pushbutton, class 14
    assignChannel(8, "Standard Library.sel", 19);   // Pump Motor, class 18
    qv::app::SoundEffectSelectDialog dialog(*app, &window());
    // Class 18 is what the symbol needs, and channel 8 is the one it has now.
    dialog.Setup(18, 8);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Sound Effect"));
    QListWidget& list = *dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());
    // Channel 5 is left out for its class. Channels 3 and 8 are shown as 3 - 2 = 1 and 8 - 2 = 6.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"<No Sound Effect>", "Channel #1: Motor", "Channel #6: Pump Motor"}));
    // The current channel is preselected: channel 8 is in row 2, behind the entry for no sound.
    EXPECT_EQ(list.currentRow(), 2);
    saveWindowShot(dialog, "sound_select_dialog");
    auto* select = dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    auto* sample = dialog.findChild<QPushButton*>(QStringLiteral("Command1(2)"));
    EXPECT_TRUE(select->isEnabled());
    EXPECT_TRUE(sample->isEnabled());
    // Having no sound is a valid choice, but there is no sample to play for it.
    list.setCurrentRow(0);
    EXPECT_TRUE(select->isEnabled());
    EXPECT_FALSE(sample->isEnabled());
    list.setCurrentRow(1);
    QTest::mouseClick(select, Qt::LeftButton);
    // The answer is the engine's channel number, 3, not the row and not the 1 in the label.
    EXPECT_EQ(dialog.chosenChannel(), 3);

    // A class no channel serves: the text, and only Cancel.
    qv::app::SoundEffectSelectDialog none(*app, &window());
    none.Setup(20, 0);
    none.show();
    EXPECT_FALSE(none.findChild<QListWidget*>(QStringLiteral("List1"))->isVisible());
    auto* text = none.findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("You currently do not have any sound effect channels")));
    EXPECT_FALSE(none.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->isEnabled());
    EXPECT_FALSE(none.findChild<QPushButton*>(QStringLiteral("Command1(2)"))->isEnabled());
    EXPECT_TRUE(none.findChild<QPushButton*>(QStringLiteral("Command1(1)"))->isEnabled());
    saveWindowShot(none, "sound_select_none");
    QTest::mouseClick(none.findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
    // -1 means cancelled and is kept apart from 0, the answer for no sound effect, so a caller can
    // leave the symbol as it is.
    EXPECT_EQ(none.chosenChannel(), -1);

    // The symbol menu reaches it through its hook.
    ASSERT_TRUE(app->editingHooks.RunSoundEffectSelect);
    // Registered first, because the hook returns when the dialog has been closed.
    onModal("frmSoundEffectSelect", [](QWidget& modal) {
        modal.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
        QTest::mouseClick(modal.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    });
    EXPECT_EQ(app->editingHooks.RunSoundEffectSelect(18, 3), 0);
}

}  // namespace

// The environment options' Channels... and Volume... buttons open the
// windows for the channels new diagrams start with.
TEST_F(SoundDialogs, TheEnvironmentOptionsButtonsOpenTheNewDiagramWindows) {
    ASSERT_TRUE(start());
    QString titles[2];
    // The step closes the window itself, or the hook would not come back. The title is copied out
    // while the window still exists.
    onModal("frmSoundEffectsSetup", [&titles](QWidget& w) {
        titles[0] = w.windowTitle();
        w.close();
    });
    ASSERT_TRUE(app->editingHooks.RunSoundChannelSetup);
    app->editingHooks.RunSoundChannelSetup(&window(), 0);
    EXPECT_EQ(titles[0], QStringLiteral(" New Diagram Sound Effects Setup"));

    // The same scheme for the volume window; the 0 passed to the hook gives the new diagram's
    // title here too.
    onModal("frmSoundEffectsVolume", [&titles](QWidget& w) {
        titles[1] = w.windowTitle();
        w.close();
    });
    ASSERT_TRUE(app->editingHooks.RunVolumeControls);
    app->editingHooks.RunVolumeControls(&window(), 0);
    EXPECT_EQ(titles[1], QStringLiteral(" New Diagram Sound Effects Volume"));
}
