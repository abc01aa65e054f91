#pragma once

// Internal to eng_store: moving a damaged settings file out of the way.

#include <filesystem>
#include <string>

namespace eng {

// Renames `file` to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (with "-2", "-3", ... when that name
// is taken), together with its "-wal", "-shm" and "-journal" files, which belong to it: a log
// left behind would be replayed into the next file of that name. Nothing is overwritten or
// deleted; if any rename fails the ones done are undone. Returns the new name of `file`, or an
// empty path with `error` set.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);

} // namespace eng
