// One program per user: a second start hands its file to the running one
// through a local socket, and the running one opens it once nothing else
// waits on its document. The second start ends once it did; until then it
// keeps the file, and where the running program ends first, it runs as the
// program itself and opens the file.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <memory>

#include "app/core/context/document_at_rest.h"
#include "app/shell/hand_over/hand_over_listener.h"
#include "app/shell/hand_over/hand_over_start.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"

namespace qv::app {

StartRole Application::handOverToRunningInstance(const CommandLine& commandLine, const QString& name) {
    // The name's bytes as they stand, whatever they are, and whole: the
    // running program, started in another folder, opens them as this start
    // would.
    return HandOverOrListen(name, commandLine.FileName, [this] { return endedBySystem_; });
}

void Application::listenForOtherInstances(const QString& name, ListenerLock lock) {
    handOverListener_ = std::make_unique<HandOverListener>([this] { bringWindowForward(); });
    // Where it cannot listen, this start runs as a program of its own.
    if (!handOverListener_->Listen(name, std::move(lock))) {
        handOverListener_.reset();
        return;
    }
    // Taken where the loop has nothing else to do and is about to wait:
    // no handler is under way then (many let the loop run inside them, to
    // repaint), and none goes on afterwards with a document that changed.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &Application::takeHandOvers);
}

size_t Application::HandOversWaiting() const { return handOverListener_ ? handOverListener_->Waiting() : 0; }

void Application::bringWindowForward() {
    if (!mainWindow_) return;
    // Restored as it was before it was minimised, maximised too.
    if (mainWindow_->isMinimized()) mainWindow_->setWindowState(mainWindow_->windowState() & ~Qt::WindowMinimized);
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

bool Application::readyForHandOver() const {
    // From the moment the end begins nothing is taken: a file handed over
    // waits with its second start, which opens it where the program ends.
    if (closing_ || unloaded_ || endedBySystem_) return false;
    // A hand-over may replace the document: it waits while anything that
    // works on the document waits itself (a dialog or a question, the
    // hand-over's own included, whose loops wait too; a menu; a loop of its
    // own, as a print's; a run, which stops the polling; a press the
    // polling follows) and until the start-up's own questions are done.
    if (!mainWindow_ || !shell.StartupFinished) return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    // A drag under way (of an object, a symbol, a block) goes on until
    // its release, with the document it began in; one whose release went
    // elsewhere until it has ended all the same.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return false;
    if (!DocumentAtRest(*this)) return false;
    if (QThread::currentThread()->loopLevel() > 1) return false;
    return mainWindow_->pollTimer()->isActive() && !interaction.InTick && document.AutoSaveRunning == 0;
}

void Application::takeHandOvers() {
    // One that comes while another is taken waits its turn in the queue.
    if (takingHandOver_ || !handOverListener_) return;
    takingHandOver_ = true;
    while (handOverListener_->Waiting() > 0 && readyForHandOver()) {
        const std::optional<std::string> fileName = handOverListener_->BeginTaking();
        OpenFromAnotherInstance(*fileName);
        // The system's end, come meanwhile, gives it back with the others.
        if (endedBySystem_) break;
        handOverListener_->Taken();
    }
    takingHandOver_ = false;
}

void Application::OpenFromAnotherInstance(const std::string& fileName) {
    if (!mainWindow_) return;
    bringWindowForward();
    if (fileName.empty() || !shell.StartupFinished || !files.openDiagramFile) return;
    if (AskSaveChanges() == -1) return;
    files.openDiagramFile(*this, fileName);
}

void Application::stopTakingHandOvers() {
    if (handOverListener_) handOverListener_->Close();
}

}  // namespace qv::app
