#pragma once

#include <filesystem>
#include <string_view>

namespace eng {

// The per-user folder for the game's saved data, created if missing:
// $XDG_DATA_HOME/<appName>, or ~/.local/share/<appName> when XDG_DATA_HOME is unset, empty or
// relative (the XDG rule). The home folder comes from $HOME, else from the user database.
// The app passes a different folder to the store when started with --data-dir. If the folder
// cannot be created the path is still returned; opening the store there reports the problem.
std::filesystem::path defaultDataDir(std::string_view appName);

} // namespace eng
