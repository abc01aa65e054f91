/*
 * Renames a database file and its companion files as a group under a new time-stamped name.
 * moveAside first looks for a name where none of the four targets exists, then moves the
 * companions, then the main file. Each finished companion rename is noted so that a later failure
 * can be rolled back.
 */
#include "engine/store/aside_file.h"

#include <array>
#include <ctime>
#include <string_view>
#include <vector>

namespace eng {
namespace {

constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link counts as taken too; rename would
    // silently replace it.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    // The companions get the new name as well, so their targets have to be free too.
    for (const std::string_view suffix : kCompanions) {
        if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(candidate, suffix), ec)))
            return true;
    }
    return false;
}

} // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path base = withSuffix(file, ".corrupt-" + utcStamp());
    std::filesystem::path aside = base;
    for (int n = 2; taken(aside); ++n) {
        // Restarts from base so the numbers don't pile up: "-2", then "-3", not "-2-3".
        aside = base;
        aside += '-';
        aside += std::to_string(n);
    }

    // Companions first: if the database itself cannot be moved, they go back and nothing changed.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
    // Goes backwards and ignores its own errors, so the first failure stays the one reported.
    auto undo = [&] {
        std::error_code ignored;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            std::filesystem::rename(it->second, it->first, ignored);
    };
    std::error_code ec;
    for (const std::string_view suffix : kCompanions) {
        const std::filesystem::path from = withSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        const std::filesystem::path to = withSuffix(aside, suffix);
        std::filesystem::rename(from, to, ec);
        if (ec) {
            error = "cannot rename " + from.string() + ": " + ec.message();
            undo();
            return {};
        }
        moved.emplace_back(from, to);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = "cannot rename " + file.string() + ": " + ec.message();
        undo();
        return {};
    }
    return aside;
}

} // namespace eng
