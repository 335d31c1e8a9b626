#pragma once
// The engine's log: debug, warning and error lines. Every line is kept in memory so that the
// scenario driver can check what was written since its last look, and is echoed to stderr unless
// echoing is switched off (tests that expect errors switch it off to keep their output readable).
// The echo can go to a stream of the caller's instead, so it keeps its order with what else the
// caller writes there (the scenario driver's dumps).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class LogLevel { Debug, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Debug;
    std::string text;
};

class Log {
public:
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    /// Number of lines ever written; a reader keeps it as a cursor for "what is new".
    std::size_t size() const { return dropped_ + lines_.size(); }
    /// Whether a line of `level` containing `fragment` was written at or after cursor `from`.
    bool contains(LogLevel level, std::string_view fragment, std::size_t from = 0) const;

    void setEcho(bool echo) { echo_ = echo; }
    /// Echoes to `stream` (it must outlive the log's writes); nullptr goes back to stderr.
    void setEchoStream(std::ostream* stream) { echoStream_ = stream; }
    /// Lines kept at most; the oldest half is dropped past it so a long run stays bounded.
    void setCapacity(std::size_t capacity) { capacity_ = capacity; }
    std::size_t dropped() const { return dropped_; }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
    std::ostream* echoStream_ = nullptr;
    std::size_t capacity_ = 100000;
    std::size_t dropped_ = 0;
};

} // namespace qf
