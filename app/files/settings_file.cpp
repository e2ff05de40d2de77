#include "app/files/settings_file.h"

#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "app/core/util/color_schemes.h"
#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/refused_links.h"
#include "app/files/custom_display_settings.h"
#include "app/files/ini_file.h"
#include "app/files/settings_values.h"
#include "engine/rungcore/render_crossovers.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_sound_switch.h"
#include "engine/rungcore/store_window.h"
#include "platform/files/app_folders.h"
#include "platform/files/write_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr const char* kOriginalColors = "Original Colors";
// The value each key takes when it is missing.
const Settings kDefaults{};
constexpr int32_t kQbDarkGrey = 0x808080;

// The settings file is 8-bit text. A path with a letter that text has no
// place for would come back with "?" in it, naming another file or none;
// it is written empty instead, which reads as the key's default.
std::string storablePath(const std::string& path) {
    return cp1252ToUtf8(utf8ToCp1252(path)) == path ? path : std::string();
}

// The sixteen standard colours as 0x00BBGGRR.
constexpr int32_t kQbColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct ChannelDefault {
    const char* library;
    int32_t sound;
    int32_t volume;
};

ChannelDefault channelDefault(int channel) {
    static constexpr int32_t kSounds[] = {1, 2, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 21};
    static constexpr int32_t kVolumes[] = {85, 75};
    if (channel <= 15)
        return {"Standard Library.sel", kSounds[channel - 1], channel <= 2 ? kVolumes[channel - 1] : 100};
    return {"", 0, 100};
}

std::string channelPrefix(int channel) {
    if (channel == 1) return "MainBreaker";
    if (channel == 2) return "Background";
    return "Channel" + std::to_string(channel - 2);
}

// Reads keys by their forms. A value that cannot be converted gives the
// key's default and is remembered, so the caller warns once.
class Reader {
public:
    explicit Reader(const IniFile& ini) : ini_(ini) {}

    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

    std::optional<std::string> present(const char* section, const std::string& key) const {
        return ini_.nonEmptyValue(section, key);
    }

    int32_t number(const char* section, const std::string& key, int32_t fallback) {
        const auto text = present(section, key);
        return text ? convert(ReadNumberValue(*text), fallback) : fallback;
    }

    // Keys whose empty value reads as 0 (their default is given only for an
    // absent key).
    int32_t numberEmptyIsZero(const char* section, const std::string& key, int32_t fallback) {
        const auto text = ini_.value(section, key);
        return text ? convert(ReadNumberValue(*text), fallback) : fallback;
    }

    // A number used as a count, index or size: one outside least..most
    // takes the key's default and is reported as an unreadable one is, so
    // that one damaged line cannot keep the program from starting.
    int32_t bounded(const char* section, const std::string& key, int32_t fallback, int32_t least,
                    int32_t most) {
        const int32_t value = number(section, key, fallback);
        if (value >= least && value <= most) return value;
        failed_ = true;
        return fallback;
    }

    // 0 when the leading number is 0, else 1.
    int32_t onOff(const char* section, const std::string& key, int32_t fallback) {
        const auto text = present(section, key);
        return text ? (LeadingNumber(*text) == 0 ? 0 : 1) : fallback;
    }

    float real(const char* section, const std::string& key, float fallback) {
        const auto text = present(section, key);
        return text ? convert(ReadRealValue(*text), fallback) : fallback;
    }

    bool truth(const char* section, const std::string& key, bool fallback) {
        const auto text = present(section, key);
        return text ? convert(ReadTruthValue(*text), fallback) : fallback;
    }

    int32_t plain(const char* section, const std::string& key, int32_t fallback) {
        const auto text = present(section, key);
        return text ? convert(ReadPlainNumberValue(*text), fallback) : fallback;
    }

    std::string text(const char* section, const std::string& key, const std::string& fallback) const {
        return present(section, key).value_or(fallback);
    }

private:
    template <class T>
    T convert(const std::optional<T>& value, T fallback) {
        if (value) return *value;
        failed_ = true;
        return fallback;
    }

    const IniFile& ini_;
    bool failed_ = false;
};

int32_t limited(int32_t value, int32_t limit) { return value > limit ? limit : value; }

// The largest rung or column count a new diagram is made with: its pixel
// extent must stay within the engine's 16-bit coordinates.
constexpr int32_t kMostNewDiagramCells = 2000;
constexpr int32_t kLastLayoutIndex = 52;
constexpr int32_t kMostLogLines = 99999;
// A tip subject holds at most this many tips.
constexpr int32_t kMostTipIndex = 100;
constexpr int32_t kMostGridSpacing = 50;
constexpr int32_t kMostRungNumberPoints = 72;
constexpr int32_t kMostSoundRecord = 32767;
constexpr int32_t kMostVolume = 100;

void readScreen(Reader& r, Settings& s) {
    s.SplitState = r.bounded("Screen", "Split Type", kDefaults.SplitState, 0, 2);
    s.DividerLeft = r.number("Screen", "Divider Left", kDefaults.DividerLeft);
    s.DividerTop = r.number("Screen", "Divider Top", kDefaults.DividerTop);
}

