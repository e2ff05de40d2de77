/*
 * Fills the table of functions through which the rest of the program loads and saves settings,
 * diagrams and legends. Each entry builds a short-lived host over the running Application, puts it
 * in a context with the settings and folders, and runs one file procedure, which calls back into
 * the host to update the window, the engine and the document. The usage counters are copied
 * between the application and the settings around the settings calls. Saves first bring the
 * document to rest, and a document host's end settles whether the auto save still counts as
 * overtaken.
 */
#include "app/shell/window/document_files.h"

#include <QApplication>
#include <QAction>
#include <QImage>
#include <QScreen>

#include "app/core/context/diagram_arrays.h"
#include "app/core/context/document_at_rest.h"
#include "app/core/context/fonts.h"
#include "app/core/context/global_constants.h"
#include "app/core/util/color_schemes.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/path_utils.h"
#include "app/core/widgets/file_dialog.h"
#include "app/editing/drawing/object_creation.h"
#include "app/files/diagram_document.h"
#include "app/files/file_utilities.h"
#include "app/files/legend_clear.h"
#include "app/files/legend_files.h"
#include "app/files/picture_files.h"
#include "app/files/settings_file.h"
#include "app/shell/window/application.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/display_presets.h"
#include "app/shell/window/dos_import_host.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/tool_windows.h"
#include "app/simulation/run_interface.h"
#include "app/symbols/library/system_library.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"

