#include "app/shell/window/application.h"

#include "app/editing/editor/diagram_editor.h"
#include "app/editing/menus/context_menus.h"
#include "app/shell/panes/hover_info.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/run_mode_wiring.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "app/core/context/diagram_arrays.h"
#include "app/core/context/document_at_rest.h"
#include "app/core/context/document_file.h"
#include "app/core/context/fonts.h"
#include "app/core/context/global_constants.h"
#include "app/core/context/marks_accounted.h"
#include "app/core/context/qt_host.h"
#include "app/core/util/color_schemes.h"
#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/others_files.h"
#include "app/core/util/path_utils.h"
#include "app/core/util/qb_colors.h"
#include "app/core/util/refused_links.h"
#include "app/core/widgets/file_dialog.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/power_point_sets.h"
#include "app/editing/cells/rung_numbers.h"
#include "app/editing/drawing/drawing_tool_defaults.h"
#include "app/files/bitmap_clip.h"
#include "app/files/changed_on_disk.h"
#include "app/files/legend_clear.h"
#include "app/files/settings_file.h"
#include "app/options/options_installer.h"
#include "app/files/settings_values.h"
#include "app/shell/dialogs/help_window.h"
#include "app/shell/dialogs/splash_screen.h"
#include "app/shell/hand_over/hand_over_listener.h"
#include "app/shell/hand_over/hand_over_start.h"
#include "app/shell/hand_over/handed_names.h"
#include "app/shell/hand_over/socket_place.h"
#include "app/symbol_editor/symbol_editor_hooks.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/display_presets.h"
#include "app/shell/window/end_signals.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/tool_windows.h"
#include "app/shell/window/unbuilt_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/shell/window/zoom_controls.h"
#include "app/dxf/dxf_install.h"
#include "app/printing/printing_install.h"
#include "app/reports/reports_install.h"
#include "app/simulation/assignments/assignment_dialogs.h"
#include "app/sound_setup/sound_setup_hooks.h"
#include "app/simulation/run_interface.h"
#include "app/simulation/sound_effects.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/symbol_extract.h"
#include "app/symbols/library/system_library.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/files/made_owner.h"
#include "platform/files/read_problem.h"
#include "platform/files/side_files.h"
#include "platform/handles/handle_table.h"
#include "sound/rungcorese.h"