void readNewDiagram(Reader& r, Settings& s) {
    const char* sec = "New Diagram";
    s.NewDiagramRungs = r.bounded(sec, "Rungs", kDefaults.NewDiagramRungs, 0, kMostNewDiagramCells);
    s.NewDiagramColumns = r.bounded(sec, "Columns", kDefaults.NewDiagramColumns, 0, kMostNewDiagramCells);
    s.NewDiagramRungNumbers = r.number(sec, "Include Rung Numbers", kDefaults.NewDiagramRungNumbers);
    s.NewDiagramPowerType = r.bounded(sec, "Power Type", kDefaults.NewDiagramPowerType, 0, 3);
    s.PredefinedLayoutIndex =
        r.bounded(sec, "Predefined DLF Index", kDefaults.PredefinedLayoutIndex, 0, kLastLayoutIndex);
    const auto templateFile = r.present(sec, "Template File");
    s.NewDiagramTemplateFile = templateFile.value_or("");
    s.NewDiagramIncludeTemplate = templateFile ? r.plain(sec, "Include Template", 0) : 0;
    const auto legendFile = r.present(sec, "Legend File");
    s.NewDiagramLegendFile = legendFile.value_or("");
    s.NewDiagramIncludeLegend = legendFile ? r.plain(sec, "Include Legend", 0) : 0;
}

void readZoomWindow(Reader& r, Settings& s) {
    const char* sec = "Drawing Layer Zoom Window";
    s.ZoomWindowEnabled = r.truth(sec, "Enabled", kDefaults.ZoomWindowEnabled);
    const int32_t delay = r.number(sec, "Delay", kDefaults.ZoomWindowDelay);
    s.ZoomWindowDelay = delay < 1 ? 1 : (delay > 9999 ? 9999 : delay);
    const int32_t size = r.number(sec, "Display Size", kDefaults.ZoomWindowSize);
    s.ZoomWindowSize = (size < 0 || size > 2) ? 1 : size;
}

// One placement key of [Windows]; Left and Top are kept on the screen.
void readPlacement(Reader& r, const ScreenMetrics& screen, ToolWindowPlacement& p,
                   const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height) {
    const char* sec = "Windows";
    const bool hasLeft = r.present(sec, name + " Left").has_value();
    p.Left = r.number(sec, name + " Left", left);
    if (hasLeft) p.Left = limited(p.Left, screen.WidthTwips - 1200);
    const bool hasTop = r.present(sec, name + " Top").has_value();
    p.Top = r.number(sec, name + " Top", top);
    if (hasTop) p.Top = limited(p.Top, screen.HeightTwips - 1200);
    // A window is no larger than the screen.
    if (width >= 0) p.Width = r.bounded(sec, name + " Width", width, 0, screen.WidthTwips);
    if (height >= 0) p.Height = r.bounded(sec, name + " Height", height, 0, screen.HeightTwips);
}

void readWindows(Reader& r, const ScreenMetrics& screen, Settings& s) {
    const char* sec = "Windows";
    auto& pl = s.ToolWindowPlacements;
    pl[kToolLog].Visible = r.number(sec, "Log", 0);
    readPlacement(r, screen, pl[kToolLog], "Log", kFirstToolWindowPlaces[kToolLog].Left, kFirstToolWindowPlaces[kToolLog].Top, 4560, 5475);
    pl[kToolPanelButtons].Visible = r.number(sec, "Panel Buttons", 0);
    readPlacement(r, screen, pl[kToolPanelButtons], "Panel Buttons", kFirstToolWindowPlaces[kToolPanelButtons].Left,
                  kFirstToolWindowPlaces[kToolPanelButtons].Top, -1, -1);
    s.SymbolLibraryTag = r.text(sec, "Symbol Library", kDefaults.SymbolLibraryTag);
    readPlacement(r, screen, pl[kToolSymbolLibrary], "Symbol Library", kFirstToolWindowPlaces[kToolSymbolLibrary].Left,
                  kFirstToolWindowPlaces[kToolSymbolLibrary].Top, 6210, 3300);
    readPlacement(r, screen, pl[kToolDrawingOptions], "Drawing Options", kFirstToolWindowPlaces[kToolDrawingOptions].Left,
                  kFirstToolWindowPlaces[kToolDrawingOptions].Top, 2730, 7545);
    pl[kToolVolume].Visible = r.number(sec, "Volume", 0);
    readPlacement(r, screen, pl[kToolVolume], "Volume", 3150, 1200, -1, -1);

    ToolWindowPlacement& volume = pl[kToolVolume];
    if (r.present(sec, "Volume Width")) {
        const int32_t width = r.number(sec, "Volume Width", screen.WidthTwips);
        const int32_t most = 550 * screen.TwipsPerPixelX, least = 213 * screen.TwipsPerPixelX;
        volume.Width = width > most ? most : (width < least ? least : width);
    } else {
        volume.Width = screen.WidthTwips;
    }
    if (r.present(sec, "Volume Height")) {
        const int32_t height = r.number(sec, "Volume Height", screen.HeightTwips);
        const int32_t most = screen.HeightTwips - 150, least = 84 * screen.TwipsPerPixelY;
        volume.Height = height > most ? most : (height < least ? least : height);
    } else {
        volume.Height = screen.HeightTwips;
    }
}

