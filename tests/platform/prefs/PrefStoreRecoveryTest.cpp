// Bad input at open: a file that is no usable database is moved aside (never deleted) and a fresh
// store starts; a folder that cannot be used leaves the store in memory for the run.

#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qf {
namespace {

namespace fs = std::filesystem;
using test::PrefsTestFolder;
using test::readBytes;
using test::writeBytes;

constexpr int pageSize = 4096;

// Writes 100 times 32 bytes, 3200 in all, so the place of SQLite's 100-byte header is filled, but
// with text that is no database header.
void writeGarbage(const fs::path& file) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "these bytes are not a database; ";
    writeBytes(file, text);
}

// A real store file of many pages, then one page in the middle overwritten.
void damageAPage(const fs::path& file) {
    {
        Log log;
        // The inner scope closes the store before the file is read below. Its last writes are
        // committed only then, so reading earlier could miss them.
        auto store = PrefStore::open(file.parent_path(), log);
        for (int i = 0; i < 300; ++i)
            store->setString("Level" + std::to_string(i) + "Name", std::string(200, 'n'));
    }
    std::string bytes = readBytes(file);
    // 300 values of 200 characters are about 60000 bytes, or some 15 pages. The check asks for
    // more than 32768, so the replaced bytes, 16384 to 20479, lie inside the file and its length
    // stays the same.
    ASSERT_GT(bytes.size(), 8u * pageSize);
    bytes.replace(4 * pageSize, pageSize, std::string(pageSize, '\xa5'));
    writeBytes(file, bytes);
}

// This file is a sound SQLite database, so opening it raises no error by itself. Only the columns
// of its prefs table differ from the key and value that the store uses.
void writeForeignTable(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b, c)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

// The lines written since `from`, for messages when an expectation fails.
std::string linesSince(const Log& log, std::size_t from) {
    std::string text;
    // `from` counts dropped lines too, while lines() holds just those still kept. With 10 lines
    // dropped, a `from` of 12 starts at index 2.
    for (std::size_t i = from - log.dropped(); i < log.lines().size(); ++i)
        text += log.lines()[i].text + "\n";
    return text;
}

// Database files moved aside, without the -wal and -shm that go with them.
std::vector<fs::path> movedFiles(const fs::path& folder) {
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            moved.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order.
    std::sort(moved.begin(), moved.end());
    return moved;
}

TEST(PrefStoreRecoveryTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        bool withWal;
    };
    const Case cases[] = {
        {"garbage", writeGarbage, false},
        {"garbage with a stale -wal beside it", writeGarbage, true},
        {"a damaged page", damageAPage, false},
        {"a table of another shape", writeForeignTable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTestFolder folder;
        c.spoil(folder.file());
        // += appends to the file name itself, where /= would add a path level. It works on a copy,
        // so the folder's own path stays as it is.
        fs::path wal = fs::path(folder.file()) += "-wal";
        if (c.withWal) writeBytes(wal, "stale log bytes");
        // Read before the open, which moves the file away; the comparison below then shows that
        // the bytes were moved unaltered.
        std::string original = readBytes(folder.file());
        Log log;
        log.setEcho(false);

        auto store = PrefStore::open(folder.path(), log);
        // One line has to tell it all: the checks below look in it for both the old path and the
        // new one.
        ASSERT_EQ(log.lines().size(), 1u) << linesSince(log, 0);
        const std::string& line = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(line.rfind("prefs: ", 0), 0u) << line;
        std::vector<fs::path> aside = movedFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u) << line;
        EXPECT_NE(line.find(folder.file().string()), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
        EXPECT_EQ(readBytes(aside[0]), original);
        if (c.withWal) {
            // The stale log has to follow its database under the new name, not stay beside the
            // fresh file, whose -wal would have that same name.
            EXPECT_EQ(readBytes(fs::path(aside[0]) += "-wal"), "stale log bytes");
        }

        EXPECT_EQ(store->file(), folder.file());
        // The damaged file did hold this key, so the fresh store takes nothing over from it.
        EXPECT_FALSE(store->hasKey("Level0Name"));
        store->setInt("Cash", 7);
        EXPECT_TRUE(store->flush());
        // Closes the first store, so the 7 read next can only come from the file. The log must
        // still hold its single line after that, as the fresh file opens without complaint.
        store.reset();
        auto reopened = PrefStore::open(folder.path(), log);
        EXPECT_EQ(reopened->getInt("Cash"), 7);
        EXPECT_EQ(log.size(), 1u) << linesSince(log, 0);
    }
}

TEST(PrefStoreRecoveryTest, ASecondBadFileDoesNotReplaceTheFirst) {
    PrefsTestFolder folder;
    Log log;
    log.setEcho(false);
    writeBytes(folder.file(),
               "first garbage, longer than a header of one hundred bytes ......................");
    // The returned store is a temporary and is gone at the end of this statement, so the next
    // write does not touch a file in use. The two opens follow closely, so the names given to
    // moved files must differ even then.
    PrefStore::open(folder.path(), log);
    writeBytes(folder.file(),
               "second garbage, longer than a header of one hundred bytes .....................");
    PrefStore::open(folder.path(), log);
    std::vector<std::string> kept;
    for (const fs::path& file : movedFiles(folder.path())) kept.push_back(readBytes(file));
    // Sorted by content, since the names need not tell which file came first; "first" sorts before
    // "second".
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0].starts_with("first garbage"));
    EXPECT_TRUE(kept[1].starts_with("second garbage"));
}

TEST(PrefStoreRecoveryTest, UnusableFolderLeavesTheStoreInMemory) {
    PrefsTestFolder scratch;
    writeBytes(scratch.path() / "file", "a regular file");
    fs::create_directories(scratch.path() / "taken" / "prefs.sqlite");
    // Three ways to fail that hold for root too: a parent that is a regular file, a place under
    // /proc where no folder can be made, and a folder in the database file's place.
    const fs::path folders[] = {
        scratch.path() / "file" / "sub", "/proc/quietfoot-prefs-test/sub",
        scratch.path() / "taken", // its prefs.sqlite is a folder
    };
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        Log log;
        log.setEcho(false);
        auto store = PrefStore::open(folder, log);
        ASSERT_EQ(log.lines().size(), 1u) << linesSince(log, 0);
        const std::string& line = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(line.rfind("prefs: ", 0), 0u) << line;
        EXPECT_NE(line.find(folder.string()), std::string::npos) << line;
        // An empty path is how a store shows that it has no file behind it.
        EXPECT_EQ(store->file(), fs::path());
        store->setString("UnlockChestTime", "638000000000000000");
        EXPECT_FALSE(store->flush()) << "nothing is kept, so a flush cannot have succeeded";
        EXPECT_EQ(store->getString("UnlockChestTime"), "638000000000000000");
        // The failed flush adds no line of its own; the error from the open is the only one.
        EXPECT_EQ(log.lines().size(), 1u) << linesSince(log, 0);
    }
}

} // namespace
} // namespace qf
