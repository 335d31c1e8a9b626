/*
 * Holds a level's settings and gives access to its mode, time limit and star times. Level itself
 * returns and stores plain fields, while the time-trial and free-time kinds answer from their own
 * values and copy them into Level's fields on every get or set. Code that reads those fields
 * directly sees a kind's value only after such a call.
 */
#include "levels/Level.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void Wave::describe(TypeInfo<Wave>& t) {
    t.field("waveParent", &Wave::waveParent);
    t.field("levelsEnemy", &Wave::levelsEnemy).field("levelsFriendly", &Wave::levelsFriendly);
}

void Level::describe(TypeInfo<Level>& t) {
    t.field("mode", &Level::mode).field("LevelStartMessage", &Level::LevelStartMessage);
    t.field("levelsWave", &Level::levelsWave).field("headShotCount", &Level::headShotCount);
    t.field("rewardFor1HeadShot", &Level::rewardFor1HeadShot)
        .field("rewardFor1SavedFriendly", &Level::rewardFor1SavedFriendly);
    t.field("cashFor1Star", &Level::cashFor1Star).field("playerStartPosition", &Level::playerStartPosition);
    t.field("levelTime", &Level::levelTime).field("time3Star", &Level::time3Star);
    t.field("time2Star", &Level::time2Star);
}

// An empty wave list is reported as a problem, not repaired.
void Level::validate(std::vector<std::string>& problems) const {
    if (levelsWave.empty()) problems.push_back("a level needs at least one wave in levelsWave");
}

LevelMode Level::getMode() {
    return mode;
}
void Level::setMode(LevelMode value) {
    mode = value;
}
int Level::getLevelTime() {
    return levelTime;
}
void Level::setLevelTime(int value) {
    levelTime = value;
}
int Level::getTime3Star() {
    return time3Star;
}
void Level::setTime3Star(int value) {
    time3Star = value;
}
int Level::getTime2Star() {
    return time2Star;
}
void Level::setTime2Star(int value) {
    time2Star = value;
}

// The kinds report their own values and keep the stored fields in step with what they report;
// a setter cannot change what a kind is, so it writes the kind's value back.

void LevelTimeTrial::describe(TypeInfo<LevelTimeTrial>& t) {
    // Level's fields are described along with this kind's own, so levelTime and levelsTime both
    // exist here, and the accessors below let levelsTime win.
    t.inherit<Level>();
    t.field("levelsTime", &LevelTimeTrial::levelsTime);
    t.field("timeFor3Star", &LevelTimeTrial::timeFor3Star)
        .field("timeFor2Star", &LevelTimeTrial::timeFor2Star);
}

LevelMode LevelTimeTrial::getMode() {
    return mode = LevelMode::TimeTrial;
}
// The argument is ignored: setMode(LevelMode::FreeTime) still leaves TimeTrial.
void LevelTimeTrial::setMode(LevelMode) {
    mode = LevelMode::TimeTrial;
}
int LevelTimeTrial::getLevelTime() {
    // The assignment is also the result: with levelsTime 90 and a stored levelTime of 60, this
    // returns 90 and leaves 90 in both.
    return levelTime = levelsTime;
}
void LevelTimeTrial::setLevelTime(int) {
    levelTime = levelsTime;
}
int LevelTimeTrial::getTime3Star() {
    return time3Star = timeFor3Star;
}
void LevelTimeTrial::setTime3Star(int) {
    time3Star = timeFor3Star;
}
int LevelTimeTrial::getTime2Star() {
    return time2Star = timeFor2Star;
}
void LevelTimeTrial::setTime2Star(int) {
    time2Star = timeFor2Star;
}

void LevelFreeTime::describe(TypeInfo<LevelFreeTime>& t) {
    t.inherit<Level>();
    // This kind has star times but no time limit of its own to describe.
    t.field("timeFor3Star", &LevelFreeTime::timeFor3Star).field("timeFor2Star", &LevelFreeTime::timeFor2Star);
}

LevelMode LevelFreeTime::getMode() {
    return mode = LevelMode::FreeTime;
}
void LevelFreeTime::setMode(LevelMode) {
    mode = LevelMode::FreeTime;
}
int LevelFreeTime::getLevelTime() {
    // The limit is reported as 0 whatever levelTime held, and the stored field is reset with it.
    return levelTime = 0;
}
void LevelFreeTime::setLevelTime(int) {
    levelTime = 0;
}
int LevelFreeTime::getTime3Star() {
    // The star times still come from this kind's fields, so a value put straight into time3Star is
    // replaced here.
    return time3Star = timeFor3Star;
}
void LevelFreeTime::setTime3Star(int) {
    time3Star = timeFor3Star;
}
int LevelFreeTime::getTime2Star() {
    return time2Star = timeFor2Star;
}
void LevelFreeTime::setTime2Star(int) {
    time2Star = timeFor2Star;
}

} // namespace qf