void readLog(Reader& r, Settings& s) {
    const auto text = r.present("Log", "Max Lines");
    s.LogMaxLines = 5000;
    if (text && LeadingNumber(*text) >= 1) s.LogMaxLines = r.bounded("Log", "Max Lines", 5000, 1, kMostLogLines);
    SETLOGMAXLINES(s.LogMaxLines);
}

void readSymbolLibrary(Reader& r, Settings& s) {
    const char* sec = "Symbol Library";
    const float zoom = r.real(sec, "Zoom Level", kDefaults.LibraryZoom);
    s.LibraryZoom = zoom < 0.2f ? 0.2f : (zoom > 1.0f ? 1.0f : zoom);
    s.RecentFileUse[kSlotSymbolLibrary].Description = r.text(sec, "Library Name", "");
    s.RecentFileUse[kSlotSymbolLibrary].Folder = r.text(sec, "Library Path", "");
    s.DisplayFilter = r.number(sec, "Display Filter", kDefaults.DisplayFilter);
    s.MultipleFilters = r.number(sec, "Multiple Filters", kDefaults.MultipleFilters);
}

void readEngineDisplay(Reader& r, Settings& s, SettingsHost& host) {
    const char* grid = "Drawing Layer Snap Grid";
    SETSNAPGRIDENABLED(r.number(grid, "Snap To Grid", 0));
    host.setSnapToGridChecked(GETSNAPGRIDENABLED() != 0);
    const int32_t width = r.bounded(grid, "Grid Width", 5, -kMostGridSpacing, kMostGridSpacing);
    SETSNAPGRIDVALUEX(width == 0 ? 5 : width);
    const int32_t height = r.bounded(grid, "Grid Height", 5, -kMostGridSpacing, kMostGridSpacing);
    SETSNAPGRIDVALUEY(height == 0 ? 5 : height);
    SETSNAPGRIDCOLOR(r.number(grid, "Grid Color Index", kQbDarkGrey));

    const int32_t size = r.bounded("Rung Numbers", "Font Size", 9, INT32_MIN, kMostRungNumberPoints);
    SETRUNGNUMBERFONTSIZE(size < 1 ? 9 : size);
    SETRUNGNUMBERJUSTIFICATION(r.number("Rung Numbers", "Justification", 0));

    s.AutoSaveEnabled = r.number("Auto Save", "Enabled", kDefaults.AutoSaveEnabled);
    const int32_t delay = r.number("Auto Save", "Delay", kDefaults.AutoSaveDelay);
    s.AutoSaveDelay = delay < 1 ? kDefaults.AutoSaveDelay : (delay > 99 ? 99 : delay);

    SETGLBDISPLAYGRIDLAYER(r.onOff("Symbol Grid Layer", "Visible", 1));
    SETGLBDISPLAYDRAWINGLAYER(r.onOff("Drawing Layer", "Visible", 1));
    if (r.onOff("Reference Boxes", "Visible", 1)) SETGLBDISPLAYOUTLINES();
    else RESETGLBDISPLAYOUTLINES();
}

void readPrintAndRenumber(Reader& r, Settings& s) {
    for (int i = 0; i < 4; ++i) s.RecentFiles[i] = r.text("MRUs", "Line" + NumberText(i + 1), "");
    const char* sec = "Print Options";
    s.PageUsage = r.onOff(sec, "Page Usage", kDefaults.PageUsage);
    s.ClipDrawingObjects = r.onOff(sec, "Clip Drawing", kDefaults.ClipDrawingObjects);
    s.PrintLegendMode = r.number(sec, "Legend", kDefaults.PrintLegendMode);
    s.BorderMode = r.number(sec, "Border", kDefaults.BorderMode);
    s.PrintBorderStyle = r.number(sec, "Border Type", kDefaults.PrintBorderStyle);
    s.RenumberOffset = r.number("Renumber", "Offset Value", kDefaults.RenumberOffset);
    s.RenumberBoxType = r.number("Renumber", "Box Type", kDefaults.RenumberBoxType);
}

void readColorScheme(Reader& r, SettingsContext& c) {
    SCHEMEINFO& scheme = c.settings.ColorSchemes[0];
    const std::string name = r.text("Color Scheme", "Name", kOriginalColors);
    const int32_t record = FindColorScheme(c.environment.ColorSchemesFilePath, name);
    if (record < 1 || ReadColorScheme(c.environment.ColorSchemesFilePath, record, scheme) != 0)
        c.host.setOriginalColorScheme(scheme);
    c.host.normalizeSchemeColors(scheme);
}

