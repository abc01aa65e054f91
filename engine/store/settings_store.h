#pragma once

// The game's settings store: typed key-value pairs (32-bit int, 32-bit float, string) that
// survive restarts.
//
// Reads and writes go to an in-memory table, so a write is visible at once and costs no disk
// access. The frame loop calls commitFrame() at the end of every frame; if anything changed, the
// changed keys (and deletes) go to the SQLite file in one transaction.
//
// Durability. The file uses a write-ahead log with synchronous=NORMAL: a commit is a few
// sequential writes to the log and no fsync, so it survives the process being killed or crashing
// at any moment (at most the frame in progress is lost). It does not survive a power cut or an OS
// crash until the log has been synced; flush() syncs it (on pause and on quit, which is when a
// phone kills or powers down the app), and so does checkpoint(). An fsync per frame would cost
// milliseconds on phone storage, far over the frame budget.
//
// Checkpoints. SQLite's automatic checkpoint copies the log into the database inside whichever
// commit crosses its threshold, stalling that frame by 10-20 ms. It is switched off; the store
// checkpoints only when checkpoint() is called: at scene loads and on pause, behind a loading
// screen or a paused game where a stall is not seen. This keeps the frame path single-threaded
// and free of lock interplay with a second connection. The price: the log grows by about one
// page (4 KiB) per frame that changed something until the next checkpoint, and the checkpoint
// time grows with it (about 10 ms per 600 changed frames here).
//
// Bad files. A file whose content is unusable (not a database, fails SQLite's quick check, a
// schema that is not ours, values of the wrong type) is renamed to "<name>.corrupt-<UTC time>"
// with its log, never deleted, and the store starts empty. A file that cannot be opened for
// writing (locked by another copy of the game, read-only folder) is left exactly as it is and
// the session runs from memory, starting from what could be read. A write that fails later (no
// room, failing storage) leaves the file as its last commit left it; the changes stay in memory
// and are retried (see commitFrame()). Each such event is reported once, through the log sink
// and lastProblem().
//
// The frame loop calls commitFrame() at the end of every frame, checkpoint() when a scene load
// starts, flush() and checkpoint() on pause, and close() (or the destructor) on quit.
//
// Not thread-safe: use it from the frame thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class PrefsDatabase;
struct PrefRow;

class SettingsStore {
public:
    // Receives one line per problem or recovery, without a trailing newline.
    using LogSink = std::function<void(std::string_view)>;

    SettingsStore();
    ~SettingsStore(); // close()
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Default: lines go to stderr prefixed with "store: ". An empty function restores that.
    void setLogSink(LogSink sink);

    // Loads the saved values from `file` (created with its folders if missing) and saves later
    // changes to it. Returns true when changes will be saved; false when the store runs from
    // memory only this session (lastProblem() says why). Either way the store is usable. Closes
    // a file opened before.
    bool open(const std::filesystem::path& file);
    // Saves pending changes (as flush()) and releases the file. The store is then empty.
    void close();

    // The value of `key` if it was last written with that type, else `fallback`.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.f) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // A write replaces the key's value and type. Writing the value a key already holds changes
    // nothing and costs no commit. Keys and strings may hold any bytes, including zeros.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value); // NaN is kept as a quiet NaN
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // End of frame: commits the frame's changes in one transaction, if there are any. A frame
    // without changes costs a branch. While writes fail (full or failing storage) it retries
    // every kRetryFrames frames and on flush() / checkpoint(); changes meanwhile stay pending
    // in memory and go out together once a write succeeds.
    void commitFrame();
    // On pause and on quit: commits pending changes now and syncs the log, so everything
    // committed so far survives a power cut. Costs one fsync.
    void flush();
    // At scene loads and on pause: commits pending changes, copies the log into the database
    // and empties the log. Takes milliseconds (more after many changed frames).
    void checkpoint();

    // True while changes reach the file (open() succeeded and no write is failing).
    bool isSaving() const { return mode_ == Mode::Saving; }
    const std::filesystem::path& file() const { return file_; }
    // The last problem or recovery reported, empty if none since open().
    const std::string& lastProblem() const { return lastProblem_; }

    static constexpr int kRetryFrames = 300;

private:
    enum class Type : std::uint8_t { Deleted, Int, Float, String };
    struct Entry {
        Type type = Type::Deleted;
        bool dirty = false;
        std::int32_t intValue = 0;
        float floatValue = 0.f;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Table = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    // Off: no file this session. Saving: commits work. Failing: the last write failed.
    enum class Mode { Off, Saving, Failing };

    bool createFolder();
    bool replaceDamaged(PrefsDatabase& db, std::vector<PrefRow>& rows, std::string& note);
    void runFromLastSave(const std::string& whyNotWritable);
    const Entry* find(std::string_view key, Type type) const;
    Table::value_type& nodeForWrite(std::string_view key);
    void markDirty(Table::value_type& node);
    bool hasPendingChanges() const { return wipePending_ || !dirty_.empty(); }
    bool writePending(bool durable);
    void clearPending();
    void noteWriteFailure();
    void loadRows(std::vector<PrefRow>& rows);
    void report(std::string message);

    Table table_;
    std::vector<Table::value_type*> dirty_; // nodes of table_, stable across rehashes
    bool wipePending_ = false;
    bool unsynced_ = false; // commits since the log was last synced
    bool checkpointFailing_ = false;
    int framesSinceFailure_ = 0;
    Mode mode_ = Mode::Off;
    std::unique_ptr<PrefsDatabase> db_;
    std::filesystem::path file_;
    std::string lastProblem_;
    LogSink sink_;
};

} // namespace eng
