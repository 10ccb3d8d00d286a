// The preferences store the game ships with: a SQLite file (WAL journal, synchronous commits) under the
// user's data directory, read once at start into memory. A damaged file is moved aside, never deleted.
#pragma once

#include "engine/platform/PreferencesStore.h"

#include <chrono>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct Settings;

class SqlitePreferences final : public PreferencesStore {
public:
    enum class Status {
        Open,        // values are saved to the file
        ReadOnly,    // the file is read (progress shows) but cannot be written; changes last this run only
        Locked,      // another running copy holds the file; values last this run only
        Unavailable, // the file could not be opened or replaced; values last this run only
    };

    static constexpr std::chrono::milliseconds defaultLockWait{250};
    static constexpr const char* fileName = "preferences.db";

    // Opens (or creates) the store; never throws and never blocks longer than `lockWait` on a lock.
    // Any fault is logged with the file's path.
    explicit SqlitePreferences(std::filesystem::path file,
                               std::chrono::milliseconds lockWait = defaultLockWait);
    ~SqlitePreferences() override;

    // <data directory>/preferences.db, the data directory being the setting or the user's default.
    static std::filesystem::path defaultFile(const Settings& settings);

    const std::filesystem::path& file() const { return file_; }
    Status status() const { return status_; }
    bool persistent() const { return status_ == Status::Open; }
    // Where a damaged file found at start was moved; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }

protected:
    bool save(std::string_view key, const PreferenceValue& value) override;
    // One transaction: all the changes reach the file or none do.
    bool saveAll(const std::vector<Change>& changes) override;

private:
    enum class Outcome { Open, Locked, Damaged, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Open;
        std::string reason;
    };

    void open();
    Attempt openAndLoad();
    Attempt openReadOnly();
    Attempt loadInTransaction(bool& fresh);
    int upsert(std::string_view key, const PreferenceValue& value);
    void logSaveFailure(std::string_view what);
    Attempt checkSchema(bool& fresh);
    Attempt loadRows();
    Attempt fail(int code, bool contentStage);
    void close();
    bool moveAside();

    std::filesystem::path file_;
    std::chrono::milliseconds lockWait_;
    Status status_ = Status::Unavailable;
    std::filesystem::path movedAsideTo_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace engine
