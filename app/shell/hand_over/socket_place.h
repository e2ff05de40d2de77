#pragma once

// Where the user's program listens for second starts: in a folder that only
// the user can write, so that no other user can listen there first and be
// handed the names of the user's files.

#include <QString>
#include <filesystem>
#include <string>

namespace qv::app {

// The socket's full name for the work folder: in the runtime folder
// ($XDG_RUNTIME_DIR) when it is a folder of this user's that nobody else
// may write, else in the user's own folder "quellorvane-<uid>" of the
// temporary folder ($TMPDIR, else /tmp), made 0700 when it is not there.
// Each is reached by the rule of links (link_rule.h) and taken only where
// no other user can exchange a folder on its way; the name holds no link.
// Empty where neither may be used (the private folder stands there as
// another user's, a link, or open to others' writes; root's program with a
// user's folders, as sudo -E leaves them) or the name would not fit a
// socket's address.
QString HandOverSocketName(const std::filesystem::path& workFolder);
// The same, with the runtime folder (empty: unset) and the temporary
// folder given.
QString HandOverSocketName(const std::filesystem::path& workFolder, const std::string& runtimeFolder,
                           const std::filesystem::path& tempRoot);

}  // namespace qv::app
