/*
 * Checks that a PrefStore's reads see writes at once, while its SQLite file catches up through a
 * background commit, commitPending(), flush() or the closing of the store. A table of write cases
 * runs against a store in memory and one on a file, which is then opened again, and all three must
 * read alike. Other tests look at the file from outside with valueOnDisk(), or use a second SQLite
 * connection to prepare odd rows or hold the write lock during a commit. An interval of one hour
 * keeps the background commit out of a test; a few milliseconds let it run.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/prefs/PrefsTestFolder.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qf {
namespace {

using namespace std::chrono_literals;
using test::PrefsTestFolder;
using test::valueOnDisk;

// Defaults that no case stores, so a read that fell back to the default can be told from a stored
// value, and from the built-in 0 and empty string.
constexpr int noInt = -7;
constexpr std::string_view noString = "none";

// What a key should read as after a case's writes; an unset field means "reads the default".
struct Expect {
    std::string key;
    std::optional<int> asInt;
    std::optional<std::string> asString;
};

struct WriteCase {
    const char* name;
    // Runs once on a store in memory and once on a new file, so it must count on an empty store
    // and keep no state between calls.
    std::function<void(PrefStore&)> write;
    std::vector<Expect> expects;
};

// The length is given because a string built from the bare literal would end at the NUL and become
// "k", the very key that its case expects to be absent.
const std::string nulKey("k\0x", 3);

const std::vector<WriteCase> writeCases = {
    {"absent key reads the defaults", [](PrefStore&) {}, {{"a"}}},
    {"int", [](PrefStore& p) { p.setInt("a", 5); }, {{"a", 5}}},
    {"string", [](PrefStore& p) { p.setString("a", "x y"); }, {{"a", {}, "x y"}}},
    {"int extremes",
     [](PrefStore& p) {
         p.setInt("min", INT_MIN);
         p.setInt("max", INT_MAX);
     },
     {{"min", INT_MIN}, {"max", INT_MAX}}},
    {"empty string is a value", [](PrefStore& p) { p.setString("a", ""); }, {{"a", {}, ""}}},
    {"int replaces string",
     [](PrefStore& p) {
         p.setString("a", "x");
         p.setInt("a", 3);
     },
     {{"a", 3}}},
    {"string replaces int",
     [](PrefStore& p) {
         p.setInt("a", 3);
         p.setString("a", "x");
     },
     {{"a", {}, "x"}}},
    {"keys are case-sensitive",
     [](PrefStore& p) { p.setInt("Task1", 1); },
     {{"Task1", 1}, {"task1"}, {"TASK1"}}},
    {"keys and values keep embedded NULs",
     [](PrefStore& p) { p.setString(nulKey, std::string("v\0w", 3)); },
     {{nulKey, {}, std::string("v\0w", 3)}, {"k"}}},
    {"deleteAll removes every key",
     [](PrefStore& p) {
         p.setInt("a", 1);
         p.setString("b", "x");
         // Puts both rows in the file first, so deleteAll() has to remove committed rows and not
         // just forget pending writes.
         p.flush();
         p.deleteAll();
     },
     {{"a"}, {"b"}}},
    {"writes after deleteAll stay",
     [](PrefStore& p) {
         p.setInt("a", 1);
         p.setInt("b", 1);
         p.flush();
         // At deleteAll() the file holds a = 1 while a = 2 is still pending, and both must go. The
         // later write to b must not be caught by the deletion.
         p.setInt("a", 2);
         p.deleteAll();
         p.setString("b", "later");
     },
     {{"a"}, {"b", {}, "later"}}},
};

// Reads every key as both types. For {"a", 5}, getInt gives 5, getString gives "none" and then "",
// and hasKey is true: a value of one type reads as the default when asked for as the other.
void expectReads(const PrefStore& prefs, const std::vector<Expect>& expects) {
    for (const Expect& e : expects) {
        SCOPED_TRACE("key " + e.key);
        EXPECT_EQ(prefs.getInt(e.key, noInt), e.asInt.value_or(noInt));
        EXPECT_EQ(prefs.getString(e.key, noString), e.asString.value_or(std::string(noString)));
        // The optionals are tested for holding a value, not for the value itself, so a stored
        // empty string counts as a present key.
        EXPECT_EQ(prefs.hasKey(e.key), e.asInt || e.asString);
        if (!e.asInt) {
            EXPECT_EQ(prefs.getInt(e.key), 0);
        }
        if (!e.asString) {
            EXPECT_EQ(prefs.getString(e.key), "");
        }
    }
}

class PrefStoreTest : public ::testing::Test {
protected:
    PrefsTestFolder folder;
    Log log;
};

TEST_F(PrefStoreTest, ReadsFollowWritesInMemoryOnFileAndAfterReopen) {
    for (const WriteCase& c : writeCases) {
        SCOPED_TRACE(c.name);
        auto memory = PrefStore::inMemory();
        c.write(*memory);
        expectReads(*memory, c.expects);

        // Each case gets a folder of its own, so no keys carry over from the case before. Nothing
        // creates it here; open() has to.
        std::filesystem::path dir = folder.path() / c.name;
        {
            auto store = PrefStore::open(dir, log);
            c.write(*store);
            expectReads(*store, c.expects);
        } // destroyed without a flush of the last writes
        auto reopened = PrefStore::open(dir, log);
        expectReads(*reopened, c.expects);
    }
    EXPECT_FALSE(log.contains(LogLevel::Error, ""));
}

TEST_F(PrefStoreTest, PendingWritesReachTheFileWhenDueOrAsked) {
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        std::function<bool(PrefStore&)> ask; // none: wait for the background commit
    };
    const Case cases[] = {
        {"background commit after the interval", 50ms, nullptr},
        {"commitPending", 1h, [](PrefStore& p) { return p.commitPending(); }},
        {"flush", 1h, [](PrefStore& p) { return p.flush(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTestFolder dir;
        // With 1h no background commit can fall due during the test, so only the call under test
        // can bring the value to the file.
        auto store = PrefStore::open(dir.path(), log, {c.interval});
        store->setInt("Cash", 250);
        store->setString("Cash", "ten"); // only the last write of a key counts
        if (c.ask) {
            // Checked just for the 1h rows; with 50ms the background commit might already have
            // run.
            EXPECT_EQ(valueOnDisk(dir.file(), "Cash"), std::nullopt) << "written before it was due";
            EXPECT_TRUE(c.ask(*store));
        } else {
            // Polls for up to 500 times 10 ms, about 5 s or 100 intervals, and stops as soon as
            // the key shows, so a slow machine does not fail the test.
            for (int i = 0; i < 500 && !valueOnDisk(dir.file(), "Cash"); ++i)
                std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(valueOnDisk(dir.file(), "Cash"), "ten");
    }
}

TEST_F(PrefStoreTest, DeleteAllIsCommittedInOrderWithTheWrites) {
    auto store = PrefStore::open(folder.path(), log, {1h});
    store->setInt("before", 1);
    store->flush();
    // Three keys pin the order: "before" is already in the file, "dropped" is pending when
    // deleteAll() comes, and "after" follows it. Deleting last would lose "after", and deleting
    // first and then writing everything would bring "dropped" back.
    store->setInt("dropped", 2);
    store->deleteAll();
    store->setInt("after", 3);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(valueOnDisk(folder.file(), "before"), std::nullopt);
    EXPECT_EQ(valueOnDisk(folder.file(), "dropped"), std::nullopt);
    EXPECT_EQ(valueOnDisk(folder.file(), "after"), "3");
}

TEST_F(PrefStoreTest, WritesDoNotWaitForACommitInProgress) {
    auto store = PrefStore::open(folder.path(), log, {10ms});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once, without writing anything, so the store's next commit has
    // to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("a", 1);
    std::this_thread::sleep_for(100ms); // the writer is now inside a commit, waiting for the lock
    auto start = std::chrono::steady_clock::now();
    store->setInt("b", 2);
    EXPECT_EQ(store->getInt("a") + store->getInt("b"), 3);
    // The lock is released further down on this same thread, so a setInt or getInt that waited for
    // the commit would be stuck until the busy timeout and miss this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(valueOnDisk(folder.file(), "b"), "2");
}

// A file written by something else may hold values the store has no type for.
TEST_F(PrefStoreTest, RowsOfOtherTypesAreSkippedWithAWarning) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each value as it was inserted: '6'
    // stays text and getInt does not convert it. 1099511627776 is 2^40, too wide for an int, which
    // makes three skipped rows with the real and the blob.
    const char* sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('int', 5), ('text', '6'), ('real', 1.5), ('wide', 1099511627776),"
        "('blob', x'00');";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    log.setEcho(false);
    auto store = PrefStore::open(folder.path(), log);
    EXPECT_EQ(store->getInt("int"), 5);
    EXPECT_EQ(store->getString("text"), "6");
    EXPECT_EQ(store->getInt("text"), 0);
    for (const char* key : {"real", "wide", "blob"}) EXPECT_FALSE(store->hasKey(key)) << key;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("ignored 3 rows"), std::string::npos) << log.lines()[0].text;
}

// Another process holding the write lock past the busy timeout makes a commit fail.
TEST_F(PrefStoreTest, FailedCommitIsReportedAndItsWritesAreTriedAgain) {
    log.setEcho(false);
    auto store = PrefStore::open(folder.path(), log, {1h});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->setInt("Task1", 1);
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this asks that the line begin with the
    // prefix and the file's path.
    EXPECT_EQ(log.lines()[0].text.rfind("prefs: " + folder.file().string(), 0), 0u) << log.lines()[0].text;
    // The failed commit takes nothing away from memory.
    EXPECT_EQ(store->getInt("Task1"), 1);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);
    // The next flush must carry this write and also Task1, left over from the failed commit. Its
    // success adds no line to the log.
    store->setInt("Task2", 1);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(valueOnDisk(folder.file(), "Task1"), "1");
    EXPECT_EQ(valueOnDisk(folder.file(), "Task2"), "1");
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace qf
