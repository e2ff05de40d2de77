#include "app/shell/hand_over/hand_over_start.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTimer>

#include "app/shell/hand_over/handed_names.h"
#include "app/shell/hand_over/peer_user.h"

namespace qv::app {

namespace {

// How often a start that waits looks again.
constexpr int kLookAgainMs = 100;

// Takes events (a signal's end among them, and in a test the listening
// program's own) until `done` or the time is up.
void takeEventsUntil(const std::function<bool()>& done, int milliseconds) {
    const QDeadlineTimer until(milliseconds);
    // The wait below ends at each tick at the latest.
    QTimer tick;
    tick.start(10);
    while (!done() && !until.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

enum class Answer { Taken, NotTaken, Ended };

// Waits for the program's answer to the name sent on `socket`.
Answer awaitAnswer(QLocalSocket& socket, const std::function<bool()>& ended) {
    bool taken = false;
    const auto done = [&] {
        if (socket.bytesAvailable() > 0 && socket.readAll().contains(HandedNames::kTaken)) taken = true;
        return taken || ended() || socket.state() == QLocalSocket::UnconnectedState;
    };
    while (!done()) takeEventsUntil(done, kLookAgainMs);
    if (taken) return Answer::Taken;
    return ended() ? Answer::Ended : Answer::NotTaken;
}

}  // namespace

StartRole HandOverOrListen(const QString& socketName, const std::string& fileName,
                           const std::function<bool()>& ended) {
    StartRole role;
    const QByteArray framed = HandedNames::Framed(fileName);
    const std::string lockPath = ListenerLockPath(socketName);
    while (!ended()) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(500)) {
            // Only to a program of this user: another user listening at the
            // name learns nothing, not even which file this start was given.
            if (!PeerIsThisUser(socket.socketDescriptor())) {
                socket.abort();
                role.kind = StartRole::AnotherUserListens;
                return role;
            }
            if (framed.isEmpty()) {
                socket.abort();
                role.kind = StartRole::NameTooLong;
                return role;
            }
            socket.write(framed);
            const Answer answer = awaitAnswer(socket, ended);
            if (answer == Answer::Taken) {
                socket.disconnectFromServer();
                role.kind = StartRole::Handed;
                return role;
            }
            // Given back: that program ends. It lets go of the lock once it
            // has gone.
            socket.abort();
            if (answer == Answer::Ended) break;
            takeEventsUntil(ended, kLookAgainMs);
            continue;
        }
        switch (role.lock.TryTake(lockPath)) {
        case ListenerLock::Outcome::Taken:
            role.kind = StartRole::Listen;
            return role;
        case ListenerLock::Outcome::Unusable:
            role.kind = StartRole::Alone;
            return role;
        case ListenerLock::Outcome::Held:
            // Another program is about to listen, or ends.
            takeEventsUntil(ended, kLookAgainMs);
            break;
        }
    }
    role.kind = StartRole::Ended;
    return role;
}

}  // namespace qv::app
