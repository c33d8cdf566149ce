#pragma once
// What the game writes is the player's alone, whatever the umask: files 0600 and the folders it
// makes 0700, an existing file or folder found wider narrowed, and never through a symbolic link
// (one planted in its place would have the game write wherever it points).
#include <string>
#include <string_view>

namespace rt {

// Writes `bytes` to `path` (created, or truncated); false when it cannot.
bool writeOwnerOnlyFile(const std::string& path, std::string_view bytes);
// Opens or creates `path` for writing, owner-only: the file descriptor, or -1 with errno set.
int openOwnerOnlyFile(const std::string& path, int flags);
// The folder and those above it that are missing, 0700 (folders that exist are left as they
// are: a data folder may be one the player named). False, with errno set, when one cannot be made.
bool makeOwnerOnlyFolders(const std::string& path);
// A folder of the game's own, made as above and narrowed to 0700 when found wider.
bool makeOwnOwnerOnlyFolder(const std::string& path);

}  // namespace rt
