// The user's own temporary folder, where the score file lives.
#pragma once

#include <QString>

namespace brolk::platform {

// The folder's path with a trailing "/": TMPDIR when it is set, otherwise the user's own cache
// folder, created when missing. Never the shared /tmp unless TMPDIR names it: there another
// user could plant a link or a lock at the score file's name. Empty when there is no folder.
QString TempFolderPath();

}  // namespace brolk::platform
