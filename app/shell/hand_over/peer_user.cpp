/*
 * Asks the kernel for the peer's credentials and compares user ids; a failed query counts as
 * another user.
 */
#include "app/shell/hand_over/peer_user.h"

#include <sys/socket.h>
#include <unistd.h>

namespace qv::app {

bool PeerIsThisUser(qintptr fd) {
    if (fd < 0) return false;
    struct ucred peer {};
    socklen_t size = sizeof(peer);
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer))
        return false;
    return peer.uid == ::geteuid();
}

}  // namespace qv::app
