/*
 * Converts between TapeEvents and lines of JSON. readTape() hands the first line to readHeader()
 * and each later one to a new LineReader, and gives up at the first reason either reports.
 * TapeWriter goes the other way: open(), writeHeader(), write() for each event through
 * encodeEvent(), then close(), whose result is where a failed write shows. encodeEvent() and
 * LineReader::read() must agree on the order of an event's values, so a change to one needs the
 * same change in the other.
 */
#include "app/replay/ReplayTape.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>

namespace qf {

namespace {

using Json = nlohmann::json;

// Indexed by the number of a PointerPhase when writing, and the index is cast back when reading,
// so the order must follow the enumerators. read() passes the length as a literal 3, which has to
// grow with the table.
constexpr const char* pointerNames[] = {"down", "move", "up"};
// Tied to ObjectAct in the same way; the loop in read() also counts to a literal 3.
constexpr const char* actNames[] = {"click", "press", "release"};

Json encodeEvent(const TapeEvent& e) {
    switch (e.kind) {
    case TapeEvent::Kind::Seed:
        return Json::array({"seed", e.number});
    case TapeEvent::Kind::Load:
        return Json::array({"load", e.name});
    case TapeEvent::Kind::Screen:
        return Json::array({"screen", e.at.x, e.at.y});
    case TapeEvent::Kind::Axis:
        // The float widens to a double without loss and is written with enough digits to return
        // exactly: 0.1f becomes 0.10000000149011612, which the reader's cast turns back into the
        // same float.
        return Json::array({"axis", e.name, e.value});
    case TapeEvent::Kind::Button:
        return Json::array({"button", e.name, e.held});
    case TapeEvent::Kind::Pointer:
        return Json::array({"pointer", pointerNames[static_cast<int>(e.phase)], e.pointer, e.at.x, e.at.y});
    case TapeEvent::Kind::Object:
        return Json::array({actNames[static_cast<int>(e.act)], e.name});
    case TapeEvent::Kind::Frame:
        // A count of 0 or 1 takes the short form, and the reader gives that form a count of 1.
        return e.number > 1 ? Json::array({"frame", e.seconds, e.number}) : Json::array({"frame", e.seconds});
    case TapeEvent::Kind::State:
    case TapeEvent::Kind::End: {
        Json changed = Json::object();
        for (const auto& [path, hash] : e.changed) changed[path] = hashText(hash);
        Json parts = Json::object();
        // Indexing creates the inner object on first use, so an object with no parts gets no
        // entry.
        for (const auto& [path, byPart] : e.parts)
            for (const auto& [part, hash] : byPart) parts[path][part] = hashText(hash);
        const char* name = e.kind == TapeEvent::Kind::State ? "state" : "end";
        return Json::array({name, e.number, hashText(e.hash), changed, e.gone, parts});
    }
    }
    return Json::array();
}

// Reads one line's array into `e`; the reason when it is not a known, well-formed event.
struct LineReader {
    // Indexing a const Json array past its end is undefined, so each event's length is checked
    // before its values are touched. The order of the && and || chains in read() keeps that rule.
    const Json& j;
    std::string error;