namespace qv::app {

namespace {

// A start that cannot go on says why in a message box and, for a start from a
// terminal or a desktop's log, on the error output too.
void fatal(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::fprintf(stderr, "quellorvane: %s\n", line.c_str());
    std::fflush(stderr);
    ShowMessage(text, mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
}

void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

// The folders and files of the work folder that another user's program
// (root's, of an older version) left theirs: told once, at the start, with
// what is lost while they stay so and how to have them back.
void tellOthersInTheWay(const ShellState& shell) {
    const std::string note = OthersInTheWayNote({
        {shell.WorkFolder, "the program can keep nothing of yours there (the auto save, the library copies, its "
                           "temporary files)"},
        {settingsFolderPath(), "your settings are not kept"},
        {DefaultSettingsFilePath(), "your settings are not kept"},
        {shell.TempFolder, "the program's temporary files (undo steps, copies, pictures) cannot be written", false,
         NameLinks::Never},
        {UserLibraryFolder(), "your changes of the shipped symbol libraries cannot be kept", true},
        {shell.ModifiedLibraryFolder, "no symbol can be deleted from a library (its backup is written there first)",
         false, NameLinks::Never},
        {shell.WorkFolder / kAutoSaveFileName, "the auto save cannot be written", false, NameLinks::Never},
    });
    if (!note.empty()) ShowMessage(note, mb::kOk | mb::kIconExclamation);
}

}  // namespace

QString DefaultInstanceName() { return HandOverSocketName(workFolder()); }

Application::Application() {
    ConnectDocumentFiles(files);
    ConnectShellHooks(*this);
    // A file dialog of a command without a folder of its own starts beside
    // the open document.
    SetFileDialogDocumentFolder([this] { return OpenDocumentEntry(*this).Folder; });
}

ShellWindow* Application::window() const { return mainWindow_.get(); }

Application::~Application() {
    SetFileDialogDocumentFolder({});
    if (mainWindow_ && !unloaded_) {
        for (int32_t w = 0; w < 2; ++w) mainWindow_->diagramWindow(w)->releaseBuffer();
    }
    if (hostRegistered_) {
        RegisterQtHost(nullptr);
        qvSetHostCallbacks(nullptr);
    }
}

bool Application::Start(const CommandLine& commandLine, const StartOptions& options) {
    try {
        return startSequence(commandLine, options);
    } catch (const std::exception& error) {
        ShowMessage(std::string("An unexpected error has occured. Error: ") + error.what() + ".",
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        ShowMessage("Unable to continue loading The Quellorvane.", mb::kOk | mb::kIconStop, kProgramErrorCaption);
        splash_.reset();
        return false;
    }
}

void Application::prepareFolders() {
    shell.DataFolder = dataFolder();
    shell.WorkFolder = workFolder();
    shell.TempFolder = shell.WorkFolder / "Temp";
    shell.ModifiedLibraryFolder = shell.WorkFolder / "ModifiedLibrary";
    shell.TutorialTempFolder = shell.WorkFolder / "TempTutorialFiles";
    shell.SoundLibrariesFolder = shell.DataFolder / "Sound Effect Libraries";
    shell.ColorSchemesFilePath = shell.WorkFolder / "Quellorvane Schemes.dat";
    // Files there are the program's own: a save never follows a link there.
    for (const std::filesystem::path& own : {shell.TempFolder, shell.ModifiedLibraryFolder, shell.TutorialTempFolder})
        keepOwnFilesIn(own);
    KeepFileDialogStateIn(settingsFolder());
}

void Application::setDefaultSettings() {
    if (files.setDefaultSettings) {
        files.setDefaultSettings(*this);
        return;
    }
    settings = Settings{};
    settings.ToolWindowPlacements = shell.Global.ToolWindowPlacements;
    settings.DisplayLayouts = shell.Global.DisplayLayouts;
    SetOriginalColorScheme(settings.ColorSchemes[0]);
    settings.ColorSchemes[1] = settings.ColorSchemes[0];
}

void Application::registerHost(bool real) {
    if (!real) return;
    // The diagram windows reach the host once the main window exists.
    RegisterQtHost(mainWindow_.get());
    hostRegistered_ = true;
}

bool Application::startSequence(const CommandLine& commandLine, const StartOptions& options) {
    // From the first instant the system's end request ends the program as
    // a quit does; during the start-up it stops the start-up wherever it
    // waits (the checks below).
    endSignals_ = std::make_unique<EndSignals>([this] { EndBySystem(); }, this);
    // Messages of the first checks need the real host before any window.
    registerHost(options.RegisterHost);
    // 1. One program per user: a second start hands its file to the first.
    // Where no place of the user's own holds the socket, or another user
    // listens at it, this start runs as a program of its own.
    const QString instanceName = !options.SingleInstance            ? QString()
                                 : options.InstanceName.isEmpty() ? DefaultInstanceName()
                                                                  : options.InstanceName;
    if (!instanceName.isEmpty()) {
        StartRole role = handOverToRunningInstance(commandLine, instanceName);
        switch (role.kind) {
        case StartRole::Handed:
            handedOver_ = true;
            return false;
        case StartRole::Ended:
            return false;
        case StartRole::NameTooLong:
            fatal("The name of the file is longer than any file's name can be (" +
                  std::to_string(HandedNames::kLongestName) +
                  " bytes): the program that runs already cannot open it.");
            return false;
        case StartRole::Listen:
            listenForOtherInstances(instanceName, std::move(role.lock));
            break;
        case StartRole::AnotherUserListens:
        case StartRole::Alone:
            break;
        }
    }
    // 2. Screen size.
    QSize screen(options.ScreenWidth, options.ScreenHeight);
    if (screen.isEmpty()) {
        if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->size();
    }
    if (screen.width() <= 799 || screen.height() <= 599) {
        ShowMessage("This program needs to run in a screen resolution of 800x600 or greater. Your current "
                    "resolution setting is " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                        ". Please change your screen resolution to 800x600 or greater and then restart the program.",
                    mb::kOk);
        return false;
    }
    // 3. The splash clock.
    float splashStart = 0;
    TIMERDLL(&splashStart);
    splashStart_ = splashStart;

    // 6. Folders.
    prepareFolders();
    tellOthersInTheWay(shell);
    SETDLLWORKPATH(shell.WorkFolder.string().c_str());
    SETSCREENZOOMVALUE(0, 1.0f);
    SETSCREENZOOMVALUE(1, 1.0f);
    shell.ServicePack = 2;
    SETDLLTEMPPATH(shell.TempFolder.string().c_str());
    // 7. The temporary folder is the only one start-up creates.
    {
        std::error_code ignored;
        // Nothing is made or found through a link the rule of links refuses:
        // that link is told.
        std::filesystem::path refused;
        const int error = makeFolders(shell.TempFolder, 0777, &refused);
        if (error || !std::filesystem::is_directory(shell.TempFolder, ignored)) {
            fatal("An error has occured while trying to create the temporary folder " +
                  shell.TempFolder.string() +
                  ". The Quellorvane needs this folder in order to work properly. Unable to continue loading the "
                  "program. Error: " + std::to_string(error ? error : 75) + "." +
                  (refused.empty() ? "" : "\r\r" + LinkRefusalMessage(refused)));
            return false;
        }
    }
    // 8. Versions.
    // A data file that cannot be read at all says why after the sentence:
    // no update would help.
    const auto needsUpdate = [](const std::string& file, const std::filesystem::path& path = {}) {
        const std::string why =
            path.empty() ? std::string() : cannotReadMessage(path, readProblemOf(path, UINT64_MAX), "data file");
        fatal("The file " + file + " needs to be updated and will not work with this version of The "
              "Quellorvane. Unable to continue loading the program." + (why.empty() ? "" : "\r\r" + why));
    };
    if (GETDLLVERSION() != RUNGCORE_VERSION) {
        needsUpdate("Rungcore.dll");
        return false;
    }
    if (!CheckDataFileVersion(shell.DataFolder / "TQXGLB.DAT", kGlobalDataFileVersion)) {
        needsUpdate("TQXGLB.DAT", shell.DataFolder / "TQXGLB.DAT");
        return false;
    }
    if (!CheckDataFileVersion(shell.DataFolder / "TQXXYDLL.DAT", 1.2f)) {
        needsUpdate("TQXXYDLL.DAT", shell.DataFolder / "TQXXYDLL.DAT");
        return false;
    }
    // 10. The splash window.
    if (options.ShowWindows) {
        splash_ = std::make_unique<SplashScreen>(shell.ServicePack, shell.SplashDismissed);
        splash_->show();
    }
    // 11. Arrays.
    SIZEFONTTABLEARRAY(0);
    // Picture slots 0..9 of the drawing layer and the legend.
    if (GETUBBITMAPOBJECTARRAY() < 9) SIZEDLLBITMAPOBJECTARRAY(9);
    editing.CurrentHighlightArea.assign(1, HIGHLIGHTAREA{});
    run.PanelButtonBusy.fill(0);
    processEvents();
    if (endedBySystem_) return false;
    // 12. The engine's class and geometry data.
    const int32_t loaded = LOADDLLDATAFILE((shell.DataFolder / "TQXXYDLL.DAT").string().c_str());
    if (loaded != 1) {
        fatal("An error has occured while trying to load the TQXXYDLL.DAT data file. Unable to continue loading "
              "the program.\r\rError Code: " + std::to_string(loaded));
        return false;
    }
    // 13. The main window.
    mainWindow_ = std::make_unique<MainWindow>(*this);
    ConnectRunMode(*this);  // the power switch and its run loops
    registerHost(options.RegisterHost);
    // Presses reach the editor through the polling tick.
    if (DiagramEditor* editor = InstallDiagramEditing(*this)) {
        FillEditingHooks(editingHooks, *this, *editor);
        InstallContextMenus(*this, *editor);
    }
    InstallSymbolEditor(*this);
    InstallOptionsDialogs(*this);
    // The symbol menu's assignment, delay and contact logic dialogs.
    InstallAssignmentDialogs(*this, [this](int32_t context) { ShowHelpContext(shell.DataFolder, context); });
    // File > Print, Print Setup and the printing of a block of cells.
    InstallPrinting(*this, [this](int32_t context) { ShowHelpContext(shell.DataFolder, context); });
    // File > Export to DXF.
    InstallDxfExport(*this);
    InstallSoundSetup(*this);
    // Tools > the technical and general information reports.
    InstallReports(*this);
    InstallBitmapClips(*this);  // the press that ends File > Save Bitmap Clip
    // 14. The sixteen standard colours.
    for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, QBColor(i));
    // 15. Constants and the global data file.
    if (!InitializeGlobalConstants(shell, shell.DataFolder)) return false;
    // 16. The system symbol library must be there and whole.
    {
        std::vector<LibraryIndexEntry> entries;
        int32_t count = 0;
        if (LoadSystemLibraryIndex(shell.DataFolder / kSystemLibraryFileName, entries, count) != 0) {
            splash_.reset();
            return false;
        }
    }
    // 17. Every per-kind folder starts at the work folder, the multi-cell
    // components' at the data folder where the shipped ones are.
    {
        SettingsEnvironment environment;
        environment.ProgramFolder = shell.WorkFolder.string();
        environment.ComponentsFolder = shell.DataFolder.string();
        for (size_t slot = 0; slot < settings.RecentFileUse.size(); ++slot)
            settings.RecentFileUse[slot] = {"", DefaultFolderOfSlot(static_cast<int>(slot), environment), ""};
    }
    // 19-21. Fonts.
    if (!commandLine.NoFontCheck) {
        if (!FontExists("Small Fonts"))
            ShowMessage("The font 'Small Fonts' cannot be found.This font is used by many of the controls in The "
                        "Quellorvane. A substitute font will be used, but this may cause the controls to appear "
                        "differently.", mb::kOk | mb::kIconExclamation);
        if (!FontExists("MS Sans Serif"))
            ShowMessage("The font 'MS Sans Serif' cannot be found. This font is used by many of the controls in "
                        "The Quellorvane. A substitute font will be used, but this may cause the controls to "
                        "appear differently.", mb::kOk | mb::kIconExclamation);
    }
    if (endedBySystem_) return false;
    BuildSystemFontList(shell.SystemFontList);
    shell.DefaultFontName = ChooseDefaultFontName(shell.SystemFontList);
    ADDFONTNAMETOFONTTABLE(shell.DefaultFontName.c_str());
    if (!commandLine.NoFontCheck && UpperAscii(shell.DefaultFontName) == "SYSTEM")
        ShowMessage("No TrueType fonts were found. Without a TrueType font text in a printed diagram will be "
                    "different from the same text that is displayed on the screen. Installing a TrueType font is "
                    "recommended before doing any printing.", mb::kOk | mb::kIconExclamation);
    // 23. Settings: the custom layout is read over the shipped ones.
    settings.DisplayLayouts = shell.Global.DisplayLayouts;
    if (commandLine.NoIni || !files.loadSettings)
        setDefaultSettings();
    else
        files.loadSettings(*this);
    // Read, they may be written back: an end from here on writes them.
    shell.SettingsSaveAllowed = -1;
    SETDLLSCHEMEINFO(0, &settings.ColorSchemes[0]);
    SetPrintColorScheme(settings.ColorSchemes[1]);
    // 24. The main window's size and static layout.
    MainWindow& window = *mainWindow_;
    window.SetMainCaptions();
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        window.resize(std::min(area.width(), screen.width()), std::min(area.height(), screen.height()));
    } else {
        window.resize(screen);
    }
    window.ShowDiagramTitle("");
    window.SetStaticControlPositions(0);
    window.SetDynamicControlPositions();
    window.SetToolBarPosition(settings.ToolBarDisplay);
    // 25. Sound: a sound system that cannot start switches the sounds off.
    {
        SOUNDEFFECTSINFO sound{};
        ACCESSSOUNDEFFECTSINFO(0, &sound);
        if (sound.Enabled && std::filesystem::is_directory(shell.SoundLibrariesFolder)) {
            if (InitSoundEffects(*this) != 0) {
                sound.Enabled = 0;
                ACCESSSOUNDEFFECTSINFO(1, &sound);
                // The settings checked the menu item; it must not say sounds play.
                if (QAction* item = window.action(QStringLiteral("mnuOptionsUseSoundEffects"))) item->setChecked(false);
            }
        }
    }
    // 26.
    shell.BitmapBackgroundColor = -1;
    window.PlaceWindowDivider(settings.SplitState);
    window.RebuildRecentFilesMenu();
    SETGLBPOWERSWITCH(0);
    window.ShowPowerStateColor(0);
    // The crossover choices follow the join styles the settings gave; a
    // new diagram has no file to derive them from.
    SETXOVERSELECTIONS();
    window.SetSplitScreen(settings.SplitState);
    // 27. The text-wrapping boxes, the flags, the power switch shown disabled.
    {
        const int32_t box0 = HandleTable::add(HandleKind::EditControl, std::make_shared<QPlainTextEdit*>(window.formatText(0)));
        const int32_t box1 = HandleTable::add(HandleKind::EditControl, std::make_shared<QPlainTextEdit*>(window.formatText(1)));
        SETDLLFORMATTEXTHWNDS(box0, box1);
    }
    ClearDiagramModified();
    document.File.DiagramDescription.clear();
    document.File.LegendFlag.clear();
    window.ShowPowerSwitchState(3);
    window.ShowPowerStateColor(3);
    document.File.EditMode = kNoDocument;
    editing.CurrentDrawingTool = {};
    editing.CurrentDrawingTool.BorderColor = settings.ColorSchemes[1].Slot[13];
    editing.CurrentDrawingTool.FillColor = settings.ColorSchemes[1].Slot[13 + 15];
    editing.CurrentDrawingTool.FontName = shell.DefaultFontName;
    editing.CurrentDrawingTool.LineHeight = SetMainFont(shell.DefaultFontName, 10, 0);
    // 28. The copy an abnormal end left behind.
    bool autoSaveChosen = false;
    if (std::filesystem::exists(shell.WorkFolder / kAutoSaveFileName)) {
        window.action(QStringLiteral("mnuFileLoadAutoSave"))->setEnabled(true);
        document.AutoSaveAvailable = 1;
        // One that the last run's own save (or another document) overtook
        // holds older work than the user's file: it is not offered as the
        // unsaved work, however that run ended. The menu still loads it.
        if (!LeftAutoSaveWasOvertaken(*this)) {
            const int answer = ShowMessage(LeftAutoSaveQuestion(*this), mb::kYesNo | mb::kIconInformation);
            // Ended while it asked: the file and its notes stay for the
            // next start.
            if (endedBySystem_) return false;
            autoSaveChosen = answer == mb::kIdYes;
        }
        ForgetSystemEndNote(*this);
    }
    autoSaveOffered_ = true;
    // 29. The first document.
    openFirstDocument(commandLine, autoSaveChosen);
    if (endedBySystem_) return false;
    // 30.
    if (commandLine.BitmapBackgroundColor) shell.BitmapBackgroundColor = *commandLine.BitmapBackgroundColor;
    // 31. Both windows at 100 %.
    window.ShowStatusMessage(0);
    window.ResizeDiagramWindows(0, 1, 0);
    for (int32_t w = 0; w < 2; ++w) {
        SETSCREENZOOMVALUE(w, 1.0f);
        window.ShowZoomPercent(w, 1);
    }
    ApplyFontTableToTextStyles();
    SETDISPLAYSTRUCTURE(0, 1);
    SETDISPLAYSTRUCTURE(1, 1);
    window.UpdateAllScrollRanges();
    window.ResizeDiagramWindows(0, 0, 1);
    // 32. The magnifying pointer gets its windows; it starts disabled.
    SetUpLoupeCursor(window);
    // 33. The splash window stands its time unless dismissed.
    if (splash_) {
        QElapsedTimer waited;
        waited.start();
        while (!shell.SplashDismissed && !endedBySystem_ &&
               waited.elapsed() < static_cast<qint64>(options.SplashSeconds * 1000)) {
            processEvents();
            QThread::msleep(5);
        }
        if (endedBySystem_) return false;
    }
    // 34. The main window replaces the splash window.
    QApplication::restoreOverrideCursor();
    window.SetToolBarLayerButtonsTagText();
    window.SetToolBarReferenceBoxesTagText();
    window.ApplyBackgroundColour(settings.ColorSchemes[0].Slot[kSchemeBackgroundWord]);
    if (options.ShowWindows) window.show();
    splash_.reset();
    // 35. The engine's scroll offsets follow the bars.
    for (int32_t w = 0; w < 2; ++w) {
        SETDLLVSCROLLGLOBALS(window.vScroll(w)->value(), w);
        SETDLLHSCROLLGLOBALS(window.hScroll(w)->value(), w);
    }
    // 36. The symbol library window at its place with its library read,
    // hidden until step 46; the tool windows open at the last exit.
    PrepareSymbolLibraryWindow(*this);
    // A window closed at exit is left alone: its menu item keeps the
    // caption it starts with.
    const auto& placements = settings.ToolWindowPlacements;
    if (placements[kToolLog].Visible != 0) ShowSimulationLog(*this, true);
    SETLOGENABLED(0);
    if (placements[kToolPanelButtons].Visible != 0) ShowPanelButtons(*this, true);
    // The volume window is shown only by a program that has one.
    if (placements[kToolVolume].Visible != 0 && editingHooks.ShowVolumeWindow) ShowVolumeControls(*this, true);
    // Items whose command no part carries out yet answer nothing: disabled.
    DisableUnbuiltCommands(*this);
    // 38.
    shell.StartupFinished = -1;
    editing.TextEditWindow = -1;
    processEvents();
    if (endedBySystem_) return false;
    // The window was shown before resizing counted: lay it out for its size.
    window.LayOutForClientSize();
    ERASEFLOWMAPARRAY();
    ERASEFLOWMAPTESTARRAY();
    // 39. Font scale, the power switch, the first drawing.
    const double dpi = window.logicalDpiX();
    const int scale = static_cast<int>(std::nearbyint(dpi / 96.0 * 100.0));
    if (scale != 100)
        ShowMessage("The font scale setting on this system is currently set to " + std::to_string(scale) +
                        "%. This may cause the positions of text and controls to appear incorrectly. The optimum "
                        "font scale for The Quellorvane is 100%.",
                    mb::kOk | mb::kIconExclamation);
    window.ShowStatusMessage(0);
    window.SetPowerSwitch(GETGLBDISPLAYGRIDLAYER() == 0 ? 3 : 0);
    Redraw();
    // 40.
    if (GETGLBDISPLAYGRIDLAYER() == 0 && GETGLBDISPLAYDRAWINGLAYER() == 0)
        ShowMessage("Both the symbol grid layer and the drawing layer are currently turned off.",
                    mb::kOk | mb::kIconInformation);
    if (endedBySystem_) return false;
    // 41.
    float now = 0;
    TIMERDLL(&now);
    document.File.AutoSaveReferenceTime = now;
    // 42. Usage.
    RecordUsage(shell.UsageStatistics, 52, CurrentDateTime());
    RecordUsage(shell.UsageStatistics, 50);
    if (files.writeStartCount) files.writeStartCount(*this);
    // 44. The zoom window from the settings, the magnifying pointer at work.
    ConfigureZoomWindow(*this);
    StartLoupeCursor(window);
    // 44-45. The window takes the keyboard; polling starts once no button is held.
    window.diagramWindow(0)->setFocus();
    processEvents();
    editing.MoveDrawingObjectsWithCells = -1;
    WaitMouseRelease();
    processEvents();
    if (endedBySystem_) return false;
    window.setEnabled(true);
    window.pollTimer()->start();
    // 46. The library window as the settings left it.
    if (ReadTruthValue(settings.SymbolLibraryTag).value_or(false)) ShowSymbolLibrary(*this, true);
    // The first-use offer needs the tutorial player; every start counts as
    // having seen what is new.
    startTutorial_ = CheckStartTutorial(settings.WhatsNew, 0);
    settings.WhatsNew = 1;
    return true;
}

int32_t CheckStartTutorial(int32_t whatsNew, int32_t allowEscape) {
    int32_t result = whatsNew == 0 ? 1 : whatsNew == 2 ? 2 : 0;
    if (allowEscape && GETESCKEY()) result = 0;
    return result;
}

void Application::AllLayersOn() {
    SETGLBDISPLAYGRIDLAYER(1);
    SETGLBDISPLAYOUTLINES();
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    SETGLBDISPLAYGRIDLAYERLOCK(0);
}

void Application::openFirstDocument(const CommandLine& commandLine, bool autoSaveChosen) {
    // The first rule that applies decides; a file that cannot be opened
    // leaves the new diagram the opening makes in its place.
    const auto open = [&](const std::string& path) {
        if (files.openDiagramFile) files.openDiagramFile(*this, path);
        if (document.File.EditMode == kNoDocument) NewDiagramFromDefaults(0, 0);
    };
    if (autoSaveChosen) {
        // The copy is opened as Load Last Auto Save opens it, as the kind
        // of document its header names; a legend keeps the layers its
        // opener set (no cell grid over its page).
        OpenAutoSaveFile(*this);
        if (document.File.EditMode == kNoDocument) NewDiagramFromDefaults(0, 0);
        if (document.File.EditMode != kLegend) AllLayersOn();
    } else if (!commandLine.FileName.empty()) {
        open(commandLine.FileName);
        AllLayersOn();
    } else if (commandLine.NoAutoLoad || !settings.LoadLastDiagram) {
        AllLayersOn();
        NewDiagramFromDefaults(0, 0);
    } else {
        open(settings.LastDiagramPath);
        if (settings.LastDiagramPath.empty()) {
            AllLayersOn();
        } else {
            // The layer controls follow the diagram as it was saved.
            mainWindow_->SetLayerSwitches(GETGLBDISPLAYGRIDLAYER() != 0, GETGLBDISPLAYGRIDLAYERLOCK() != 0,
                                          GETGLBDISPLAYDRAWINGLAYER() != 0, GETGLBDISPLAYDRAWINGLAYERLOCK() != 0);
            mainWindow_->action(QStringLiteral("mnuViewFrames"))->setChecked(GETGLBDISPLAYOUTLINES() != 0);
        }
    }
}

// ------------------------------------------------------------ shut-down --

bool Application::QueryUnload() {
    // From here on no file handed over is taken; where the user cancels,
    // the program takes them again.
    closing_ = true;
    while (document.AutoSaveRunning != 0) processEvents();
    // The clip ends first: a close the user cancels leaves the menus working.
    if (interaction.BitmapClipMode != 0) EndBitmapClipMode(*this);
    if (GETGLBPOWERSWITCH() != 0 && run.SwitchPowerOff) run.SwitchPowerOff(nullptr);
    const bool ends = AskSaveChanges() != -1;
    if (!ends) closing_ = false;
    return ends;
}

void Application::writeEndOfRun(bool keepAutoSave) {
    RecordUsage(shell.UsageStatistics, 53, CurrentDateTime());
    RecordUsage(shell.UsageStatistics, 1);
    RecordUsage(shell.UsageStatistics, 51);
    if (shell.SettingsSaveAllowed && files.saveSettings) files.saveSettings(*this);
    if (files.deleteTempFiles) files.deleteTempFiles(*this, keepAutoSave);
    // The usage log is the program's own: never removed through a link.
    removeSideFile(shell.TempFolder / UsageLogFileName(shell.UsageStatistics));
    if (!keepAutoSave) {
        ForgetSystemEndNote(*this);
        // Only once the file is gone: one that stays is still overtaken.
        std::error_code ignored;
        if (!std::filesystem::exists(shell.WorkFolder / kAutoSaveFileName, ignored)) ForgetAutoSaveOvertaken(*this);
    }
}

void Application::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Not deleted: the end the system asked for may be under way, in the
    // watcher's own handler.
    if (endSignals_) endSignals_->Stop();
    // An end the system asked for has written the end of the run already,
    // and kept the auto save that this would delete.
    if (!endedBySystem_) writeEndOfRun(false);
    // A text box still being typed into ends while the windows it stores
    // into stand: taken down with them, it would store into a window half
    // gone.
    CallHook(editingHooks.CommitTextEdits);
    // The program's other windows go with its main window.
    HideEveryOtherWindow(*this);
    if (mainWindow_) {
        mainWindow_->pollTimer()->stop();
        for (int32_t w = 0; w < 2; ++w) {
            mainWindow_->diagramWindow(w)->releaseBuffer();
            DELETESNAPGRIDBITMAP(w);
        }
    }
    DELETEALLBITMAPOBJECTBITMAPS();
    stopTakingHandOvers();
}