void readTipsAndMore(Reader& r, Settings& s) {
    s.TipSubjectName = r.text("Daily Tips", "Subject Name", "");
    s.LastTipIndex = r.bounded("Daily Tips", "Last Tip Index", kDefaults.LastTipIndex, 0, kMostTipIndex);
    s.TipsAtStartup = r.numberEmptyIsZero("Daily Tips", "Start Up", kDefaults.TipsAtStartup);
    const char* wizard = "Download Wizard";
    s.WizardAutoRun = r.numberEmptyIsZero(wizard, "Auto Run", kDefaults.WizardAutoRun);
    s.WizardAutoRunDays = r.numberEmptyIsZero(wizard, "Auto Run Days", kDefaults.WizardAutoRunDays);
    s.WizardAutoRunDate = r.text(wizard, "Auto Run Date", s.WizardAutoRunDate);
    s.WhatsNew = r.number("Miscellaneous", "Whats New", kDefaults.WhatsNew);
}

struct FolderKey {
    const char* key;
    int slot;
};
constexpr FolderKey kFolderKeys[] = {
    {"Ladder Diagram Path", kSlotLadderDiagram}, {"Legend Path", kSlotLegend},
    {"Diagram Legend Path", kSlotDiagramLegend}, {"DLF Path", kSlotDiagramLayout},
    {"DXF Path", kSlotDxf},                      {"Template Path", kSlotTemplate},
    {"BRIX Path", kSlotTutorial},                {"PLCIO Path", kSlotPlcIo},
    {"Terminal Strip Path", kSlotTerminalStrip}, {"Variable Speed Path", kSlotVariableSpeed},
    {"Soft Starter Path", kSlotSoftStarter},
};

}  // namespace

std::string DefaultFolderOfSlot(int slot, const SettingsEnvironment& environment) {
    const bool component = slot >= kSlotPlcIo && slot <= kSlotSoftStarter;
    return component && !environment.ComponentsFolder.empty() ? environment.ComponentsFolder
                                                               : environment.ProgramFolder;
}

namespace {

void readSoundSwitch(Reader& r, SettingsHost& host) {
    SOUNDEFFECTSINFO info{};
    info.Enabled = r.number("Sound Effects", "Enabled", -1);
    info.Initialized = 0;
    ACCESSSOUNDEFFECTSINFO(1, &info);
    host.setSoundEffectsChecked(info.Enabled == -1);
}

// [Use Log] keys in the order they are read and written at shut-down.
std::vector<int> useLogKeys() {
    std::vector<int> keys;
    for (int k = 0; k <= 46; ++k) keys.push_back(k);
    keys.push_back(49);
    return keys;
}

std::optional<int32_t> readLong(const IniFile& ini, const std::string& section, const std::string& key,
                                int32_t fallback) {
    const auto text = ini.value(section, key);
    if (!text || text->empty()) return fallback;
    return ReadNumberValue(*text);
}

// A link on the settings file's way that the rule of links refuses is
// named after the message.
std::string withRefusedLink(const std::string& message, const SettingsEnvironment& env) {
    const std::string link = RefusedLinkMessage(env.SettingsFilePath);
    return link.empty() ? message : message + " " + link;
}

// What stands in the save's way (a link refused or leading to no file, the
// rights) is named after the message.
// With the reason where one is known: no room, a read-only file system,
// a refused or broken link, the rights.
void reportWriteFailure(const SettingsEnvironment& env, int32_t error) {
    const std::string message =
        "Error while writing '" + env.SettingsFilePath.string() + "' file. The settings could not be saved.";
    std::string problem = writeProblemMessageFor(env.SettingsFilePath, error);
    if (problem.empty()) problem = SavePlaceProblem(env.SettingsFilePath);
    ShowMessage(problem.empty() ? message : message + " " + problem, mb::kOk | mb::kIconExclamation);
}

int32_t loadForWriting(IniFile& ini, const SettingsEnvironment& env) {
    // An unreadable file is not overwritten: its lines would be lost.
    return ini.load(env.SettingsFilePath);
}

int32_t channelSoundCheck(SettingsContext& c, int channel, const std::string& library, int32_t record) {
    std::string classes = channel == 1 ? "-1" : channel == 2 ? "-2" : c.host.symbolClassesThatSupportSound();
    return c.host.soundSupportsSymbolClass(classes, c.environment.SoundLibrariesFolder / library, record);
}

std::string channelMessage(int channel) {
    if (channel == 1) return "The main breaker channel will not support the type of sound specified.";
    if (channel == 2) return "The background sound channel will not support the type of sound specified.";
    return "Channel #" + std::to_string(channel - 2) + " will not support the type of sound specified.";
}

// The name ends at a NUL as well as in blanks: records zeroed in memory
// hold NULs.
std::string libraryName(const SOUNDEFFECTCHANNEL& channel) {
    return TrimBlanks(FixedText(channel.LibraryName, strnlen(channel.LibraryName, sizeof channel.LibraryName)));
}

}  // namespace

