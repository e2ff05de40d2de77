/*
 * Checks how the program's settings travel between INI text, the Settings object, the engine and
 * the host. A typical test puts text in the file with writeIni, gets a context that refers to the
 * fixture's settings, environment and host, runs a read or save function on it, then compares
 * fields, iniText() or the recorded message boxes. Some values, such as the snap grid, rung number
 * font and crossover styles, are reached through GET and SET calls instead of Settings, so
 * assigning a new Settings{} does not clear them. Tests that need a known start for those values
 * must set them by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"
#include "app/files/custom_display_settings.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "tests/app/files/settings_test_support.h"
#include "tests/support/scoped_env.h"

using namespace qv::app;
using qv::test::SettingsFileTest;

namespace {

// The name sits in a fixed-size array that may be filled without a terminating zero, so strnlen
// stops at the array's size. Trailing padding is trimmed so that results compare equal to plain
// literals.
std::string library(const SOUNDEFFECTCHANNEL& c) {
    return TrimBlanks(FixedText(c.LibraryName, strnlen(c.LibraryName, sizeof c.LibraryName)));
}

}  // namespace

TEST_F(SettingsFileTest, WithNoFileEverySettingTakesItsDefault) {
    auto c = context();
    LoadSettings(c);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(settings.NewDiagramRungs, 50);
    EXPECT_EQ(settings.NewDiagramColumns, 15);
    EXPECT_EQ(settings.NewDiagramPowerType, 3);
    EXPECT_EQ(settings.AutoSaveEnabled, 1);
    EXPECT_EQ(settings.AutoSaveDelay, 5);
    EXPECT_EQ(settings.LogMaxLines, 5000);
    EXPECT_EQ(settings.SymbolLibraryTag, "0");
    EXPECT_EQ(settings.DiagramFileExtension, "LAD");
    EXPECT_TRUE(settings.ZoomWindowEnabled);
    EXPECT_EQ(settings.ToolWindowPlacements[kToolLog].Left, 3795);
    EXPECT_EQ(settings.ToolWindowPlacements[kToolVolume].Width, 15360);
    EXPECT_EQ(settings.ToolWindowPlacements[kToolVolume].Height, 11520);
    // Default folders differ by slot: the ladder diagram slot falls back to the program folder,
    // while the symbol library slot stays empty.
    EXPECT_EQ(settings.RecentFileUse[kSlotLadderDiagram].Folder, environment.ProgramFolder);
    EXPECT_EQ(settings.RecentFileUse[kSlotSymbolLibrary].Folder, "");
    EXPECT_EQ(settings.TipsAtStartup, 1);
    EXPECT_EQ(settings.WizardAutoRunDays, 10);
    EXPECT_EQ(settings.PrintBorderStyle, 1);
    // These values are read through accessors because Settings does not carry them; loading must
    // set their defaults as well as those of the fields above.
    EXPECT_EQ(GETSNAPGRIDVALUEX(1.0f), 5);
    EXPECT_EQ(GETSNAPGRIDCOLOR(), 0x808080);
    EXPECT_EQ(GETRUNGNUMBERFONTSIZE(), 9);
    EXPECT_NE(GETGLBDISPLAYOUTLINES(), 0);
    // The host records what loading asks of the application. The scheme and normalize counters
    // must be exactly 1, so a second call during one load fails here.
    EXPECT_EQ(host.toolBar, 1);
    EXPECT_TRUE(host.soundChecked);
    EXPECT_EQ(host.originalSchemes, 1);
    EXPECT_EQ(host.normalized, 1);
    EXPECT_EQ(TrimBlanks(SchemeName(settings.ColorSchemes[0])), "Original Colors");

    struct Channel {
        int number;
        const char* library;
        int32_t sound, volume;
    };
    // A sample of the channels, numbered from 1. It takes in both sides of the boundary between
    // 15, the last with a default sound, and 16, which has an empty library, index 0 and volume 0.
    const Channel channels[] = {{1, "Standard Library.sel", 1, 85}, {2, "Standard Library.sel", 2, 75},
                                {3, "Standard Library.sel", 6, 100}, {15, "Standard Library.sel", 21, 100},
                                {16, "", 0, 0}, {20, "", 0, 0}};
    for (const Channel& ch : channels) {
        SCOPED_TRACE(ch.number);
        const SOUNDEFFECTCHANNEL& got = settings.NewDiagramSoundChannels[ch.number];
        EXPECT_EQ(library(got), ch.library);
        EXPECT_EQ(got.SoundIndex, ch.sound);
        EXPECT_EQ(got.Volume, ch.volume);
    }
    ASSERT_EQ(host.checks.size(), 15u);  // channels 16..20 have no sound to check
    // Each recorded check joins three parts with bars: the channel's own code, the library and the
    // sound index. The code is not the channel number: channel 3, whose default sound is 6, is
    // recorded as "10,14|Standard Library.sel|6".
    EXPECT_EQ(host.checks[0], "-1|Standard Library.sel|1");
    EXPECT_EQ(host.checks[1], "-2|Standard Library.sel|2");
    EXPECT_EQ(host.checks[2], "10,14|Standard Library.sel|6");
}

TEST_F(SettingsFileTest, ReadingTable) {
    struct Case {
        const char* section;
        const char* key;
        std::string value;
        // Returning double lets integer and float settings share one table.
        std::function<double(const Settings&)> got;
        double expected;
    };
    const auto rungs = [](const Settings& s) { return s.NewDiagramRungs; };
    // Zoom is held between 0.2 and 1: .05 is raised to 0.2, 3 is lowered to 1, and .5 is kept.
    const auto zoom = [](const Settings& s) { return s.LibraryZoom; };
    // The value is rounded before it is judged: .4 becomes 0, which is not usable and gives the
    // default 5000, while 1.4 becomes 1 and is kept.
    const auto maxLines = [](const Settings& s) { return s.LogMaxLines; };
    // The left edge is limited only on the high side in these cases: 30000 comes back as 14160,
    // but -500 is kept, so a window may start left of the origin.
    const auto logLeft = [](const Settings& s) { return s.ToolWindowPlacements[kToolLog].Left; };
    // A width read from the file is brought to the nearest limit: 100000 becomes 550 * 15 = 8250
    // and 100 becomes 213 * 15 = 3195.
    const auto volumeWidth = [](const Settings& s) { return s.ToolWindowPlacements[kToolVolume].Width; };
    // The argument is ignored because the grid width is held outside Settings. A width of 0,
    // written as such or coming from text without a number, gives 5, while -3 is accepted.
    const auto gridWidth = [](const Settings&) { return GETSNAPGRIDVALUEX(1.0f); };
    // Every case here must read without a warning, even when the value is changed. Numbers are
    // taken from the start of the text, so "50 abc" gives 50 and "letters" gives 0. Halves round
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4. An empty value is not a missing key:
    // "Start Up=" gives 0, though the default without the key is 1. Include Template reads as 0
    // because no template file is named beside it.
    const Case cases[] = {
        {"New Diagram", "Rungs", " 50", rungs, 50},
        {"New Diagram", "Rungs", "50 abc", rungs, 50},
        {"New Diagram", "Rungs", "2.5", rungs, 2},
        {"New Diagram", "Rungs", "3.5", rungs, 4},
        {"New Diagram", "Rungs", "letters", rungs, 0},
        {"new diagram", "RUNGS", " 80", rungs, 80},
        {"Symbol Library", "Zoom Level", " .05", zoom, 0.2f},
        {"Symbol Library", "Zoom Level", " 3", zoom, 1},
        {"Symbol Library", "Zoom Level", " .5", zoom, 0.5},
        {"Drawing Layer Zoom Window", "Delay", " 0", [](const Settings& s) { return s.ZoomWindowDelay; }, 1},
        {"Drawing Layer Zoom Window", "Delay", " 20000", [](const Settings& s) { return s.ZoomWindowDelay; }, 9999},
        {"Drawing Layer Zoom Window", "Display Size", " 5", [](const Settings& s) { return s.ZoomWindowSize; }, 1},
        {"Log", "Max Lines", " .4", maxLines, 5000},
        {"Log", "Max Lines", " 1.4", maxLines, 1},
        {"Auto Save", "Delay", "letters", [](const Settings& s) { return s.AutoSaveDelay; }, 5},
        {"Auto Save", "Delay", " 120", [](const Settings& s) { return s.AutoSaveDelay; }, 99},
        {"Drawing Layer Snap Grid", "Grid Width", " 0", gridWidth, 5},
        {"Drawing Layer Snap Grid", "Grid Width", "abc", gridWidth, 5},
        {"Drawing Layer Snap Grid", "Grid Width", "-3", gridWidth, -3},
        {"Print Options", "Page Usage", "-1", [](const Settings& s) { return s.PageUsage; }, 1},
        {"New Diagram", "Include Template", " 1", [](const Settings& s) { return s.NewDiagramIncludeTemplate; }, 0},
        {"Windows", "Log Left", " 30000", logLeft, 14160},
        {"Windows", "Log Left", "-500", logLeft, -500},
        {"Windows", "Volume Width", " 100000", volumeWidth, 550 * 15},
        {"Windows", "Volume Width", " 100", volumeWidth, 213 * 15},
        {"Daily Tips", "Start Up", "", [](const Settings& s) { return s.TipsAtStartup; }, 0},
        {"Download Wizard", "Auto Run Days", "", [](const Settings& s) { return s.WizardAutoRunDays; }, 0},
        {"Rung Numbers", "Font Size", " 0", [](const Settings&) { return GETRUNGNUMBERFONTSIZE(); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        writeIni("[" + std::string(c.section) + "]\r\n" + c.key + "=" + c.value + "\r\n");
        // The settings object is cleared for each case so that a value left by the previous one
        // cannot satisfy the check.
        settings = Settings{};
        auto ctx = context();
        EXPECT_TRUE(ReadSettings(ctx));
        // Both sides are narrowed to float because a value such as 0.2 differs between float and
        // double; the comparison then allows only a few units in the last place.
        EXPECT_FLOAT_EQ(static_cast<float>(c.got(settings)), static_cast<float>(c.expected));
    }
}

// A number used as a count, index or size that the program cannot use
// takes its key's default, with the warning of an unreadable file.
TEST_F(SettingsFileTest, CountsAndIndexesOutOfRangeTakeTheirDefaults) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        std::function<int32_t(const Settings&)> got;
        int32_t expected;
    };
    const auto tip = [](const Settings& s) { return s.LastTipIndex; };
    const auto logWidth = [](const Settings& s) { return s.ToolWindowPlacements[kToolLog].Width; };
    // Unlike the cases in ReadingTable, these make ReadSettings return false. The two kinds of
    // limit must stay apart: an Auto Save Delay of 120 is quietly lowered to 99, but 100000 for
    // Max Lines is refused and becomes 5000, not 99999. The extreme 32-bit values also cover sizes
    // that could overflow in later arithmetic.
    const Case cases[] = {
        {"Daily Tips", "Last Tip Index", "2147483647", tip, 0},
        {"Daily Tips", "Last Tip Index", "-5", tip, 0},
        {"Screen", "Split Type", "3", [](const Settings& s) { return s.SplitState; }, 0},
        {"New Diagram", "Rungs", "2147483647", [](const Settings& s) { return s.NewDiagramRungs; }, 50},
        {"New Diagram", "Columns", "-1", [](const Settings& s) { return s.NewDiagramColumns; }, 15},
        {"New Diagram", "Power Type", "4", [](const Settings& s) { return s.NewDiagramPowerType; }, 3},
        {"New Diagram", "Predefined DLF Index", "53", [](const Settings& s) { return s.PredefinedLayoutIndex; }, 1},
        {"Log", "Max Lines", "100000", [](const Settings& s) { return s.LogMaxLines; }, 5000},
        {"Windows", "Log Width", "-2147483648", logWidth, 4560},
        {"Drawing Layer Snap Grid", "Grid Width", "2147483647", [](const Settings&) { return GETSNAPGRIDVALUEX(1.0f); }, 5},
        {"Rung Numbers", "Font Size", "2147483647", [](const Settings&) { return GETRUNGNUMBERFONTSIZE(); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        writeIni("[" + std::string(c.section) + "]\r\n" + c.key + "=" + c.value + "\r\n");
        settings = Settings{};
        auto ctx = context();
        EXPECT_FALSE(ReadSettings(ctx));
        EXPECT_EQ(c.got(settings), c.expected);
    }
    // The largest values in range are kept.
    writeIni("[Daily Tips]\r\nLast Tip Index=100\r\n[Log]\r\nMax Lines=99999\r\n");
    settings = Settings{};
    auto ctx = context();
    EXPECT_TRUE(ReadSettings(ctx));
    EXPECT_EQ(settings.LastTipIndex, 100);
    EXPECT_EQ(settings.LogMaxLines, 99999);
}

TEST_F(SettingsFileTest, SoundChannelNumbersOutOfRangeTakeTheChannelDefaults) {
    // MainBreaker is channel 1 and Background is channel 2. Between them they try a negative and a
    // huge number for both index and volume. Each bad number falls back to the default of its own
    // channel, 1 and 85 or 2 and 75, not to a common value.
    writeIni("[Sound Effects]\r\nMainBreaker_LibrarySoundIndex=-7\r\nMainBreaker_Volume=2147483647\r\n"
             "Background_LibrarySoundIndex=2147483647\r\nBackground_Volume=-1\r\n");
    auto c = context();
    ReadSoundChannelSettings(c);
    EXPECT_EQ(settings.NewDiagramSoundChannels[1].SoundIndex, 1);
    EXPECT_EQ(settings.NewDiagramSoundChannels[1].Volume, 85);
    EXPECT_EQ(settings.NewDiagramSoundChannels[2].SoundIndex, 2);
    EXPECT_EQ(settings.NewDiagramSoundChannels[2].Volume, 75);
}

TEST_F(SettingsFileTest, ATextValueReadsItsFirst254Characters) {
    // The value is 300 characters long: 254 to be kept and 46 to be dropped. The key on the next
    // line must still be read, which shows that the surplus is skipped to the end of its line and
    // not taken as a new line.
    const std::string name = std::string(254, 'T') + std::string(46, 'x');
    writeIni("[New Diagram]\nTemplate File=" + name + "\nInclude Template= 1\n");
    auto c = context();
    EXPECT_TRUE(ReadSettings(c));
    EXPECT_EQ(settings.NewDiagramTemplateFile, std::string(254, 'T'));
    EXPECT_EQ(settings.NewDiagramIncludeTemplate, 1);
}

TEST_F(SettingsFileTest, ABadValueTakesItsOwnDefaultTheReadGoesOnAndOneWarningIsShown) {
    // "yes" is not accepted for either of the two flags. Their defaults differ, true for the zoom
    // window and false for loading the last diagram, so the checks tell a real default from a
    // fixed fallback. Keys that come after a bad one must still be read.
    writeIni("[New Diagram]\nRungs= 80\nPower Type= 2\n[Drawing Layer Zoom Window]\nEnabled=yes\n"
             "[Files]\nLoad Last Diagram=yes\n[Print Options]\nBorder Type= 0\n"
             "[Drawing Layer Zoom Window]\nDelay= 7\n");
    auto c = context();
    EXPECT_FALSE(ReadSettings(c));
    EXPECT_TRUE(settings.ZoomWindowEnabled);
    EXPECT_FALSE(settings.LoadLastDiagram);
    EXPECT_EQ(settings.NewDiagramRungs, 80);
    EXPECT_EQ(settings.NewDiagramPowerType, 2);
    EXPECT_EQ(settings.PrintBorderStyle, 0);

    // The context refers to the fixture's settings, so it can be used again after they are
    // cleared. ReadSettings only returned false; the single box counted below comes from
    // LoadSettings, although two values in the file are bad.
    settings = Settings{};
    LoadSettings(c);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "Error while reading '" + environment.SettingsFilePath.string() +
                                                "' file. The values that could not be read take their default values.");
    EXPECT_EQ(boxes.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(boxes.messageBoxes()[0].style, 48);
    EXPECT_EQ(settings.NewDiagramRungs, 80);
}

TEST_F(SettingsFileTest, AFileWrittenByTheProgramReadsBackToTheSameValuesAndKeepsUnknownLines) {
    writeIni("; my notes\r\n[Screen]\r\nMy Own Key=keep me\r\n[Plugin]\r\nA=1\r\n");
    Settings& s = settings;
    s.SplitState = 2;
    s.DividerLeft = 5000;
    s.NewDiagramRungs = 77;
    s.NewDiagramPowerType = 1;
    s.NewDiagramTemplateFile = "/home/u/t.TPL";
    s.NewDiagramIncludeTemplate = 1;
    s.ZoomWindowEnabled = false;
    s.ZoomWindowDelay = 250;
    s.PowerIndicatorType = -1;
    s.ToolBarDisplay = 0;
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(0);
    s.LastDiagramPath = "/home/u/a.lad";
    s.LoadLastDiagram = true;
    s.DiagramFileExtension = "QLD";
    s.SymbolLibraryTag = "True";
    s.ToolWindowPlacements[kToolLog] = {{}, 100, 200, 3000, 4000, -1};
    s.ToolWindowPlacements[kToolPanelButtons] = {{}, 300, 400, 0, 0, -1};
    // The fourth value is the width. 4000 lies between the limits 3195 and 8250 that ReadingTable
    // expects, so it comes back unchanged.
    s.ToolWindowPlacements[kToolVolume] = {{}, 10, 20, 4000, 2000, 0};
    s.LogMaxLines = 1234;
    s.LibraryZoom = 0.5f;
    s.RecentFileUse[kSlotSymbolLibrary] = {"", "/libs/", "My Library"};
    s.RecentFileUse[kSlotDxf].Folder = "/dxf/";
    s.RecentFiles = {"/a.lad", "/b.lad", "", ""};
    s.PrintBorderStyle = 5;
    s.TipSubjectName = "Editing";
    s.WhatsNew = 1;
    s.UseLog[0] = 42;
    s.UseLog[49] = 7;
    SetSchemeName(s.ColorSchemes[0], "Night");
    s.DisplayLayouts.CustomSet = -1;
    s.DisplayLayouts.Layouts[0].SymbolSize = {31, 12, 14, 15};
    s.DisplayLayouts.Layouts[0].DescriptionFont = "Arial";
    s.DisplayLayouts.Layouts[0].WireId.FontSize = 8.25f;
    s.DisplayLayouts.Layouts[0].TerminalId.BoxURofs[3] = -4;
    // The sum is taken after the layout edits above so that it covers them; taken earlier, it
    // would belong to other values than those saved.
    s.DisplayLayouts.CustomChecksum = TextFormatSum(s.DisplayLayouts);
    // This replaces the folder of every slot, including the "/dxf/" given above, so the DXF slot,
    // number 4, must read back as "/f4/". The symbol library is assigned again afterwards to get
    // its own folder back.
    for (int slot = 1; slot <= 20; ++slot) s.RecentFileUse[slot].Folder = "/f" + std::to_string(slot) + "/";
    s.RecentFileUse[kSlotSymbolLibrary] = {"", "/libs/", "My Library"};
    SETSNAPGRIDVALUEX(7);
    SETSNAPGRIDVALUEY(6);
    SETSNAPGRIDCOLOR(0x123456);
    SETRUNGNUMBERFONTSIZE(11);
    RESETGLBDISPLAYOUTLINES();
    // Clearing all channels first leaves channel 4 as the only one with a sound.
    for (int ch = 1; ch <= 20; ++ch) s.NewDiagramSoundChannels[ch] = SOUNDEFFECTCHANNEL{};
    StoreFixedText(s.NewDiagramSoundChannels[4].LibraryName, 52, "Mine.sel");
    s.NewDiagramSoundChannels[4].SoundIndex = 3;
    s.NewDiagramSoundChannels[4].Volume = 60;

    auto c = context();
    ASSERT_EQ(SaveSettings(c), 0);
    const std::string first = iniText();
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. It also fixes the place of new keys: they follow the unknown line already in
    // the section. Numbers that are not negative are written with a leading space.
    EXPECT_EQ(first.rfind("; my notes\r\n[Screen]\r\nMy Own Key=keep me\r\nSplit Type= 2\r\n", 0), 0u);
    EXPECT_NE(first.find("[Plugin]\r\nA=1\r\n"), std::string::npos);
    EXPECT_NE(first.find("Zoom Level= .5\r\n"), std::string::npos);
    EXPECT_NE(first.find("Wire ID Font Size= 8.25\r\n"), std::string::npos);
    EXPECT_NE(first.find("Load Last Diagram=True\r\n"), std::string::npos);
    EXPECT_NE(first.find("[Sound Effects]\r\nEnabled=0\r\n"), std::string::npos);
    // The numbered key names begin after MainBreaker and Background, so channel 4 is written as
    // Channel2.
    EXPECT_NE(first.find("Channel2_LibraryName=Mine.sel\r\nChannel2_LibrarySoundIndex= 3\r\n"), std::string::npos);
    EXPECT_EQ(first.find("Use Log]\r\n1="), std::string::npos);  // the start counter is written apart

    const Settings saved = settings;
    settings = Settings{};
    // These values differ from the saved ones, 5 against 7 and 9 against 11 for instance, so the
    // matches below can come only from the file.
    SETSNAPGRIDVALUEX(5);
    SETRUNGNUMBERFONTSIZE(9);
    SETGLBDISPLAYOUTLINES();
    SETXOVERCONNECTION(0);
    LoadSettings(c);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(settings.SplitState, 2);
    EXPECT_EQ(settings.DividerLeft, 5000);
    EXPECT_EQ(settings.NewDiagramRungs, 77);
    EXPECT_EQ(settings.NewDiagramPowerType, 1);
    EXPECT_EQ(settings.NewDiagramTemplateFile, "/home/u/t.TPL");
    EXPECT_EQ(settings.NewDiagramIncludeTemplate, 1);
    EXPECT_FALSE(settings.ZoomWindowEnabled);
    EXPECT_EQ(settings.ZoomWindowDelay, 250);
    EXPECT_EQ(settings.PowerIndicatorType, -1);
    EXPECT_EQ(host.toolBar, 0);
    EXPECT_EQ(GETXOVERCONNECTION(), 1);
    EXPECT_EQ(GETXOVERNOCONNECTION(), 0);
    EXPECT_EQ(settings.LastDiagramPath, "/home/u/a.lad");
    EXPECT_TRUE(settings.LoadLastDiagram);
    EXPECT_EQ(settings.DiagramFileExtension, "QLD");
    EXPECT_EQ(settings.SymbolLibraryTag, "True");
    for (int w : {kToolLog, kToolPanelButtons, kToolVolume, kToolSymbolLibrary}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(settings.ToolWindowPlacements[w].Left, saved.ToolWindowPlacements[w].Left);
        EXPECT_EQ(settings.ToolWindowPlacements[w].Top, saved.ToolWindowPlacements[w].Top);
        EXPECT_EQ(settings.ToolWindowPlacements[w].Visible, saved.ToolWindowPlacements[w].Visible);
    }
    EXPECT_EQ(settings.ToolWindowPlacements[kToolVolume].Width, 4000);
    EXPECT_EQ(settings.LogMaxLines, 1234);
    EXPECT_EQ(settings.LibraryZoom, 0.5f);
    EXPECT_EQ(settings.RecentFileUse[kSlotSymbolLibrary].Description, "My Library");
    EXPECT_EQ(settings.RecentFileUse[kSlotSymbolLibrary].Folder, "/libs/");
    EXPECT_EQ(settings.RecentFileUse[kSlotDxf].Folder, "/f4/");
    EXPECT_EQ(settings.RecentFileUse[kSlotSoftStarter].Folder, "/f20/");
    EXPECT_EQ(GETSNAPGRIDCOLOR(), 0x123456);
    EXPECT_EQ(settings.RecentFiles[1], "/b.lad");
    EXPECT_EQ(settings.PrintBorderStyle, 5);
    EXPECT_EQ(settings.TipSubjectName, "Editing");
    EXPECT_EQ(settings.WhatsNew, 1);
    EXPECT_EQ(settings.UseLog[0], 42);
    EXPECT_EQ(settings.UseLog[49], 7);
    EXPECT_EQ(settings.DisplayLayouts.CustomSet, -1);
    EXPECT_EQ(settings.DisplayLayouts.Layouts[0].SymbolSize.VertLine, 14);
    // The font name comes back padded to 20 characters, so it is not equal to the plain "Arial"
    // that was assigned.
    EXPECT_EQ(settings.DisplayLayouts.Layouts[0].DescriptionFont, PadText("Arial", 20));
    EXPECT_EQ(settings.DisplayLayouts.Layouts[0].TerminalId.BoxURofs[3], -4);
    EXPECT_EQ(GETSNAPGRIDVALUEX(1.0f), 7);
    EXPECT_EQ(GETRUNGNUMBERFONTSIZE(), 11);
    EXPECT_EQ(GETGLBDISPLAYOUTLINES(), 0);
    EXPECT_EQ(library(settings.NewDiagramSoundChannels[4]), "Mine.sel");
    EXPECT_EQ(settings.NewDiagramSoundChannels[4].Volume, 60);
    // Index 0 was written to the file, so it is read as "no sound". Only a missing key would bring
    // back this channel's default index of 1.
    EXPECT_EQ(settings.NewDiagramSoundChannels[1].SoundIndex, 0);
    // The colour scheme "Night" is not in any file: the built-in one.
    EXPECT_EQ(TrimBlanks(SchemeName(settings.ColorSchemes[0])), "Original Colors");

    // Saving what was read gives the same file again, but for the scheme.
    SetSchemeName(settings.ColorSchemes[0], "Night");
    ASSERT_EQ(SaveSettings(c), 0);
    EXPECT_EQ(iniText(), first);
}

// The settings file is 8-bit text: a path naming a folder or file in
// letters it has no place for is left out rather than written with "?" in
// them (which would name another file on the next start), so it reads as
// its key's default. The paths it can hold are written as before.
TEST_F(SettingsFileTest, APathTheFileCannotHoldIsLeftOutAndReadsAsItsDefault) {
    // The old path must not survive: when the new one cannot be held, the key is written empty
    // instead of keeping its former line.
    writeIni("[Files]\r\nLast Diagram Name=/old/plant.lad\r\n");
    environment.ProgramFolder = "/home/иван/Quellorvane/";
    Settings& s = settings;
    s.LastDiagramPath = "/home/иван/схема.lad";
    s.LoadLastDiagram = true;
    // Only the second entry fits in 8-bit text: é is written as the single byte E9. The others
    // leave their own lines empty, so the list keeps its order and "/b/café.lad" stays in second
    // place.
    s.RecentFiles = {"/home/иван/схема.lad", "/b/café.lad", "/Ηλεκτρικό/電気.lad", ""};
    // These slots are written empty and still read back correctly, because the default folder of
    // the ladder diagram slot is the program folder itself.
    for (int slot = 1; slot <= 20; ++slot) s.RecentFileUse[slot].Folder = environment.ProgramFolder;
    s.RecentFileUse[kSlotDxf].Folder = "/home/ivan/dxf/";
    s.RecentFileUse[kSlotSymbolLibrary] = {"", "/home/иван/libs/", "My Library"};
    s.NewDiagramTemplateFile = "/home/иван/t.TPL";
    s.NewDiagramIncludeTemplate = 1;
    s.NewDiagramLegendFile = "/home/ivan/l\xC3\xA9gende.LEG";
    s.NewDiagramIncludeLegend = 1;

    auto c = context();
    ASSERT_EQ(SaveSettings(c), 0);
    const std::string written = iniText();
    EXPECT_EQ(written.find('?'), std::string::npos);
    for (const char* line : {"Last Diagram Name=\r\n", "Line 1=\r\nLine 2=/b/caf\xE9.lad\r\nLine 3=\r\n",
                             "Template File=\r\n", "Legend File=/home/ivan/l\xE9gende.LEG\r\n",
                             "Library Path=\r\n", "DXF Path=/home/ivan/dxf/\r\n", "Ladder Diagram Path=\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(written.find(line), std::string::npos);
    }

    settings = Settings{};
    LoadSettings(c);
    EXPECT_TRUE(boxes.messageBoxes().empty());
    EXPECT_EQ(settings.LastDiagramPath, "");
    // The flag is kept although the path beside it is now empty.
    EXPECT_TRUE(settings.LoadLastDiagram);
    const std::array<std::string, 4> recent = {"", "/b/café.lad", "", ""};
    EXPECT_EQ(settings.RecentFiles, recent);
    EXPECT_EQ(settings.RecentFileUse[kSlotLadderDiagram].Folder, environment.ProgramFolder);
    EXPECT_EQ(settings.RecentFileUse[kSlotDxf].Folder, "/home/ivan/dxf/");
    EXPECT_EQ(settings.RecentFileUse[kSlotSymbolLibrary].Folder, "");
    EXPECT_EQ(settings.RecentFileUse[kSlotSymbolLibrary].Description, "My Library");
    EXPECT_EQ(settings.NewDiagramTemplateFile, "");
    // The flag was saved as 1, but without a template name it reads as 0. The legend below keeps
    // its flag because its name could be written.
    EXPECT_EQ(settings.NewDiagramIncludeTemplate, 0);
    EXPECT_EQ(settings.NewDiagramLegendFile, "/home/ivan/légende.LEG");
    EXPECT_EQ(settings.NewDiagramIncludeLegend, 1);
}

TEST_F(SettingsFileTest, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    // The parent folder does not exist, so the file cannot be created.
    environment.SettingsFilePath = folder.path() / "no folder" / "Quellorvane.INI";
    auto c = context();
    EXPECT_NE(SaveSettings(c), 0);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text,
              "Error while writing '" + environment.SettingsFilePath.string() +
                  "' file. The settings could not be saved.");

    environment.SettingsFilePath = folder.file("Quellorvane.INI");
    writeIni("[Screen]\r\nSplit Type= 1\r\n");
    // Write permission is taken from the folder, not from the file, so writing over the file in
    // place would still succeed. The failure expected below depends on the save creating a new
    // file in the folder, which is also what keeps the old text whole.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A privileged user can write despite the permission bits; the save would then succeed, so the
    // check is skipped.
    const bool canStillWrite = ::access(folder.path().c_str(), W_OK) == 0;  // running with privileges
    if (!canStillWrite) {
        EXPECT_NE(SaveSettings(c), 0);
        EXPECT_EQ(iniText(), "[Screen]\r\nSplit Type= 1\r\n");
    }
    // Permissions are given back so that the folder can be cleaned up. The checks above use
    // EXPECT, which does not leave the test early, so this line is reached even when they fail.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
}

// The two crossover styles belong to the engine: read into it, and saved
// as it holds them when the program ends (a diagram may have changed them).
TEST_F(SettingsFileTest, TheWireConnectionStylesGoIntoTheEngineAndAreSavedFromIt) {
    writeIni("[Wire Connection]\r\nDot= 1\r\nNo Jumper= 1\r\n");
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    auto c = context();
    ASSERT_TRUE(ReadSettings(c));
    EXPECT_EQ(GETXOVERCONNECTION(), 1);
    EXPECT_EQ(GETXOVERNOCONNECTION(), 1);

    // The engine now differs from the file, with Dot 0 against 1, so the text written shows which
    // of the two was saved.
    SETXOVERCONNECTION(0);
    ASSERT_EQ(SaveSettings(c), 0);
    EXPECT_NE(iniText().find("[Wire Connection]\r\nDot= 0\r\nNo Jumper= 1\r\n"), std::string::npos) << iniText();
    SETXOVERNOCONNECTION(0);
    ASSERT_TRUE(ReadSettings(c));
    EXPECT_EQ(GETXOVERCONNECTION(), 0);
    EXPECT_EQ(GETXOVERNOCONNECTION(), 1);
}

TEST_F(SettingsFileTest, ResetDefaultsDifferFromTheMissingKeyDefaults) {
    settings.NewDiagramRungs = 99;
    settings.PrintBorderStyle = 0;
    SETSNAPGRIDVISIBLE(1);
    SETGLBDISPLAYGRIDLAYERLOCK(1);
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(1);
    auto c = context();
    SetDefaultSettings(c);
    EXPECT_EQ(settings.NewDiagramRungs, 50);
    // The reset gives 1 where a missing key gives 3. Auto save and the symbol library tag differ
    // in the same way, 0 against 1 and "True" against "0", so the two sets of defaults cannot be
    // merged.
    EXPECT_EQ(settings.NewDiagramPowerType, 1);
    EXPECT_EQ(settings.AutoSaveEnabled, 0);
    EXPECT_EQ(settings.SymbolLibraryTag, "True");
    EXPECT_EQ(settings.PrintBorderStyle, 0);  // left as it was
    for (int slot : {1, 3, 18}) EXPECT_EQ(settings.RecentFileUse[slot].Folder, environment.ProgramFolder);
    EXPECT_EQ(settings.RecentFileUse[19].Folder, "");
    EXPECT_EQ(GETXOVERCONNECTION(), 0);
    EXPECT_EQ(GETXOVERNOCONNECTION(), 0);
    EXPECT_EQ(host.originalSchemes, 1);
    // Loading normalizes once, but a reset does not do it at all.
    EXPECT_EQ(host.normalized, 0);
    EXPECT_EQ(GETSNAPGRIDENABLED(), 0);
}

// A channel whose library cannot serve any sound says why after the
// channel's own words: a damaged library is no sound library, a large
// file of nothing is none either.
TEST_F(SettingsFileTest, AChannelWhoseLibraryIsDamagedIsToldWhy) {
    qv::test::ScopedEnv home("QUELLORVANE_HOME", folder.file("home").string());
    environment.SoundLibrariesFolder = qv::workFolder() / "Sound Effect Libraries";
    std::filesystem::create_directories(environment.SoundLibrariesFolder);
    const auto damaged = environment.SoundLibrariesFolder / "Damaged.sel";
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end: 4 bytes of header and 7 letters make 11.
    qv::test::writeBytes(damaged, std::string("\x07\0\0\0garbage", 11));
    const auto large = environment.SoundLibrariesFolder / "Large.sel";
    { std::ofstream(large, std::ios::binary); }
    // The file must exist before it can be resized. It grows to 100 * 1048576 = 104857600 bytes,
    // all reading as zero, without the test writing them.
    std::filesystem::resize_file(large, uint64_t{100} << 20);
    writeIni("[Sound Effects]\r\nMainBreaker_LibraryName=Damaged.sel\r\nMainBreaker_LibrarySoundIndex= 1\r\n"
             "Background_LibraryName=Large.sel\r\nBackground_LibrarySoundIndex= 1\r\n");
    // A real SettingsHost takes the place of the recording one, so that the library files are
    // really examined and the reason can appear in the message.
    qv::app::SettingsHost soundLibrary;
    qv::app::SettingsContext c{settings, environment, soundLibrary};
    ReadSoundChannelSettings(c);
    // Other channels still name the default library, which this test does not create, so more
    // boxes may follow. Only the first two are fixed, in channel order.
    ASSERT_GE(boxes.messageBoxes().size(), 2u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The main breaker channel will not support the type of sound specified.\r\r" +
                                                damaged.string() + ": The file is not a sound effect library.");
    EXPECT_EQ(boxes.messageBoxes()[1].text,
              "The background sound channel will not support the type of sound specified.\r\r" + large.string() +
                  ": The file is not a sound effect library.");
    EXPECT_EQ(settings.NewDiagramSoundChannels[1].SoundIndex, 0);
    EXPECT_EQ(settings.NewDiagramSoundChannels[2].SoundIndex, 0);
}

TEST_F(SettingsFileTest, SoundChannelsAreCheckedAndAFailedOneIsOffForThisSessionOnly) {
    writeIni("[Sound Effects]\r\nMainBreaker_LibraryName=Old.sel\r\nMainBreaker_LibrarySoundIndex= 4\r\n"
             "Channel3_LibrarySoundIndex= 0\r\nChannel3_Volume= 90\r\nChannel5_LibraryName=\r\n");
    // The recording host will refuse sound 4 of this library, the one that the main breaker asks
    // for.
    host.refuse["Old.sel"] = 4;
    auto c = context();
    ReadSoundChannelSettings(c);
    ASSERT_EQ(boxes.messageBoxes().size(), 1u);
    EXPECT_EQ(boxes.messageBoxes()[0].text, "The main breaker channel will not support the type of sound specified.");
    EXPECT_EQ(boxes.messageBoxes()[0].style, 64);
    EXPECT_EQ(library(settings.NewDiagramSoundChannels[1]), "");
    EXPECT_EQ(settings.NewDiagramSoundChannels[1].SoundIndex, 0);
    EXPECT_EQ(settings.NewDiagramSoundChannels[1].Volume, 0);
    // Channel3 in the file is channel 5 here. Its index of 0 switches it off, which also clears
    // the library name and the volume of 90.
    EXPECT_EQ(library(settings.NewDiagramSoundChannels[5]), "");
    EXPECT_EQ(settings.NewDiagramSoundChannels[5].Volume, 0);
    EXPECT_EQ(library(settings.NewDiagramSoundChannels[7]), "Standard Library.sel");  // empty reads as missing
    for (const std::string& check : host.checks) EXPECT_EQ(check.find("|8"), std::string::npos);

    // Channel 1 is empty in memory but is written with the name and index it had in the file, so a
    // library that returns later works again. Channel 5 was switched off by the file itself, so
    // its volume is written as 0 in place of 90.
    ASSERT_EQ(SaveSettings(c), 0);
    EXPECT_NE(iniText().find("MainBreaker_LibraryName=Old.sel\r\nMainBreaker_LibrarySoundIndex= 4\r\n"
                             "Channel3_LibrarySoundIndex= 0\r\nChannel3_Volume= 0\r\n"),
              std::string::npos);

    // Set up again during the session: what the user chose is written.
    StoreFixedText(settings.NewDiagramSoundChannels[1].LibraryName, 52, "New.sel");
    settings.NewDiagramSoundChannels[1].SoundIndex = 2;
    ASSERT_EQ(SaveSettings(c), 0);
    EXPECT_NE(iniText().find("MainBreaker_LibraryName=New.sel\r\nMainBreaker_LibrarySoundIndex= 2\r\n"),
              std::string::npos);
}

TEST_F(SettingsFileTest, KeysReadAndWrittenAtOtherMoments) {
    // An empty tip value and a missing one differ: "Editing=" reads as 0, while a subject with no
    // key reads as -1.
    writeIni("[Daily Tips]\r\nEditing=\r\nPrinting= 0\r\n[Use Log]\r\n47= 12\r\n");
    EXPECT_EQ(ReadDailyTipSetting(environment, "Simulation"), -1);
    EXPECT_EQ(ReadDailyTipSetting(environment, "Editing"), 0);
    EXPECT_EQ(ReadIniLong(environment, "Use Log", "47", 0), 12);
    EXPECT_EQ(ReadIniLong(environment, "Use Log", "48", 3), 3);
    EXPECT_EQ(WriteDailyTipSetting(environment, "Simulation", -1), 0);
    // The key was written as "Simulation", so finding it here shows that case does not matter in
    // key names.
    EXPECT_EQ(ReadDailyTipSetting(environment, "simulation"), -1);
    settings.UseLog[1] = 17;
    auto c = context();
    // Only entry 1 of the use log is written, after the key 47 already in the section.
    // SaveSettings leaves this entry out, so the start counter depends on this call.
    EXPECT_EQ(WriteStartCountSetting(c), 0);
    EXPECT_EQ(WriteSoundBrowserLibraryName(environment, "  Standard Library  "), 0);
    EXPECT_EQ(ReadSoundBrowserLibraryName(environment), "Standard Library");
    EXPECT_EQ(iniText(), "[Daily Tips]\r\nEditing=\r\nPrinting= 0\r\nSimulation=-1\r\n[Use Log]\r\n47= 12\r\n1= 17\r\n"
                         "[Sound Effects Browser]\r\nLibrary Name=Standard Library\r\n");
}

TEST_F(SettingsFileTest, UnderNoIniTheResetDefaultsAreWrittenOverTheFile) {
    writeIni("[New Diagram]\r\nRungs= 80\r\nPower Type= 3\r\n[Auto Save]\r\nEnabled= 1\r\n");
    auto c = context();
    SetDefaultSettings(c);
    ASSERT_EQ(SaveSettings(c), 0);
    const std::string text = iniText();
    // Existing keys keep their places and take new values, then missing keys are added after them:
    // Columns follows Power Type because the file had only the first two.
    EXPECT_EQ(text.rfind("[New Diagram]\r\nRungs= 50\r\nPower Type= 1\r\nColumns= 15\r\n", 0), 0u);
    EXPECT_NE(text.find("[Auto Save]\r\nEnabled= 0\r\nDelay= 5\r\n"), std::string::npos);
    EXPECT_NE(text.find("Symbol Library=True\r\n"), std::string::npos);
    EXPECT_NE(text.find("MainBreaker_LibraryName=\r\nMainBreaker_LibrarySoundIndex= 0\r\n"), std::string::npos);
    // Key 1 is passed over between 0 and 2, as it is left to WriteStartCountSetting.
    EXPECT_NE(text.find("[Use Log]\r\n0= 0\r\n2= 0\r\n"), std::string::npos);
}