bool Application::Exit() { return mainWindow_ && mainWindow_->close(); }

// --------------------------------------------------- document lifecycle --

int32_t Application::AskSaveChanges() {
    // The changes are those of the document at rest: a drag held on a pane
    // ends here, before the question, its Yes and whatever replaces the
    // document (what is being typed counts too).
    BringDocumentToRest(*this);
    if (ACCESSDIAGRAMMODIFIEDFLAG(2) == 0) return 0;
    const bool legend = document.File.EditMode == kLegend;
    const int answer = ShowMessage(legend ? "The current legend has changed. Would you like to save the changes?"
                                          : "The current diagram has changed. Would you like to save the changes?",
                                   mb::kYesNoCancel | mb::kIconExclamation);
    if (answer == mb::kIdNo) return 0;
    if (answer != mb::kIdYes) return -1;
    const auto& save = legend ? files.saveLegendFile : files.saveDiagram;
    // Anything but a finished save stops the caller: unsaved work stays.
    if (!save || save(*this) != 0 || ACCESSDIAGRAMMODIFIEDFLAG(2) != 0) return -1;
    return 1;
}

void Application::NewDiagramFromDefaults(int32_t ask, int32_t redraw) {
    if (ask && AskSaveChanges() == -1) return;
    MainWindow& window = *mainWindow_;
    document.NewDiagramInProgress = 1;
    const bool wasEnabled = window.isEnabled();
    window.setEnabled(false);
    const bool split = settings.SplitState != kSplitNone;
    std::vector<QWidget*> hidden;
    for (int32_t w = 0; w < (split ? 2 : 1); ++w) {
        for (QWidget* c : {static_cast<QWidget*>(window.diagramWindow(w)), static_cast<QWidget*>(window.vScroll(w)),
                           static_cast<QWidget*>(window.hScroll(w)), window.control(QStringLiteral("picZoomPercent(%1)").arg(w)),
                           static_cast<QWidget*>(window.zoomIn(w)), static_cast<QWidget*>(window.zoomOut(w))}) {
            if (c && c->isVisible()) {
                c->hide();
                hidden.push_back(c);
            }
        }
        window.diagramWindow(w)->setPaintSuspended(true);
    }
    if (split) DISPLAYREFRESH(1);
    const std::string templatePath =
        !settings.NewDiagramTemplateFile.empty() && settings.NewDiagramIncludeTemplate ? settings.NewDiagramTemplateFile : "";
    const std::string legendPath =
        !settings.NewDiagramLegendFile.empty() && settings.NewDiagramIncludeLegend ? settings.NewDiagramLegendFile : "";
    document.File.LoadedFileVersion = LadderDiagramFileHeader.Version;
    CreateDiagram(settings.NewDiagramRungs, settings.NewDiagramColumns, settings.NewDiagramRungNumbers,
                  settings.NewDiagramPowerType, settings.PredefinedLayoutIndex, templatePath, legendPath,
                  "<No Title>", "<No Description>", 0);
    window.SetStaticControlPositions(0);
    window.SetLegendMode(0);
    document.NewDiagramInProgress = 0;
    for (int32_t w = 0; w < 2; ++w) window.diagramWindow(w)->setPaintSuspended(false);
    if (redraw) Redraw();
    RecordUsage(shell.UsageStatistics, 5, settings.NewDiagramRungs);
    RecordUsage(shell.UsageStatistics, 6, settings.NewDiagramColumns);
    for (QWidget* c : hidden) c->show();
    window.setEnabled(wasEnabled);
}

