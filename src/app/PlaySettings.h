#pragma once
// PlaySettings: what `quietfoot play` was asked to do, shared by the verb (which parses it and
// runs headless) and the desktop front end (which runs it in a window). The front end is linked
// only into the program: the verb reaches it through a WindowPlayer that main() hands over.
//
//   quietfoot play --scene Gameplay --window 1280x720 --screenshot-at 2 start.png --quit-after 3

#include "app/HeadlessRunner.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Engine;
class TapeReplayer;
struct ReplayOutcome;

struct ScreenshotRequest {
    double at = 0.0; ///< seconds of the run
    std::filesystem::path file;
};

struct ClickRequest {
    double at = 0.0; ///< seconds of the run
    int x = 0;       ///< window pixels from the left
    int y = 0;       ///< window pixels from the top
};

struct KeyRequest {
    double at = 0.0;   ///< seconds of the run
    std::string key;   ///< SDL's name of the key: "W", "Escape", "Left Shift", "Space"
    double hold = 0.0; ///< seconds between the press and the release
};

struct MouseMoveRequest {
    double at = 0.0; ///< seconds of the run
    int dx = 0;      ///< window pixels, right positive
    int dy = 0;      ///< window pixels, down positive
};

/// A finger that lands at x, y, slides by dx, dy at once, stays for `hold` seconds and lifts.
struct TouchRequest {
    double at = 0.0; ///< seconds of the run
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    double hold = 0.0;
};

/// A control of a virtual gamepad held at a value for `hold` seconds, then let go (back to 0).
struct PadRequest {
    double at = 0.0;     ///< seconds of the run
    std::string control; ///< SDL's name of a game-controller button or axis: "a", "start", "lefty"
    int value = 1;       ///< a button: 1; an axis: -32768..32767
    double hold = 0.0;
};

struct PlaySettings {
    bool headless = false;
    std::string scene; ///< empty: the first scene of the build list
    HeadlessRunner::Limits limits;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool debugDraw = false;     ///< draw the debug lines the game asks for
    bool peaceful = false;      ///< NPCs leave the player alone
    bool drawColliders = false; ///< stand-in boxes for solid box colliders of objects without a mesh
    bool stats = false;         ///< print the frame-time report at exit
    /// The command line's look sensitivity, times the default; it overrides the stored setting.
    std::optional<float> lookSensitivity;
    /// The simulated advertising network: whether a video is ready, whether loads fail, and what a
    /// shown video does when the player leaves it running.
    std::string ads = "ready";     ///< "ready", "none" or "load-fails"
    std::string adVideo = "watch"; ///< "watch", "skip" or "fail"
    /// Seconds of game each frame is given whatever the wall clock says (0: the real frame time),
    /// so a scripted run does the same on a loaded machine as on an idle one.
    double fixedFrame = 0.0;
    std::vector<ScreenshotRequest> screenshots;
    std::vector<ClickRequest> clicks;
    std::vector<KeyRequest> keys;
    std::vector<MouseMoveRequest> mouseMoves;
    std::vector<TouchRequest> touches;
    std::vector<PadRequest> pads;
    std::filesystem::path recordFile; ///< --record: write the run's replay tape there
    std::filesystem::path replayFile; ///< --replay: play this tape headless and compare (docs/replays.md)
};

/// How a windowed run ended.
struct WindowOutcome {
    HeadlessRunner::Stop stop = HeadlessRunner::Stop::Quit;
    std::uint64_t frames = 0;
    bool failed = false; ///< something asked for was not done (a screenshot not written); reported on err
};

/// Runs the loaded engine in a window. Nothing when no window could be opened (the reason is on
/// err), so the verb runs headless instead.
using WindowPlayer = std::optional<WindowOutcome> (*)(Engine& engine, const PlaySettings& settings,
                                                      std::ostream& err);

/// What the program's desktop front end lends the play verb (tests run the verb without one).
struct FrontEnd {
    WindowPlayer play = nullptr;
    /// Whether the front end knows a key of this name, so a wrong --key-at fails before the run.
    bool (*knowsKey)(const std::string& name) = nullptr;
    /// Plays a replay tape in a window, its frames drawn as they run; nothing when no window could
    /// be opened (the reason is on err), so the verb replays headless instead.
    std::optional<ReplayOutcome> (*replay)(Engine& engine, const PlaySettings& settings,
                                           TapeReplayer& replayer, std::ostream& err) = nullptr;
};

/// Whether a window can be tried: an X or Wayland display, or a video driver named in the
/// environment (SDL_VIDEODRIVER=offscreen draws without any display).
bool displayAvailable();

} // namespace qf
