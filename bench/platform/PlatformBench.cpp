// Preferences and JSON costs, each beside a baseline measured in the same run: a plain hash map for
// reads, raw SQLite for durable writes, hand-written nlohmann access for filling records.
#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/SqlitePreferences.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

// Times single reads, single writes, five-key writes and JSON record filling, with setup kept
// ahead of the state loop so that only the loop body is measured. Benchmarks that need a database
// create a BenchFolder first and open the database inside it; locals die in reverse order, so a
// store is gone before its folder is deleted. The store benchmarks start from the keys written by
// fillProgress. Both JSON benchmarks turn the same feedText output into FeedEntry records, one
// through the feedFields table and one by explicit lookups, so their times compare directly.
class BenchFolder {
public:
    BenchFolder() {
        // The process id separates concurrent runs and the counter separates folders within one
        // run: process 4242 gets pp-bench-4242-0, then pp-bench-4242-1. No benchmark therefore
        // starts with a database left by another.
        path_ = std::filesystem::temp_directory_path() /
                ("pp-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path file(const char* name) const { return path_ / name; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// The progress keys the game keeps, so the map has a realistic size.
void fillProgress(engine::PreferencesStore& store) {
    for (const char* key : {"Level", "levelConditions", "TotalStars", "AllLevels", "L6", "L9", "Rate",
                            "Consent", "Policy", "ConsentSet"})
        store.setInt(key, 1);
    // Adds l1Star to l12Star, which with the ten keys above makes 22 stored entries.
    for (int level = 1; level <= 12; ++level)
        store.setInt("l" + std::to_string(level) + "Star", 2);
}

void PreferencesRead(benchmark::State& state) {
    engine::Log::setEcho(false);
    BenchFolder folder;
    engine::SqlitePreferences store(folder.file("preferences.db"));
    fillProgress(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("levelConditions"));
}
BENCHMARK(PreferencesRead);

void BaselineHashMapRead(benchmark::State& state) {
    std::unordered_map<std::string, int> values;
    // 22 filler entries match the number of keys fillProgress stores; the key looked up below is
    // added on top, giving 23.
    for (int i = 0; i < 22; ++i)
        values["key" + std::to_string(i)] = i;
    values["levelConditions"] = 1;
    // Built once outside the loop, so constructing the string is not part of the measured lookup.
    const std::string key = "levelConditions";
    for (auto _ : state)
        benchmark::DoNotOptimize(values.find(key)->second);
}
BENCHMARK(BaselineHashMapRead);

void PreferencesUnchangedWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences store(folder.file("preferences.db"));
    fillProgress(store);
    // Replaces the 1 from fillProgress, so that even the first timed call writes a value already
    // stored.
    store.setInt("TotalStars", 17);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.setInt("TotalStars", 17));
}
BENCHMARK(PreferencesUnchangedWrite);

void PreferencesChangedDurableWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences store(folder.file("preferences.db"));
    fillProgress(store);
    int value = 0;
    // The counter keeps the value moving: the first pass writes 1, which fillProgress already
    // stored, and from 2 onwards each write differs from the one before.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.setInt("TotalStars", ++value));
}
// Each repetition calls the function again with a new folder and database; only the aggregates
// over the five are printed, since disk sync times vary between runs.
BENCHMARK(PreferencesChangedDurableWrite)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The same upsert on a bare connection with the same journal and sync settings: the floor for a
// durable write on this disk.
void BaselineRawSqliteDurableWrite(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open(folder.file("raw.db").c_str(), &db);
    // Exclusive locking is requested before WAL mode is entered, so SQLite can keep the WAL index
    // in its own memory. FULL makes each commit sync the log. The table has to exist before the
    // upsert below can be prepared against it.
    sqlite3_exec(db,
                 "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,"
                 " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO preferences (key, kind, value) VALUES (?1, 0, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        // SQLITE_STATIC tells SQLite not to copy the text, which is valid because a string literal
        // outlives the statement.
        sqlite3_bind_text(upsert, 1, "TotalStars", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        // With no open transaction, this one step runs the whole upsert and commits it, so the
        // sync cost falls here.
        benchmark::DoNotOptimize(sqlite3_step(upsert));
        // A stepped statement must be reset before new values can be bound in the next pass.
        sqlite3_reset(upsert);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BaselineRawSqliteDurableWrite)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One feed record. In the hand-written benchmark, a field whose key is absent or has the wrong
// type keeps the default given here.
struct FeedEntry {
    std::string name;
    std::string icon;
    std::string package;
    int order = 0;
    float weight = 1.0f;
    bool enabled = true;
};

const engine::JsonFields<FeedEntry>& feedFields() {
    // Built on the first call and shared afterwards, so the table is not rebuilt for each
    // iteration. The names must match the keys that feedText writes.
    static const engine::JsonFields<FeedEntry> fields = {
        engine::field("name", &FeedEntry::name),       engine::field("icon", &FeedEntry::icon),
        engine::field("package", &FeedEntry::package), engine::field("order", &FeedEntry::order),
        engine::field("weight", &FeedEntry::weight),   engine::field("enabled", &FeedEntry::enabled),
    };
    return fields;
}

// Builds a JSON array of the given number of objects, numbered from 0; zero records gives "[]".
std::string feedText(int records) {
    std::string text = "[";
    for (int i = 0; i < records; ++i) {
        // The comma goes before every record except the first, so no trailing comma breaks the
        // array.
        if (i) text += ",";
        text += R"({"name": "Game )" + std::to_string(i) +
                R"(", "icon": "https://pocketpilots.example/icons/)" + std::to_string(i) +
                R"(.png", "package": "com.pocketpilots.game)" + std::to_string(i) + R"(", "order": )" +
                std::to_string(i) + R"(, "weight": 0.5, "enabled": true})";
    }
    return text + "]";
}