void Application::CreateDiagram(int32_t rungs, int32_t columns, int32_t rungNumbers, int32_t powerType,
                                int32_t layoutIndex, const std::string& templatePath,
                                const std::string& legendPath, const std::string& title,
                                const std::string& /*description*/, int32_t ask) {
    if (ask && AskSaveChanges() == -1) return;
    // A new diagram is no edit: what its making marks is its own.
    const MarksAccounted newDiagram;
    MainWindow& window = *mainWindow_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::array<float, 2> zooms{GETSCREENZOOMVALUE(0), GETSCREENZOOMVALUE(1)};
    for (int32_t w = 0; w < (settings.SplitState != kSplitNone ? 2 : 1); ++w)
        if (zooms[w] < 1.0f) window.ZoomDiagramWindow(w, 1.0f, true, 1, true, true, 0);
    // Nothing selected in the old diagram may act on the new one.
    CallHook(editingHooks.ClearAllSelections);
    startDocument(kLadderDiagram, rungs, columns, title);
    SIZERUNGUSAGEARRAY();
    settings.LastDiagramPath.clear();
    editing.CurrentHighlightArea[0].Flag = 0;
    ClearDiagramArrays();
    ResizeDiagramArrays(document, rungs, columns);
    window.ShowDiagramSize();
    window.SelectDisplaySettingsQuietly(layoutIndex, 1);
    ApplyDisplaySetting(*this, layoutIndex, 1, 0);
    ApplyFontTableToTextStyles();
    window.ResizeDiagramWindows(0, 1, 0);
    if (QWidget* options = window.control(QStringLiteral("SSCommand2(0)"))) options->hide();
    // The first six symbols of every diagram are the system library's.
    const std::filesystem::path system = shell.DataFolder / kSystemLibraryFileName;
    for (int32_t n = 1; n <= 6; ++n) {
        int32_t slot = 0;
        ExtractLibrarySymbol(system, n, slot, "");
    }
    // Rung numbers fill column 1 of every rung, which moves the power points over.
    if (rungNumbers) {
        int32_t slot = 0;
        ExtractLibrarySymbol(system, kSystemSymbolCount, slot, "");
        FillRungNumbersDown(*this, 0, 1, 1);
    }
    const int32_t powerColumn = rungNumbers ? 2 : 1;
    if (powerType != 0) {
        RUNGCORE_CELL none[2]{};
        int32_t firstRung = 0, firstCol = 0;
        AddPowerPointSet(shell.UsageStatistics, powerType, 1, powerColumn, none, 1, 1, &firstRung, &firstCol);
    }
    window.SuspendScrollHandling();
    window.SetLayerSwitches(true, false, true, false);
    AllLayersOn();
    // A template that cannot be pasted is forgotten, so it fails only once.
    if (!templatePath.empty() &&
        AskHook<int32_t>(editingHooks.PasteFromDataFile, 0, templatePath, 7, 0, 0, 1, 1, kPasteIsNoEdit) == -1) {
        settings.NewDiagramTemplateFile.clear();
        settings.NewDiagramIncludeTemplate = 0;
    }
    if (!legendPath.empty() && files.readNewDiagramLegend) files.readNewDiagramLegend(*this, legendPath);
    UpdateRungUsage(shell.UsageStatistics, 0, 0);
    ClearDiagramModified();
    // The undo file holds the old diagram: it must not come back.
    CallHook(editingHooks.ResetUndoRedo);
    editing.RangeMode = 0;
    ResetPrintRange();
    ApplySoundChannels(settings.NewDiagramSoundChannels, shell.SoundLibrariesFolder);
    CallHook(editingHooks.UpdateVolumeControls);
    if (RunInterface* runMode = FindRunInterface(*this)) runMode->UpdatePanelButtonCaptions();
    for (int32_t w = 0; w < 2; ++w)
        if (zooms[w] < 1.0f && (w == 0 || settings.SplitState != kSplitNone))
            window.ZoomDiagramWindow(w, zooms[w], true, 1, true, true, 0);
    QApplication::restoreOverrideCursor();
}

