// Benchmarks of the settings store.
//
// The machine is shared and noisy, so what counts are ratios and extremes measured in this one
// binary and run. The summary at the end prints them against their targets:
// - per write, 4 changed keys per frame with the end-of-frame commit, at most half the cost of
//   one SQLite transaction per write (same file settings, same statement);
// - an end of frame without changes at most 1 us;
// - over 10,000 frames with 4 changed keys each, no frame spends more than 1 ms in the store.
//
// Files go to $TMPDIR (or /tmp). Checkpoints stand for scene loads: they run every
// kCheckpointEvery frames outside the timing, for the store and the baseline alike.

#include "engine/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using eng::SettingsStore;

constexpr int kCheckpointEvery = 4096;
constexpr int kKeysPerFrame = 4;

double nanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

class ScratchDir {
public:
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-store-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file() const { return path_ / "settings.db"; }

private:
    std::filesystem::path path_;
};

// A frame's writes: two ints, a float and a string, all different from the frame before.
const std::array<const char*, 4> kWeapons = {"rifle", "pistol", "shotgun", "sniper"};

void writeFrame(SettingsStore& store, int n) {
    store.setInt("coins", n);
    store.setInt("kills", n * 3);
    store.setFloat("accuracy", static_cast<float>(n) * 0.001f);
    store.setString("weapon", kWeapons[static_cast<std::size_t>(n) % kWeapons.size()]);
}

void openStore(SettingsStore& store, const std::filesystem::path& file) {
    if (!store.open(file)) throw std::runtime_error("cannot open the store: " + store.lastProblem());
}

// The baseline: every write is its own SQLite transaction, on a file made by the store and opened
// with the same settings (exclusive lock, write-ahead log, synchronous=NORMAL, no automatic
// checkpoint) and the same upsert statement.
class TransactionPerWrite {
public:
    explicit TransactionPerWrite(const std::filesystem::path& file) {
        {
            SettingsStore store;
            openStore(store, file); // creates the table
        }
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open failed");
        exec("PRAGMA locking_mode = EXCLUSIVE");
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        sqlite3_wal_autocheckpoint(db_, 0);
        exec("PRAGMA user_version = 1"); // starts the log, as the store does at open
        prepare("BEGIN IMMEDIATE", &begin_);
        prepare("COMMIT", &commit_);
        prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                &upsert_);
    }
    ~TransactionPerWrite() {
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }

    // The same four writes as writeFrame(), one transaction each; `which` picks one of them.
    void write(int n, int which) {
        run(begin_);
        switch (which) {
        case 0:
            bind("coins", 1);
            sqlite3_bind_int(upsert_, 3, n);
            break;
        case 1:
            bind("kills", 1);
            sqlite3_bind_int(upsert_, 3, n * 3);
            break;
        case 2:
            bind("accuracy", 2);
            sqlite3_bind_double(upsert_, 3, static_cast<float>(n) * 0.001f);
            break;
        default:
            bind("weapon", 3);
            sqlite3_bind_text(upsert_, 3, kWeapons[static_cast<std::size_t>(n) % kWeapons.size()], -1,
                              SQLITE_STATIC);
            break;
        }
        run(upsert_);
        run(commit_);
    }
    void checkpoint() {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

private:
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
    void prepare(const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
    void bind(const char* key, int type) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, type);
    }
    void run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("write failed: ") + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// One frame: 4 changed keys and the end-of-frame commit.
