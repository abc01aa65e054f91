#pragma once
// Local notifications: channels and scheduled notifications with an optional repeat interval,
// kept in notifications.json in the data folder so they survive a restart. A due notification
// is shown through the desktop's notification service when there is one (over D-Bus with
// gdbus, or notify-send, started without a shell) and logged otherwise.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

struct Notification {
    std::string title;
    std::string text;
    double fireTime = 0.0;        // seconds since the epoch
    double repeatInterval = 0.0;  // seconds; 0: once
    std::string largeIcon;
    std::string channelId;
    int id = 0;
};

class NotificationService {
public:
    // Reads what an earlier run scheduled.
    void initialize(const std::filesystem::path& dataDir);

    void registerChannel(const NotificationChannel& channel);
    // Returns the notification's id; false-y (0) when the channel is unknown.
    int send(Notification notification, const std::string& channelId);
    void cancelAll();

    // Delivers what is due at `now` (seconds since the epoch); repeats are rescheduled.
    void update(double now);
    double nextDue() const;

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<Notification>& scheduled() const { return scheduled_; }
    // How a due notification is shown; defaults to the desktop service, else the log.
    std::function<void(const Notification&)> deliver;

private:
    void save() const;
    void load();
    static void showOnDesktop(const Notification& n);

    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    int nextId_ = 1;
};

}  // namespace eng