void Application::startDocument(int32_t kind, int32_t rungs, int32_t columns, const std::string& title) {
    MainWindow& window = *mainWindow_;
    // Nothing of the old document stays on the status line: no symbol armed
    // for placing, no cell or object under the pointer.
    CallHook(editingHooks.DisarmSymbol);
    ClearPopupCell(*this);
    ShowHoverInfo(*this, {}, 0, 0);
    document.File.EditMode = kind;
    // Not the file of the document before: its Save asks for a name, and
    // its print, the auto save and Delete A File name none. Nor its
    // description, which a save and the auto save would write as the new
    // document's.
    document.File.DiagramDescription.clear();
    BeginWithoutFile(settings, kind, document.File.DiagramDescription);
    ForgetDocumentFile(document.File);
    window.ShowDiagramTitle(title);
    ResetDrawingToolDefaults(*this);
    CloseDocumentTools(*this);
    document.DiagramSize = {static_cast<int16_t>(rungs), static_cast<int16_t>(columns)};
    SETDLLDIAGRAMSIZESTRUCTURE(&document.DiagramSize);
}

void Application::NewLegend() {
    if (AskSaveChanges() == -1) return;
    mainWindow_->SetStaticControlPositions(1);
    mainWindow_->SetLegendMode(1);
    ResetForLegend(6, 24, "<No Title>", "<No Description>", 0);
    Redraw();
}