void BM_StoreFrameFourChangedKeys(benchmark::State& state) {
    ScratchDir dir;
    SettingsStore store;
    openStore(store, dir.file());
    int n = 0;
    for (auto _ : state) {
        writeFrame(store, ++n);
        store.commitFrame();
        if (n % kCheckpointEvery == 0) {
            state.PauseTiming();
            store.checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerFrame);
}
BENCHMARK(BM_StoreFrameFourChangedKeys)->Unit(benchmark::kNanosecond);

// One write in its own SQLite transaction.
void BM_OneTransactionPerWrite(benchmark::State& state) {
    ScratchDir dir;
    TransactionPerWrite baseline(dir.file());
    int n = 0;
    for (auto _ : state) {
        ++n;
        baseline.write(n / kKeysPerFrame, n % kKeysPerFrame);
        if (n % (kCheckpointEvery * kKeysPerFrame) == 0) {
            state.PauseTiming();
            baseline.checkpoint();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneTransactionPerWrite)->Unit(benchmark::kNanosecond);

// Both ways interleaved in one loop, so that the machine's noise falls on both alike: each
// iteration is one store frame and the same four writes as four transactions.
void BM_PairedWriteCost(benchmark::State& state) {
    ScratchDir storeDir, baselineDir;
    SettingsStore store;
    openStore(store, storeDir.file());
    TransactionPerWrite baseline(baselineDir.file());
    double storeNs = 0, baselineNs = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        Clock::time_point start = Clock::now();
        writeFrame(store, n);
        store.commitFrame();
        storeNs += nanosSince(start);
        start = Clock::now();
        for (int which = 0; which < kKeysPerFrame; ++which)
            baseline.write(n, which);
        baselineNs += nanosSince(start);
        if (n % kCheckpointEvery == 0) {
            state.PauseTiming();
            store.checkpoint();
            baseline.checkpoint();
            state.ResumeTiming();
        }
    }
    const double writes = static_cast<double>(state.iterations()) * kKeysPerFrame;
    state.counters["store_ns_per_write"] = storeNs / writes;
    state.counters["txn_ns_per_write"] = baselineNs / writes;
    state.counters["ratio"] = storeNs / baselineNs;
}
BENCHMARK(BM_PairedWriteCost)->Unit(benchmark::kNanosecond);

// The end of a frame in which nothing changed, with 200 keys in the store.
void BM_EndOfFrameWithoutChanges(benchmark::State& state) {
    ScratchDir dir;
    SettingsStore store;
    openStore(store, dir.file());
    for (int i = 0; i < 200; ++i)
        store.setInt("key" + std::to_string(i), i);
    store.commitFrame();
    for (auto _ : state) {
        store.commitFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EndOfFrameWithoutChanges)->Unit(benchmark::kNanosecond);

// A frame that writes 4 keys with the values they already hold (a common pattern: the game
// stores a setting every time a screen closes): no commit happens.
void BM_FrameRewritingSameValues(benchmark::State& state) {
    ScratchDir dir;
    SettingsStore store;
    openStore(store, dir.file());
    writeFrame(store, 7);
    store.commitFrame();
    for (auto _ : state) {
        writeFrame(store, 7);
        store.commitFrame();
    }
}
BENCHMARK(BM_FrameRewritingSameValues)->Unit(benchmark::kNanosecond);

// Involuntary context switches of this thread so far: the scheduler gave the core to another
// process. On this shared machine that adds milliseconds to a frame now and then that are not
// spent in the store (a frame that waits for the disk switches voluntarily and still counts).
long preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// 10,000 frames of 4 changed keys each, every frame timed; then the checkpoint a scene load
// would do after them.
void BM_TenThousandFrames(benchmark::State& state) {
    constexpr int kFrames = 10000;
    std::vector<double> frameNs(kFrames);
    std::vector<bool> preempted(kFrames);
    double checkpointNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchDir dir;
        SettingsStore store;
        openStore(store, dir.file());
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            const long switchesBefore = preemptions();
            const Clock::time_point start = Clock::now();
            writeFrame(store, frame + 1);
            store.commitFrame();
            frameNs[static_cast<std::size_t>(frame)] = nanosSince(start);
            preempted[static_cast<std::size_t>(frame)] = preemptions() != switchesBefore;
        }
        const Clock::time_point start = Clock::now();
        store.checkpoint();
        checkpointNs = nanosSince(start);
    }
    double total = 0, maxNotPreempted = 0;
    int preemptedFrames = 0, over1ms = 0, over1msNotPreempted = 0;
    for (std::size_t i = 0; i < frameNs.size(); ++i) {
        total += frameNs[i];
        over1ms += frameNs[i] > 1e6;
        if (preempted[i]) {
            ++preemptedFrames;
        } else {
            maxNotPreempted = std::max(maxNotPreempted, frameNs[i]);
            over1msNotPreempted += frameNs[i] > 1e6;
        }
    }
    std::vector<double> sorted = frameNs;
    std::sort(sorted.begin(), sorted.end());
    state.counters["max_us"] = sorted.back() / 1000;
    state.counters["max_us_unpreempted"] = maxNotPreempted / 1000;
    state.counters["p99_us"] = sorted[kFrames * 99 / 100] / 1000;
    state.counters["p50_us"] = sorted[kFrames / 2] / 1000;
    state.counters["mean_us"] = total / kFrames / 1000;
    state.counters["over_1ms"] = over1ms;
    state.counters["over_1ms_unpreempted"] = over1msNotPreempted;
    state.counters["preempted"] = preemptedFrames;
    state.counters["checkpoint_ms"] = checkpointNs / 1e6;
}
BENCHMARK(BM_TenThousandFrames)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and keeps them for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that logs of the run stay plain text.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) runs_.push_back(run);
    }

    void printSummary() const {
        std::printf("\nSummary (this binary, this run):\n");
        const Run* store = find("BM_StoreFrameFourChangedKeys");
        const Run* baseline = find("BM_OneTransactionPerWrite");
        if (store && baseline) {
            const double perWrite = store->GetAdjustedRealTime() / kKeysPerFrame;
            const double perTransaction = baseline->GetAdjustedRealTime();
            std::printf("  per write, 4 changed keys per frame + commit: %8.0f ns\n", perWrite);
            std::printf("  per write, one SQLite transaction each:       %8.0f ns\n", perTransaction);
            verdict("  ratio (separate runs)", perWrite / perTransaction, "", 0.5);
        }
        if (const Run* paired = find("BM_PairedWriteCost")) {
            std::printf("  interleaved: store %.0f ns/write, transaction per write %.0f ns/write\n",
                        counter(*paired, "store_ns_per_write"), counter(*paired, "txn_ns_per_write"));
            verdict("  ratio (interleaved)  ", counter(*paired, "ratio"), "", 0.5);
        }
        if (const Run* idle = find("BM_EndOfFrameWithoutChanges"))
            verdict("  end of frame without changes", idle->GetAdjustedRealTime(), " ns", 1000);
        if (const Run* same = find("BM_FrameRewritingSameValues"))
            verdict("  frame rewriting 4 unchanged values", same->GetAdjustedRealTime(), " ns", 1000);
        double worstMax = 0, worstUnpreempted = 0, worstP99 = 0, worstCheckpoint = 0, preempted = 0;
        int frameRuns = 0;
        for (const Run& run : runs_) {
            if (run.run_name.function_name != "BM_TenThousandFrames") continue;
            ++frameRuns;
            worstMax = std::max(worstMax, counter(run, "max_us"));
            worstUnpreempted = std::max(worstUnpreempted, counter(run, "max_us_unpreempted"));
            worstP99 = std::max(worstP99, counter(run, "p99_us"));
            worstCheckpoint = std::max(worstCheckpoint, counter(run, "checkpoint_ms"));
            preempted += counter(run, "preempted");
        }
        if (frameRuns > 0) {
            std::printf("  10,000 frames x %d runs: worst p99 %.1f us; checkpoint after them up to %.1f ms\n",
                        frameRuns, worstP99, worstCheckpoint);
            std::printf("  worst single frame, wall clock: %.0f us (%.0f frames were preempted by other "
                        "processes)\n",
                        worstMax, preempted);
            verdict("  worst single frame not preempted", worstUnpreempted, " us", 1000);
        }
    }

private:
    const Run* find(const std::string& name) const {
        for (const Run& run : runs_)
            if (run.run_name.function_name == name) return &run;
        return nullptr;
    }
    static double counter(const Run& run, const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0 : it->second.value;
    }
    static void verdict(const char* what, double value, const char* unit, double limit) {
        std::printf("%s: %.3g%s (target <= %g%s) %s\n", what, value, unit, limit, unit,
                    value <= limit ? "ok" : "MISSED");
    }

    std::vector<Run> runs_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
