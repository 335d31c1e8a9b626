#pragma once
// ReplayTape: the file a recorded run is kept in, and the reader and writer of it
// (docs/replays.md). A tape is JSON Lines: a header object (format, version, seed, the
// preference store the run started from), then one array per line, in the order things happened:
//
//   {"format":"quietfoot-replay","version":1,"seed":0,"prefs":{"Task0":1},"recordedBy":"play",
//    "ads":"ready","adVideo":"watch","peaceful":false}
//   ["seed",3]                          the engine's random numbers seeded again (a scenario's `seed`)
//   ["load","Gameplay"]                 a scene load asked for from outside the game
//   ["screen",1280,720]                 the canvas's screen size from here on
//   ["axis","Vertical",1]               an axis's new value
//   ["button","Jump",true]              a button down (true) or up (false)
//   ["pointer","down",0,640,360]        a pointer event at canvas position x, y
//   ["click","HUD/PickupButton"]        a scripted click (also "press", "release")
//   ["frame",0.016666666666666666]      a frame of that many seconds; what came before is its input
//   ["frame",0.016666666666666666,240]  as many frames of that length, with no input between
//   ["state",1,"9f...",{"Player":"3c..."},["Gone/Path"],{"Player":{"node":"5a...","Rigidbody":"e0..."}}]
//                                       the state after second 1 (StateHash.h): the whole, the objects
//                                       changed since the last, those gone, the changed ones' parts
//   ["end",60,"9f...",{...},[],{...}]   the run's frames and its final state, as a state line
//
// Reading a tape that is not one, is of a newer version, is cut short or has a malformed line
// fails with the file, the line and what is wrong.

#include "platform/input/InputObserver.h"
#include "platform/prefs/PrefBatch.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qf {

inline constexpr const char* tapeFormat = "quietfoot-replay";
inline constexpr int tapeVersion = 1;

struct TapeHeader {
    int version = tapeVersion;
    std::uint64_t seed = 0;
    std::map<std::string, PrefValue> prefs; ///< the store the run started from
    std::string recordedBy;                 ///< "play", "play (window)", "sim FILE": for people
    std::string ads = "ready";              ///< the simulated ads network of the session (play --ads)
    std::string adVideo = "watch";          ///< and what a shown video does (play --ad-video)
    bool peaceful = false;                  ///< NPCs leave the player alone (play --peaceful)
};

struct TapeEvent {
    enum class Kind { Seed, Load, Screen, Axis, Button, Pointer, Object, Frame, State, End };
    Kind kind = Kind::Frame;
    std::size_t line = 0; ///< where it stands in the file (1 is the header)
    std::string name;     ///< Load: the scene; Axis, Button: the input's name; Object: the path
    float value = 0.0f;   ///< Axis
    bool held = false;    ///< Button
    PointerPhase phase = PointerPhase::Down;
    ObjectAct act = ObjectAct::Click;
    int pointer = 0;          ///< Pointer
    glm::vec2 at{0.0f};       ///< Pointer: canvas position; Screen: pixels
    double seconds = 0.0;     ///< Frame: its length
    std::uint64_t number = 0; ///< Seed: the seed; Frame: how many; State: the second; End: the frames run
    std::uint64_t hash = 0;   ///< State, End: the whole state's hash
    std::map<std::string, std::uint64_t> changed; ///< State, End: objects whose hash changed, and new ones
    std::vector<std::string> gone;                ///< State, End: objects no longer there
    /// State, End: the parts of each changed object (StateHash.h), to name what differs.
    std::map<std::string, std::map<std::string, std::uint64_t>> parts;
};

struct TapeContents {
    TapeHeader header;
    std::vector<TapeEvent> events; ///< the last is the End
};

/// The tape in `file`, or why it cannot be read ("FILE line N: what").
std::optional<TapeContents> readTape(const std::filesystem::path& file, std::string& error);

class TapeWriter {
public:
    /// Opens (replacing) `file`; false, with the reason in `error`, when it cannot be written.
    bool open(const std::filesystem::path& file, std::string& error);
    /// The first line; write it before any event.
    void writeHeader(const TapeHeader& header);
    void write(const TapeEvent& event);
    /// Flushes and closes; false when something could not be written.
    bool close();
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

std::string hashText(std::uint64_t hash);

} // namespace qf