namespace qv::app {

namespace {

// What the settings procedures ask of the main window.
class ShellSettingsHost : public SettingsHost {
public:
    explicit ShellSettingsHost(Application& app) : app_(app) {}
    void setSnapToGridChecked(bool checked) override { check("mnuOptionsSnapToGrid", checked); }
    void setSoundEffectsChecked(bool checked) override { check("mnuOptionsUseSoundEffects", checked); }
    void setToolBarPosition(int32_t display) override {
        if (MainWindow* window = app_.mainWindow()) window->SetToolBarPosition(display);
    }
    void setOriginalColorScheme(SCHEMEINFO& scheme) override { SetOriginalColorScheme(scheme); }

private:
    // The menu item is found by its object name at each call. With no main window, or no item of
    // that name, the call does nothing, so settings can be read before there is a window.
    void check(const char* name, bool checked) {
        if (MainWindow* window = app_.mainWindow())
            if (QAction* item = window->action(QString::fromLatin1(name))) item->setChecked(checked);
    }
    Application& app_;
};

// What opening and saving a diagram or a legend ask of the main window.
class ShellDocumentHost : public LegendDocumentHost {
public:
    explicit ShellDocumentHost(Application& app) : app_(app) {}
    // A save that left the work unsaved (the write failed, or a legend's
    // picture could not be read) leaves the auto save its copy.
    ~ShellDocumentHost() override {
        // Runs when the file procedure is over and its result is known. If the document still says
        // that the auto save holds unsaved work, nothing in the save has cleared that, so the note
        // made in writingDocument is taken back.
        if (savingOverAutoSave_ && app_.document.AutoSaveHoldsUnsavedWork) ForgetAutoSaveOvertaken(app_);
    }
    // A copy would carry savingOverAutoSave_ with it and run the destructor's check a second time,
    // perhaps while the save is still under way.
    ShellDocumentHost(const ShellDocumentHost&) = delete;
    ShellDocumentHost& operator=(const ShellDocumentHost&) = delete;
    bool mainWindowEnabled() override { return window().isEnabled(); }
    void setMainWindowEnabled(bool enabled) override { window().setEnabled(enabled); }
    void showStatusMessage(int32_t code) override { window().ShowStatusMessage(code); }
    void eraseDiagramWindows() override {
        // A document opened under a new object's drag ends the drag: its
        // band and its release belong to the document before.
        AbandonObjectCreation();
        // The tool stays chosen until the diagram is replaced (a file that
        // cannot be read leaves it): its view too.
        CallHook(app_.shellHooks.ArmZoomWindowForTool);
        EraseDiagramWindows(app_.settings.SplitState);
    }
    // Qt keeps override cursors on a stack, so each call with true needs exactly one with false; a
    // missing one leaves the wait cursor showing.
    void setBusyPointer(bool busy) override {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void newDiagramFromDefaults(int32_t flag) override { app_.NewDiagramFromDefaults(0, flag); }
    // Brings the window into line with a diagram the engine already holds. Tools of the document
    // before are closed first, and the size is copied from the engine into the document before the
    // window shows it. Fonts are substituted before the text styles are built from the font table,
    // or the styles would still name the missing ones.
    void diagramLoaded() override {
        CloseDocumentTools(app_);
        GETDLLDIAGRAMSIZESTRUCTURE(&app_.document.DiagramSize);
        window().ShowDiagramSize();
        // The file's fonts and the metrics this system measures for them,
        // not those stored where it was saved.
        SubstituteMissingFonts(0, app_.shell.DefaultFontName);
        ApplyFontTableToTextStyles();
        window().ShowZoomPercent(0, 1);
        window().ShowZoomPercent(1, 1);
        window().UpdateAllScrollRanges();
        // The crossing kinds follow the styles the file brought.
        SETXOVERSELECTIONS();
        window().SuspendScrollHandling();
        // Here only an EditMode of exactly 1 counts as legend design; SetLegendMode on the next
        // line gets the value as it stands.
        window().SetStaticControlPositions(app_.document.File.EditMode == 1 ? 1 : 0);
        window().SetLegendMode(app_.document.File.EditMode);
        // A button whose cell no longer holds its class is disarmed first;
        // the panel buttons then name the loaded diagram's cells.
        RESETINVALIDPANELBUTTONS();
        if (RunInterface* run = FindRunInterface(app_)) run->UpdatePanelButtonCaptions();
    }
    void addRecentFile(const std::string& path) override { app_.AddRecentFile(path); }
    void clearAllSelections() override { CallHook(app_.editingHooks.ClearAllSelections); }
    void resetUndoRedo() override { CallHook(app_.editingHooks.ResetUndoRedo); }
    void updateRungUsage() override { UpdateRungUsage(app_.shell.UsageStatistics, 0, 0); }
    void resetLayerControls() override { window().SetLayerSwitches(true, false, true, false); }
    void showDiagramTitle(const std::string& name) override { window().ShowDiagramTitle(name); }
    // This may do more than move the list: a loaded layout whose cells have no size is replaced by
    // layout 1, and one matching no preset becomes the custom layout.
    void selectMatchingDisplayPreset() override { SelectMatchingDisplayPreset(app_); }
    void resizeDiagramWindows() override { window().ResizeDiagramWindows(0, 0, 1); }
    void writingDocument(const std::string& path) override {
        // Noted before the file stands there: whatever instant a kill comes
        // at, the auto save is offered exactly while the file is not there.
        if (!app_.document.AutoSaveHoldsUnsavedWork) return;
        NoteAutoSaveOvertakenBySave(app_, path);
        // Tells the destructor that this host made the note. A save with no unsaved work in the
        // auto save has returned above, so its end leaves the notes alone.
        savingOverAutoSave_ = true;
    }
    void clearDiagramModified() override { app_.ClearDiagramModified(); }
    void setDiagramMode() override {
        window().SetStaticControlPositions(0);
        window().SetLegendMode(0);
    }
    void resetPrintRange() override { app_.ResetPrintRange(); }
    void updateVolumeControls() override { CallHook(app_.editingHooks.UpdateVolumeControls); }
    void redrawDiagramWindows() override { app_.Redraw(); }
    void loadBitmapIntoSlot(int32_t slot, const std::string& path) override { LoadBitmapIntoSlot(path, slot); }
    void recordUsage(int32_t event, int32_t value) override { RecordUsage(app_.shell.UsageStatistics, event, value); }
    FileDialogResult runFileDialog(const FileDialogRequest& request) override {
        return RunFileDialog(&window(), request);
    }
    // The callbacks capture this host and dosImport points at its member, so the environment must
    // not be used after the host is gone. Within withDocument that means not beyond the action.
    OldDiagramEnvironment oldDiagramEnvironment() override {
        OldDiagramEnvironment environment;
        environment.systemLibrary = app_.shell.DataFolder / kSystemLibraryFileName;
        environment.clearPanelButtonsBusy = [this] { app_.run.PanelButtonBusy.fill(0); };
        environment.clearLegend = [this] { ClearLegend(app_.shell.WorkFolder, app_.document.File); };
        // The DOS import's data files are shipped data.
        environment.programFolder = app_.shell.DataFolder;
        environment.dosImport = &dosImport_;
        return environment;
    }

    void clearDiagramArrays() override { app_.ClearDiagramArrays(); }
    void newLegend() override {
        app_.ClearDiagramModified();  // the caller has asked about the changes
        app_.NewLegend();
    }
    void resetForLegend() override { app_.ResetForLegend(6, 24, "", "", 0); }
    // A legend does not keep a layout of its own here: preset 1 is applied, and is also the
    // fallback should it be refused. ApplyDisplaySetting already builds the text styles, but they
    // are built again after the font substitution so that they take the substitutes.
    void legendLoaded() override {
        ApplyDisplaySetting(app_, 1, 1, 1);
        GETDLLDIAGRAMSIZESTRUCTURE(&app_.document.DiagramSize);
        window().ShowDiagramSize();
        SubstituteMissingFonts(0, app_.shell.DefaultFontName);
        ApplyFontTableToTextStyles();
        for (int32_t w = 0; w < 2; ++w) {
            // Both windows go to zoom 1.0 (100 %) before their display structures are set below,
            // since those are worked out at the window's current zoom.
            SETSCREENZOOMVALUE(w, 1.0f);
            window().ShowZoomPercent(w, 1);
        }
        SETDISPLAYSTRUCTURE(0, 1);
        SETDISPLAYSTRUCTURE(1, 1);
        window().UpdateAllScrollRanges();
        SETXOVERSELECTIONS();
        window().SuspendScrollHandling();
    }
    void setLegendDesignMode() override {
        window().SetStaticControlPositions(1);
        window().SetLegendMode(1);
    }

private:
    // Unlike the settings host, this one needs a main window: the pointer is followed without a
    // test, so document procedures may run only once the window exists.
    MainWindow& window() { return *app_.mainWindow(); }
    Application& app_;
    // Built from app_, which therefore has to stay declared above it: members are initialised in
    // the order of their declaration.
    ShellDosImportHost dosImport_{app_};
    bool savingOverAutoSave_ = false;
};


// Host and environment live in this frame and are made anew for each call, so folder or screen
// changes are picked up. The action must not keep the context beyond its return.
template <class Action>
auto withSettings(Application& app, Action action) {
    ShellSettingsHost host(app);
    const SettingsEnvironment environment = SettingsEnvironmentOf(app);
    SettingsContext context{app.settings, environment, host};
    return action(context);
}

// A diagram or legend context over the running program's document.
template <class Context = DiagramDocumentContext, class Action>
auto withDocument(Application& app, Action action) {
    // The host outlives the action and is destroyed after the result has been formed, which is
    // when its destructor looks at how a save ended. Holding the host longer would delay that
    // decision.
    ShellDocumentHost host(app);
    Context context{app.document.File, app.settings, host, app.shell.WorkFolder.string(),
                    app.shell.WorkFolder.string()};
    return action(context);
}

// Same path as withDocument, with the legend's context type named in place of the default diagram
// one.
template <class Action>
auto withLegend(Application& app, Action action) {
    return withDocument<LegendDocumentContext>(app, action);
}

// A key for which UsageField gives null has no counter and is passed over. In usageToSettings the
// same test leaves that key's stored value as it was loaded.
void usageFromSettings(Application& app) {
    for (int32_t key = 0; key < kUseLogKeyCount; ++key)
        if (int32_t* field = UsageField(app.shell.UsageStatistics, key)) *field = app.settings.UseLog[key];
}

// Has to run before the settings are written, or the file would get the counts from the last load
// instead of the running ones.
void usageToSettings(Application& app) {
    for (int32_t key = 0; key < kUseLogKeyCount; ++key)
        if (int32_t* field = UsageField(app.shell.UsageStatistics, key)) app.settings.UseLog[key] = *field;
}

}  // namespace

// The names cross over here: the settings' ProgramFolder is the work folder, while the shipped
// data folder goes in as ComponentsFolder. Without a primary screen the Screen fields keep their
// initial values.
SettingsEnvironment SettingsEnvironmentOf(const Application& app) {
    SettingsEnvironment environment;
    environment.SettingsFilePath = DefaultSettingsFilePath();
    environment.ProgramFolder = app.shell.WorkFolder.string();
    environment.ComponentsFolder = app.shell.DataFolder.string();
    environment.ColorSchemesFilePath = SchemesFileInUse(app.shell.ColorSchemesFilePath, app.shell.DataFolder);
    environment.SoundLibrariesFolder = app.shell.SoundLibrariesFolder;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        environment.Screen.WidthTwips = screen->size().width() * MainWindow::kTwipsPerPixel;
        environment.Screen.HeightTwips = screen->size().height() * MainWindow::kTwipsPerPixel;
    }
    return environment;
}

// The entries capture nothing and receive the Application at each call, so the table holds no
// reference to one and connecting it again just replaces the same entries.
void ConnectDocumentFiles(DocumentFiles& files) {
    files.loadSettings = [](Application& app) {
        withSettings(app, [](SettingsContext& c) { LoadSettings(c); });
        // The running counters must follow each load or reset of the settings; otherwise the next
        // save would copy the old counters back over the values just read.
        usageFromSettings(app);
    };
    files.setDefaultSettings = [](Application& app) {
        withSettings(app, [](SettingsContext& c) { SetDefaultSettings(c); });
        usageFromSettings(app);
    };
    files.saveSettings = [](Application& app) {
        usageToSettings(app);
        withSettings(app, [](SettingsContext& c) { SaveSettings(c); });
    };
    files.writeStartCount = [](Application& app) {
        usageToSettings(app);
        withSettings(app, [](SettingsContext& c) { WriteStartCountSetting(c); });
    };
    files.openDiagramFile = [](Application& app, const std::string& path) {
        int32_t error = 0;
        withDocument(app, [&](DiagramDocumentContext& c) { OpenDiagramFile(c, error, path); });
        return error;
    };
    files.openDiagramCommand = [](Application& app) {
        const FileDialogResult chosen = RunFileDialog(
            app.mainWindow(), FileDialogRequestFrom(2, app.settings.RecentFileUse[kSlotLadderDiagram],
                                                    app.settings.DiagramFileExtension, app.shell.WorkFolder.string()));
        // A cancelled dialog ends here, before any host exists, so the open document and the
        // window stay untouched.
        if (chosen.Cancel != 0) return;
        int32_t error = 0;
        withDocument(app, [&](DiagramDocumentContext& c) {
            OpenDiagramFile(c, error, CombinePath(chosen.RetPath, chosen.RetName));
        });
    };
    files.saveDiagram = [](Application& app) {
        // From its key, its button or the save question alike.
        BringDocumentToRest(app);
        return withDocument(app, [](DiagramDocumentContext& c) { return SaveDiagram(c); });
    };
    files.saveDiagramAs = [](Application& app) {
        // From its key, its button or the save question alike.
        BringDocumentToRest(app);
        return withDocument(app, [](DiagramDocumentContext& c) { return SaveDiagramAs(c); });
    };
    files.openLegendFile = [](Application& app, const std::string& path) {
        int32_t error = 0;
        withLegend(app, [&](LegendDocumentContext& c) { OpenLegendFile(c, error, path); });
        return error;
    };
    files.saveLegendFile = [](Application& app) {
        // From its key, its button or the save question alike.
        BringDocumentToRest(app);
        return withLegend(app, [](LegendDocumentContext& c) { return SaveLegendFile(c); });
    };
    files.saveLegendFileAs = [](Application& app) {
        // From its key, its button or the save question alike.
        BringDocumentToRest(app);
        return withLegend(app, [](LegendDocumentContext& c) { return SaveLegendFileAs(c); });
    };
    files.readNewDiagramLegend = [](Application& app, const std::string& path) {
        ShellDocumentHost host(app);
        int32_t error = 0, left = 0, top = 0, width = 0, height = 0;
        std::string flagText;
        // This procedure takes the host itself rather than a context, so none is built. The place
        // and size come back in local variables and reach the engine only once the read has
        // succeeded.
        ReadLegendIntoDiagram(host, app.shell.WorkFolder, error, path, flagText, left, top, width, height);
        if (error != 0) {
            // A legend that cannot be read is dropped from the settings as well as from this
            // diagram, so later new diagrams do not ask for the same file again. The engine's
            // legend place and size are not set on this path.
            app.settings.NewDiagramIncludeLegend = 0;
            app.settings.NewDiagramLegendFile.clear();
            app.document.File.LegendFlag.clear();
            return;
        }
        app.document.File.LegendFlag = LegendFlagOf(flagText);
        SETLEGENDXOFS(left);
        SETLEGENDYOFS(top);
        SETLEGENDWIDTH(width);
        SETLEGENDHEIGHT(height);
    };
    files.writeLegendFile = [](Application& app, const std::string& path) {
        ShellDocumentHost host(app);
        int32_t result = 0, reported = 0;
        WriteLegendFile(result, path, app.document.File, host, app.shell.WorkFolder, &reported);
        // A reported failure by its run-time error, where it had one.
        return result == 1 && reported != 0 ? reported : result;
    };
    files.readFileHeaderType = [](const std::string& path) { return ReadFileHeaderType(path); };
    files.deleteTempFiles = [](Application& app, bool keepAutoSave) {
        DeleteTempFiles(app.shell.WorkFolder, keepAutoSave);
    };
}

}  // namespace qv::app
