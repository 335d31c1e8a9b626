#pragma once
// The preference store: 32-bit ints and strings under case-sensitive keys, kept between runs in
// `folder/prefs.sqlite`. A key holds one type at a time; reading it as the other type gives the
// default. Reads and writes act on an in-memory map at once and never touch the disk.
//
// Writes reach the file through a writer thread that owns the SQLite connection: flush() and
// commitPending() wait until everything written so far is committed (durably: WAL with
// synchronous=FULL); otherwise pending changes are committed at most `commitInterval` of real time
// after the first of them. The engine calls commitPending() at every scene change and on quit;
// destruction commits too. All calls come from one thread (the game's); the Log must outlive the
// store, and only that thread writes to it.
//
//     auto prefs = PrefStore::open(defaultPrefsFolder(), log);
//     prefs->setInt("Task3", 1);
//     prefs->getInt("Task3");  // 1 at once; on disk within 5 s, or at once after flush()
//
// A file that is not a usable database is renamed aside to `prefs.sqlite.corrupt-YYYYMMDD-HHMMSS`
// (with its -wal and -shm) and a fresh file starts. A folder that cannot be written (read-only, a
// full disk) leaves the store in memory for the run, holding what the existing file holds, read
// without writing it, so the player's progress still shows; flush() then answers false. All of
// these are reported as error lines starting with "prefs: ".

#include "platform/prefs/PrefBatch.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qf {

class Log;
class PrefDatabase;

struct PrefStoreOptions {
    /// Longest real time a write waits before the writer thread commits it.
    std::chrono::milliseconds commitInterval{5000};
};

class PrefStore {
public:
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& folder, Log& log,
                                           PrefStoreOptions options = {});
    /// A store that lives and dies with the run: no file, no thread.
    static std::unique_ptr<PrefStore> inMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int getInt(std::string_view key, int def = 0) const;
    std::string getString(std::string_view key, std::string_view def = "") const;
    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    /// Every key with its value (a replay tape keeps the store a run started from).
    const PrefMap& values() const { return values_; }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
    void deleteAll();

    /// Commits every write so far, durably. False when the commit failed (an error line says why),
    /// and always false for a store that should have had a file but could not write one (its
    /// changes are not kept); a store made by inMemory() has nothing to commit and answers true.
    bool flush() { return commitPending(); }
    /// The same wait as flush(): unflushed writes are committed whenever the engine asks.
    bool commitPending();

    /// The database file, or empty while the store runs in memory.
    std::filesystem::path file() const;

private:
    PrefStore(Log* log, std::unique_ptr<PrefDatabase> db, PrefMap values, PrefStoreOptions options);
    /// Runs in memory although a file was asked for: flush() answers false.
    static std::unique_ptr<PrefStore> unsaved(Log& log, PrefMap values);

    void set(std::string_view key, PrefValue value);
    /// After a change to pending_: starts its commit clock and reports the writer's errors.
    void changed(std::unique_lock<std::mutex>& lock, bool wasEmpty);
    void writerLoop();
    bool commitDue(std::chrono::steady_clock::time_point now) const;
    void finishCommit(PrefBatch batch, std::string error);
    void report(std::vector<std::string> errors);

    Log* log_ = nullptr;
    PrefMap values_;
    PrefStoreOptions options_;
    std::unique_ptr<PrefDatabase> db_; ///< used only by the writer thread while it runs

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;      ///< the writer waits on it
    std::condition_variable committed_; ///< commitPending() waits on it
    PrefBatch pending_;
    std::chrono::steady_clock::time_point pendingSince_;
    std::uint64_t requested_ = 0; ///< commit requests made by the game thread
    std::uint64_t served_ = 0;    ///< requests whose changes the writer has tried to commit
    bool servedOk_ = true;
    bool failing_ = false; ///< the last commit failed; repeats are not reported again
    bool stopping_ = false;
    bool unsaved_ = false; ///< set once at creation; see flush()
    std::vector<std::string> errors_;
    std::thread writer_;
};

/// `$QUIETFOOT_DATA_DIR` if set, else `$XDG_DATA_HOME/quietfoot`, else `~/.local/share/quietfoot`.
std::filesystem::path defaultPrefsFolder();

} // namespace qf