void SettingsHost::setOriginalColorScheme(SCHEMEINFO& scheme) {
    scheme = SCHEMEINFO{};
    SetSchemeName(scheme, kOriginalColors);
    SetSchemeScale(scheme, 1.0f);
    for (int i = 0; i < 16; ++i) scheme.Slot[kSchemePaletteWord + i] = kQbColors[i];
    scheme.Slot[kSchemeBackgroundWord] = kQbColors[7];
    SetSchemeCheckValue(scheme);
}

int32_t SettingsHost::soundSupportsSymbolClass(const std::string& classList,
                                               const std::filesystem::path& library, int32_t record) {
    return SOUNDSUPPORTSSYMBOLCLASS(classList.c_str(), library.string().c_str(), SOUND_LIBRARY_TYPE, record);
}

std::string SettingsHost::soundLibraryProblem(const std::filesystem::path& library, int32_t record) {
    SOUNDLIBRARYRECORDHEADER header{};
    std::vector<char> text(1024, '\0');
    if (GETLIBRARYRECORDHEADER(library.string().c_str(), SOUND_LIBRARY_TYPE, record, &header, text.data(),
                               static_cast<int32_t>(text.size())) == 0)
        return {};
    return text.data();
}

std::string SettingsHost::symbolClassesThatSupportSound() {
    const int32_t length = GETSTRINGOFSYMBOLCLASSESTHATSUPPORTSOUND(nullptr, 0);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    GETSTRINGOFSYMBOLCLASSESTHATSUPPORTSOUND(buffer.data(), static_cast<int32_t>(buffer.size()));
    return buffer.data();
}

std::filesystem::path DefaultSettingsFilePath() { return settingsFolder() / kSettingsFileName; }

void LoadSettings(SettingsContext& context) {
    if (!ReadSettings(context)) {
        ShowMessage(withRefusedLink("Error while reading '" + context.environment.SettingsFilePath.string() +
                                        "' file. The values that could not be read take their default values.",
                                    context.environment),
                    mb::kOk | mb::kIconExclamation);
    }
    ReadSoundChannelSettings(context);
}

bool ReadSettings(SettingsContext& context) {
    Settings& s = context.settings;
    IniFile ini;
    const bool readable = ini.load(context.environment.SettingsFilePath) == 0;
    Reader r(ini);
    if (!readable) r.fail();

    readScreen(r, s);
    readNewDiagram(r, s);
    readZoomWindow(r, s);
    if (!ReadCustomDisplaySettings(ini, s.DisplayLayouts)) r.fail();
    s.PowerIndicatorType = r.number("Power Switch", "Indicator Type", kDefaults.PowerIndicatorType);
    s.PowerSwitchLabelType = r.number("Power Switch", "Label Type", kDefaults.PowerSwitchLabelType);
    s.ToolBarDisplay = r.number("Tool Bar", "Display", kDefaults.ToolBarDisplay);
    context.host.setToolBarPosition(s.ToolBarDisplay);
    // The crossover styles are the engine's; a new diagram starts with them.
    s.XoverConnection = r.number("Wire Connection", "Dot", kDefaults.XoverConnection);
    s.XoverNoConnection = r.number("Wire Connection", "No Jumper", kDefaults.XoverNoConnection);
    SETXOVERCONNECTION(s.XoverConnection);
    SETXOVERNOCONNECTION(s.XoverNoConnection);
    s.LastDiagramPath = r.text("Files", "Last Diagram Name", "");
    s.LoadLastDiagram = r.truth("Files", "Load Last Diagram", kDefaults.LoadLastDiagram);
    s.DiagramFileExtension = r.text("Files", "FileName Extension", kDefaults.DiagramFileExtension);
    readWindows(r, context.environment.Screen, s);
    readLog(r, s);
    readSymbolLibrary(r, s);
    readEngineDisplay(r, s, context.host);
    readPrintAndRenumber(r, s);
    readColorScheme(r, context);
    readTipsAndMore(r, s);
    for (const FolderKey& k : kFolderKeys)
        s.RecentFileUse[k.slot].Folder =
            r.text("Recent File Use", k.key, DefaultFolderOfSlot(k.slot, context.environment));
    readSoundSwitch(r, context.host);

    // Each counter on its own: one that cannot be read keeps its value.
    for (int key : useLogKeys())
        if (const auto value = readLong(ini, "Use Log", std::to_string(key), 0)) s.UseLog[key] = *value;
    return !r.failed();
}