int32_t Application::ResetForLegend(int32_t rungs, int32_t columns, const std::string& title,
                                    const std::string& /*description*/, int32_t ask) {
    if (ask && AskSaveChanges() == -1) return -1;
    MainWindow& window = *mainWindow_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CallHook(editingHooks.ClearAllSelections);
    startDocument(kLegend, rungs, columns, title);
    // Nor is the diagram, which the legend replaces, open any more.
    BeginWithoutFile(settings, kLadderDiagram, "");
    ClearDiagramArrays();
    window.SuspendScrollHandling();
    window.SelectDisplaySettingsQuietly(1, 1);
    ApplyDisplaySetting(*this, 1, 1, 1);
    ResizeDiagramArrays(document, rungs, columns);
    window.SetLayerSwitches(false, false, true, false);
    SETGLBDISPLAYGRIDLAYER(0);
    SETGLBDISPLAYGRIDLAYERLOCK(0);
    SETGLBDISPLAYOUTLINES();
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETGLBDISPLAYDRAWINGLAYERLOCK(0);
    window.SetPowerSwitch(3);
    window.ShowDiagramSize();
    ApplyFontTableToTextStyles();
    for (int32_t w = 0; w < 2; ++w) {
        SETSCREENZOOMVALUE(w, 1.0f);
        window.ShowZoomPercent(w, 1);
    }
    SETDISPLAYSTRUCTURE(0, 1);
    SETDISPLAYSTRUCTURE(1, 1);
    window.UpdateAllScrollRanges();
    window.ResizeDiagramWindows(0, 0, 1);
    window.SuspendScrollHandling();
    UpdateRungUsage(shell.UsageStatistics, 0, 0);
    if (RunInterface* runMode = FindRunInterface(*this)) runMode->UpdatePanelButtonCaptions();
    ClearDiagramModified();
    CallHook(editingHooks.ResetUndoRedo);
    QApplication::restoreOverrideCursor();
    return 0;
}

