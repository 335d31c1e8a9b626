#pragma once
// Captions: the words of the neighbour's voice on screen. Whoever plays a voice clip says so:
//
//   if (auto* c = engine().findService<Captions>()) c->voice(path, seconds);
//
// and the clip's caption, looked up in assets/audio/captions.json (CaptionTable.h), shows on the
// scene's CaptionLine for the clip's length, at least `shortestSeconds`; a newer caption replaces
// the one showing. A clip without a caption shows nothing. The player's "subtitles" setting,
// read at each clip, switches them off. The table is read at the first clip; a broken table is
// reported once, as error lines naming the file and the place, and the game goes on without
// captions.

#include "hud/CaptionTable.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

#include <string>

namespace qf {

class CaptionLine;
class Engine;

class Captions : public EngineService {
public:
    static constexpr const char* tablePath = "audio/captions.json";
    /// s a caption stays up at least: time to read a short line.
    static constexpr float shortestSeconds = 1.5f;

    explicit Captions(Engine& engine) : engine_(engine) {}

    /// A voice clip of `seconds` starts playing now.
    void voice(const std::string& clipPath, float seconds);
    /// The caption of `clipPath`; empty without one (or without a table).
    std::string captionFor(const std::string& clipPath);

private:
    const CaptionTable& table();

    Engine& engine_;
    Ref<CaptionLine> line_; ///< the current scene's caption bar, once found
    CaptionTable table_;
    bool read_ = false;
};

} // namespace qf
