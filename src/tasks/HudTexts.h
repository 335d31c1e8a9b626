#pragma once
// HudTexts: the short texts the HUD makes from the level's own words.
//
//   taskHeadline("Find the gate key: it lies beside the pot.")  // "Find the gate key"
//   itemPhrase("GateKey")                                       // "the gate key"

#include <string>
#include <string_view>

namespace qf {

/// A task's description cut to its first clause (up to the first ':', ';', ',' or '.'), for the
/// one line that names the task to do now. A description without one is kept whole.
std::string taskHeadline(std::string_view description);

/// An object's name as words: "GateKey" and "Spare_fuse" read "the gate key" and "the spare
/// fuse"; runs of capitals stay together ("TVRemote": "the tv remote"). Empty for an empty name.
std::string itemPhrase(std::string_view objectName);

} // namespace qf
