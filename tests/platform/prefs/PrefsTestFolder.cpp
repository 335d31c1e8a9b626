/*
 * Gives the preference tests a private folder on disk and ways to look at files there without
 * going through the preference code. The constructor makes the folder and the destructor deletes
 * it, so a file is usable while its folder object lives.
 */
#include "platform/prefs/PrefsTestFolder.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace qf::test {

namespace fs = std::filesystem;

PrefsTestFolder::PrefsTestFolder() {
    // The process id keeps parallel test processes apart, and the counter keeps apart several
    // folders made within one process.
    static std::atomic<int> counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "prefs";
    for (char& c : name) {
        // Parameterised tests have slashes in their names, which would otherwise create nested
        // folders.
        if (c == '/') c = '_';
    }
    path_ = fs::temp_directory_path() /
            ("qf-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

PrefsTestFolder::~PrefsTestFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ec);
}

std::optional<std::string> valueOnDisk(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The statement must be finalised first, since sqlite3_close answers SQLITE_BUSY while one
        // is still open.
        sqlite3_finalize(stmt);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    return result;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace qf::test