// One level result writes up to five keys; as one batch that is one durable commit instead of five.
void LevelResultAsOneBatch(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences store(folder.file("preferences.db"));
    fillProgress(store);
    int value = 0;
    for (auto _ : state) {
        ++value;
        // The five setInt calls between here and commitBatch form one batch, and the commit is
        // inside the timed body so its cost is counted.
        store.beginBatch();
        for (const char* key : {"l6Star", "Level", "AllLevels", "L6", "L9"})
            store.setInt(key, value);
        benchmark::DoNotOptimize(store.commitBatch());
    }
}
BENCHMARK(LevelResultAsOneBatch)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BaselineLevelResultAsSeparateWrites(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences store(folder.file("preferences.db"));
    fillProgress(store);
    int value = 0;
    for (auto _ : state) {
        ++value;
        // The same five keys and values as the batched benchmark, but each call stands alone.
        for (const char* key : {"l6Star", "Level", "AllLevels", "L6", "L9"})
            benchmark::DoNotOptimize(store.setInt(key, value));
    }
}
BENCHMARK(BaselineLevelResultAsSeparateWrites)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void JsonFill1000Records(benchmark::State& state) {
    const std::string text = feedText(1000);
    for (auto _ : state) {
        auto records = engine::JsonReader::fillArray<FeedEntry>(text, feedFields(), "feed");
        benchmark::DoNotOptimize(records);
    }
    // Counts 1000 records per iteration, so the report also shows records per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(JsonFill1000Records)->Unit(benchmark::kMicrosecond);

// Parse plus hand-written, type-checked field access: what the named-field reader adds is the rest.
void BaselineJsonHandWritten1000Records(benchmark::State& state) {
    const std::string text = feedText(1000);
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        std::vector<FeedEntry> records;
        // The parsed array's size is the record count, so the vector never reallocates while
        // filling.
        records.reserve(document.size());
        for (const auto& object : document) {
            FeedEntry entry;
            if (auto it = object.find("name"); it != object.end() && it->is_string())
                entry.name = it->get<std::string>();
            if (auto it = object.find("icon"); it != object.end() && it->is_string())
                entry.icon = it->get<std::string>();
            if (auto it = object.find("package"); it != object.end() && it->is_string())
                entry.package = it->get<std::string>();
            // Only integers are accepted here, while weight below takes any number: 0.5 would
            // leave order at 0 but is valid as a weight.
            if (auto it = object.find("order"); it != object.end() && it->is_number_integer())
                entry.order = it->get<int>();
            if (auto it = object.find("weight"); it != object.end() && it->is_number())
                entry.weight = it->get<float>();
            if (auto it = object.find("enabled"); it != object.end() && it->is_boolean())
                entry.enabled = it->get<bool>();
            // Moving hands the three strings over instead of copying them, and entry is not used
            // again.
            records.push_back(std::move(entry));
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BaselineJsonHandWritten1000Records)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
