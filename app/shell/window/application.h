#pragma once

// The program object: the context every part works with, the owner of the
// main window and the splash window; it runs start-up and shut-down.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/shell/window/command_line.h"
#include "app/shell/window/document_files.h"
#include "platform/host/host_callbacks.h"

namespace qv::app {

class EndSignals;
class HandOverListener;
class ListenerLock;
struct StartRole;
class MainWindow;
class SplashScreen;

// What start-up may leave out, for tests and the benchmark.
struct StartOptions {
    double SplashSeconds = 3.5;      // 0: no wait for the splash window
    bool ShowWindows = true;         // false: the main window stays hidden
    bool SingleInstance = true;      // false: no local socket
    int32_t ScreenWidth = 0, ScreenHeight = 0;  // 0: the real screen's
    QString InstanceName;            // the local socket's name, when not the default
    bool RegisterHost = true;        // false: keep the host already installed (tests)
};

class Application : public QObject, public AppContext {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    DocumentFiles files;

    // The whole start-up; true when the main window is ready, false when the
    // program must end (a message has been shown, unless another instance
    // took over).
    bool Start(const CommandLine& commandLine, const StartOptions& options = {});
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    ShellWindow* window() const override;
    // True when Start ended because another instance took the file over.
    bool handedOver() const { return handedOver_; }
    // Files second starts handed over whose opening has not begun.
    size_t HandOversWaiting() const;

    // The close question: false keeps the program running.
    bool QueryUnload();
    // Everything shut-down writes and frees; the main window goes.
    void Unload();
    // Closes the main window the way the user does; true when it closed.
    bool Exit();
    // The end the system asked for (SIGTERM, SIGHUP, SIGINT): a quit
    // without a question. Every event loop ends, a dialog's too, and a
    // start-up under way stops; the settings, once read, are written and an
    // unsaved document is kept in the auto save file, which the next start
    // offers as left by such an end.
    void EndBySystem();
    bool endedBySystem() const { return endedBySystem_; }

    // Document lifecycle.
    int32_t AskSaveChanges();
    void NewDiagramFromDefaults(int32_t ask, int32_t redraw);
    void CreateDiagram(int32_t rungs, int32_t columns, int32_t rungNumbers, int32_t powerType,
                       int32_t layoutIndex, const std::string& templatePath,
                       const std::string& legendPath, const std::string& title,
                       const std::string& description, int32_t ask);
    void NewLegend();
    int32_t ResetForLegend(int32_t rungs, int32_t columns, const std::string& title,
                           const std::string& description, int32_t ask);
    void ClearDiagramArrays();
    int32_t ResetPrintRange();
    void AllLayersOn();
    void AddRecentFile(const std::string& path);

    // File commands this window carries out itself.
    void FileNewCommand();
    void FileOpenCommand();
    void FileSaveCommand();
    void FileSaveAsCommand();
    void OpenRecentFile(int32_t i);

    // 1 offer the first-use tutorial, 2 the new features, 0 nothing (what
    // start-up found in the settings).
    int32_t startTutorial() const { return startTutorial_; }

    // What the use-log file carries besides the counters, as things stand.
    UsageLogContext CollectUsageLogContext() const;

private:
    bool startSequence(const CommandLine& commandLine, const StartOptions& options);
    // The file handed to the program of this user listening at `name`
    // (another user's is handed nothing), or what this start is instead.
    StartRole handOverToRunningInstance(const CommandLine& commandLine, const QString& name);
    void listenForOtherInstances(const QString& name, ListenerLock lock);
    // The files second starts handed over: the window comes forward at
    // once, and they are opened one after another once the program is free
    // for it.
    void bringWindowForward();
    bool readyForHandOver() const;
    void takeHandOvers();
    // A file handed over as a second start does: the question about unsaved
    // changes, then the open.
    void OpenFromAnotherInstance(const std::string& fileName);
    // The end: files handed over and not taken go back to their second
    // starts, and none comes any more.
    void stopTakingHandOvers();
    void prepareFolders();
    void setDefaultSettings();
    void openFirstDocument(const CommandLine& commandLine, bool autoSaveChosen);
    void registerHost(bool real);
    // What every end writes and removes: usage counters, settings, the
    // temporary files (the auto save file too unless kept).
    void writeEndOfRun(bool keepAutoSave);
    // The system's end once the power is off: what it writes and keeps.
    void keepWorkAtSystemEnd();
    // The common start of a new diagram or legend: kind, tools released,
    // title, size.
    void startDocument(int32_t kind, int32_t rungs, int32_t columns, const std::string& title);

    // First, so that it goes last: its lock tells second starts that wait
    // that this program has gone.
    std::unique_ptr<HandOverListener> handOverListener_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<SplashScreen> splash_;
    std::unique_ptr<EndSignals> endSignals_;
    double splashStart_ = 0;
    bool unloaded_ = false;
    bool endedBySystem_ = false;
    // The close question is under way: the end has begun unless the user
    // cancels it.
    bool closing_ = false;
    // The start-up has asked about the auto save file an earlier run left,
    // or found none.
    bool autoSaveOffered_ = false;
    bool hostRegistered_ = false;
    int32_t startTutorial_ = 0;
    bool handedOver_ = false;
    bool takingHandOver_ = false;
};

// 1 when `whatsNew` is 0, 2 when it is 2, else 0; a held Escape key gives
// 0 when `allowEscape` is non-zero.
int32_t CheckStartTutorial(int32_t whatsNew, int32_t allowEscape);

// The local socket's name of the program for this user and work folder;
// empty where no folder of the user's own can hold it.
QString DefaultInstanceName();

}  // namespace qv::app
