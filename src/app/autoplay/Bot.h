#pragma once
// Bot: plays the Gameplay level one frame at a time, through BotHands only. Each frame it looks
// (BotView), minds the neighbour (Evasion), and either taps what the HUD asks for (start, the
// pickup button, Replay after a catch), hides, or works on the current task's errand
// (TaskStrategy) along the navigation mesh (RouteFollower). What happened goes to the task log.

#include "app/autoplay/BotHands.h"
#include "app/autoplay/BotView.h"
#include "app/autoplay/Evasion.h"
#include "app/autoplay/RouteFollower.h"
#include "app/autoplay/TaskStrategy.h"
#include "platform/services/Random.h"

#include <functional>
#include <string>

namespace qf {

class Engine;

class Bot {
public:
    using LogLine = std::function<void(const std::string&)>;

    /// `keepPlaying`: after a game complete, tap "Play again" and play on (the soak).
    Bot(Engine& engine, std::uint64_t seed, bool keepPlaying, LogLine log);

    /// Acts before the next frame, `now` seconds into the run (of frames, paused ones too).
    void beforeFrame(double now);
    bool gameComplete() const { return complete_; }
    int catches() const { return catches_; }
    int nightsOver() const { return nightsOver_; }
    int tasksDone() const { return tasksDone_; }
    int gamesComplete() const { return gamesComplete_; }

private:
    enum class Mode { Errand, Hide, Flee, Throw };
    enum class ThrowStage { Aim, Charge, Watch };

    void handleHud(double now);
    void noteTask(double now);
    void mindNeighbour(double now);
    void doErrand(double now);
    void doHide(double now);
    void doThrow(double now);
    void walk(const Steering& s, bool sprint);
    void faceToward(const glm::vec3& point, float maxTurn);
    float turnToward(const glm::vec3& point) const;
    void say(double now, const std::string& what);

    Engine& engine_;
    bool keepPlaying_;
    BotHands hands_;
    BotView view_;
    Evasion evasion_;
    RouteFollower route_;
    TaskStrategy strategy_;
    Random random_;
    LogLine log_;

    Mode mode_ = Mode::Errand;
    double modeSince_ = 0.0;
    HidingSpot spot_;
    Errand errand_;
    double errandAt_ = -1.0;
    double throwStep_ = 0.0;
    ThrowStage throwStage_ = ThrowStage::Aim;
    double hudWaitFrom_ = -1.0;
    double crouchToggled_ = -1.0;
    std::string lastTask_;
    bool complete_ = false;
    bool loaded_ = false;
    int catches_ = 0;
    int nightsOver_ = 0;
    int tasksDone_ = 0;
    int gamesComplete_ = 0;
};

} // namespace qf
