#include "engine/platform/SqlitePreferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDirectories.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

namespace engine {
namespace {
// Marks the file as ours, so a foreign database at our path counts as damaged rather than being read.
constexpr int applicationId = 0x50506C74;
constexpr int schemaVersion = 1;

enum Kind { IntKind = 0, FloatKind = 1, TextKind = 2 };
constexpr const char* nanText = "nan";

constexpr const char* createSchema = "BEGIN;"
                                     "CREATE TABLE preferences ("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
                                     " value NOT NULL);"
                                     "PRAGMA application_id = 1347447924;"
                                     "PRAGMA user_version = 1;"
                                     "COMMIT;";
static_assert(applicationId == 1347447924);

constexpr const char* upsertSql =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareCode() const { return code_; }
    int step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

// A column's text, or nothing where SQLite gives none: a NULL, or no memory to turn the value into text.
std::optional<std::string_view> columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return std::nullopt;
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return path.string() + std::string(suffix);
}

// A file: URI naming `path` opened as immutable; every byte outside the plain set is percent-escaped, so a
// '?' or '#' in a folder name stays part of the path.
std::string immutableUri(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}
} // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file, std::chrono::milliseconds lockWait)
    : file_(std::move(file)), lockWait_(lockWait) {
    open();
}

SqlitePreferences::~SqlitePreferences() {
    close();
}

std::filesystem::path SqlitePreferences::defaultFile(const Settings& settings) {
    std::filesystem::path directory = settings.dataDirectory.empty()
                                          ? UserDirectories::dataHome() / UserDirectories::appFolder
                                          : std::filesystem::path(settings.dataDirectory);
    return directory / fileName;
}

void SqlitePreferences::open() {
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
        Log::error("preferences store " + quoted(file_) + " could not be opened (cannot create its folder: " +
                   error.message() + "); preferences will not be saved this run");
        return;
    }

    // SQLite removes a WAL it cannot use when it closes a damaged file; a copy keeps it for the file's
    // moved-aside twin. There is a WAL at start only after a crash, so this copy is rare.
    const std::filesystem::path wal = withSuffix(file_, "-wal");
    const std::filesystem::path walCopy = withSuffix(file_, "-wal.at-start");
    bool walCopied = false;
    if (std::filesystem::exists(wal, error))
        walCopied = std::filesystem::copy_file(wal, walCopy,
                                               std::filesystem::copy_options::overwrite_existing, error);

    Attempt attempt = openAndLoad();
    if (attempt.outcome == Outcome::Damaged) {
        close();
        const std::string reason = attempt.reason;
        if (walCopied && !std::filesystem::exists(wal, error)) std::filesystem::rename(walCopy, wal, error);
        if (!moveAside()) {
            Log::error("preferences store " + quoted(file_) + " is damaged (" + reason +
                       ") and could not be moved aside; preferences will not be saved this run");
            return;
        }
        Log::error("preferences store " + quoted(file_) + " is damaged (" + reason + "); moved it aside to " +
                   quoted(movedAsideTo_) + " and starting with fresh preferences");
        attempt = openAndLoad();
    }
    if (walCopied) std::filesystem::remove(walCopy, error);

    if (attempt.outcome == Outcome::Failed) {
        // A read-only disk (or a file without write permission) still holds the player's progress.
        const std::string reason = attempt.reason;
        close();
        if (openReadOnly().outcome == Outcome::Open) {
            status_ = Status::ReadOnly;
            Log::error("preferences store " + quoted(file_) + " can only be read (" + reason +
                       "); progress is shown but will not be saved this run");
            return;
        }
        close();
        attempt.reason = reason;
    }

    switch (attempt.outcome) {
    case Outcome::Open:
        status_ = Status::Open;
        return;
    case Outcome::Locked:
        close();
        status_ = Status::Locked;
        Log::error("preferences store " + quoted(file_) + " is locked by another running copy of the game (" +
                   attempt.reason + "); preferences will not be saved this run");
        return;
    case Outcome::Damaged:
    case Outcome::Failed:
        close();
        status_ = Status::Unavailable;
        Log::error("preferences store " + quoted(file_) + " could not be opened (" + attempt.reason +
                   "); preferences will not be saved this run");
        return;
    }
}

