#pragma once

// Who is at the other end of a local socket's connection.

#include <QtGlobal>

namespace qv::app {

// Whether the process at the other end of the connected local socket `fd`
// ran as this program's user when it connected or listened: a hand-over
// goes only to, and is taken only from, a program of the same user.
bool PeerIsThisUser(qintptr fd);

}  // namespace qv::app