    // Returns false on purpose, so that a check can end in `|| fail(...)` and still yield the
    // right result.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
    // Here n includes the event's name, while the message counts only the values after it: size(3)
    // for an axis reports that it takes 2.
    bool size(std::size_t n) {
        return j.size() == n || fail("\"" + j[0].get<std::string>() + "\" takes " + std::to_string(n - 1) +
                                     " value(s), got " + std::to_string(j.size() - 1));
    }
    bool text(std::size_t i, std::string& out, const char* what) {
        if (!j[i].is_string()) return fail(std::string(what) + " should be a string");
        out = j[i].get<std::string>();
        return true;
    }
    bool number(std::size_t i, double& out, const char* what) {
        if (!j[i].is_number()) return fail(std::string(what) + " should be a number");
        out = j[i].get<double>();
        return true;
    }
    // The parser stores whole numbers without a minus sign as unsigned, so -1 and 3.0 are both
    // refused.
    bool count(std::size_t i, std::uint64_t& out, const char* what) {
        if (!j[i].is_number_unsigned())
            return fail(std::string(what) + " should be a whole number of 0 or more");
        out = j[i].get<std::uint64_t>();
        return true;
    }
    // Accepts just what hashText() writes, lower case included. Anything but a string becomes
    // empty text and fails the length test. Checking first also means std::stoull cannot throw,
    // since 16 hex digits fit in 64 bits.
    bool hash(const Json& v, std::uint64_t& out) {
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail("a hash should be 16 hex digits, got " + v.dump());
        out = std::stoull(s, nullptr, 16);
        return true;
    }
    // Fills e.parts as it goes, so a failure leaves the event half filled; readTape() drops the
    // event in that case.
    bool readParts(const Json& v, TapeEvent& e) {
        if (!v.is_object()) return fail("the parts should be an object of path: {part: hash}");
        for (const auto& [path, byPart] : v.items()) {
            if (!byPart.is_object())
                return fail("the parts of \"" + path + "\" should be an object of part: hash");
            for (const auto& [part, h] : byPart.items())
                if (!hash(h, e.parts[path][part])) return false;
        }
        return true;
    }
    bool named(std::size_t i, const char* const* names, int n, int& out, const char* what) {
        std::string s;
        if (!text(i, s, what)) return false;
        // The comma expression below returns true for every match; returning the assignment itself
        // would make index 0 look like a failure.
        for (int k = 0; k < n; ++k)
            if (s == names[k]) return (out = k), true;
        return fail(std::string(what) + " \"" + s + "\" is not one this program knows");
    }

