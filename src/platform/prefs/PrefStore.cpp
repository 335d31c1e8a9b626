/*
 * Keeps preferences in an in-memory map that answers reads at once, and copies changes to SQLite
 * in batches on a background thread. The game thread changes values_ without a lock and queues the
 * same change in pending_ under mutex_; writerLoop() takes the whole batch, commits it with the
 * mutex released and puts a failed one back. Commit errors travel the other way through errors_
 * and are logged by the game thread on its next change, commitPending() or destruction. A store
 * without a database has no writer, and its changes stay in the map.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/prefs/PrefDatabase.h"
#include "platform/services/Log.h"

#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace qf {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr const char* fileName = "prefs.sqlite";
constexpr const char* companions[] = {"-wal", "-shm"};

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The companions count too: on POSIX a rename replaces an existing target, so a leftover -wal
// under the new name would be overwritten even with the main name free.
bool taken(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(withSuffix(file, ""), ec)) return true;
    for (const char* suffix : companions) {
        if (fs::exists(withSuffix(file, suffix), ec)) return true;
    }
    return false;
}

/// Renames a bad database file and its companions to an unused name; never deletes anything.
/// Returns the new name, or an empty path with `error` set.
fs::path renameAside(const fs::path& file, std::string& error) {
    fs::path base = withSuffix(file, ".corrupt-" + localStamp());
    fs::path aside = base;
    for (int n = 1; taken(aside); ++n) aside = withSuffix(withSuffix(base, "-"), std::to_string(n));
    std::error_code ec;
    fs::rename(file, aside, ec);
    // SQLite finds a log by the database's name plus -wal, so the companions must follow the file:
    // left behind, they would sit next to the fresh database. The first error stops the remaining
    // renames.
    for (const char* suffix : companions) {
        if (ec || !fs::exists(withSuffix(file, suffix))) continue;
        fs::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ec);
    }
    if (!ec) return aside;
    error = ec.message();
    return {};
}

std::string inMemoryNote() {
    return "; preferences are kept in memory for this run and will not be kept";
}

bool moveAside(const fs::path& file, const std::string& reason, Log& log) {
    std::string error;
    fs::path aside = renameAside(file, error);
    if (aside.empty()) {
        log.error("prefs: " + reason + "; cannot move " + file.string() + " aside: " + error +
                  inMemoryNote());
        return false;
    }
    log.error("prefs: " + reason + "; moved " + file.string() + " to " + aside.string() +
              " and started a fresh store");
    return true;
}

} // namespace

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& folder, Log& log, PrefStoreOptions options) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A successful fs::absolute clears ec, so it must not run after a failed create_directories or
    // that error would be lost.
    fs::path file = ec ? fs::path() : fs::absolute(folder / fileName, ec);
    if (ec) {
        log.error("prefs: cannot create folder " + folder.string() + ": " + ec.message() + inMemoryNote());
        return unsaved(log, {});
    }
    PrefDatabase::Opened opened;
    // With no file yet, opened keeps its default failure None and the loop goes straight to
    // creating one.
    if (fs::exists(file, ec)) opened = PrefDatabase::check(file);
    // Should the read-only check pass a file that the open then rejects, that file goes aside too.
    for (int attempt = 0; attempt < 2 && opened.failure != PrefDatabase::Failure::Unavailable; ++attempt) {
        if (opened.failure == PrefDatabase::Failure::BadFile && !moveAside(file, opened.reason, log)) {
            return unsaved(log, {});
        }
        opened = PrefDatabase::open(file);
        if (opened.failure == PrefDatabase::Failure::None) break;
    }
    if (opened.failure != PrefDatabase::Failure::None) {
        // The progress already stored still shows; only what changes from now on is not kept.
        PrefDatabase::Opened stored;
        if (fs::exists(file, ec)) stored = PrefDatabase::read(file);
        // The second exists() matters: with no file, stored is still a default Opened whose
        // failure is None, which would pass for a successful read of an empty store.
        if (fs::exists(file, ec) && stored.failure == PrefDatabase::Failure::None) {
            log.error("prefs: cannot write to folder " + folder.string() + ": " + opened.reason + "; read " +
                      file.string() + " as it is, but changes in this run will not be kept");
            return unsaved(log, std::move(stored.values));
        }
        log.error("prefs: cannot use folder " + folder.string() + ": " + opened.reason + inMemoryNote());
        return unsaved(log, {});
    }
    if (opened.skippedRows > 0) {
        log.warning("prefs: " + file.string() + ": ignored " + std::to_string(opened.skippedRows) +
                    " rows that hold neither a 32-bit int nor a text");
    }
    return std::unique_ptr<PrefStore>(
        new PrefStore(&log, std::move(opened.db), std::move(opened.values), options));
}

std::unique_ptr<PrefStore> PrefStore::inMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore(nullptr, nullptr, {}, {}));
}

std::unique_ptr<PrefStore> PrefStore::unsaved(Log& log, PrefMap values) {
    auto store = std::unique_ptr<PrefStore>(new PrefStore(&log, nullptr, std::move(values), {}));
    store->unsaved_ = true;
    return store;
}

PrefStore::PrefStore(Log* log, std::unique_ptr<PrefDatabase> db, PrefMap values, PrefStoreOptions options)
    : log_(log), values_(std::move(values)), options_(options), db_(std::move(db)) {
    if (db_) writer_ = std::thread([this] { writerLoop(); });
}

PrefStore::~PrefStore() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // stopping_ makes commitDue() true, so the writer does one last commit and leaves its
            // loop. After join() that thread is gone, so pending_, errors_ and db_ can be used
            // without the lock.
            stopping_ = true;
        }
        wake_.notify_one();
        writer_.join();
        // Something is left here only when that last commit failed and finishCommit() put the
        // batch back.
        if (!pending_.empty())
            errors_.push_back(db_->file().string() + ": changes since the last commit are lost");
        report(std::exchange(errors_, {}));
    }
    if (!db_) return;
    std::string error = db_->close();
    if (!error.empty()) report({error});
}

int PrefStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

void PrefStore::set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    bool wasEmpty = pending_.empty();
    pending_.set(key, std::move(value));
    changed(lock, wasEmpty);
}

void PrefStore::deleteAll() {
    values_.clear();
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    bool wasEmpty = pending_.empty();
    pending_.clear();
    changed(lock, wasEmpty);
}

// Takes the lock held and returns with it released, so that the log is written without blocking
// the writer. Only the first change needs to wake the writer; later ones fall under the deadline
// it already has. With an interval of 5 s, changes at 0 s and 4 s are both due at 5 s.
void PrefStore::changed(std::unique_lock<std::mutex>& lock, bool wasEmpty) {
    if (wasEmpty) pendingSince_ = SteadyClock::now();
    std::vector<std::string> errors = std::exchange(errors_, {});
    lock.unlock();
    if (wasEmpty) wake_.notify_one();
    report(std::move(errors));
}

bool PrefStore::commitPending() {
    if (!writer_.joinable()) return !unsaved_;
    std::unique_lock lock(mutex_);
    // A commit already running took its batch before this request and serves only older tickets,
    // so the wait lasts until a later batch, which holds everything written so far, has been
    // tried.
    std::uint64_t ticket = ++requested_;
    wake_.notify_one();
    committed_.wait(lock, [&] { return served_ >= ticket; });
    bool ok = servedOk_;
    std::vector<std::string> errors = std::exchange(errors_, {});
    lock.unlock();
    report(std::move(errors));
    return ok;
}

fs::path PrefStore::file() const {
    return db_ ? db_->file() : fs::path();
}

bool PrefStore::commitDue(SteadyClock::time_point now) const {
    return stopping_ || requested_ > served_ ||
           (!pending_.empty() && now >= pendingSince_ + options_.commitInterval);
}

void PrefStore::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The waits need no predicate: after a wake-up, spurious or real, the loop asks
        // commitDue() again.
        if (!commitDue(SteadyClock::now())) {
            if (pending_.empty()) {
                wake_.wait(lock);
            } else {
                wake_.wait_until(lock, pendingSince_ + options_.commitInterval);
            }
            continue;
        }
        // Ticket, stop flag and batch are taken under one lock, so the batch holds every change
        // queued before the requests it answers. A stop that arrives during the commit is not in
        // last and gets another round.
        std::uint64_t ticket = requested_;
        bool last = stopping_;
        PrefBatch batch = std::exchange(pending_, {});
        lock.unlock();
        std::string error = batch.empty() ? std::string() : db_->commit(batch);
        lock.lock();
        servedOk_ = error.empty();
        served_ = ticket;
        finishCommit(std::move(batch), std::move(error));
        committed_.notify_all();
        if (last) return;
    }
}

// A failed batch goes back in front of the newer changes and is tried again an interval later.
void PrefStore::finishCommit(PrefBatch batch, std::string error) {
    if (error.empty()) {
        failing_ = false;
        return;
    }
    // Only the first failure of a run is queued; a success clears failing_ and lets the next
    // failure be reported.
    if (!failing_) errors_.push_back(std::move(error));
    failing_ = true;
    batch.append(std::exchange(pending_, {}));
    pending_ = std::move(batch);
    // Without a new start time the old deadline could already have passed, and the writer would
    // retry without a pause.
    pendingSince_ = SteadyClock::now();
}

void PrefStore::report(std::vector<std::string> errors) {
    if (!log_) return;
    for (const std::string& error : errors) log_->error("prefs: " + error);
}

fs::path defaultPrefsFolder() {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string dir = env("QUIETFOOT_DATA_DIR"); !dir.empty()) return dir;
    // The base-directory convention ignores an empty or relative value.
    if (fs::path dir = env("XDG_DATA_HOME"); dir.is_absolute()) return dir / "quietfoot";
    return fs::path(env("HOME")) / ".local" / "share" / "quietfoot";
}

} // namespace qf