SqlitePreferences::Attempt SqlitePreferences::fail(int code, bool contentStage) {
    Attempt attempt;
    // The connection's message is more precise, but a finalized statement may already have reset it.
    const char* message = db_ ? sqlite3_errmsg(db_) : nullptr;
    attempt.reason = message && sqlite3_errcode(db_) != SQLITE_OK ? message : sqlite3_errstr(code);
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        attempt.outcome = Outcome::Locked;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        attempt.outcome = Outcome::Damaged;
        break;
    // While the schema is read, a plain error means the tables are not ours (missing table or column).
    case SQLITE_ERROR:
        attempt.outcome = contentStage ? Outcome::Damaged : Outcome::Failed;
        break;
    default:
        attempt.outcome = Outcome::Failed;
        break;
    }
    return attempt;
}

SqlitePreferences::Attempt SqlitePreferences::openAndLoad() {
    int code = sqlite3_open_v2(file_.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) return fail(code, false);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait_.count()));

    // Exclusive locking: the copy of the game that opened the store first owns it until it quits, so a
    // second copy cannot overwrite values the first one serves from memory. It also keeps the WAL index
    // in memory instead of a -shm file.
    if ((code = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code, false);

    // SQLite opens a write-protected file for reading without a word; that is the read-only case.
    if (sqlite3_db_readonly(db_, "main") == 1) return {Outcome::Failed, "the file is write-protected"};

    bool fresh = false;
    Attempt attempt = loadInTransaction(fresh);
    if (attempt.outcome != Outcome::Open) return attempt;

    {
        Statement journal(db_, "PRAGMA journal_mode = WAL");
        if (journal.prepareCode() != SQLITE_OK) return fail(journal.prepareCode(), false);
        code = journal.step();
        if (code != SQLITE_ROW) return fail(code, false);
        if (columnText(journal.get(), 0) != "wal")
            return {Outcome::Failed, "the WAL journal could not be turned on"};
    }
    // FULL syncs the WAL on every commit, so a changed value survives a crash or power cut once set returns.
    if ((code = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code, false);
    if (fresh && (code = sqlite3_exec(db_, createSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code, false);

    code = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (code != SQLITE_OK) return fail(code, true);
    return {};
}

SqlitePreferences::Attempt SqlitePreferences::loadInTransaction(bool& fresh) {
    // Everything is read and judged before anything is written, so a file that is not ours leaves
    // this function byte for byte as it came.
    const int code = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code, true);
    Attempt attempt = checkSchema(fresh);
    if (attempt.outcome == Outcome::Open && !fresh) attempt = loadRows();
    sqlite3_exec(db_, attempt.outcome == Outcome::Open ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return attempt;
}

SqlitePreferences::Attempt SqlitePreferences::openReadOnly() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error)) return {Outcome::Failed, "there is no file to read"};
    // A WAL left by a crash holds the newest values and is read with the file. Without one, a folder we
    // cannot write to would not even let SQLite make its WAL index; then the file alone is all there is,
    // and opened as immutable it needs none.
    const bool walPresent = std::filesystem::exists(withSuffix(file_, "-wal"), error);
    for (const bool immutable : {false, true}) {
        if (immutable && walPresent) break;
        close();
        const std::string name = immutable ? immutableUri(file_) : file_.string();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, static_cast<int>(lockWait_.count()));
        // As for writing: the WAL index then lives in memory and needs no -shm file beside the store.
        sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        bool fresh = false;
        const Attempt attempt = loadInTransaction(fresh);
        if (attempt.outcome == Outcome::Open && !fresh) return attempt;
    }
    return {Outcome::Failed, "the file could not be read either"};
}

SqlitePreferences::Attempt SqlitePreferences::checkSchema(bool& fresh) {
    auto pragmaInt = [this](const char* sql, int& out) {
        Statement statement(db_, sql);
        if (statement.prepareCode() != SQLITE_OK) return statement.prepareCode();
        int code = statement.step();
        if (code != SQLITE_ROW) return code;
        out = sqlite3_column_int(statement.get(), 0);
        return SQLITE_OK;
    };
    int id = 0, version = 0, objects = 0;
    int code = pragmaInt("PRAGMA application_id", id);
    if (code == SQLITE_OK) code = pragmaInt("PRAGMA user_version", version);
    if (code == SQLITE_OK) code = pragmaInt("SELECT count(*) FROM sqlite_schema", objects);
    if (code != SQLITE_OK) return fail(code, true);

    fresh = id == 0 && version == 0 && objects == 0;
    if (fresh) return {};
    if (id != applicationId) return {Outcome::Damaged, "it is not a preferences store of this game"};
    if (version != schemaVersion)
        return {Outcome::Damaged, "it has an unknown layout version " + std::to_string(version)};

    Statement check(db_, "PRAGMA quick_check");
    if (check.prepareCode() != SQLITE_OK) return fail(check.prepareCode(), true);
    code = check.step();
    if (code != SQLITE_ROW) return fail(code, true);
    const std::optional<std::string_view> verdict = columnText(check.get(), 0);
    if (verdict != "ok")
        return {Outcome::Damaged, verdict ? std::string(*verdict) : std::string("integrity check failed")};
    return {};
}

