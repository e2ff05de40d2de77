// One program per user: a second start hands its file to the running one
// through a local socket, and the running one opens it once nothing else
// waits on its document.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <memory>

#include "app/shell/hand_over/handed_names.h"
#include "app/shell/hand_over/handed_name.h"
#include "app/shell/hand_over/peer_user.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"

namespace qv::app {

namespace {

// The most read from a second start's connection at once.
constexpr qint64 kReadChunk = 64 * 1024;

}  // namespace

Application::HandOver Application::handOverToRunningInstance(const CommandLine& commandLine, const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(500)) return HandOver::NobodyListens;
    // Only to a program of this user: another user listening at the name
    // learns nothing, not even which file this start was given.
    if (!PeerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return HandOver::AnotherUserListens;
    }
    // The name's bytes as they stand, whatever they are: the running
    // program opens them as this start would.
    socket.write(HandedNames::Framed(HandedFileName(commandLine.FileName)));
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return HandOver::Handed;
}

void Application::listenForOtherInstances(const QString& name) {
    instanceServer_ = std::make_unique<QLocalServer>();
    instanceServer_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!instanceServer_->listen(name)) {
        // A server left behind by a crashed run: nobody answered above.
        QLocalServer::removeServer(name);
        instanceServer_->listen(name);
    }
    // Taken where the loop has nothing else to do and is about to wait:
    // no handler is under way then (many let the loop run inside them, to
    // repaint), and none goes on afterwards with a document that changed.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &Application::takeHandOvers);
    connect(instanceServer_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = instanceServer_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Only from a program of this user (the socket's rights keep
            // others out, but not root).
            if (!PeerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // What Qt holds unread stays small: the names are cut as the
            // bytes come.
            socket->setReadBufferSize(kReadChunk);
            auto names = std::make_shared<HandedNames>();
            // The socket goes as soon as the second start has: its handler
            // only takes the names, and the question about unsaved changes
            // comes later, from the loop.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, names] {
                bool came = false;
                while (socket->bytesAvailable() > 0) {
                    for (const QByteArray& handed : names->Take(socket->read(kReadChunk))) {
                        handOvers_.push_back(handed.toStdString());
                        came = true;
                    }
                }
                if (came) bringWindowForward();
            });
        }
    });
}

size_t Application::HandOversWaiting() const { return handOvers_.size(); }

void Application::bringWindowForward() {
    if (!mainWindow_) return;
    // Restored as it was before it was minimised, maximised too.
    if (mainWindow_->isMinimized()) mainWindow_->setWindowState(mainWindow_->windowState() & ~Qt::WindowMinimized);
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

bool Application::readyForHandOver() const {
    // A hand-over may replace the document: it waits while anything that
    // works on the document waits itself (a dialog or a question, the
    // hand-over's own included, whose loops wait too; a menu; a loop of its
    // own, as a print's; a run, which stops the polling; a press the
    // polling follows) and until the start-up's own questions are done.
    if (!mainWindow_ || !shell.StartupFinished) return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    // A drag under way (of an object, a symbol, a block) goes on until
    // its release, with the document it began in.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return false;
    if (QThread::currentThread()->loopLevel() > 1) return false;
    return mainWindow_->pollTimer()->isActive() && !interaction.InTick && document.AutoSaveRunning == 0;
}

void Application::takeHandOvers() {
    // One that comes while another is taken waits its turn in the queue.
    if (takingHandOver_) return;
    takingHandOver_ = true;
    while (!handOvers_.empty() && !unloaded_ && !endedBySystem_ && readyForHandOver()) {
        const std::string fileName = handOvers_.front();
        handOvers_.pop_front();
        OpenFromAnotherInstance(fileName);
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

}  // namespace qv::app
