/*
 * Keeps typed values in a hash table and mirrors changes to a database file in batches. Setters
 * and deletes alter the table and queue the touched node in dirty_; commitFrame, flush and
 * checkpoint pass that queue to writePending, and a successful commit empties it. mode_ steers
 * this: Off drops the queue, Saving writes it, Failing writes it again after a wait. While mode_
 * is not Off, db_ is set, so the write path uses it unchecked.
 */
#include "engine/store/settings_store.h"

#include "engine/store/aside_file.h"
#include "engine/store/prefs_database.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace eng {
namespace {

void writeToStderr(std::string_view line) {
    std::fprintf(stderr, "store: %.*s\n", static_cast<int>(line.size()), line.data());
}

// Bitwise, not ==: 0.0f and -0.0f compare equal yet must count as a change, while a NaN is unequal
// to itself and would be rewritten at every set.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr std::string_view kNotSaved = "; settings are not saved this session";

} // namespace

SettingsStore::SettingsStore() : sink_(writeToStderr) {
    dirty_.reserve(64);
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::setLogSink(LogSink sink) {
    sink_ = sink ? std::move(sink) : LogSink(writeToStderr);
}

bool SettingsStore::open(const std::filesystem::path& file) {
    // Must come before file_ changes: the flush inside may report a failure, and that line has to
    // name the old file.
    close();
    file_ = file;
    lastProblem_.clear();
    if (!createFolder()) return false;

    auto db = std::make_unique<PrefsDatabase>();
    std::vector<PrefRow> rows;
    PrefsDatabase::Outcome outcome = db->open(file, rows);
    std::string movedAside;
    if (outcome == PrefsDatabase::Outcome::Damaged) {
        if (!replaceDamaged(*db, rows, movedAside)) return false;
        outcome = PrefsDatabase::Outcome::Ok;
    }
    if (outcome == PrefsDatabase::Outcome::ReadOnly) {
        runFromLastSave(db->error());
        return false;
    }
    if (outcome == PrefsDatabase::Outcome::Unavailable) {
        report("cannot open settings file " + file_.string() + " (" + db->error() +
               "); starting from first-run values" + std::string(kNotSaved));
        return false;
    }

    // The early returns above leave db_ null and mode_ Off, which is the memory-only state.
    loadRows(rows);
    db_ = std::move(db);
    mode_ = Mode::Saving;
    if (!movedAside.empty()) report(movedAside);
    db_->startLog();
    return true;
}

bool SettingsStore::createFolder() {
    const std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) return true;
    report("cannot create the data folder " + folder.string() + " (" + ec.message() +
           "); starting from first-run values" + std::string(kNotSaved));
    return false;
}

// Relies on the failed open having closed the connection before the rename; the second open then
// creates a new file. On success the message goes back in note for open to report, on failure it
// is reported here, so one event gives one line.
bool SettingsStore::replaceDamaged(PrefsDatabase& db, std::vector<PrefRow>& rows, std::string& note) {
    const std::string name = file_.string();
    const std::string why = db.error();
    std::string moveError;
    const std::filesystem::path aside = moveAside(file_, moveError);
    if (aside.empty()) {
        report("settings file " + name + " is unreadable (" + why + ") and cannot be moved aside (" +
               moveError + "); starting from first-run values" + std::string(kNotSaved));
        return false;
    }
    note = "settings file " + name + " was unreadable (" + why + "); moved it to " + aside.string() +
           " and started from first-run values";
    if (db.open(file_, rows) == PrefsDatabase::Outcome::Ok) return true;
    report(note + ", but cannot make a new file (" + db.error() + ")" + std::string(kNotSaved));
    return false;
}