SqlitePreferences::Attempt SqlitePreferences::loadRows() {
    Statement rows(db_, "SELECT key, kind, value FROM preferences");
    if (rows.prepareCode() != SQLITE_OK) return fail(rows.prepareCode(), true);
    int code;
    while ((code = rows.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const std::optional<std::string_view> keyText = columnText(row, 0);
        if (!keyText) {
            // The layout forbids it, but a file is outside data: such a row is not the empty key's.
            Log::error("preferences store " + quoted(file_) + ": a row without a key is ignored");
            continue;
        }
        std::string key(*keyText);
        const int kind = sqlite3_column_int(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == IntKind && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                loadValue(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (kind == FloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            loadValue(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
            continue;
        } else if (kind == FloatKind && type == SQLITE_TEXT && columnText(row, 2) == nanText) {
            loadValue(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (const auto text =
                       kind == TextKind && type == SQLITE_TEXT ? columnText(row, 2) : std::nullopt) {
            loadValue(std::move(key), std::string(*text));
            continue;
        }
        // One unreadable row is not a reason to throw the whole file away; it stays in the file untouched.
        Log::error("preferences store " + quoted(file_) + ": value of key \"" + key +
                   "\" has an unexpected type and is ignored");
    }
    if (code != SQLITE_DONE) return fail(code, true);
    return {};
}

int SqlitePreferences::upsert(std::string_view key, const PreferenceValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, IntKind);
        sqlite3_bind_int(upsert_, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, FloatKind);
        // SQLite turns a NaN into NULL; it is kept as a text so that it reads back as written.
        if (std::isnan(*real))
            sqlite3_bind_text(upsert_, 3, nanText, -1, SQLITE_STATIC);
        else
            sqlite3_bind_double(upsert_, 3, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, TextKind);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code;
}

void SqlitePreferences::logSaveFailure(std::string_view what) {
    Log::error("preferences store " + quoted(file_) + ": could not save " + std::string(what) + " (" +
               sqlite3_errmsg(db_) + ")");
}

bool SqlitePreferences::save(std::string_view key, const PreferenceValue& value) {
    if (upsert_ == nullptr) return false;
    if (upsert(key, value) == SQLITE_DONE) return true;
    logSaveFailure("key \"" + std::string(key) + "\"");
    return false;
}

bool SqlitePreferences::saveAll(const std::vector<Change>& changes) {
    if (upsert_ == nullptr) return false;
    // IMMEDIATE takes the write lock up front, so the batch cannot fail half-way for want of it.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logSaveFailure(std::to_string(changes.size()) + " values together");
        return false;
    }
    for (const auto& [key, value] : changes) {
        if (upsert(key, *value) == SQLITE_DONE) continue;
        logSaveFailure(std::to_string(changes.size()) + " values together, none was kept; key \"" +
                       std::string(key) + "\" failed");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    logSaveFailure(std::to_string(changes.size()) + " values together, none was kept");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqlitePreferences::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // sqlite3_close also works on a handle whose open failed, and frees it.
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePreferences::moveAside() {
    const std::filesystem::path base = withSuffix(file_, ".damaged-" + timeStamp());
    std::filesystem::path target = base;
    std::error_code error;
    for (int n = 2;
         std::filesystem::exists(target, error) || std::filesystem::exists(withSuffix(target, "-wal"), error);
         ++n)
        target = withSuffix(base, "-" + std::to_string(n));

    std::filesystem::rename(file_, target, error);
    if (error) return false;
    movedAsideTo_ = target;
    // The journal files go with it: a stale WAL left next to the fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = withSuffix(file_, suffix);
        if (!std::filesystem::exists(companion, error)) continue;
        std::filesystem::rename(companion, withSuffix(target, suffix), error);
        if (error) return false;
    }
    return true;
}

} // namespace engine