void SetDefaultSettings(SettingsContext& context) {
    Settings& s = context.settings;
    s.NewDiagramRungs = 50;
    s.NewDiagramColumns = 15;
    s.NewDiagramRungNumbers = 0;
    s.NewDiagramPowerType = 1;
    s.NewDiagramTemplateFile.clear();
    s.NewDiagramLegendFile.clear();
    s.NewDiagramIncludeTemplate = 0;
    s.NewDiagramIncludeLegend = 0;
    s.PredefinedLayoutIndex = 1;
    s.ZoomWindowEnabled = true;
    s.ZoomWindowSize = 1;
    s.ZoomWindowDelay = 1000;
    s.SplitState = 0;
    s.DividerLeft = 4500;
    s.DividerTop = 3000;
    s.DiagramFileExtension = "LAD";
    s.LastDiagramPath.clear();
    s.LoadLastDiagram = false;
    s.PowerIndicatorType = 0;
    s.PowerSwitchLabelType = 0;
    s.ToolBarDisplay = 1;
    s.XoverConnection = 0;
    s.XoverNoConnection = 0;
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    for (int slot = 1; slot <= 18; ++slot)
        s.RecentFileUse[slot] = {"", DefaultFolderOfSlot(slot, context.environment), ""};

    auto place = [&](int window, int32_t left, int32_t top, int32_t width, int32_t height) {
        ToolWindowPlacement& p = s.ToolWindowPlacements[window];
        p.Left = left, p.Top = top, p.Width = width, p.Height = height;
    };
    s.ToolWindowPlacements[kToolLog].Visible = 0;
    place(kToolLog, kFirstToolWindowPlaces[kToolLog].Left, kFirstToolWindowPlaces[kToolLog].Top, 4560, 5475);
    s.SymbolLibraryTag = "True";
    place(kToolSymbolLibrary, kFirstToolWindowPlaces[kToolSymbolLibrary].Left, kFirstToolWindowPlaces[kToolSymbolLibrary].Top, 6210, 3300);
    place(kToolDrawingOptions, kFirstToolWindowPlaces[kToolDrawingOptions].Left, kFirstToolWindowPlaces[kToolDrawingOptions].Top, 2730, 7545);

    s.LogMaxLines = 5000;
    SETLOGMAXLINES(s.LogMaxLines);
    SETGLBDISPLAYOUTLINES();
    SETGLBDISPLAYGRIDLAYER(1);
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    SETGLBDISPLAYGRIDLAYERLOCK(0);
    SETSNAPGRIDVALUEX(5);
    SETSNAPGRIDVALUEY(5);
    SETSNAPGRIDENABLED(0);
    SETSNAPGRIDVISIBLE(0);
    SETSNAPGRIDCOLOR(kQbDarkGrey);
    SETRUNGNUMBERFONTSIZE(9);
    SETRUNGNUMBERJUSTIFICATION(0);
    s.AutoSaveEnabled = 0;
    s.AutoSaveDelay = 5;
    s.WhatsNew = 0;
    s.RenumberOffset = 0;
    s.RenumberBoxType = 0;
    s.LibraryZoom = 1.0f;
    context.host.setOriginalColorScheme(s.ColorSchemes[0]);
}

void ReadSoundChannelSettings(SettingsContext& context) {
    Settings& s = context.settings;
    IniFile ini;
    ini.load(context.environment.SettingsFilePath);
    const char* sec = "Sound Effects";
    for (int channel = 1; channel <= kSoundChannelCount; ++channel) {
        const std::string prefix = channelPrefix(channel);
        const ChannelDefault def = channelDefault(channel);
        std::string library = TrimBlanks(ini.nonEmptyValue(sec, prefix + "_LibraryName").value_or(def.library));
        const auto soundText = ini.nonEmptyValue(sec, prefix + "_LibrarySoundIndex");
        int32_t record = soundText ? ReadNumberValue(*soundText).value_or(0) : def.sound;
        if (record < 0 || record > kMostSoundRecord) record = def.sound;
        const auto volumeText = ini.nonEmptyValue(sec, prefix + "_Volume");
        int32_t volume = volumeText ? ReadNumberValue(*volumeText).value_or(def.volume) : def.volume;
        if (volume < 0 || volume > kMostVolume) volume = def.volume;

        SOUNDEFFECTCHANNEL stored{};
        StoreFixedText(stored.LibraryName, sizeof stored.LibraryName, library);
        stored.SoundIndex = record;
        stored.Volume = volume;
        s.SoundChannelsAsStored[channel] = stored;
        s.SoundChannelOffThisSession[channel] = false;

        if (!library.empty() && record > 0 && channelSoundCheck(context, channel, library, record) != 1) {
            // A library that cannot serve any sound is told why, after the
            // channel's own words.
            std::string text = channelMessage(channel);
            const std::filesystem::path file = context.environment.SoundLibrariesFolder / library;
            if (const std::string why = context.host.soundLibraryProblem(file, record); !why.empty())
                text += "\r\r" + file.string() + ": " + why;
            ShowMessage(text, mb::kOk | mb::kIconInformation);
            record = 0;
            s.SoundChannelOffThisSession[channel] = true;
        }
        if (record == 0) {
            library.clear();
            volume = 0;
        }
        SOUNDEFFECTCHANNEL& out = s.NewDiagramSoundChannels[channel];
        out = SOUNDEFFECTCHANNEL{};
        // A channel without a sound is all zeros, as a diagram that is read
        // back holds it, so saving a new diagram twice gives the same bytes.
        if (record != 0) StoreFixedText(out.LibraryName, sizeof out.LibraryName, library);
        out.SoundIndex = record;
        out.Volume = volume;
    }
}

