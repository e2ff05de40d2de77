#pragma once

// Which start of the user's program listens for the others: the one that
// holds the lock file beside the socket. It takes the lock before it
// listens and keeps it until the program has gone, so that a start that
// finds nobody listening can tell a program that is about to listen, or
// ends, from a socket that a killed program left: only the lock's holder
// removes a socket there and listens, and two starts at the same instant
// never both do.

#include <QString>
#include <string>

namespace qv::app {

class ListenerLock {
public:
    enum class Outcome {
        Taken,     // this start holds it now
        Held,      // another program of the user holds it
        Unusable,  // it cannot be made or locked there
    };

    ListenerLock() = default;
    ~ListenerLock() { Release(); }
    ListenerLock(ListenerLock&& other) noexcept;
    ListenerLock& operator=(ListenerLock&& other) noexcept;
    ListenerLock(const ListenerLock&) = delete;
    ListenerLock& operator=(const ListenerLock&) = delete;

    // Takes the lock file at `path` (made 0600 where it is not there; one
    // that is not the user's own file fails) without waiting.
    Outcome TryTake(const std::string& path);
    bool held() const { return fd_ >= 0; }
    // Removes the file and lets go. The holder alone removes it: a start
    // that opened it meanwhile finds at its take that the name leads to
    // another file now, or none, and tries again.
    void Release();

private:
    int fd_ = -1;
    std::string path_;
};

// The lock file beside the socket `socketName` (a name without a folder
// lies in the temporary folder, as Qt's local sockets have it).
std::string ListenerLockPath(const QString& socketName);

}  // namespace qv::app
