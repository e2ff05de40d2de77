/*
 * Tests the volume window and then whole runs in which symbols are heard, measuring what the sound
 * engine mixes. The sound goes to a memory device, so a test draws the frames itself with
 * renderedLevel and compares levels. Sliders write to the channel records, or to the settings when
 * the window is set up for new diagrams. The run tests schedule their steps first and then press
 * the power switch, which starts the loop that works through them. An event hook collects the
 * sounds started meanwhile, and TearDown takes it off again.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "app/sound_setup/sound_effects_setup_dialog.h"
#include "app/sound_setup/sound_volume_window.h"
#include "platform/files/app_folders.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/app/sound_setup/sound_setup_fixture.h"

namespace {

using namespace qv::test;
using qv::app::SoundVolumeWindow;

// The loudness of the next `frames` frames the loopback device mixes.
double renderedLevel(int32_t frames) {
    // Two samples a frame, one for each side. The number of frames must be above zero, as the mean
    // divides by the number of samples.
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    if (RENDERSOUNDFRAMES(frames, samples.data()) != frames) return -1;
    double sum = 0;
    // Summed as double, because a few squares of loud 16-bit samples would overflow an int.
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    // The root of the mean square, so the sign of a sample does not matter: 300 and -400 give the
    // root of 125000, about 354.
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

class SoundVolume : public RunTest {
protected:
    // The hook goes first: its context is a vector of the test body, which no longer exists here,
    // and clearing the channels could still send events.
    void TearDown() override {
        SETSOUNDEVENTHOOK(nullptr, nullptr);
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        RunTest::TearDown();
    }
    // Looked up anew at each call, since the window goes away when it is hidden; the result is
    // null then.
    SoundVolumeWindow* volumeWindow() { return window().findChild<SoundVolumeWindow*>(QStringLiteral("frmSoundEffectsVolume")); }
    ScopedEnv memoryOutput{"QUELLORVANE_SOUND_OUTPUT", "memory"};
};

TEST_F(SoundVolume, TheViewMenuShowsTheWindowAndItsSlidersSetTheLoudness) {
    ASSERT_TRUE(start());
    // The level checks below draw their frames from the memory device, so another output would
    // make them meaningless.
    ASSERT_EQ(GETSOUNDOUTPUTKIND(), 2);
    QAction* item = window().action(QStringLiteral("mnuViewVolume"));
    item->trigger();
    SoundVolumeWindow* volume = volumeWindow();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isVisible());
    EXPECT_EQ(volume->windowTitle(), QStringLiteral(" Sound Effects Volume"));
    EXPECT_EQ(item->text(), QStringLiteral("Hide Volume Controls"));
    EXPECT_EQ(volume->description(1)->text(), QStringLiteral("Main Breaker"));
    EXPECT_EQ(volume->percent(1)->text(), QStringLiteral("85%"));
    EXPECT_EQ(volume->percent(2)->text(), QStringLiteral("75%"));
    // A channel without a sound.
    EXPECT_EQ(volume->description(20)->text(), QStringLiteral("<Not Used>"));
    EXPECT_FALSE(volume->description(20)->isEnabled());
    EXPECT_FALSE(volume->slider(20)->isEnabled());
    EXPECT_EQ(volume->slider(20)->value(), 0);
    EXPECT_EQ(volume->percent(20)->text(), QStringLiteral("0%"));
    EXPECT_FALSE(volume->percent(20)->isEnabled());
    saveWindowShot(*volume, "sound_volume_window");

    // The background hum, loaded and playing on the loopback device.
    char error[256] = {};
    // Loaded by hand because no run is started here, and a sound has to be loaded before it can
    // play.
    ASSERT_EQ(LOADSOUNDEFFECTCHANNEL(app->shell.SoundLibrariesFolder.string().c_str(), 2, 1, error, sizeof error), 0)
        << error;
    volume->UpdateVolumeControlSettings();
    ASSERT_EQ(STARTSOUND(2, 1, 0), 1);
    // Frames drawn and thrown away, so that the start of the sound is not part of the measured
    // level. The same is done after each move of the slider.
    renderedLevel(4410);
    const double loud = renderedLevel(8820);
    app->ClearDiagramModified();
    // Setting the value acts as a drag does: record, percentage, modified flag and the playing
    // sound all follow.
    volume->slider(2)->setValue(20);
    EXPECT_EQ(channelOf(2).Volume, 20);
    EXPECT_EQ(volume->percent(2)->text(), QStringLiteral("20%"));
    EXPECT_TRUE(diagramModified());
    renderedLevel(4410);
    const double quiet = renderedLevel(8820);
    volume->slider(2)->setValue(0);
    renderedLevel(4410);
    const double silent = renderedLevel(8820);
    EXPECT_GT(loud, 100.0);
    // The bounds are wide on purpose: going from 75 to 20 has to bring the level below six tenths,
    // and the 2.0 allows for a small remainder at zero.
    EXPECT_LT(quiet, loud * 0.6);
    EXPECT_GT(quiet, silent);
    EXPECT_LT(silent, 2.0);

    // A channel not loaded keeps the volume for later, with no sound.
    volume->slider(3)->setValue(55);
    // The record takes the volume although there is no loaded sound to set it on, and moving the
    // slider does not load one.
    EXPECT_EQ(channelOf(3).Volume, 55);
    EXPECT_EQ(channelOf(3).Loaded, 0);

    // The tool window stays within its widths.
    volume->resize(100, 200);
    EXPECT_EQ(volume->width(), SoundVolumeWindow::kMinimumWidth);
    volume->resize(900, 200);
    EXPECT_EQ(volume->width(), SoundVolumeWindow::kMaximumWidth);
    EXPECT_TRUE(volume->scrollBar()->isEnabled());
    // Scrolled to the end, the last of the 20 rows meets the lower edge: the range is the height
    // of all rows less the visible part.
    EXPECT_EQ(volume->scrollBar()->maximum(), 20 * SoundVolumeWindow::kRowHeight - volume->viewport()->height());

    // Its close box hides it as the menu does.
    volume->close();
    QApplication::processEvents();
    EXPECT_EQ(item->text(), QStringLiteral("Display Volume Controls"));
    // The window object goes after the close has returned, so the event loop needs a moment. The
    // volume pointer must not be used from here on.
    QTest::qWait(20);
    EXPECT_EQ(volumeWindow(), nullptr);
}

// Left open at exit, the window is there at the next start, where it was and
// as big, and the View menu offers to hide it; closed at exit, it is not.
TEST_F(SoundVolume, TheWindowOpenAtExitIsOpenAtTheNextStart) {
    ASSERT_TRUE(start());
    window().action(QStringLiteral("mnuViewVolume"))->trigger();
    ASSERT_NE(volumeWindow(), nullptr);
    volumeWindow()->move(120, 90);
    volumeWindow()->resize(440, 300);
    QApplication::processEvents();
    // Read back instead of taken from the calls above, since the window system may place or size
    // the window differently.
    const QPoint place = volumeWindow()->pos();
    const QSize size = volumeWindow()->size();
    app->Unload();
    app.reset();
    // Read after the program has been unloaded and destroyed, so the file holds what the exit
    // left.
    const std::string settingsText = readBytes(qv::settingsFolder() / "Quellorvane.INI");
    // The line break in front makes sure that the key starts its line and is not the end of a
    // longer one.
    EXPECT_NE(settingsText.find("\nVolume=-1"), std::string::npos);

    ASSERT_TRUE(start());
    QApplication::processEvents();
    // A new object: pointers from before the restart belonged to the program that was destroyed.
    SoundVolumeWindow* volume = volumeWindow();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isVisible());
    EXPECT_EQ(volume->pos(), place);
    EXPECT_EQ(volume->size(), size);
    EXPECT_EQ(volume->description(1)->text(), QStringLiteral("Main Breaker"));
    QAction* item = window().action(QStringLiteral("mnuViewVolume"));
    EXPECT_EQ(item->text(), QStringLiteral("Hide Volume Controls"));
    saveWindowShot(*volume, "sound_volume_at_start");

    // One choice hides it, and the start after that leaves it closed.
    item->trigger();
    EXPECT_EQ(item->text(), QStringLiteral("Display Volume Controls"));
    app->Unload();
    app.reset();
    ASSERT_TRUE(start());
    QApplication::processEvents();
    EXPECT_EQ(volumeWindow(), nullptr);
    // The action is looked up again, because item belonged to the window of the previous start.
    EXPECT_EQ(window().action(QStringLiteral("mnuViewVolume"))->text(), QStringLiteral("Display Volume Controls"));
}

TEST_F(SoundVolume, TheDefaultsDialogChangesNeitherTheDiagramNorItsState) {
    ASSERT_TRUE(start());
    app->ClearDiagramModified();
    const int32_t before = channelOf(5).Volume;
    SoundVolumeWindow dialog(*app, &window());
    dialog.Setup(0);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" New Diagram Sound Effects Volume"));
    EXPECT_EQ(dialog.width(), SoundVolumeWindow::kMaximumWidth);
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible());
    saveWindowShot(dialog, "sound_volume_defaults");
    dialog.slider(5)->setValue(40);
    // The slider writes to the settings at once, without waiting for the button that closes the
    // dialog.
    EXPECT_EQ(app->settings.NewDiagramSoundChannels[5].Volume, 40);
    EXPECT_EQ(channelOf(5).Volume, before);
    EXPECT_FALSE(diagramModified());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

// One event as the hook reports it, in the order in which recordSound fills it.
struct SoundCall {
    int32_t event, channel, sound;
};

// The context is the vector given to SETSOUNDEVENTHOOK, which has to live as long as the hook is
// set. The last argument is not recorded.
void recordSound(void* context, int32_t event, int32_t channel, int32_t sound, int32_t) {
    static_cast<std::vector<SoundCall>*>(context)->push_back({event, channel, sound});
}

// A motor given a sound through the dialogs is heard when it runs, and the
// sound ends with the power.
TEST_F(SoundVolume, AMotorGivenASoundThroughTheDialogsIsHeardWhileItRunsAndStopsWithThePower) {
    qv::app::RunInterface& run = openCircuit();
    CLEARALLSOUNDEFFECTCHANNELS(0);
    // The set-up dialog, its browser, and the symbol's selection.
    onModal("frmSoundEffectsSetup", [](QWidget& setup) {
        auto* list = setup.findChild<QTreeWidget*>(QStringLiteral("ctList1"));
        // Row 19 is channel 20, as rows count from 0.
        list->setCurrentItem(list->topLevelItem(19));
        // Registered before the click below opens the browser, so that its step is waiting when
        // the window shows.
        onModal("frmSoundEffectLibraryBrowser", [](QWidget& browser) {
            auto* libraries = browser.findChild<QListWidget*>(QStringLiteral("List1(0)"));
            // Chosen by name, so the test does not depend on the order of the rows.
            for (int i = 0; i < libraries->count(); ++i)
                if (libraries->item(i)->text() == QStringLiteral("Standard Library")) libraries->setCurrentRow(i);
            auto* sounds = browser.findChild<QListWidget*>(QStringLiteral("List1(1)"));
            for (int i = 0; i < sounds->count(); ++i)
                if (sounds->item(i)->text() == QStringLiteral("Pump Motor")) sounds->setCurrentRow(i);
            QTest::mouseClick(browser.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        });
        // Put off until this step has returned, because the first click lasts as long as the
        // browser is open. The second click then closes the set-up dialog and lets the menu action
        // return.
        QTimer::singleShot(0, &setup, [&setup] {
            QTest::mouseClick(setup.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
            QTest::mouseClick(setup.findChild<QPushButton*>(QStringLiteral("Command1(2)")), Qt::LeftButton);
        });
    });
    window().action(QStringLiteral("mnuOptionsSetupSoundEffects"))->trigger();
    ASSERT_EQ(channelOf(20).SoundIndex, 19);

    onModal("frmSoundEffectSelect", [](QWidget& select) {
        auto* list = select.findChild<QListWidget*>(QStringLiteral("List1"));
        // The entry for no sound effect and channel 20, the one channel in use.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Channel #18: Pump Motor"));
        list->setCurrentRow(1);
        QTest::mouseClick(select.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    });
    // The symbol needs class 18 and has no channel yet, hence the 0. The label says #18, but the
    // answer is channel 20.
    const int32_t chosen = app->editingHooks.RunSoundEffectSelect(18, 0);
    ASSERT_EQ(chosen, 20);
    // What the symbol menu does with the answer.
    SETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col, chosen);

    std::vector<SoundCall> calls;
    SETSOUNDEVENTHOOK(&recordSound, &calls);
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton);
    pointAt(QPoint(2, 2));
    int waited = 0;
    // A level of 0 fails the check at the end if the measuring step is not reached.
    double levelRunning = 0, levelAfter = -1;
    // A step that returns false is tried again, and true moves on to the next. They have to be
    // scheduled before the power switch is pressed, as they run while that press is being handled.
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            pointAt(startPoint);
            qvInputSetMouseButtons(QV_MOUSE_LEFT);
            return true;
        },
        [&] {
            // The button is held until the motor's status bit is set. After 400 tries it is let go
            // anyway, so a motor that does not start fails the checks and does not hang the test.
            if ((simtest::status(motor) & 1) == 0 && ++waited < 400) return false;
            qvInputSetMouseButtons(0);
            waited = 0;
            return true;
        },
        [&] { return ++waited > 10 && run.runPressState() == 0; },
        [&] {
            // The start runs on into the run loop: heard on the output.
            renderedLevel(SOUND_LOOPBACK_RATE);
            // Measured after the frames before it have been thrown away, and before the power goes
            // off in the same step.
            levelRunning = renderedLevel(SOUND_LOOPBACK_RATE / 2);
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);  // the power goes off
            return true;
        },
    });
    // This press carries on into the run and comes back when the last step has switched the power
    // off.
    QTest::mousePress(image, Qt::LeftButton);
    ASSERT_TRUE(allStepsDone());
    renderedLevel(SOUND_LOOPBACK_RATE / 10);
    levelAfter = renderedLevel(SOUND_LOOPBACK_RATE / 4);

    bool motorStarted = false;
    for (const SoundCall& c : calls) motorStarted = motorStarted || (c.event == SOUND_EVENT_START && c.channel == 20);
    EXPECT_TRUE(motorStarted);
    // Nothing in the test loads channel 20, so the run must have done it.
    EXPECT_NE(channelOf(20).Loaded, 0);
    EXPECT_GT(levelRunning, 100.0);
    // Joined by or, so the result is 0 just when neither of the channel's two sounds is playing.
    EXPECT_EQ(GETSOUNDSTATUS(20, 1) | GETSOUNDSTATUS(20, 2), 0);
    EXPECT_LT(levelAfter, 2.0);
}

// Two pushbuttons share one channel: each press plays the channel's sound,
// the second while the first device's sound may still sound.
TEST_F(SoundVolume, TwoDevicesOnOneChannelEachPlayItsSound) {
    qv::app::RunInterface& run = openCircuit();
    CLEARALLSOUNDEFFECTCHANNELS(0);
    assignChannel(19, "Standard Library.sel", 15);  // Pushbutton: pressed, released
    // Both cells name channel 19, so a start event tells the channel but not which button caused
    // it. The test tells them apart by time.
    for (const simtest::Cell& button : {startButton, stopButton})
        SETLADINDEXSOUNDEFFECTINDEX(button.rung, button.layer, button.col, 19);
    std::vector<SoundCall> calls;
    SETSOUNDEVENTHOOK(&recordSound, &calls);
    QWidget* image = find("PowerSwitchImage(0)");
    const QPoint startPoint = symbolPoint(startButton), stopPoint = symbolPoint(stopButton);
    pointAt(QPoint(2, 2));
    int waited = 0;
    size_t afterStart = 0;
    // Returns true so that it can end a step, and sets the counter back for the release that
    // follows.
    const auto press = [&](const QPoint& at) {
        pointAt(at);
        qvInputSetMouseButtons(QV_MOUSE_LEFT);
        waited = 0;
        return true;
    };
    const auto release = [&] {
        // Holds the button through 19 tries and lets go on the 20th, which gives the run time to
        // see the press.
        if (++waited < 20) return false;
        qvInputSetMouseButtons(0);
        waited = 0;
        return true;
    };
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] { return press(startPoint); },
        release,
        [&] { return ++waited > 10 && run.runPressState() == 0; },
        [&] {
            // Taken just before STOP is pressed: events below this index belong to START, the
            // later ones to STOP.
            afterStart = calls.size();
            return press(stopPoint);
        },
        release,
        [&] { return ++waited > 10 && run.runPressState() == 0; },
        [&] {
            pointAt(QPoint(2, 2));
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    ASSERT_TRUE(allStepsDone());
    const auto pressedSounds = [&](size_t from, size_t to) {
        int n = 0;
        // Sound 1 is the one for pressing, so the sound of the button being released does not
        // count. The range runs from the first index up to, but not including, the second.
        for (size_t i = from; i < to; ++i)
            n += calls[i].event == SOUND_EVENT_START && calls[i].channel == 19 && calls[i].sound == 1 ? 1 : 0;
        return n;
    };
    EXPECT_GE(pressedSounds(0, afterStart), 1) << "START pressed";
    EXPECT_GE(pressedSounds(afterStart, calls.size()), 1) << "STOP pressed";
    EXPECT_NE(channelOf(19).Loaded, 0);
    // With the power off, neither the pressed nor the released sound may still be playing.
    EXPECT_EQ(GETSOUNDSTATUS(19, 1) | GETSOUNDSTATUS(19, 2), 0);
}

}  // namespace
