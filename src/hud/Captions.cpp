/*
 * Looks up a voice clip's caption and passes it to the scene's CaptionLine, loading the table on
 * first need.
 */
#include "hud/Captions.h"

#include "hud/CaptionLine.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "ui/PlayerSettings.h"

#include <algorithm>
#include <cmath>

namespace qf {

void Captions::voice(const std::string& clipPath, float seconds) {
    if (engine_.prefs().getInt(PlayerSettings::subtitlesKey, 1) == 0) return;
    const std::string* caption = table().find(clipPath);
    if (!caption || caption->empty()) return;
    CaptionLine* line = line_.get();
    // A bar that was not found is searched for again at the next captioned clip.
    if (!line) line_ = line = engine_.findComponent<CaptionLine>(); // once a scene, not each line
    if (!line) return; // a scene without a caption bar (the menus)
    // An infinite length would never end and a NaN would pass through std::max, so both fall back
    // to 1.5 s.
    const float shown = std::isfinite(seconds) ? std::max(seconds, shortestSeconds) : shortestSeconds;
    line->show(*caption, shown);
}

std::string Captions::captionFor(const std::string& clipPath) {
    const std::string* caption = table().find(clipPath);
    return caption ? *caption : std::string();
}

const CaptionTable& Captions::table() {
    if (!read_) {
        // Set before reading, so a failed read is neither retried nor logged again.
        read_ = true;
        CaptionTableRead read = readCaptionTable(engine_.config().assetsDir, tablePath);
        for (const SceneError& e : read.errors)
            engine_.log().error(e.text() + " (the game goes on without captions)");
        table_ = std::move(read.table);
    }
    return table_;
}

} // namespace qf
