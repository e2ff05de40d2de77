#pragma once

// The running program's side of the hand-over: it listens for second
// starts, and keeps the names they send, in the order they came, until it
// takes each. Only then is a second start told that its file was taken: one
// whose name the program gives back (its end began first) or never read
// waits until the program has gone and runs as the program of its own.

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/hand_over/listener_lock.h"

class QLocalServer;
class QLocalSocket;

namespace qv::app {

class HandOverListener : public QObject {
public:
    // `arrived` runs when names came.
    explicit HandOverListener(std::function<void()> arrived);
    ~HandOverListener() override;

    // Listens at `name` with its lock held (a socket there is one left by a
    // program that was killed: it goes first). False where it cannot: the
    // lock is let go then.
    bool Listen(const QString& name, ListenerLock lock);

    // Names waiting whose taking has not begun.
    size_t Waiting() const { return waiting_.size(); }
    // The first waiting name: its taking begins. Its second start waits on
    // until Taken().
    std::optional<std::string> BeginTaking();
    // The name that BeginTaking() gave was taken: its second start is told.
    void Taken();

    // The program ends: no connection is taken any more, and every name not
    // taken goes back to its second start. The lock is kept until this
    // object goes, with the program.
    void Close();

private:
    struct Handed {
        std::string name;
        QPointer<QLocalSocket> from;  // null once the second start has gone
    };
    void accept();

    std::function<void()> arrived_;
    // Declared first, let go last: after the socket is gone.
    ListenerLock lock_;
    std::unique_ptr<QLocalServer> server_;
    std::deque<Handed> waiting_;
    std::optional<Handed> taking_;
};

}  // namespace qv::app
