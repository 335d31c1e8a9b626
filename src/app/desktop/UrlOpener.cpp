/*
 * Starts an opener process for each acceptable new entry of a growing list and keeps its pid until
 * a later call collects it.
 */
#include "app/desktop/UrlOpener.h"

#include "platform/services/Log.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace qf {

UrlOpener::~UrlOpener() {
    reap();
}

void UrlOpener::openNew(const std::vector<std::string>& urls) {
    reap();
    // opened_ also counts refused and failed entries, so none is retried; the list must only grow.
    for (; opened_ < urls.size(); ++opened_) open(urls[opened_]);
}

void UrlOpener::open(const std::string& url) {
    // A leading '-' would read as an option of the opener, not an address.
    if (url.empty() || url.front() == '-') {
        log_.error("app: not opening \"" + url + "\": not an address");
        return;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed) {
        log_.error("app: cannot open " + url + ": xdg-open did not start (" + std::strerror(failed) + ")");
        return;
    }
    log_.debug("app: opening " + url);
    running_.push_back(pid);
}

void UrlOpener::reap() {
    // waitpid gives 0 while the child runs, keeping its pid; a finished child or an error drops
    // it.
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace qf