    bool read(TapeEvent& e) {
        if (!j.is_array() || j.empty() || !j[0].is_string())
            return fail("expected an array that starts with the event's name");
        const std::string kind = j[0].get<std::string>();
        double x = 0, y = 0;
        if (kind == "seed") {
            e.kind = TapeEvent::Kind::Seed;
            return size(2) && count(1, e.number, "the seed");
        }
        if (kind == "load") {
            e.kind = TapeEvent::Kind::Load;
            return size(2) && text(1, e.name, "the scene");
        }
        if (kind == "screen") {
            e.kind = TapeEvent::Kind::Screen;
            if (!size(3) || !number(1, x, "the width") || !number(2, y, "the height")) return false;
            e.at = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        if (kind == "axis") {
            e.kind = TapeEvent::Kind::Axis;
            if (!size(3) || !text(1, e.name, "the axis") || !number(2, x, "the value")) return false;
            e.value = static_cast<float>(x);
            return true;
        }
        if (kind == "button") {
            e.kind = TapeEvent::Kind::Button;
            if (!size(3) || !text(1, e.name, "the button")) return false;
            if (!j[2].is_boolean()) return fail("the button's state should be true (down) or false (up)");
            e.held = j[2].get<bool>();
            return true;
        }
        if (kind == "pointer") {
            e.kind = TapeEvent::Kind::Pointer;
            int phase = 0;
            double id = 0;
            if (!size(5) || !named(1, pointerNames, 3, phase, "the pointer phase") ||
                !number(2, id, "the pointer id") || !number(3, x, "x") || !number(4, y, "y"))
                return false;
            e.phase = static_cast<PointerPhase>(phase);
            e.pointer = static_cast<int>(id);
            e.at = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        // These events are named by the act itself, so the position in the table gives the
        // ObjectAct: "press" is found at 1.
        for (int k = 0; k < 3; ++k) {
            if (kind != actNames[k]) continue;
            e.kind = TapeEvent::Kind::Object;
            e.act = static_cast<ObjectAct>(k);
            return size(2) && text(1, e.name, "the object's path");
        }
        if (kind == "frame") {
            e.kind = TapeEvent::Kind::Frame;
            // The short form carries no count and stands for one frame.
            e.number = 1;
            if (j.size() == 3) {
                if (!count(2, e.number, "the count of frames")) return false;
                if (e.number == 0) return fail("the count of frames should be 1 or more");
            } else if (!size(2)) {
                return false;
            }
            if (!number(1, e.seconds, "the frame's seconds")) return false;
            // The limit is on a single frame, not on the repeated run: 240 frames of 1/60 s last 4
            // s and pass.
            return (e.seconds >= 0.0 && e.seconds <= 1.0) || fail("a frame lasts 0 to 1 s");
        }
        if (kind == "state" || kind == "end") {
            // Six values pass straight through; any other length goes to size(5), which also words
            // the error. An array of 7 is therefore reported as taking 4 values and having 6.
            e.kind = kind == "state" ? TapeEvent::Kind::State : TapeEvent::Kind::End;
            // The parts (the sixth value) only help to name a difference: a tape may leave them out.
            if ((j.size() != 6 && !size(5)) ||
                !count(1, e.number, kind == "state" ? "the second" : "the frames") || !hash(j[2], e.hash))
                return false;
            if (j.size() == 6 && !readParts(j[5], e)) return false;
            if (!j[3].is_object()) return fail("the changed objects should be an object of path: hash");
            for (const auto& [path, h] : j[3].items()) {
                std::uint64_t value = 0;
                // Read into a local first, so a malformed hash adds no entry to e.changed.
                if (!hash(h, value)) return false;
                e.changed[path] = value;
            }
            if (!j[4].is_array()) return fail("the objects gone should be a list of paths");
            for (const Json& path : j[4]) {
                if (!path.is_string()) return fail("the objects gone should be a list of paths");
                e.gone.push_back(path.get<std::string>());
            }
            return true;
        }
        return fail("\"" + kind + "\" is not an event this program knows");
    }
};

// The result is the reason for refusal, so std::nullopt means success. Version and seed are
// required; other fields may be missing and then keep the defaults of TapeHeader.
std::optional<std::string> readHeader(const Json& j, TapeHeader& h) {
    // The object test has to come first, because value() throws on any other kind of JSON.
    if (!j.is_object() || j.value("format", "") != tapeFormat)
        return std::string("not a replay tape: it should start with {\"format\":\"") + tapeFormat +
               "\", ...}";
    if (!j.contains("version") || !j["version"].is_number_unsigned())
        return "the header has no version number";
    const auto version = j["version"].get<std::uint64_t>();
    // Compared at 64 bits, before any narrowing: 4294967297 cut to a 32-bit int would pass for
    // version 1.
    if (version != static_cast<std::uint64_t>(tapeVersion))
        return "tape version " + std::to_string(version) + ": this program reads version " +
               std::to_string(tapeVersion);
    h.version = tapeVersion;
    if (!j.contains("seed") || !j["seed"].is_number_unsigned())
        return "the header's seed should be a whole number";
    h.seed = j["seed"].get<std::uint64_t>();
    // Pairs each optional key with the member it fills, so one loop body checks and stores all
    // three.
    for (auto [key, field] :
         {std::pair{"recordedBy", &h.recordedBy}, {"ads", &h.ads}, {"adVideo", &h.adVideo}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return std::string("the header's ") + key + " should be a string";
        *field = j[key].get<std::string>();
    }
    if (j.contains("peaceful")) {
        if (!j["peaceful"].is_boolean()) return "the header's peaceful should be true or false";
        h.peaceful = j["peaceful"].get<bool>();
    }
    // Runs whether or not the key was present, so a changed default in TapeHeader must also be one
    // of the words listed here.
    if (h.ads != "ready" && h.ads != "none" && h.ads != "load-fails")
        return "the header's ads should be ready, none or load-fails, got \"" + h.ads + "\"";
    if (h.adVideo != "watch" && h.adVideo != "skip" && h.adVideo != "fail")
        return "the header's adVideo should be watch, skip or fail, got \"" + h.adVideo + "\"";
    if (j.contains("prefs")) {
        if (!j["prefs"].is_object()) return "the header's prefs should be an object of key: value";
        for (const auto& [key, value] : j["prefs"].items()) {
            // The range is tested on the wide value before it becomes an int, so 2147483648 is
            // refused instead of wrapping to a negative number. Fractions and booleans match
            // neither branch and are refused too.
            if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
                value.get<long long>() <= std::numeric_limits<int>::max())
                h.prefs[key] = value.get<int>();
            else if (value.is_string())
                h.prefs[key] = value.get<std::string>();
            else
                return "the preference \"" + key + "\" should be a 32-bit whole number or a string";
        }
    }
    return std::nullopt;
}

} // namespace

std::string hashText(std::uint64_t hash) {
    // Room for 16 digits and the terminator. Zero padding keeps the length fixed, as
    // LineReader::hash() demands: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<TapeContents> readTape(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the tape";
        return std::nullopt;
    }
    TapeContents tape;
    std::string line;
    std::size_t number = 0;
    // Captures the line counter by reference, so the message names the line being read at the time
    // of the call. It returns std::nullopt, which converts to the function's own result.
    auto fail = [&](const std::string& why) {
        error = file.string() + " line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // Tested before parsing, so even a blank line after the end is refused. The newline that
        // closes the last line is fine, as std::getline gives no further line for it.
        if (!tape.events.empty() && tape.events.back().kind == TapeEvent::Kind::End)
            return fail("there is more after the \"end\" line");
        // The last argument turns exceptions off; bad text, a blank line included, yields a
        // discarded value instead.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded())
            return fail(number == 1 ? "not a replay tape (the first line is not JSON)" : "not JSON");
        if (number == 1) {
            if (auto why = readHeader(j, tape.header)) return fail(*why);
            continue;
        }
        TapeEvent event;
        event.line = number;
        // The reader holds a reference to j, so it must not outlive this pass of the loop.
        LineReader reader{j, {}};
        if (!reader.read(event)) return fail(reader.error);
        tape.events.push_back(std::move(event));
    }
    if (number == 0) return fail("the file is empty");
    // Catches a tape cut between two lines, where each line present is still valid JSON; one cut
    // inside a line usually fails to parse above. The empty() test covers a tape with only a
    // header and guards back().
    if (tape.events.empty() || tape.events.back().kind != TapeEvent::Kind::End) {
        error = file.string() + ": the tape stops after line " + std::to_string(number) +
                " without its \"end\" line: it was cut short";
        return std::nullopt;
    }
    return tape;
}

bool TapeWriter::open(const std::filesystem::path& file, std::string& error) {
    // Truncation happens at once, so an earlier tape of this name is lost even if nothing is
    // written afterwards.
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (out_) return true;
    error = file.string() + ": cannot write the tape";
    return false;
}

void TapeWriter::writeHeader(const TapeHeader& header) {
    Json prefs = Json::object();
    for (const auto& entry : header.prefs) {
        Json& slot = prefs[entry.first];
        // Stores the value as the JSON type of whichever alternative it holds. readHeader() takes
        // back only whole numbers and strings.
        std::visit([&slot](const auto& v) { slot = v; }, entry.second);
    }
    Json j = {{"format", tapeFormat},
              {"version", tapeVersion},
              {"seed", header.seed},
              {"prefs", prefs},
              {"recordedBy", header.recordedBy},
              {"ads", header.ads},
              {"adVideo", header.adVideo},
              {"peaceful", header.peaceful}};
    // An indent of -1 keeps the object on one line, which the line-by-line reader depends on. The
    // replace handler swaps invalid UTF-8 for a replacement character; the default would throw.
    out_ << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

// Does nothing when no file is open. A failed write is not reported here, but the stream keeps its
// error state for close() to find.
void TapeWriter::write(const TapeEvent& event) {
    if (out_.is_open())
        out_ << encodeEvent(event).dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

bool TapeWriter::close() {
    if (!out_.is_open()) return false;
    // Flushing first pushes buffered text out, so a full disk shows in good() before the stream is
    // closed. Calling close() on a writer that is not open returns false.
    out_.flush();
    const bool ok = out_.good();
    out_.close();
    return ok;
}

} // namespace qf
