#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <vector>

#include "app/sound_setup/sound_effect_select_dialog.h"
#include "app/sound_setup/sound_effects_setup_dialog.h"
#include "app/sound_setup/sound_library_browser.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/app/sound_setup/sound_setup_fixture.h"

namespace {

using namespace qv::test;
namespace mb = qv::mb;
using qv::app::SoundChoice;

// The class types a record serves, up to the first 0.
std::vector<int32_t> classesOf(const SOUNDEFFECTCHANNEL& record) {
    const auto* end = std::find(std::begin(record.SupportedClasses), std::end(record.SupportedClasses), 0);
    return {std::begin(record.SupportedClasses), end};
}

std::vector<std::string> offered(qv::app::AppContext& app, QWidget* parent, int32_t classType) {
    qv::app::SoundEffectSelectDialog dialog(app, parent);
    dialog.Setup(classType, 0);
    const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

SoundChoice standard(int32_t record, const char* name) { return SoundChoice{false, "Standard Library", name, record}; }

// Which symbols may keep a channel follows the sound the set-up names, from
// that moment on: a run with sound effects off loads nothing, so only the
// record's classes decide.
class SoundChannelClasses : public RunTest {
protected:
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        RunTest::TearDown();
    }
    void choose(qv::app::SoundEffectsSetupDialog& dialog, int32_t channel, SoundChoice choice) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ctList1"));
        list->setCurrentItem(list->topLevelItem(channel - 1));
        dialog.chooseSound = [choice](const std::string&) { return choice; };
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    }
    void click(qv::app::SoundEffectsSetupDialog& dialog, const char* button, int32_t channel) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ctList1"));
        list->setCurrentItem(list->topLevelItem(channel - 1));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    void soundEffectsOff() {
        SOUNDEFFECTSINFO info{};
        ACCESSSOUNDEFFECTSINFO(0, &info);
        info.Enabled = 0;
        ACCESSSOUNDEFFECTSINFO(1, &info);
    }
    // Saves the open diagram as `name`, opens it and saves it again: both
    // files must be the same bytes.
    void expectSaveOpenSaveSameBytes(const char* name) {
        const std::filesystem::path path = savedDiagram(name);
        const std::string first = readBytes(path);
        ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
        onOpened();
        ASSERT_EQ(app->files.saveDiagram(*app), 0);
        EXPECT_TRUE(first == readBytes(path)) << "the second save differs";
    }
    std::function<void()> onOpened = [] {};
    ScopedEnv memoryOutput{"QUELLORVANE_SOUND_OUTPUT", "memory"};
};

TEST_F(SoundChannelClasses, AChannelGivenAnotherSoundServesTheNewSoundsSymbolsOnly) {
    qv::app::RunInterface& run = openCircuit();
    CLEARALLSOUNDEFFECTCHANNELS(0);
    soundEffectsOff();
    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    qv::app::SoundEffectsSetupDialog dialog(*app, &window());
    dialog.Setup(qv::app::kDiagramChannels);

    choose(dialog, 3, standard(18, "Motor"));
    EXPECT_EQ(classesOf(channelOf(3)), std::vector<int32_t>{18});
    EXPECT_EQ(channelOf(3).Loaded, 0);
    SETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col, 3);

    // Another kind of sound: the motor gives the channel up, which now
    // serves pushbuttons.
    host.answerNext(mb::kIdYes);
    choose(dialog, 3, standard(15, "Pushbutton"));
    EXPECT_EQ(channelOf(3).SoundIndex, 15);
    EXPECT_EQ(classesOf(channelOf(3)), std::vector<int32_t>{14});
    EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col), 0);
    EXPECT_EQ(offered(*app, &window(), 14), (std::vector<std::string>{"<No Sound Effect>", "Channel #1: Pushbutton"}));
    EXPECT_EQ(offered(*app, &window(), 18), std::vector<std::string>{"<No Sound Effect>"});
    SETLADINDEXSOUNDEFFECTINDEX(startButton.rung, startButton.layer, startButton.col, 3);

    // The same kind again on another channel, then taken away: a channel
    // without a sound serves nothing.
    choose(dialog, 4, standard(19, "Pump Motor"));
    EXPECT_EQ(classesOf(channelOf(4)), std::vector<int32_t>{18});
    click(dialog, "Command1(1)", 4);
    EXPECT_TRUE(classesOf(channelOf(4)).empty());

    // A power-on with nothing loaded keeps the button's channel.
    int32_t kept = -1;
    QWidget* image = find("PowerSwitchImage(0)");
    schedule({
        [&] { return GETGLBPOWERSWITCH() == 1 && run.loopPasses() > 2; },
        [&] {
            kept = GETLADINDEXSOUNDEFFECTINDEX(startButton.rung, startButton.layer, startButton.col);
            QTest::mousePress(image, Qt::LeftButton);
            return true;
        },
    });
    QTest::mousePress(image, Qt::LeftButton);
    ASSERT_TRUE(allStepsDone());
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(channelOf(3).Loaded, 0);

    // Saved, opened and saved again: the same bytes, and the record keeps
    // the classes it was saved with.
    onOpened = [this] {
        EXPECT_EQ(classesOf(channelOf(3)), std::vector<int32_t>{14});
        EXPECT_EQ(GETLADINDEXSOUNDEFFECTINDEX(startButton.rung, startButton.layer, startButton.col), 3);
    };
    expectSaveOpenSaveSameBytes("changed.lad");
}

TEST_F(SoundChannelClasses, ANewDiagramsChannelsServeTheClassesOfTheirDefaultSounds) {
    ASSERT_TRUE(start());
    app->files.saveSettings = [](qv::app::Application&) {};
    auto& defaults = app->settings.NewDiagramSoundChannels;
    // The settings file names sounds, not what they serve.
    ASSERT_EQ(defaults[1].SoundIndex, 1);
    EXPECT_TRUE(classesOf(defaults[1]).empty());

    // Opened as its launcher opens it: inside an edit.
    const qv::test::AsItsLauncher launcher(*app);
    qv::app::SoundEffectsSetupDialog dialog(*app, &window());
    dialog.Setup(qv::app::kNewDiagramChannels);
    ASSERT_EQ(defaults[20].SoundIndex, 0);
    EXPECT_EQ(defaults[20].Volume, 0);
    choose(dialog, 20, standard(15, "Pushbutton"));
    EXPECT_EQ(classesOf(defaults[20]), std::vector<int32_t>{14});
    // Its first sound is heard: full volume, as on a diagram's channel.
    EXPECT_EQ(defaults[20].Volume, 100);
    choose(dialog, 19, standard(10, "Solenoid Valve"));
    EXPECT_EQ(classesOf(defaults[19]), (std::vector<int32_t>{7, 8, 9}));
    click(dialog, "Command1(1)", 19);
    EXPECT_TRUE(classesOf(defaults[19]).empty());
    EXPECT_EQ(defaults[19].SoundIndex, 0);

    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(classesOf(channelOf(1)), std::vector<int32_t>{-1});
    EXPECT_EQ(classesOf(channelOf(2)), std::vector<int32_t>{-2});
    EXPECT_EQ(classesOf(channelOf(20)), std::vector<int32_t>{14});
    EXPECT_TRUE(classesOf(channelOf(19)).empty());
    EXPECT_EQ(offered(*app, &window(), 14).back(), "Channel #18: Pushbutton");

    onOpened = [] { EXPECT_EQ(classesOf(channelOf(20)), std::vector<int32_t>{14}); };
    expectSaveOpenSaveSameBytes("fresh.lad");
}

}  // namespace
