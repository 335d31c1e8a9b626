#pragma once
// A fresh, empty folder under the system's temporary directory, removed again at the end of the
// test, and a read of the preference table through a connection of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace qf::test {

class PrefsTestFolder {
public:
    PrefsTestFolder();
    ~PrefsTestFolder();
    PrefsTestFolder(const PrefsTestFolder&) = delete;
    PrefsTestFolder& operator=(const PrefsTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file() const { return path_ / "prefs.sqlite"; }

private:
    std::filesystem::path path_;
};

/// The value under `key` as the file holds it, read as text; none when absent.
std::optional<std::string> valueOnDisk(const std::filesystem::path& file, const std::string& key);

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

} // namespace qf::test