namespace {

void writeSettingsKeys(IniFile& ini, const Settings& s) {
    auto number = [&](const char* sec, const std::string& key, int64_t value) {
        ini.setValue(sec, key, NumberText(value));
    };
    number("Screen", "Split Type", s.SplitState);
    number("Screen", "Divider Left", s.DividerLeft);
    number("Screen", "Divider Top", s.DividerTop);

    const char* nd = "New Diagram";
    number(nd, "Rungs", s.NewDiagramRungs);
    number(nd, "Columns", s.NewDiagramColumns);
    number(nd, "Include Rung Numbers", s.NewDiagramRungNumbers);
    number(nd, "Power Type", s.NewDiagramPowerType);
    number(nd, "Predefined DLF Index", s.PredefinedLayoutIndex);
    ini.setValue(nd, "Template File", storablePath(s.NewDiagramTemplateFile));
    number(nd, "Include Template", s.NewDiagramIncludeTemplate);
    ini.setValue(nd, "Legend File", storablePath(s.NewDiagramLegendFile));
    number(nd, "Include Legend", s.NewDiagramIncludeLegend);

    const char* zw = "Drawing Layer Zoom Window";
    ini.setValue(zw, "Enabled", TruthText(s.ZoomWindowEnabled));
    number(zw, "Delay", s.ZoomWindowDelay);
    number(zw, "Display Size", s.ZoomWindowSize);

    WriteCustomDisplaySettings(ini, s.DisplayLayouts);

    number("Power Switch", "Indicator Type", s.PowerIndicatorType);
    number("Power Switch", "Label Type", s.PowerSwitchLabelType);
    number("Tool Bar", "Display", s.ToolBarDisplay);
    // As the engine holds them now: the open diagram may have brought its own.
    number("Wire Connection", "Dot", GETXOVERCONNECTION());
    number("Wire Connection", "No Jumper", GETXOVERNOCONNECTION());
    ini.setValue("Files", "Last Diagram Name", storablePath(s.LastDiagramPath));
    ini.setValue("Files", "Load Last Diagram", TruthText(s.LoadLastDiagram));
    ini.setValue("Files", "FileName Extension", s.DiagramFileExtension);

    const char* win = "Windows";
    const auto& pl = s.ToolWindowPlacements;
    const auto shown = ReadTruthValue(s.SymbolLibraryTag);
    ini.setValue(win, "Symbol Library", shown ? TruthText(*shown) : s.SymbolLibraryTag);
    auto placement = [&](const std::string& name, const ToolWindowPlacement& p, bool size) {
        number(win, name + " Left", p.Left);
        number(win, name + " Top", p.Top);
        if (!size) return;
        number(win, name + " Width", p.Width);
        number(win, name + " Height", p.Height);
    };
    placement("Symbol Library", pl[kToolSymbolLibrary], true);
    number(win, "Log", pl[kToolLog].Visible);
    placement("Log", pl[kToolLog], true);
    placement("Drawing Options", pl[kToolDrawingOptions], true);
    number(win, "Volume", pl[kToolVolume].Visible);
    placement("Volume", pl[kToolVolume], true);

    number("Log", "Max Lines", s.LogMaxLines);
    number(win, "Panel Buttons", pl[kToolPanelButtons].Visible);
    placement("Panel Buttons", pl[kToolPanelButtons], false);

    const char* lib = "Symbol Library";
    ini.setValue(lib, "Zoom Level", RealText(s.LibraryZoom));
    ini.setValue(lib, "Library Name", s.RecentFileUse[kSlotSymbolLibrary].Description);
    ini.setValue(lib, "Library Path", storablePath(s.RecentFileUse[kSlotSymbolLibrary].Folder));
    number(lib, "Display Filter", s.DisplayFilter);
    number(lib, "Multiple Filters", s.MultipleFilters);

    const char* grid = "Drawing Layer Snap Grid";
    number(grid, "Snap To Grid", GETSNAPGRIDENABLED());
    number(grid, "Grid Width", GETSNAPGRIDVALUEX(1.0f));
    number(grid, "Grid Height", GETSNAPGRIDVALUEY(1.0f));
    number(grid, "Grid Color Index", GETSNAPGRIDCOLOR());
    number("Rung Numbers", "Font Size", GETRUNGNUMBERFONTSIZE());
    number("Rung Numbers", "Justification", GETRUNGNUMBERJUSTIFICATION());
    number("Auto Save", "Enabled", s.AutoSaveEnabled);
    number("Auto Save", "Delay", s.AutoSaveDelay);
    number("Drawing Layer", "Visible", GETGLBDISPLAYDRAWINGLAYER());
    number("Symbol Grid Layer", "Visible", GETGLBDISPLAYGRIDLAYER());
    number("Reference Boxes", "Visible", GETGLBDISPLAYOUTLINES());
    for (int i = 0; i < 4; ++i) ini.setValue("MRUs", "Line" + NumberText(i + 1), storablePath(s.RecentFiles[i]));

    const char* print = "Print Options";
    number(print, "Page Usage", s.PageUsage);
    number(print, "Clip Drawing", s.ClipDrawingObjects);
    number(print, "Legend", s.PrintLegendMode);
    number(print, "Border", s.BorderMode);
    number(print, "Border Type", s.PrintBorderStyle);
    number("Renumber", "Offset Value", s.RenumberOffset);
    number("Renumber", "Box Type", s.RenumberBoxType);
    ini.setValue("Color Scheme", "Name", TrimBlanks(SchemeName(s.ColorSchemes[0])));
    number("Daily Tips", "Start Up", s.TipsAtStartup);
    ini.setValue("Daily Tips", "Subject Name", s.TipSubjectName);
    number("Daily Tips", "Last Tip Index", s.LastTipIndex);
    number("Download Wizard", "Auto Run", s.WizardAutoRun);
    number("Download Wizard", "Auto Run Days", s.WizardAutoRunDays);
    number("Miscellaneous", "Whats New", s.WhatsNew);
    for (const FolderKey& k : kFolderKeys)
        ini.setValue("Recent File Use", k.key, storablePath(s.RecentFileUse[k.slot].Folder));

    SOUNDEFFECTSINFO info{};
    ACCESSSOUNDEFFECTSINFO(0, &info);
    ini.setValue("Sound Effects", "Enabled", std::to_string(info.Enabled));

    for (int key : useLogKeys())
        if (key != 1) number("Use Log", std::to_string(key), s.UseLog[key]);
}

void writeSoundChannelKeys(IniFile& ini, const Settings& s) {
    for (int channel = 1; channel <= kSoundChannelCount; ++channel) {
        const SOUNDEFFECTCHANNEL& current = s.NewDiagramSoundChannels[channel];
        // Off only for this session: unless set up again, the file keeps
        // what it had.
        const bool keepStored = s.SoundChannelOffThisSession[channel] && current.SoundIndex == 0 &&
                                libraryName(current).empty();
        const SOUNDEFFECTCHANNEL& c = keepStored ? s.SoundChannelsAsStored[channel] : current;
        const std::string prefix = channelPrefix(channel);
        ini.setValue("Sound Effects", prefix + "_LibraryName", libraryName(c));
        ini.setValue("Sound Effects", prefix + "_LibrarySoundIndex", NumberText(c.SoundIndex));
        ini.setValue("Sound Effects", prefix + "_Volume", NumberText(c.Volume));
    }
}

}  // namespace

