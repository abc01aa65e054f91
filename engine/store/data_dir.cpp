/*
 * Finds the per-user data folder from the environment, falling back to the user database and at
 * last to the current directory.
 */
#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace eng {
namespace {

std::filesystem::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path = value;
    // A relative value counts as unset; otherwise the folder would depend on where the game was
    // started.
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path homeDir() {
    if (std::filesystem::path home = absoluteFromEnv("HOME"); !home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no fixed limit, and 16384 bytes are used then. pw_dir points
    // into this buffer, so the path has to be copied out before returning.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

} // namespace

std::filesystem::path defaultDataDir(std::string_view appName) {
    std::filesystem::path base = absoluteFromEnv("XDG_DATA_HOME");
    if (base.empty()) base = homeDir() / ".local" / "share";
    std::filesystem::path dir = base / std::filesystem::path(appName);
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

} // namespace eng
