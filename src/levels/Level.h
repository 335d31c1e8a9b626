#pragma once
// Level: the record of one level (a "night"), on that level's object: its waves, the headshots it
// asks for, where the player starts, and its clock's limit and star times. A level is one of the
// two kinds below; the kind decides which clock runs (LevelsController) through the eight
// operations, which the kinds override to report their own values.
//
//   Night1: LevelTimeTrial { levelsTime 180, timeFor3Star 120, timeFor2Star 60, levelsWave [...] }
//   Night2: LevelFreeTime  { timeFor3Star 90, timeFor2Star 150, headShotCount 1, levelsWave [...] }

#include "levels/LevelMode.h"
#include "levels/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <string>
#include <vector>

namespace qf {

class Node;

class Level : public Component {
public:
    LevelMode mode = LevelMode::TimeTrial; ///< stored behind getMode / setMode
    std::string LevelStartMessage;
    std::vector<Wave> levelsWave; ///< in play order; at least one
    int headShotCount = 0;        ///< headshots needed when the last wave is cleared
    int rewardFor1HeadShot = 100;
    int rewardFor1SavedFriendly = 50;
    int cashFor1Star = 0;
    Ref<Node> playerStartPosition; ///< none: the player stays where the task manager put him
    int levelTime = 0;             ///< stored behind getLevelTime / setLevelTime
    int time3Star = 0;             ///< stored behind getTime3Star / setTime3Star
    int time2Star = 0;             ///< stored behind getTime2Star / setTime2Star

    static void describe(TypeInfo<Level>& t);

    virtual LevelMode getMode();
    virtual void setMode(LevelMode value);
    virtual int getLevelTime();
    virtual void setLevelTime(int value);
    virtual int getTime3Star();
    virtual void setTime3Star(int value);
    virtual int getTime2Star();
    virtual void setTime2Star(int value);

    /// A line for a level the controller could not play: no waves.
    void validate(std::vector<std::string>& problems) const override;

protected:
    Level() = default; // only its two kinds are placed in scenes
};

/// A level against a time limit: the countdown runs from `levelsTime`.
class LevelTimeTrial : public Level {
public:
    int levelsTime = 0; ///< time limit, s
    int timeFor3Star = 0;
    int timeFor2Star = 0;

    static void describe(TypeInfo<LevelTimeTrial>& t);

    LevelMode getMode() override;
    void setMode(LevelMode value) override;
    int getLevelTime() override;
    void setLevelTime(int value) override;
    int getTime3Star() override;
    void setTime3Star(int value) override;
    int getTime2Star() override;
    void setTime2Star(int value) override;
};

/// A level without a limit: the count-up runs from 0.
class LevelFreeTime : public Level {
public:
    int timeFor3Star = 0;
    int timeFor2Star = 0;

    static void describe(TypeInfo<LevelFreeTime>& t);

    LevelMode getMode() override;
    void setMode(LevelMode value) override;
    int getLevelTime() override;
    void setLevelTime(int value) override;
    int getTime3Star() override;
    void setTime3Star(int value) override;
    int getTime2Star() override;
    void setTime2Star(int value) override;
};

} // namespace qf