void Application::ClearDiagramArrays() {
    SETGLBHIGHLIGHTGROUPPTR(0, 0);
    editing.PanelButtonOffset = 0;
    SIZELADDRAWARRAY(0);
    SIZELADDRAWPTRSARRAY(0);
    SIZELADSYMBOLARRAY(0);
    SIZEDESCRIPTIONTEXTARRAY(0);
    SIZEWIREIDTEXTARRAY(0);
    SIZETERMINALIDTEXTARRAY(0);
    SIZEPOWERPOINTARRAY(0);
    SIZEXFMRARRAY(0);
    SIZELADASSIGNMENTARRAY(0);
    SIZELADASSIGNMENTPTRSARRAY(0);
    SIZECOMMONPOINTARRAY(0);
    SIZECOMMONPOINTPTRARRAY(0);
    SIZELADSWITCHGROUPARRAY(0);
    SIZELADSWITCHGROUPPTRSARRAY(0);
    SIZEFONTTABLEARRAY(0);
    SIZEDRAWINGOBJECTARRAY(0, 0);
    SIZEDRAWINGTEXTARRAY(0, 0);
    SIZEMULTICELLSYMBOLARRAY(0);
    SIZEMULTICELLSYMBOLOBJECTINFOARRAY(0);
    SIZEDRAWINGOBJECTARRAY(1, 0);
    SIZEDRAWINGTEXTARRAY(1, 0);
    SIZEPANELBUTTONASSIGNMENTARRAY(19);
    run.PanelButtonBusy.fill(0);
    ClearLegend(shell.WorkFolder, document.File);
    ADDFONTNAMETOFONTTABLE(shell.DefaultFontName.c_str());
}

