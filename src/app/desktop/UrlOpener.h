#pragma once
// UrlOpener: opens the pages the game asks for (AppServices::openUrl) with the desktop's opener,
// `xdg-open URL`, started with an argument vector (never a shell, so nothing in the address is
// interpreted) and not waited for; finished openers are reaped each frame.
//
//   UrlOpener opener(log);
//   opener.openNew(engine.app().openedUrls());   // once a frame

#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

namespace qf {

class Log;

class UrlOpener {
public:
    explicit UrlOpener(Log& log) : log_(log) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Opens the addresses added to `urls` since the last call.
    void openNew(const std::vector<std::string>& urls);

private:
    void open(const std::string& url);
    void reap();

    Log& log_;
    std::size_t opened_ = 0;
    std::vector<pid_t> running_;
};

} // namespace qf