int32_t SaveSettings(SettingsContext& context) {
    const SettingsEnvironment& env = context.environment;
    IniFile ini;
    if (const int32_t error = loadForWriting(ini, env)) {
        reportWriteFailure(env, 0);  // a read's error: nothing was written
        return error;
    }
    writeSettingsKeys(ini, context.settings);
    // The sound channels go in the same text: one replacement of the file,
    // so that no end of the program between two writes mixes old and new.
    writeSoundChannelKeys(ini, context.settings);
    const int32_t error = ini.save(env.SettingsFilePath);
    if (error) reportWriteFailure(env, error);
    return error;
}

int32_t ReadIniLong(const SettingsEnvironment& environment, const std::string& section,
                    const std::string& key, int32_t defaultValue) {
    IniFile ini;
    ini.load(environment.SettingsFilePath);
    return readLong(ini, section, key, defaultValue).value_or(defaultValue);
}

namespace {
int32_t writeOne(const SettingsEnvironment& env, const std::string& section, const std::string& key,
                 const std::string& value) {
    IniFile ini;
    if (const int32_t error = loadForWriting(ini, env)) return error;
    ini.setValue(section, key, value);
    return ini.save(env.SettingsFilePath);
}
}  // namespace

int32_t WriteStartCountSetting(const SettingsContext& context) {
    return writeOne(context.environment, "Use Log", "1", NumberText(context.settings.UseLog[1]));
}

int32_t ReadDailyTipSetting(const SettingsEnvironment& environment, const std::string& subject) {
    IniFile ini;
    ini.load(environment.SettingsFilePath);
    const auto text = ini.value("Daily Tips", subject);
    if (!text) return -1;
    return ReadNumberValue(*text).value_or(-1);
}

int32_t WriteDailyTipSetting(const SettingsEnvironment& environment, const std::string& subject,
                             int32_t flag) {
    return writeOne(environment, "Daily Tips", subject, NumberText(flag));
}

std::string ReadSoundBrowserLibraryName(const SettingsEnvironment& environment) {
    IniFile ini;
    ini.load(environment.SettingsFilePath);
    return ini.value("Sound Effects Browser", "Library Name").value_or("");
}

int32_t WriteSoundBrowserLibraryName(const SettingsEnvironment& environment, const std::string& name) {
    return writeOne(environment, "Sound Effects Browser", "Library Name", TrimBlanks(name));
}

int32_t WriteWizardAutoRunDate(const SettingsEnvironment& environment, const std::string& date) {
    return writeOne(environment, "Download Wizard", "Auto Run Date", date);
}

}  // namespace qv::app
