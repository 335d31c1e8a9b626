#pragma once
// LevelReports: what the kit's components tell the level controller of the loaded scene. Each
// report does nothing when the scene holds no live controller.
//
//   reportNpcDeath(receiver.friendly);   // an NPC that was alive has just dropped to 0
//   reportHeadshot();                    // the player hit a head zone

namespace qf {

/// A friendly NPC's death costs a star while friendlies are still counted; any other NPC's
/// death counts toward clearing the wave.
void reportNpcDeath(bool friendly);
void reportHeadshot();

} // namespace qf
