/*
 * Writes each line to the echo first, then appends it to a bounded buffer. Only the echo is made
 * printable; the stored text stays raw, and contains searches that.
 */
#include "platform/services/Log.h"

#include "platform/core/Utf8.h"

#include <cstdio>
#include <ostream>

namespace qf {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "debug";
}

void Log::write(LogLevel level, std::string_view text) {
    if (echo_) {
        // Lines may quote files (a scene's names): no control byte of theirs reaches the terminal.
        const std::string shown = printableText(text);
        if (echoStream_) {
            *echoStream_ << "[" << logLevelName(level) << "] " << shown << "\n";
        } else {
            // The level name goes out through %s, which needs the terminating zero that
            // logLevelName's whole literals have.
            std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level).data(), static_cast<int>(shown.size()),
                         shown.data());
        }
    }
    if (lines_.size() >= capacity_) {
        // With 100000 lines held, 50000 go and dropped_ grows by as much, so size() and readers'
        // cursors stay valid.
        std::size_t half = lines_.size() / 2;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(half));
        dropped_ += half;
    }
    lines_.push_back({level, std::string(text)});
}

bool Log::contains(LogLevel level, std::string_view fragment, std::size_t from) const {
    // Cursor 50010 with 50000 dropped starts at index 10; a cursor older than the buffer starts at
    // 0.
    for (std::size_t i = from > dropped_ ? from - dropped_ : 0; i < lines_.size(); ++i) {
        if (lines_[i].level == level && lines_[i].text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace qf
