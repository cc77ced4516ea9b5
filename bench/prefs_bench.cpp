// What one durable int write costs through our preference store, next to a
// bare SQLite loop doing the same upsert on the same kind of file with the
// same settings (WAL, synchronous FULL, the same table). The store should
// add next to nothing to the fsync that dominates both, so the figures to
// compare are the tails: p50 and p99 of single writes, timed one by one.
//
// BM_Interleaved alternates one store write and one bare write, so both see
// the same disk and the same neighbours on a shared machine; it is the fair
// comparison. The separate runs show each on its own. Percentiles are
// reported as counters (microseconds) and printed.
//
// Measured here (Release, ext4 on a shared virtual disk, load 17 to 30 from
// other builds, 3,000 writes each): interleaved, store p50 0.21 ms and p99
// 8.0 ms against bare p50 0.21 ms and p99 8.0 ms (p99 ratio 1.005; 0.81 and
// 0.99 on other runs). Run apart, the two change places from run to run
// (p99 2.6 to 17 ms, p50 up to 4.0 ms when the disk is busy): the tail is the
// shared disk's flushes, which is why the interleaved run is the one to quote.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 3000;

// The same schema and statement as the store's, written out again on purpose:
// the bare loop must not share a line of our code.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "kv-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class BareLoop {
public:
    explicit BareLoop(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~BareLoop() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool Write(const char* key, int value) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

struct Percentiles {
    double p50 = 0, p99 = 0;
};

Percentiles Measure(std::vector<double> micros) {
    if (micros.empty()) return {};
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::size_t(q * double(micros.size() - 1))]; };
    return {at(0.50), at(0.99)};
}

template <typename Write>
double TimeOne(Write&& write) {
    const auto start = Clock::now();
    write();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& micros) {
    const Percentiles p = Measure(micros);
    state.counters[std::string(name) + "_p50_us"] = p.p50;
    state.counters[std::string(name) + "_p99_us"] = p.p99;
    std::printf("%-12s p50 %7.1f us   p99 %7.1f us   (%zu writes)\n", name, p.p50, p.p99,
                micros.size());
}

void BM_StoreSetInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = kv::PreferenceStore::Open(dir.path());
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        micros.push_back(TimeOne([&] { store->SetInt("coins", ++value); }));
    }
    if (!store->IsSaving()) state.SkipWithError(store->SaveProblem().c_str());
    Report(state, "store", micros);
}

void BM_BareUpsert(benchmark::State& state) {
    ScratchDir dir;
    BareLoop bare(dir.path() / "profile.db");
    std::vector<double> micros;
    int value = 0;
    bool ok = true;
    for (auto _ : state) {
        micros.push_back(TimeOne([&] { ok = bare.Write("coins", ++value) && ok; }));
    }
    if (!ok) state.SkipWithError("a bare write failed");
    Report(state, "bare", micros);
}

void BM_Interleaved(benchmark::State& state) {
    ScratchDir storeDir, bareDir;
    auto store = kv::PreferenceStore::Open(storeDir.path());
    BareLoop bare(bareDir.path() / "profile.db");
    std::vector<double> storeMicros, bareMicros;
    int value = 0;
    for (auto _ : state) {
        ++value;
        storeMicros.push_back(TimeOne([&] { store->SetInt("coins", value); }));
        bareMicros.push_back(TimeOne([&] { bare.Write("coins", value); }));
    }
    Report(state, "store", storeMicros);
    Report(state, "bare", bareMicros);
    const Percentiles s = Measure(storeMicros), b = Measure(bareMicros);
    if (b.p99 > 0) {
        state.counters["p99_ratio"] = s.p99 / b.p99;
        std::printf("store p99 / bare p99 = %.3f\n", s.p99 / b.p99);
    }
}

BENCHMARK(BM_StoreSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareUpsert)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Interleaved)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
