#include "app/shell/hand_over/hand_over_listener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <utility>

#include "app/shell/hand_over/handed_names.h"
#include "app/shell/hand_over/peer_user.h"

namespace qv::app {

namespace {

// The most read from a second start's connection at once.
constexpr qint64 kReadChunk = 64 * 1024;

}  // namespace

HandOverListener::HandOverListener(std::function<void()> arrived) : arrived_(std::move(arrived)) {}

HandOverListener::~HandOverListener() { Close(); }

bool HandOverListener::Listen(const QString& name, ListenerLock lock) {
    lock_ = std::move(lock);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock's holder alone listens here: whatever stands at the name is
    // a socket a killed program left. Without the lock, nothing there is
    // ours to remove.
    if (lock_.held()) QLocalServer::removeServer(name);
    if (!lock_.held() || !server_->listen(name)) {
        server_.reset();
        lock_.Release();
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &HandOverListener::accept);
    return true;
}

void HandOverListener::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Only from a program of this user (the socket's rights keep others
        // out, but not root).
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // What Qt holds unread stays small: the names are cut as the bytes
        // come.
        socket->setReadBufferSize(kReadChunk);
        auto names = std::make_shared<HandedNames>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, names] {
            bool came = false;
            while (socket->bytesAvailable() > 0) {
                for (const QByteArray& name : names->Take(socket->read(kReadChunk))) {
                    waiting_.push_back({name.toStdString(), socket});
                    came = true;
                }
            }
            if (came && arrived_) arrived_();
        });
    }
}

std::optional<std::string> HandOverListener::BeginTaking() {
    if (waiting_.empty()) return std::nullopt;
    taking_ = std::move(waiting_.front());
    waiting_.pop_front();
    return taking_->name;
}

void HandOverListener::Taken() {
    if (!taking_) return;
    if (QLocalSocket* socket = taking_->from) {
        socket->write(&HandedNames::kTaken, 1);
        socket->flush();
    }
    taking_.reset();
}

void HandOverListener::Close() {
    if (!server_) return;
    server_->close();
    // Every connection ends without the answer: its second start still has
    // its name.
    for (QLocalSocket* socket : server_->findChildren<QLocalSocket*>()) socket->abort();
    waiting_.clear();
    taking_.reset();
}

}  // namespace qv::app
