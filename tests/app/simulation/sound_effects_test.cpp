/*
 * Tests how the program starts its sound system and how it loads the channels' sounds for a run. A
 * test first sets the on/off and started marks, the starter function or the channel records, then
 * calls the program's own entry points and reads the same engine records back. Message boxes are
 * answered by the test host, page openings are recorded instead of carried out, and an event
 * filter notes the showings of the progress window. The switch, the channels and the starter
 * outlive a single call, so the fixtures reset them at the end. The last test reaches the same
 * loading through the power switch.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "app/core/util/document_opener.h"
#include "app/simulation/sound_effects.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "sound/rungcorese.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/simulation/run_fixture.h"

namespace {

using qv::test::ShellTest;
namespace mb = qv::mb;

// Compared as a whole with the box's text, so the blank lines must stay \r\n pairs.
const std::string kQuestion =
    "The sound output could not be started: the OpenAL library of this system is not OpenAL Soft, or a version of it "
    "too old for this program.\r\n\r\n"
    "The Quellorvane program's sound effects will not work without OpenAL Soft.\r\n\r\n"
    "OpenAL Soft comes with the system's packages (on Debian, the package libopenal1).\r\n\r\n"
    "Would you like to go to the OpenAL Soft web site now?";

// Every showing of the progress window, with its caption; the first one is
// kept as a picture.
class ProgressWatch : public QObject {
public:
    // A label that is not found adds an empty string, so the count of showings stays right. Tests
    // clear the list to drop what start-up showed.
    std::vector<std::string> captions;

protected:
    // Installed on the application, so it sees the events of its widgets without knowing when the
    // progress window is created.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("frmStatusBar")) {
            auto* window = static_cast<QWidget*>(watched);
            const auto* caption = window->findChild<QLabel*>(QStringLiteral("pnlCaption"));
            captions.push_back(caption ? caption->text().toStdString() : std::string());
            // The list's length decides which showing is first: after a test clears it, the next
            // showing is pictured again.
            if (captions.size() == 1) qv::test::saveWindowShot(*window, "sound_effects_progress");
        }
        // False lets the event go on to its receiver; true would swallow it and the window would
        // not be shown normally.
        return false;
    }
};

// A first argument of 0 reads the engine's record into the struct; setSoundSwitch passes 1 to
// write it.
SOUNDEFFECTSINFO soundSwitch() {
    SOUNDEFFECTSINFO info{};
    ACCESSSOUNDEFFECTSINFO(0, &info);
    return info;
}

// Writes both marks together, so a caller must give the one it does not mean to change as well.
// Sounds are on with -1 and off with 0; Initialized is 1 once the system has started.
void setSoundSwitch(int32_t enabled, int32_t initialized) {
    SOUNDEFFECTSINFO info{enabled, initialized};
    ACCESSSOUNDEFFECTSINFO(1, &info);
}

// Returns a copy taken at the moment of the call, so a test calls it again after a load to see the
// new state.
SOUNDEFFECTCHANNEL channel(int32_t n) {
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(n, &record);
    return record;
}

// The channel names a record of a library, not loaded yet.
void assign(int32_t n, const std::string& library, int32_t record) {
    // Zeroing the record is what makes Loaded 0, the mark of a channel still to be loaded.
    SOUNDEFFECTCHANNEL r{};
    r.Volume = 100;
    std::string name = library;
    // The name field has a fixed width, filled up with blanks, and copy adds no closing null.
    // "Missing Library.sel" is 19 characters followed by blanks, so a reader must compare by
    // length.
    name.resize(sizeof r.LibraryName, ' ');
    name.copy(r.LibraryName, sizeof r.LibraryName);
    r.SoundIndex = record;
    SETSOUNDEFFECTCHANNELSTRUCTURE(n, &r);
}

// The program with its sound on OpenAL's memory device, so that no sound
// card is needed; the start itself can be made to fail.
class SoundEffects : public ShellTest {
protected:
    // A skip in the base's SetUp returns just from that function, hence the check here. The filter
    // goes in before start(), so windows shown during start-up are noted too.
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        qApp->installEventFilter(&progress);
        qv::app::SetDocumentOpener([this](const QUrl& address) { opened.push_back(address.toString().toStdString()); });
    }
    // The starter and opener may hold lambdas that point to this fixture, so they are replaced
    // with empty functions before it is destroyed. The channels are cleared while the sound system
    // still exists, then the system is freed, and the base goes last.
    void TearDown() override {
        qApp->removeEventFilter(&progress);
        qv::app::SetSoundSystemStarter({});
        qv::app::SetDocumentOpener({});
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        ShellTest::TearDown();
    }
    // Stays in force until another starter is set, and counts its calls in starts. It returns -1
    // without calling the engine.
    void failTheStart() {
        qv::app::SetSoundSystemStarter([this](int32_t) {
            ++starts;
            return -1;
        });
    }
    std::string folder() const { return app->shell.SoundLibrariesFolder.string(); }

    // Being a member, it sets the variable when the fixture is built, before SetUp and start(),
    // and keeps it through TearDown.
    qv::test::ScopedEnv memoryOutput{"QUELLORVANE_SOUND_OUTPUT", "memory"};
    ProgressWatch progress;
    std::vector<std::string> opened;
    int starts = 0;
};

TEST_F(SoundEffects, AStartedSystemIsMarkedStarted) {
    ASSERT_TRUE(start());
    // On but not started, so that a 1 in Initialized afterwards can come just from the call under
    // test.
    setSoundSwitch(-1, 0);
    EXPECT_EQ(qv::app::InitSoundEffects(*app), 0);
    EXPECT_EQ(soundSwitch().Initialized, 1);
    EXPECT_EQ(soundSwitch().Enabled, -1);
    EXPECT_NE(GETSOUNDOUTPUTKIND(), 0);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SoundEffects, AFailedStartAsksAndOpensThePageOnlyOnYes) {
    ASSERT_TRUE(start());
    ASSERT_NE(GETSOUNDOUTPUTKIND(), 0);  // started by start-up
    failTheStart();
    setSoundSwitch(-1, 0);
    host.clearRecords();

    // The answer has to be queued before the call, because the question is put and answered inside
    // it.
    host.answerNext(mb::kIdNo);
    EXPECT_EQ(qv::app::InitSoundEffects(*app), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kQuestion);
    EXPECT_EQ(host.messageBoxes()[0].caption, "OpenAL Soft Not Available!");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconExclamation);
    EXPECT_TRUE(opened.empty());
    // What had started is let go, and nothing says it runs.
    EXPECT_EQ(GETSOUNDOUTPUTKIND(), 0);
    EXPECT_EQ(soundSwitch().Initialized, 0);

    host.answerNext(mb::kIdYes);
    EXPECT_EQ(qv::app::InitSoundEffects(*app), -1);
    // One entry after two questions: No added nothing and Yes added the page.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://openal-soft.org/#download"}));
}

TEST_F(SoundEffects, StartUpWithAFailingStartSwitchesTheSoundsOff) {
    // Start-up itself starts the sounds, so both the failing starter and the answer must be in
    // place before start().
    failTheStart();
    host.answerNext(mb::kIdNo);
    ASSERT_TRUE(start());
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kQuestion);
    EXPECT_EQ(soundSwitch().Enabled, 0);
    EXPECT_EQ(soundSwitch().Initialized, 0);
    EXPECT_FALSE(window().action(QStringLiteral("mnuOptionsUseSoundEffects"))->isChecked());
}

TEST_F(SoundEffects, StartUpStartsTheSoundsWhenTheyAreOn) {
    int32_t started = 0;
    // Counts the call and then does the real start, so the test checks both that it is asked once
    // and that the sounds end up running.
    qv::app::SetSoundSystemStarter([&](int32_t window) {
        ++started;
        return INITSOUNDEFFECTS(window);
    });
    ASSERT_TRUE(start());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(soundSwitch().Enabled, -1);
    EXPECT_EQ(soundSwitch().Initialized, 1);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SoundEffects, TheOptionsCommandLeavesTheSoundsOffWhenTheStartFails) {
    ASSERT_TRUE(start());
    failTheStart();
    // Off and not started, so the menu command has to switch on and start the system.
    setSoundSwitch(0, 0);
    host.clearRecords();
    host.answerNext(mb::kIdNo);
    QAction* item = window().action(QStringLiteral("mnuOptionsUseSoundEffects"));
    item->trigger();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(soundSwitch().Enabled, 0);
    EXPECT_FALSE(item->isChecked());

    // Once a start works the sounds are on and it is not asked again.
    qv::app::SetSoundSystemStarter({});
    // An empty function brings back the normal start.
    item->trigger();
    EXPECT_EQ(soundSwitch().Enabled, -1);
    EXPECT_EQ(soundSwitch().Initialized, 1);
    EXPECT_TRUE(item->isChecked());
    // Off and on again: the system is already started, so the second trigger brings no further
    // question.
    item->trigger();
    item->trigger();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(SoundEffects, NothingLoadsWhileTheSoundsAreOffOrNotStarted) {
    ASSERT_TRUE(start());
    progress.captions.clear();  // the start's own: the symbol library's load
    // Off though started, then on though not started: either mark alone must prevent loading, and
    // the channel must keep its record number.
    for (const auto& [enabled, initialized] : {std::pair{0, 1}, std::pair{-1, 0}}) {
        setSoundSwitch(enabled, initialized);
        assign(3, "Standard Library.sel", 1);
        qv::app::LoadSoundEffectsForRun(*app);
        EXPECT_EQ(channel(3).Loaded, 0);
        EXPECT_EQ(channel(3).SoundIndex, 1);
    }
    EXPECT_TRUE(progress.captions.empty());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SoundEffects, ChannelsAlreadyLoadedShowNoProgress) {
    ASSERT_TRUE(start());
    progress.captions.clear();  // the start's own: the symbol library's load
    ASSERT_EQ(soundSwitch().Initialized, 1);
    // Not the new diagram's own channels: only these two.
    CLEARALLSOUNDEFFECTCHANNELS(0);
    assign(1, "Standard Library.sel", 1);
    assign(5, "Standard Library.sel", 6);
    char error[256] = {};
    // Loads through the engine directly, so the run's loader finds both channels done and has no
    // reason to show progress.
    ASSERT_EQ(LOADSOUNDEFFECTCHANNEL(folder().c_str(), 1, 1, error, sizeof error), 0) << error;
    ASSERT_EQ(LOADSOUNDEFFECTCHANNEL(folder().c_str(), 5, 1, error, sizeof error), 0) << error;
    qv::app::LoadSoundEffectsForRun(*app);
    EXPECT_TRUE(progress.captions.empty());
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_NE(channel(1).Loaded, 0);
    EXPECT_NE(channel(5).Loaded, 0);
}

// Channels 1 and 2 have wordings of their own; from 3 up the number shown is the channel less 2,
// so 3 is #1 and 20 is #18.
struct FailingChannelCase {
    int32_t channel;
    const char* leadIn;
};

TEST_F(SoundEffects, AChannelThatFailsIsKeptAndNamedWhileTheOthersLoad) {
    const FailingChannelCase cases[] = {
        // Named as the set-up lists them: the symbol channels from 1.
        {3, "The following error occurred while trying to load the sound effects for channel #1:"},
        {1, "The following error occurred while trying to load the main breaker sound effects:"},
        {2, "The following error occurred while trying to load the background sound effects:"},
        {20, "The following error occurred while trying to load the sound effects for channel #18:"},
    };
    ASSERT_TRUE(start());
    ASSERT_EQ(soundSwitch().Initialized, 1);
    for (const FailingChannelCase& c : cases) {
        SCOPED_TRACE(c.channel);
        CLEARALLSOUNDEFFECTCHANNELS(0);
        host.clearRecords();
        progress.captions.clear();
        // Neither number is among the failing ones. They lie above 1, 2 and 3 and below 20, so the
        // failure is tried on both sides of the good channels.
        const std::vector<int32_t> good{4, 6};
        assign(c.channel, "Missing Library.sel", 1);
        for (int32_t n : good) assign(n, "Standard Library.sel", 6);

        qv::app::LoadSoundEffectsForRun(*app);

        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].caption, "Sound Effects Error");
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
        EXPECT_EQ(host.messageBoxes()[0].text, std::string(c.leadIn) + "\r\n\r\nFile not found");
        // The diagram keeps naming its sound: nothing is stripped and saved.
        const SOUNDEFFECTCHANNEL failed = channel(c.channel);
        EXPECT_EQ(failed.Loaded, 0);
        EXPECT_EQ(failed.SoundIndex, 1);
        EXPECT_EQ(std::string(failed.LibraryName, 19), "Missing Library.sel");
        for (int32_t n : good) EXPECT_NE(channel(n).Loaded, 0) << "channel " << n;
        // One showing covers the whole load, not one per channel.
        EXPECT_EQ(progress.captions, (std::vector<std::string>{"Initializing sound effects..."}));
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->objectName() == QStringLiteral("frmStatusBar") && top->isVisible());
        // Failed for this run of the program: not tried and reported again.
        host.clearRecords();
        // The record still has Loaded 0 and its sound number, so it looks like one waiting to be
        // loaded; the silence shows that the failure is remembered elsewhere.
        qv::app::LoadSoundEffectsForRun(*app);
        EXPECT_TRUE(host.messageBoxes().empty());
    }
}

// Switching the power on loads the channels through the run interface.
class SoundAtPowerOn : public qv::test::RunTest {
protected:
    // Same order as in SoundEffects: channels, sound system, then the base.
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        RunTest::TearDown();
    }
    qv::test::ScopedEnv memoryOutput{"QUELLORVANE_SOUND_OUTPUT", "memory"};
};

// Channel 4 names a library that loads and channel 7 one that does not exist, so one power-on
// shows both outcomes.
TEST_F(SoundAtPowerOn, ThePowerSwitchLoadsTheAssignedChannels) {
    qv::app::RunInterface& run = openCircuit();
    ASSERT_TRUE(run.hooks.loadSoundEffectsForRun);
    ASSERT_EQ(soundSwitch().Initialized, 1);
    assign(4, "Standard Library.sel", 6);
    assign(7, "No Such Library.sel", 2);
    QWidget* image = find("PowerSwitchImage(0)");
    pointAt(QPoint(2, 2));
    int32_t loadedWhileOn = 0;
    // The steps must be scheduled before the switch is pressed: that press returns when the run is
    // over, and the steps act from inside it.
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            // Read while the power is still on, because the next press ends the run.
            loadedWhileOn = channel(4).Loaded;
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_NE(loadedWhileOn, 0);
    EXPECT_EQ(channel(7).SoundIndex, 2);
    // Other boxes may appear during the run, so the list is searched for a text that begins with
    // this message. Channel 7 is shown as #5.
    bool reported = false;
    for (const auto& box : host.messageBoxes())
        reported = reported || box.text.rfind("The following error occurred while trying to load the sound effects "
                                              "for channel #5:",
                                              0) == 0;
    EXPECT_TRUE(reported);
}

}  // namespace