void SettingsStore::runFromLastSave(const std::string& whyNotWritable) {
    std::vector<PrefRow> rows;
    std::string readError;
    const bool readable = PrefsDatabase::readOnly(file_, rows, readError) == PrefsDatabase::Outcome::Ok;
    const std::string start =
        !readable      ? "cannot read it either (" + readError + "), starting from first-run values"
        : rows.empty() ? "starting from first-run values"
                       : "using the last save";
    loadRows(rows);
    report("cannot write settings file " + file_.string() + " (" + whyNotWritable + "); " + start +
           std::string(kNotSaved));
}

void SettingsStore::close() {
    if (db_) {
        flush();
        db_->close();
        db_.reset();
    }
    table_.clear();
    dirty_.clear();
    wipePending_ = false;
    unsynced_ = false;
    checkpointFailing_ = false;
    framesSinceFailure_ = 0;
    mode_ = Mode::Off;
}

// A deletion marker never matches, since callers ask only for Int, Float or String; the getters
// then give the fallback.
const SettingsStore::Entry* SettingsStore::find(std::string_view key, Type type) const {
    const auto it = table_.find(key);
    return it != table_.end() && it->second.type == type ? &it->second : nullptr;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const Entry* entry = find(key, Type::Int);
    return entry ? entry->intValue : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const Entry* entry = find(key, Type::Float);
    return entry ? entry->floatValue : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string fallback) const {
    const Entry* entry = find(key, Type::String);
    return entry ? entry->text : std::move(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const {
    const auto it = table_.find(key);
    return it != table_.end() && it->second.type != Type::Deleted;
}

// A new entry starts as Deleted, so a setter's same-value test cannot match it and even
// setInt(key, 0) on a new key is queued.
SettingsStore::Table::value_type& SettingsStore::nodeForWrite(std::string_view key) {
    auto it = table_.find(key);
    if (it == table_.end()) it = table_.emplace(std::string(key), Entry{}).first;
    return *it;
}

// The dirty flag keeps a node in the queue once: a key set ten times in a frame gives one write,
// of its last value. clearPending relies on this, as a second pointer to an erased node would
// dangle.
void SettingsStore::markDirty(Table::value_type& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty_.push_back(&node);
}

void SettingsStore::setInt(std::string_view key, int value) {
    auto& node = nodeForWrite(key);
    Entry& entry = node.second;
    if (entry.type == Type::Int && entry.intValue == value) return;
    entry.type = Type::Int;
    entry.intValue = value;
    entry.text.clear();
    markDirty(node);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    // The file keeps NaN as NULL, which reads back as the quiet NaN; keep memory the same.
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    auto& node = nodeForWrite(key);
    Entry& entry = node.second;
    if (entry.type == Type::Float && sameBits(entry.floatValue, value)) return;
    entry.type = Type::Float;
    entry.floatValue = value;
    entry.text.clear();
    markDirty(node);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto& node = nodeForWrite(key);
    Entry& entry = node.second;
    if (entry.type == Type::String && entry.text == value) return;
    entry.type = Type::String;
    entry.text.assign(value);
    markDirty(node);
}

void SettingsStore::deleteKey(std::string_view key) {
    const auto it = table_.find(key);
    if (it == table_.end() || it->second.type == Type::Deleted) return;
    // Kept as a marker until the delete is committed.
    it->second.type = Type::Deleted;
    it->second.text.clear();
    markDirty(*it);
}

void SettingsStore::deleteAll() {
    // Clearing the table frees the nodes dirty_ points to, so the queue must go with it. Later
    // sets are queued anew and written after the wipe.
    table_.clear();
    dirty_.clear();
    wipePending_ = true;
}

void SettingsStore::commitFrame() {
    if (!hasPendingChanges()) return;
    switch (mode_) {
    case Mode::Off:
        clearPending();
        return;
    case Mode::Failing:
        // Only frames with something pending count. A failure sets the counter to 0, so 299 such
        // frames return here and the 300th tries again.
        if (++framesSinceFailure_ < kRetryFrames) return;
        break;
    case Mode::Saving:
        break;
    }
    writePending(false);
}

void SettingsStore::flush() {
    if (mode_ == Mode::Off) {
        clearPending();
        return;
    }
    // With nothing pending but unsynced commits, an empty durable transaction still runs, for its
    // sync.
    if (hasPendingChanges() || unsynced_) writePending(true);
}

void SettingsStore::checkpoint() {
    if (mode_ == Mode::Off) {
        clearPending();
        return;
    }
    if (hasPendingChanges() && !writePending(false)) return;
    // Still Failing here when a flush with nothing pending failed at its sync.
    if (mode_ != Mode::Saving) return;
    if (db_->checkpoint()) {
        unsynced_ = false;
        checkpointFailing_ = false;
        return;
    }
    // Reported once per run of failures; mode_ stays Saving because commits still reach the log.
    if (checkpointFailing_) return;
    checkpointFailing_ = true;
    report("settings file " + file_.string() + ": " + db_->error() + "; changes are still saved in its log");
}

bool SettingsStore::writePending(bool durable) {
    db_->begin(durable);
    // The wipe goes first: after deleteAll() and setInt("a", 1) the file must end with just that
    // row, not empty.
    if (wipePending_) db_->eraseAll();
    for (const Table::value_type* node : dirty_) {
        const Entry& entry = node->second;
        switch (entry.type) {
        case Type::Deleted:
            db_->erase(node->first);
            break;
        case Type::Int:
            db_->putInt(node->first, entry.intValue);
            break;
        case Type::Float:
            db_->putFloat(node->first, entry.floatValue);
            break;
        case Type::String:
            db_->putString(node->first, entry.text);
            break;
        }
    }
    // On failure the queue, the dirty flags and wipePending_ stay as they are, so the next attempt
    // sends the whole batch again with the values current by then.
    if (!db_->commit()) {
        noteWriteFailure();
        return false;
    }
    clearPending();
    unsynced_ = !durable;
    if (mode_ == Mode::Failing) {
        mode_ = Mode::Saving;
        report("saving settings to " + file_.string() + " works again");
    }
    return true;
}

void SettingsStore::clearPending() {
    for (Table::value_type* node : dirty_) {
        // A marker has done its work once the delete is committed. Erasing goes through an
        // iterator, not a key that lives in the node being freed; pointers to the other queued
        // nodes stay valid.
        if (node->second.type == Type::Deleted)
            table_.erase(table_.find(std::string_view(node->first)));
        else
            node->second.dirty = false;
    }
    dirty_.clear();
    wipePending_ = false;
}

void SettingsStore::noteWriteFailure() {
    // Reset on every failure, retries included, so each one starts a full wait; the report is made
    // only on entering Failing.
    framesSinceFailure_ = 0;
    if (mode_ == Mode::Failing) return;
    mode_ = Mode::Failing;
    report("cannot save settings to " + file_.string() + " (" + db_->error() +
           "); the game goes on with the changes in memory and saving is retried");
}

// Entries stay clean, as the file already holds them. Keys and texts are moved out, so rows is
// spent afterwards.
void SettingsStore::loadRows(std::vector<PrefRow>& rows) {
    for (PrefRow& row : rows) {
        Entry entry;
        switch (row.type) {
        case PrefType::Int:
            entry.type = Type::Int;
            entry.intValue = row.intValue;
            break;
        case PrefType::Float:
            entry.type = Type::Float;
            entry.floatValue = row.floatValue;
            break;
        case PrefType::String:
            entry.type = Type::String;
            entry.text = std::move(row.text);
            break;
        }
        table_.insert_or_assign(std::move(row.key), std::move(entry));
    }
}

// The sink gets a view of lastProblem_, which the next report overwrites, so a sink that keeps the
// line must copy it.
void SettingsStore::report(std::string message) {
    lastProblem_ = std::move(message);
    sink_(lastProblem_);
}

} // namespace eng
