#pragma once
// The engine's clocks, all in seconds as doubles. Game time is scaled by the time scale; real time
// is not. The frame length is given to Engine::runFrame, so a headless run is deterministic.

#include <cstdint>

namespace qf {

class Clock {
public:
    static constexpr double fixedStep = 0.02; ///< physics step, seconds of game time

    double time() const { return time_; }                   ///< game time since the engine began
    double deltaTime() const { return deltaTime_; }         ///< scaled length of this frame
    double smoothDeltaTime() const { return smoothDelta_; } ///< scaled, smoothed over frames
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double realTime() const { return realTime_; } ///< unscaled time since the engine began
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    double timeScale() const { return timeScale_; }
    std::uint64_t frameCount() const { return frameCount_; }

    /// Values below 0 (and NaN) are treated as 0; the scale survives scene loads.
    void setTimeScale(double scale) { timeScale_ = scale >= 0.0 ? scale : 0.0; }

    /// Starts a frame of `realSeconds` (below 0, or NaN: a frame of 0).
    void beginFrame(double realSeconds) {
        unscaledDelta_ = realSeconds >= 0.0 ? realSeconds : 0.0;
        deltaTime_ = unscaledDelta_ * timeScale_;
        time_ += deltaTime_;
        realTime_ += unscaledDelta_;
        smoothDelta_ = frameCount_ == 0 ? deltaTime_ : smoothDelta_ + (deltaTime_ - smoothDelta_) * 0.2;
        ++frameCount_;
    }
    void markLevelLoaded() { levelLoadTime_ = time_; }

private:
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double smoothDelta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double realTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    double timeScale_ = 1.0;
    std::uint64_t frameCount_ = 0;
};

} // namespace qf
