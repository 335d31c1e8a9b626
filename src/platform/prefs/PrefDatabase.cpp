/*
 * Keeps preferences in a single SQLite table: it opens and verifies the file, loads the rows and
 * writes batches back. The functions check, open and read go through one private open, where setUp
 * works in a fixed order and the mode decides whether the file may be changed. Only the mode Use
 * hands back a live database with prepared statements; the others return a result and close the
 * file. Errors travel as SQLite codes inside and as readable text outside. A batch is committed in
 * one transaction.
 */
#include "platform/prefs/PrefDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

namespace qf {

namespace {

constexpr int busyTimeoutMs = 2000;

constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                       "value NOT NULL) WITHOUT ROWID";

// Errors that say the file itself is unusable; anything else lies around it.
bool isBadFile(int code) {
    // The low byte is the primary code. setUp turns on extended codes, so 779
    // (SQLITE_CORRUPT_INDEX) must be reduced to 11 (SQLITE_CORRUPT) to match.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // a table of ours with another shape
        return true;
    default:
        return false;
    }
}

std::string_view columnText(sqlite3_stmt* stmt, int column) {
    // The text call comes before the byte count, which then refers to the UTF-8 form. The view
    // dies with the next step or finalize, so callers copy it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// "file:PATH?immutable=1", the path's bytes that a URI gives meaning to written as %XX.
std::string immutableUri(const std::filesystem::path& file) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // The bytes must be unsigned, or those from 0x80 up could give negative digit indexes. A name
    // a?b becomes a%3Fb.
    for (unsigned char c : file.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7F) {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Runs a statement to its end and resets it, so its locks are released whatever happens.
int run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    int resetRc = sqlite3_reset(stmt);
    // Bindings point into the caller's strings, so they are dropped before those can go away.
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? resetRc : rc;
}

} // namespace

PrefDatabase::Opened PrefDatabase::check(const std::filesystem::path& file) {
    Opened result = open(file, Mode::Check);
    result.values.clear();
    return result;
}

PrefDatabase::Opened PrefDatabase::open(const std::filesystem::path& file) {
    return open(file, Mode::Use);
}

PrefDatabase::Opened PrefDatabase::read(const std::filesystem::path& file) {
    Opened result = open(file, Mode::Read);
    // A WAL database opened read-only can fail for want of its side files, for instance in a
    // folder that cannot be written; an immutable open does without them and without locks.
    if (result.failure != Failure::None) result = open(file, Mode::ReadImmutable);
    return result;
}

PrefDatabase::Opened PrefDatabase::open(const std::filesystem::path& file, Mode mode) {
    Opened result;
    std::unique_ptr<PrefDatabase> db(new PrefDatabase(file));
    int flags = mode == Mode::Use ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = file.string();
    if (mode == Mode::ReadImmutable) {
        flags |= SQLITE_OPEN_URI;
        name = immutableUri(file);
    }
    int rc = sqlite3_open_v2(name.c_str(), &db->db_, flags, nullptr);
    // A file that cannot be opened at all is a matter of the folder, never a reason to move it.
    if (rc != SQLITE_OK) {
        result.failure = Failure::Unavailable;
        // SQLite normally sets a handle even when opening fails, so the message can be read here
        // and the handle still has to be closed below.
        result.reason = db->failure("open");
    } else if (auto [code, reason] = db->setUp(mode, result); code != SQLITE_OK) {
        result.failure = isBadFile(code) ? Failure::BadFile : Failure::Unavailable;
        result.reason = std::move(reason);
    }
    if (result.failure == Failure::None && mode == Mode::Use) {
        result.db = std::move(db);
        return result;
    }
    // A failure part way through load must not pass on half a table.
    if (result.failure != Failure::None) result.values.clear();
    db->close();
    return result;
}

std::pair<int, std::string> PrefDatabase::setUp(Mode mode, Opened& result) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    int rc = SQLITE_OK;
    if (mode == Mode::Use) {
        auto [walRc, journal] = pragma("PRAGMA journal_mode=WAL");
        if (walRc != SQLITE_OK) return {walRc, failure("switch to WAL")};
        if (journal != "wal")
            return {SQLITE_CANTOPEN, file_.string() + ": cannot switch to WAL: mode " + journal};
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return {rc, failure("set synchronous")};
        if ((rc = exec(createTableSql)) != SQLITE_OK) return {rc, failure("create the table")};
    }
    auto [checkRc, check] = pragma("PRAGMA quick_check");
    if (checkRc != SQLITE_OK) return {checkRc, failure("check the file")};
    if (check != "ok") return {SQLITE_CORRUPT, file_.string() + ": quick_check: " + check};
    // A file killed before its table was made is merely empty.
    auto [tableRc, table] = pragma("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (tableRc != SQLITE_OK) return {tableRc, failure("read the schema")};
    if (!table.empty() && (rc = load(result)) != SQLITE_OK) return {rc, failure("read the table")};
    // Comes after the table is created, because the upsert cannot be prepared without it.
    if (mode == Mode::Use && (rc = prepareAll()) != SQLITE_OK) return {rc, failure("prepare statements")};
    return {SQLITE_OK, {}};
}

int PrefDatabase::load(Opened& result) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
    // rc is put back to SQLITE_OK after each row, so the loop ends with SQLITE_DONE or an error.
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(columnText(select, 0));
        int type = sqlite3_column_type(select, 1); // before any conversion, which would change it
        std::int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(select, 1) : 0;
        if (type == SQLITE_TEXT) {
            result.values.emplace(std::move(key), std::string(columnText(select, 1)));
        } else if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
                   number <= std::numeric_limits<int>::max()) {
            result.values.emplace(std::move(key), static_cast<int>(number));
        } else {
            // Other types, and integers that do not fit an int, such as 3000000000, are counted
            // and not loaded.
            ++result.skippedRows;
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefDatabase::~PrefDatabase() {
    close();
}

int PrefDatabase::prepareAll() {
    // BEGIN IMMEDIATE takes the write lock at the start, so a database locked by another writer
    // shows up there and not halfway through a batch.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto [stmt, sql] : statements) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int PrefDatabase::exec(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = run(stmt);
    sqlite3_finalize(stmt);
    return rc;
}

// Reads the first column of the first row. No row is success with empty text, which is how setUp
// sees that the table is absent.
std::pair<int, std::string> PrefDatabase::pragma(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        text = columnText(stmt, 0);
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return {rc, std::move(text)};
}

// SQLITE_STATIC makes SQLite read the caller's memory without a copy, so key and value must stay
// unchanged until run has cleared the bindings.
int PrefDatabase::write(const std::string& key, const PrefValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return run(upsert_);
}

std::string PrefDatabase::commit(const PrefBatch& batch) {
    int rc = run(begin_);
    if (rc != SQLITE_OK) return failure("begin a transaction");
    // The delete goes first, because the batch's values were set after its clear.
    if (batch.clearFirst) rc = run(deleteAll_);
    for (auto it = batch.values.begin(); rc == SQLITE_OK && it != batch.values.end(); ++it) {
        rc = write(it->first, it->second);
    }
    if (rc == SQLITE_OK) rc = run(commit_);
    if (rc == SQLITE_OK) return {};
    // Taken before the rollback, which would replace the connection's error message.
    std::string error = failure("commit");
    // Some errors make SQLite roll back by itself; autocommit is then on again and another
    // rollback would fail.
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return error;
}

// sqlite3_close refuses while statements are open, so they are finalized first. A repeated call
// returns at the null check, so the destructor may follow an explicit close.
std::string PrefDatabase::close() {
    if (!db_) return {};
    for (sqlite3_stmt** stmt : {&upsert_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    std::string error;
    if (sqlite3_close(db_) != SQLITE_OK) {
        error = failure("close");
        sqlite3_close_v2(db_); // closes once whatever still holds it lets go
    }
    db_ = nullptr;
    return error;
}

std::string PrefDatabase::failure(const char* what) const {
    std::string text = file_.string();
    text += ": cannot ";
    text += what;
    text += ": ";
    // After a failed open, db_ is null when SQLite could not allocate the handle, and there is no
    // connection to ask.
    text += db_ ? sqlite3_errmsg(db_) : "out of memory";
    return text;
}

} // namespace qf
