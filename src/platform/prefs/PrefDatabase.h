#pragma once
// The preference store's SQLite file: one WITHOUT ROWID table of key and value (an INTEGER or a
// TEXT), in WAL mode with synchronous=FULL so that every commit survives a crash or power loss.
// PrefStore is its only user; SQLite's types stay in the source file.
//
// open() checks the file with a real read of the table and PRAGMA quick_check and says whether a
// failure lies in the file (move it aside) or around it (missing rights, a full disk...).
// One thread at a time may use a database; call close() to learn whether it closed cleanly.

#include "platform/prefs/PrefBatch.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace qf {

class PrefDatabase {
public:
    enum class Failure { None, BadFile, Unavailable };

    struct Opened {
        std::unique_ptr<PrefDatabase> db;
        PrefMap values;
        Failure failure = Failure::None;
        std::string reason;
        int skippedRows = 0; ///< rows whose value is neither a 32-bit int nor a text
    };

    /// Opens or creates the file for use. `file` should be absolute, so that no path is read as
    /// an SQLite URI.
    static Opened open(const std::filesystem::path& file);
    /// Checks an existing file without changing it or its -wal (a read-write connection would
    /// replay or drop the log), so that a bad file is moved aside as it was found.
    static Opened check(const std::filesystem::path& file);
    /// Reads the values of an existing file without writing anything, for a store that cannot
    /// write (a read-only folder, a full disk): through a read-only connection, or, should that
    /// need a write of its own (the -shm), as an unchangeable file, which leaves out what a -wal
    /// held after a crash. `db` stays empty.
    static Opened read(const std::filesystem::path& file);

    ~PrefDatabase();
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    /// Writes the batch in one transaction; returns an empty string or what went wrong.
    std::string commit(const PrefBatch& batch);
    /// Finalizes the statements and closes; returns an empty string or what went wrong.
    std::string close();

    const std::filesystem::path& file() const { return file_; }

private:
    enum class Mode { Check, Read, ReadImmutable, Use };

    explicit PrefDatabase(std::filesystem::path file) : file_(std::move(file)) {}
    static Opened open(const std::filesystem::path& file, Mode mode);
    std::pair<int, std::string> setUp(Mode mode, Opened& result);
    int load(Opened& result);
    int prepareAll();
    int exec(const char* sql);
    /// Runs a pragma and returns its first column of its first row.
    std::pair<int, std::string> pragma(const char* sql);
    int write(const std::string& key, const PrefValue& value);
    std::string failure(const char* what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

} // namespace qf
