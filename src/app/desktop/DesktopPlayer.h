#pragma once
// The desktop front end's entry: plays a loaded engine in an SDL window with OpenGL, sound and
// keyboard, mouse and touch input, until the game quits, the window closes, a limit is reached or
// SIGINT/SIGTERM arrives (docs/desktop.md). main() hands it to `play` as its WindowPlayer.
//
// Each frame: pending scripted clicks, keys, mouse moves and fingers are pushed as SDL events,
// events are read, the canvases learn the window's size, the frame's axes are set, the engine runs
// a frame of the real time since the last one (at most 0.1 s), opened pages go to xdg-open, the
// sound follows the game, then the scene and the UI are drawn, due screenshots are read back, and
// the frame is shown.

#include "app/PlaySettings.h"

#include <iosfwd>
#include <optional>

namespace qf {

class Engine;

std::optional<WindowOutcome> playInWindow(Engine& engine, const PlaySettings& settings, std::ostream& err);

/// `play --replay` in a window: the tape's frames drawn as they run (docs/replays.md).
std::optional<ReplayOutcome> replayInWindow(Engine& engine, const PlaySettings& settings,
                                            TapeReplayer& replayer, std::ostream& err);

} // namespace qf