int32_t Application::ResetPrintRange() {
    document.PrintRange.RungStart = 1;
    document.PrintRange.RungEnd = document.DiagramSize.MaxRungs;
    document.PrintRange.ColStart = 1;
    document.PrintRange.ColEnd = document.DiagramSize.MaxCols;
    // Another diagram: its scale, zoom and pages are chosen anew.
    editing.RangeMode = 0;
    print.ResetForNewDocument();
    return 0;
}

void Application::AddRecentFile(const std::string& path) {
    if (qv::app::AddRecentFile(settings.RecentFiles, path) && mainWindow_) mainWindow_->RebuildRecentFilesMenu();
}

UsageLogContext Application::CollectUsageLogContext() const {
    UsageLogContext context;
    const QDateTime now = QDateTime::currentDateTime();
    context.Date = now.toString(QStringLiteral("MM-dd-yyyy")).toStdString();
    context.Time = now.toString(QStringLiteral("HH:mm:ss")).toStdString();
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    context.DiagramRungs = size.MaxRungs;
    context.DiagramColumns = size.MaxCols;
    int32_t layer = 0, column = 0;
    context.LastUsedRung = GETLASTUSEDRUNG(&layer, &column);
    context.LastUsedColumn = column;
    context.SchemeName = SchemeName(settings.ColorSchemes[0]);
    context.PredefinedLayoutIndex = settings.PredefinedLayoutIndex;
    context.TipsAtStartup = settings.TipsAtStartup;
    context.AutoSaveEnabled = settings.AutoSaveEnabled;
    context.SnapGridEnabled = GETSNAPGRIDENABLED();
    context.DashedLines = editing.DashedLines;
    context.Zoom0 = GETSCREENZOOMVALUE(0);
    context.Zoom1 = GETSCREENZOOMVALUE(1);
    context.LibraryZoom = settings.LibraryZoom;
    SOUNDEFFECTSINFO sound{};
    ACCESSSOUNDEFFECTSINFO(0, &sound);
    context.SoundEnabled = sound.Enabled;
    for (int32_t i = 1; i <= kSoundChannelCount; ++i) {
        SOUNDEFFECTCHANNEL channel{};
        GETSOUNDEFFECTCHANNELSTRUCTURE(i, &channel);
        context.Channels.push_back({FixedText(channel.LibraryName, strnlen(channel.LibraryName, sizeof channel.LibraryName)),
                                    FixedText(channel.LoadedSoundName, strnlen(channel.LoadedSoundName, sizeof channel.LoadedSoundName)),
                                    channel.SoundIndex, channel.Volume});
    }
    return context;
}

// -------------------------------------------------------- file commands --

void Application::FileNewCommand() {
    const int answer = ShowMessage("Are you sure you want to start a new ladder diagram?",
                                   mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
    if (answer == mb::kIdYes) NewDiagramFromDefaults(1, 1);
    mainWindow_->ShowStatusMessage(0);
}

void Application::FileOpenCommand() {
    processEvents();
    if (AskSaveChanges() == -1) return;
    if (files.openDiagramCommand) files.openDiagramCommand(*this);
}

void Application::FileSaveCommand() {
    const auto& save = document.File.EditMode == kLegend ? files.saveLegendFile : files.saveDiagram;
    if (save) save(*this);
}

void Application::FileSaveAsCommand() {
    const auto& save = document.File.EditMode == kLegend ? files.saveLegendFileAs : files.saveDiagramAs;
    if (save) save(*this);
}

void Application::OpenRecentFile(int32_t i) {
    if (i < 0 || i > 3) return;
    if (AskSaveChanges() == -1) return;
    const std::string path = settings.RecentFiles[static_cast<size_t>(i)];
    const int32_t kind = files.readFileHeaderType ? files.readFileHeaderType(path) : -1;
    if (kind == 6) {
        if (files.openLegendFile) files.openLegendFile(*this, path);
    } else if (files.openDiagramFile) {
        files.openDiagramFile(*this, path);
    }
}

}  // namespace qv::app
