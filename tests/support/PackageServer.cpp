/*
 * Runs a Python script as a child process that serves a folder over HTTP, and talks to it with
 * libcurl. The constructor starts the child and reads its port from a pipe, the requests go to
 * that port, and the destructor ends the child. A failed start throws nothing but leaves port_ at
 * 0, so callers learn of it from running().
 */
#include "support/PackageServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qf::test {

namespace fs = std::filesystem;

namespace {

// May be called several times for one body; returning less than the size given would make libcurl
// abort the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

PackageServer::PackageServer(const fs::path& folder) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string script = std::string(QF_SOURCE_DIR) + "/scripts/packages/serve.py";
    const std::string dir = folder.string();
    const char* argv[] = {"/usr/bin/python3",   script.c_str(), dir.c_str(), "--port", "0",
                          "--exit-with-parent", nullptr};
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that exits without printing ends the read below
    // instead of leaving it waiting.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return;
    }
    pid_ = pid;
    // The first line is the port; reading it waits until the server listens.
    std::string line;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeFds[0]);
    port_ = line.empty() ? 0 : std::atoi(line.c_str());
}

PackageServer::~PackageServer() {
    // pid_ stays -1 when nothing was started, and kill with -1 would signal every process this
    // user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Collects the exit status so that no zombie process is left behind.
    waitpid(pid_, &status, 0);
}

std::string PackageServer::url(const std::string& file) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + file;
}

std::string PackageServer::get(const std::string& path) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url(path).c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    // A failed transfer is reported here, yet whatever arrived is still returned; downloads()
    // turns an empty body into 0.
    EXPECT_EQ(result, CURLE_OK) << path;
    return body;
}

void PackageServer::setFault(const std::string& fault) {
    EXPECT_EQ(get("_fault/" + fault), "ok\n");
}

int PackageServer::downloads() {
    return std::atoi(get("_count").c_str());
}

fs::path freshTestFolder(const std::string& what) {
    static std::atomic<int> counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : what;
    // Parameterised tests have slashes in their names, which would otherwise become nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path folder =
        fs::temp_directory_path() /
        ("qf-" + what + "-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // The process id and counter keep running tests apart, but a later process can get the same
    // id, so an old folder of that name is emptied out first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace qf::test
