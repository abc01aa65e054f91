/*
 * Keeps channels and scheduled notifications in memory and writes the whole state to one JSON file
 * after every change. initialize has to come first: it sets the file path and loads the saved
 * state, and until then save does nothing. send accepts a notification only for a channel that is
 * already registered. The caller polls update with the current time; it hands what is due to the
 * deliver callback or, without one, to a desktop program started as a child process, and then
 * drops or reschedules it.
 */
#include "engine/services/notifications.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace eng {

namespace {
std::string findOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        const size_t end = p.find(':', start);
        // An empty PATH entry, as in "a::b", stands for the current directory and becomes "."
        // below.
        const std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// Runs a program with arguments, no shell in between; true when it exited with 0.
bool runProgram(const std::string& program, std::vector<std::string> args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // args was taken by value, so these pointers lead into this function's own strings, which live
    // until the child has ended. The null pushed below ends the list, as posix_spawn requires.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Blocks until the program ends, which also collects its exit status so no zombie process is
    // left.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

void NotificationService::initialize(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    file_ = dataDir / "notifications.json";
    load();
}

void NotificationService::registerChannel(const NotificationChannel& channel) {
    // Registering a known id again replaces its entry in place, so a channel can be changed
    // without creating a duplicate.
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            save();
            return;
        }
    channels_.push_back(channel);
    save();
}

int NotificationService::send(Notification n, const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
    if (!known) {
        logWarning("notification '", n.title, "' names the unknown channel '", channelId, "' and is not scheduled");
        return 0;
    }
    n.channelId = channelId;
    // nextId_ is saved with the list and cancelAll leaves it alone, so numbering goes on after a
    // restart; 0 stays free to mean refused or finished.
    n.id = nextId_++;
    scheduled_.push_back(std::move(n));
    save();
    return scheduled_.back().id;
}

void NotificationService::cancelAll() {
    scheduled_.clear();
    save();
}

double NotificationService::nextDue() const {
    // With nothing scheduled this stays infinite, and update returns at its first line.
    double t = std::numeric_limits<double>::infinity();
    for (const auto& n : scheduled_) t = std::min(t, n.fireTime);
    return t;
}

void NotificationService::update(double now) {
    if (now < nextDue()) return;
    bool changed = false;
    for (auto& n : scheduled_) {
        if (n.fireTime > now) continue;
        if (deliver)
            deliver(n);
        else
            showOnDesktop(n);
        changed = true;
        // Steps on from the old fire time: with 10 due, an interval of 30 and now at 100, it goes
        // 40, 70, 100, 130 and stops.
        if (n.repeatInterval > 0.0) {
            // A repeat missed while the game was closed fires once, then keeps its rhythm.
            while (n.fireTime <= now) n.fireTime += n.repeatInterval;
        } else {
            // Marks a finished one-off for the erase below; removing it here would invalidate the
            // running loop.
            n.id = 0;
        }
    }
    std::erase_if(scheduled_, [](const Notification& n) { return n.id == 0; });
    if (changed) save();
}

void NotificationService::showOnDesktop(const Notification& n) {
    // Static, so PATH is searched once per process and not for every notification.
    static const std::string notifySend = findOnPath("notify-send");
    static const std::string gdbus = findOnPath("gdbus");
    bool shown = false;
    if (!notifySend.empty()) {
        // The "--" ends the options, so a title starting with a dash is still read as text.
        shown = runProgram(notifySend, {"--", n.title, n.text});
    } else if (!gdbus.empty() && std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        // Arguments of Notify in order: application name, id to replace (0 for none), icon, title,
        // text, actions, hints and the timeout in milliseconds.
        shown = runProgram(gdbus, {"call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                                   "/org/freedesktop/Notifications", "--method",
                                   "org.freedesktop.Notifications.Notify", "Frontline Strike", "0", n.largeIcon,
                                   n.title, n.text, "[]", "{}", "5000"});
    }
    if (!shown) logInfo("notification: ", n.title, ": ", n.text);
}

void NotificationService::save() const {
    if (file_.empty()) return;
    nlohmann::json j;
    j["nextId"] = nextId_;
    j["channels"] = nlohmann::json::array();
    for (const auto& c : channels_)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"importance", static_cast<int>(c.importance)},
                                 {"description", c.description}});
    j["scheduled"] = nlohmann::json::array();
    for (const auto& n : scheduled_)
        j["scheduled"].push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"fireTime", n.fireTime},
                                  {"repeatInterval", n.repeatInterval}, {"largeIcon", n.largeIcon},
                                  {"channelId", n.channelId}});
    // Write beside and rename, so a crash mid-write never leaves half a file.
    const auto tmp = std::filesystem::path(file_.string() + ".tmp");
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2);
        if (!out) {
            logWarning("notifications cannot be saved to ", file_.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
}

void NotificationService::load() {
    std::ifstream in(file_);
    if (!in) return;
    // The false turns off exceptions, so broken JSON comes back as a discarded value and is
    // handled below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        logWarning(file_.string(), " is not readable; scheduled notifications start empty");
        return;
    }
    try {
        nextId_ = j.value("nextId", 1);
        // value() fills in the default for a missing key but throws on a wrong type, which lands
        // in the catch below and empties both lists, including entries already read.
        for (const auto& c : j.value("channels", nlohmann::json::array()))
            channels_.push_back({c.value("id", ""), c.value("name", ""),
                                 static_cast<NotificationImportance>(c.value("importance", 1)),
                                 c.value("description", "")});
        for (const auto& n : j.value("scheduled", nlohmann::json::array())) {
            Notification x;
            x.id = n.value("id", 0);
            x.title = n.value("title", "");
            x.text = n.value("text", "");
            x.fireTime = n.value("fireTime", 0.0);
            x.repeatInterval = n.value("repeatInterval", 0.0);
            x.largeIcon = n.value("largeIcon", "");
            x.channelId = n.value("channelId", "");
            // Entries without a positive id are dropped, since update treats 0 as finished.
            if (x.id > 0) scheduled_.push_back(std::move(x));
        }
    } catch (const nlohmann::json::exception&) {
        logWarning(file_.string(), " has unexpected values; scheduled notifications start empty");
        channels_.clear();
        scheduled_.clear();
    }
}

}  // namespace eng
