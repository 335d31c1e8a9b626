/*
 * Runs a loaded engine in an SDL window, either live or from a tape. Both entry functions open the
 * window, build a session around it, prepare its renderers and sound, and then drive it frame by
 * frame until it ends. Scripted input and screenshots are kept in lists sorted by time and taken
 * in order as the session's clock passes them; that clock adds up frame lengths, not real time.
 * Live play feeds the script through SDL's queue together with real events, while a replay takes
 * only the closing of the window from SDL. The session must be gone before SDL is shut down.
 */
#include "app/desktop/DesktopPlayer.h"

#include "app/StopSignals.h"
#include "app/desktop/DebugOverlay.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SoundOutput.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/UrlOpener.h"
#include "app/desktop/VirtualPad.h"
#include "app/frontend/FrameStats.h"
#include "app/replay/TapeReplayer.h"
#include "platform/core/Engine.h"
#include "platform/math/FloatText.h"
#include "platform/render/DirectionalLight.h"
#include "platform/services/AppServices.h"
#include "platform/services/DebugDraw.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

namespace qf {

namespace {

constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double longestFrame = 0.1; ///< seconds: a stall is not caught up in one leap
// The first live frame has no earlier one to be measured against, so it gets this nominal length.
constexpr double firstFrame = 1.0 / 60.0;

// Holds what one run in a window needs. The engine, the settings and the error stream are
// references and must outlive it. prepare() must succeed before run() or replayFrame(), since
// frame() uses the renderers without checking them.
class DesktopSession {
public:
    DesktopSession(Engine& engine, const PlaySettings& settings, std::ostream& err,
                   std::unique_ptr<DesktopWindow> window)
        : engine_(engine), settings_(settings), err_(err), window_(std::move(window)),
          input_(engine, window_->sdl(), 1.0f), urls_(engine.log()) {
        shots_ = settings.screenshots;
        clicks_ = settings.clicks;
        // Equal times keep the order in which they were asked for, because the sorts are stable.
        auto byTime = [](const auto& a, const auto& b) { return a.at < b.at; };
        std::stable_sort(shots_.begin(), shots_.end(), byTime);
        std::stable_sort(clicks_.begin(), clicks_.end(), byTime);
    }

    /// The renderers and the sound; the reason when the window cannot draw.
    std::optional<std::string> prepare();
    WindowOutcome run();
    /// A frame of a replay: the window's events are read only for closing it, and the input, the
    /// canvas's size and the frame's length are the tape's. False once the window is closed.
    bool replayFrame(double seconds);

private:
    std::optional<HeadlessRunner::Stop> stopReason(const StopSignals& signals) const;
    void pushDueClicks();
    /// The scripted keys, mouse moves and fingers as SDL events, by time; false when a key's name
    /// is unknown.
    bool planScript();
    void planTouch(const TouchRequest& touch, SDL_FingerID finger);
    void pushDueScript();
    /// The virtual gamepad and its scripted changes; false when a control's name is unknown or the
    /// pad cannot be attached.
    bool planPad();
    void applyDuePad();
    /// `live`: the canvases learn the window's size and the input its keys and mouse (not so in a
    /// replay, where the tape gives both).
    void frame(double seconds, bool live = true);
    void draw(int width, int height);
    void takeDueScreenshots(int width, int height);
    void report(WindowOutcome& outcome);

    Engine& engine_;
    const PlaySettings& settings_;
    std::ostream& err_;
    // Declared before the renderers and the input, so it is built first and destroyed last: the
    // input's initialiser already uses it, and the OpenGL context outlasts the renderers.
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<DebugOverlay> overlay_; ///< with --debug-draw only
    std::vector<DebugLine> debugLines_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SoundOutput> sound_;
    DesktopInput input_;
    UrlOpener urls_;
    SceneDrawList sceneList_;
    UiDrawList uiList_;
    FrameStats stats_;
    std::vector<ScreenshotRequest> shots_;
    std::vector<ClickRequest> clicks_;
    // An SDL event to push once elapsed_ reaches `at`.
    struct ScriptedEvent {
        double at = 0.0;
        SDL_Event event{};
    };
    std::vector<ScriptedEvent> script_;
    // A value to set on the virtual gamepad once elapsed_ reaches `at`; a release is a change to
    // 0.
    struct PadChange {
        double at = 0.0;
        std::string control;
        int value = 0;
    };
    std::unique_ptr<VirtualPad> pad_;
    std::vector<PadChange> padChanges_;
    // Each is the index of the first entry not yet done in its list. They only move forward, so
    // the lists must be sorted, and must not change once the frames begin.
    std::size_t nextShot_ = 0, nextClick_ = 0, nextScripted_ = 0, nextPad_ = 0;
    // The sum of the frame lengths given to the engine. With a fixed frame of 0.02 s, 50 frames
    // make one second however long they took to draw.
    double elapsed_ = 0.0;
    std::uint64_t frames_ = 0;
    bool closed_ = false;
    // Does not stop the run; it is passed on in the outcome at the end.
    bool failed_ = false;
    std::chrono::steady_clock::time_point replayPace_; ///< when the replayed frame is due
};

// The scene, UI and requested overlay renderers are required, and the first that fails ends the
// preparation with its reason. The font and the sound are optional: without them the run goes on,
// lacking texts or silent.
std::optional<std::string> DesktopSession::prepare() {
    auto scene = SceneRenderer::make(engine_.config().assetsDir, engine_.log());
    if (auto* error = std::get_if<std::string>(&scene)) return "render: " + *error;
    scene_ = std::move(std::get<0>(scene));
    if (settings_.debugDraw) {
        auto overlay = DebugOverlay::make();
        if (auto* error = std::get_if<std::string>(&overlay)) return "render: " + *error;
        overlay_ = std::move(std::get<0>(overlay));
        if (auto* draw = engine_.findService<DebugDraw>()) draw->setEnabled(true);
    }
    std::unique_ptr<FontAtlas> font;
    auto loaded = FontAtlas::load(fontFile);
    if (auto* error = std::get_if<std::string>(&loaded))
        engine_.log().warning(*error + "; texts are not drawn");
    else
        font = std::move(std::get<0>(loaded));
    auto ui = UiRenderer::make(engine_.config().assetsDir, engine_.log(), std::move(font));
    if (auto* error = std::get_if<std::string>(&ui)) return "render: " + *error;
    ui_ = std::move(std::get<0>(ui));
    sound_ = SoundOutput::open(engine_.config().assetsDir, engine_.log());
    // A wrong name in the script marks the run as failed but does not prevent it. Both plans are
    // made either way, so the errors of both are printed.
    if (!planScript()) failed_ = true;
    if (!planPad()) failed_ = true;
    engine_.log().debug("play: " + window_->describe() +
                        (sound_ ? "; sound through SDL's " + sound_->driver() + " driver" : "; no sound"));
    return std::nullopt;
}

// The first reason that holds wins, so a signal outranks a closed window, and that outranks the
// game's own quit. It is asked before each frame: a limit of 0 frames ends the run without drawing
// one.
std::optional<HeadlessRunner::Stop> DesktopSession::stopReason(const StopSignals& signals) const {
    using Stop = HeadlessRunner::Stop;
    if (signals.received()) return Stop::Signal;
    if (closed_) return Stop::WindowClosed;
    if (engine_.app().quitRequested()) return Stop::Quit;
    const auto& limits = settings_.limits;
    if (limits.frames && frames_ >= *limits.frames) return Stop::FrameLimit;
    // The tolerance absorbs rounding: ten frames of 0.1 s add up to 0.9999999999999999, which
    // would miss a limit of 1 s and run an eleventh frame.
    if (limits.seconds && elapsed_ >= *limits.seconds - 1e-9) return Stop::TimeLimit;
    return std::nullopt;
}

bool DesktopSession::planScript() {
    bool known = true;
    const Uint32 window = SDL_GetWindowID(window_->sdl());
    for (const KeyRequest& k : settings_.keys) {
        SDL_Scancode code = SDL_GetScancodeFromName(k.key.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) {
            err_ << "play: --key-at: SDL knows no key named \"" << k.key << "\"\n";
            known = false;
            continue;
        }
        // A key at 1 s held for 0.5 s becomes a press at 1 s and a release at 1.5 s.
        for (bool down : {true, false}) {
            ScriptedEvent scripted{down ? k.at : k.at + k.hold, {}};
            SDL_Event& e = scripted.event;
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = window;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            e.key.keysym.sym = SDL_GetKeyFromScancode(code);
            script_.push_back(scripted);
        }
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window_->sdl(), &width, &height);
    for (const MouseMoveRequest& m : settings_.mouseMoves) {
        ScriptedEvent scripted{m.at, {}};
        SDL_Event& e = scripted.event;
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        // The position is just the window's centre; the requested movement is in xrel and yrel.
        e.motion.x = width / 2;
        e.motion.y = height / 2;
        e.motion.xrel = m.dx;
        e.motion.yrel = m.dy;
        script_.push_back(scripted);
    }
    // A separate id for each touch keeps touches that overlap in time apart as different fingers.
    SDL_FingerID finger = 1;
    for (const TouchRequest& t : settings_.touches) planTouch(t, finger++);
    // Stability matters here: a key held for 0 s has its press and release at the same time, and
    // they must stay in that order.
    std::stable_sort(script_.begin(), script_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
    return known;
}

// Turns one touch into a press, an optional drag and a release. In a window 1280 wide, a touch at
// x 320 with dx 64 goes down at 0.25, moves by 0.05 and lifts at 0.3.
void DesktopSession::planTouch(const TouchRequest& touch, SDL_FingerID finger) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_->sdl(), &width, &height);
    // SDL gives finger positions as fractions of the window.
    auto fraction = [&](int x, int y) {
        return std::pair{static_cast<float>(x) / static_cast<float>(std::max(width, 1)),
                         static_cast<float>(y) / static_cast<float>(std::max(height, 1))};
    };
    auto [x0, y0] = fraction(touch.x, touch.y);
    auto [x1, y1] = fraction(touch.x + touch.dx, touch.y + touch.dy);
    auto add = [&](double at, Uint32 type, float x, float y, float dx, float dy) {
        ScriptedEvent scripted{at, {}};
        SDL_TouchFingerEvent& e = scripted.event.tfinger;
        e.type = type;
        e.touchId = 1;
        e.fingerId = finger;
        e.x = x;
        e.y = y;
        e.dx = dx;
        e.dy = dy;
        e.pressure = 1.0f;
        e.windowID = SDL_GetWindowID(window_->sdl());
        script_.push_back(scripted);
    };
    add(touch.at, SDL_FINGERDOWN, x0, y0, 0.0f, 0.0f);
    // The drag is one jump at the moment of the press, after which the finger rests at its end
    // point until the hold is over. Being added after the press, it stays behind it in the stable
    // sort.
    if (touch.dx != 0 || touch.dy != 0) add(touch.at, SDL_FINGERMOTION, x1, y1, x1 - x0, y1 - y0);
    add(touch.at + touch.hold, SDL_FINGERUP, x1, y1, 0.0f, 0.0f);
}

void DesktopSession::pushDueScript() {
    for (; nextScripted_ < script_.size() && script_[nextScripted_].at <= elapsed_ + 1e-9; ++nextScripted_)
        SDL_PushEvent(&script_[nextScripted_].event);
}

// Without requests no gamepad is attached at all. An unknown control is reported and skipped, and
// the remaining ones are still played.
bool DesktopSession::planPad() {
    if (settings_.pads.empty()) return true;
    bool known = true;
    for (const PadRequest& p : settings_.pads) {
        if (!VirtualPad::knows(p.control)) {
            err_ << "play: --pad-at: SDL knows no gamepad button or axis named \"" << p.control << "\"\n";
            known = false;
            continue;
        }
        padChanges_.push_back({p.at, p.control, p.value});
        padChanges_.push_back({p.at + p.hold, p.control, 0});
    }
    std::stable_sort(padChanges_.begin(), padChanges_.end(),
                     [](const PadChange& a, const PadChange& b) { return a.at < b.at; });
    auto pad = VirtualPad::attach();
    if (auto* reason = std::get_if<std::string>(&pad)) {
        err_ << "play: --pad-at: " << *reason << "\n";
        return false;
    }
    pad_ = std::move(std::get<0>(pad));
    return known;
}

// If no pad could be attached, pad_ is null and the planned changes are left alone.
void DesktopSession::applyDuePad() {
    for (; pad_ && nextPad_ < padChanges_.size() && padChanges_[nextPad_].at <= elapsed_ + 1e-9; ++nextPad_)
        pad_->set(padChanges_[nextPad_].control, padChanges_[nextPad_].value);
}

// Press and release are pushed together, so both are read before the same frame runs.
void DesktopSession::pushDueClicks() {
    for (; nextClick_ < clicks_.size() && clicks_[nextClick_].at <= elapsed_ + 1e-9; ++nextClick_) {
        // Through SDL's own queue, so the press takes the path a real one takes.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window_->sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = clicks_[nextClick_].x;
            e.button.y = clicks_[nextClick_].y;
            SDL_PushEvent(&e);
        }
        engine_.log().debug("play: clicked at " + std::to_string(clicks_[nextClick_].x) + ", " +
                            std::to_string(clicks_[nextClick_].y) + " after " + floatText(elapsed_) + " s");
    }
}

// The order matters: the canvases and the input are set before the engine runs, and the sound and
// the drawing follow the state it leaves. The size is the drawable's, in pixels, which on a
// high-density display can exceed the window's.
void DesktopSession::frame(double seconds, bool live) {
    int width = 0, height = 0;
    window_->drawableSize(width, height);
    if (live) {
        for (Canvas* canvas : engine_.findComponents<Canvas>(true))
            canvas->screenSize = {static_cast<float>(width), static_cast<float>(height)};
        input_.beginFrame(seconds);
    }
    engine_.runFrame(seconds);
    urls_.openNew(engine_.app().openedUrls());
    if (sound_) sound_->update(engine_);
    draw(width, height);
    elapsed_ += seconds;
    ++frames_;
    // elapsed_ already includes this frame, so a shot at 1 s shows the first frame that ends at or
    // after 1 s. It is taken before the swap, because OpenGL leaves the back buffer undefined
    // afterwards.
    takeDueScreenshots(width, height);
    window_->swap();
}

void DesktopSession::draw(int width, int height) {
    gl().viewport(0, 0, width, height);
    // A window without height gets a square aspect instead of a division by zero.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    sceneList_.build(engine_, {.drawColliders = settings_.drawColliders, .cullHidden = true}, aspect);
    debugLines_.clear();
    const auto* draw = engine_.findService<DebugDraw>();
    if (overlay_ && draw) DebugOverlay::lines(*draw, debugLines_);
    scene_->draw(sceneList_, DirectionalLight::current(engine_), debugLines_);
    // The mesh is drawn with the camera of the last view in the list; without a view there is none
    // to use.
    if (overlay_ && !sceneList_.views().empty()) {
        const SceneView& view = sceneList_.views().back();
        overlay_->drawMesh(engine_, view.projection * view.view);
    }
    uiList_.build(engine_);
    // The touch controls take the scale of the first UI layer; with no layer, it is worked out
    // from the window's height against the canvas's reference height.
    float touchScale = uiList_.layers().empty() ? static_cast<float>(height) / Canvas::defaultReferenceSize.y
                                                : uiList_.layers().front().scale;
    const auto choice = input_.menuChoice();
    ui_->draw(uiList_, &input_.touch(), touchScale, width, height, choice ? &*choice : nullptr);
}

// Several shots due at once are all written from the same frame. A failed one is reported and
// passed over, so it is not tried again.
void DesktopSession::takeDueScreenshots(int width, int height) {
    for (; nextShot_ < shots_.size() && shots_[nextShot_].at <= elapsed_ + 1e-9; ++nextShot_) {
        const ScreenshotRequest& shot = shots_[nextShot_];
        if (auto error = writeScreenshot(shot.file, width, height)) {
            err_ << "play: " << *error << "\n";
            failed_ = true;
        } else {
            engine_.log().debug("play: screenshot " + shot.file.string() + " after " + floatText(elapsed_) +
                                " s");
        }
    }
}

// Scripted input is queued before the events are read, so it acts in the very frame it is due.
// Clicks are queued ahead of keys, mouse moves and fingers that fall due with them.
WindowOutcome DesktopSession::run() {
    StopSignals signals;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    WindowOutcome outcome;
    while (true) {
        if (auto stop = stopReason(signals)) {
            outcome.stop = *stop;
            break;
        }
        pushDueClicks();
        pushDueScript();
        applyDuePad();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!input_.handle(event)) closed_ = true;
        // Goes back to stopReason(), which ends the loop; no further frame runs once the window is
        // closed.
        if (closed_) continue;
        auto now = Clock::now();
        double measured = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first measurement only spans the time since the loop was entered, not a frame, so it
        // is left out of the statistics.
        if (frames_ > 0) stats_.add(measured);
        // A fixed length ignores the clock entirely. Otherwise a stall of 0.35 s advances the game
        // by 0.1 s, while the statistics still record 0.35 s.
        if (settings_.fixedFrame > 0)
            frame(settings_.fixedFrame);
        else
            frame(frames_ == 0 ? firstFrame : std::min(measured, longestFrame));
    }
    report(outcome);
    return outcome;
}

// Other events are read and dropped, which keeps SDL's queue from filling up and live input out of
// the replay.
bool DesktopSession::replayFrame(double seconds) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            closed_ = true;
    if (closed_) return false;
    // At the recorded pace, so that the run can be watched as it went.
    using Clock = std::chrono::steady_clock;
    if (frames_ == 0) replayPace_ = Clock::now();
    frame(seconds, false);
    // Each due time builds on the previous one, not on the present, so delays do not add up. With
    // frames of 0.02 s, one that takes 0.03 s leaves the next due at 0.04 s, and sleep_until
    // returns at once when the time has passed.
    replayPace_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::this_thread::sleep_until(replayPace_);
    return true;
}

void DesktopSession::report(WindowOutcome& outcome) {
    outcome.frames = frames_;
    // Whatever lies beyond the cursor never fell due before the run ended, and a missing
    // screenshot counts as a failure.
    for (std::size_t i = nextShot_; i < shots_.size(); ++i) {
        err_ << "play: screenshot " << shots_[i].file.string() << " at " << floatText(shots_[i].at)
             << " s not taken: the run ended after " << floatText(elapsed_) << " s\n";
        failed_ = true;
    }
    outcome.failed = failed_;
    if (!settings_.stats) return;
    err_ << stats_.report().text() << "\n";
    if (sound_) {
        auto c = sound_->counts();
        err_ << "play: sound through SDL's " << sound_->driver() << " driver: " << c.voicesStarted
             << " voice(s) started, " << c.framesMixed << " frames mixed, peak " << floatText(c.peak) << "\n";
    }
}

} // namespace

// An empty result means that nothing was replayed, because the window could not be opened or could
// not draw, and the caller may go on headless.
std::optional<ReplayOutcome> replayInWindow(Engine& engine, const PlaySettings& settings,
                                            TapeReplayer& replayer, std::ostream& err) {
    auto opened = DesktopWindow::open(settings.windowWidth, settings.windowHeight, settings.fullscreen);
    if (auto* reason = std::get_if<std::string>(&opened)) {
        err << "play: " << *reason << "; replaying headless\n";
        SDL_Quit();
        return std::nullopt;
    }
    std::optional<ReplayOutcome> outcome;
    {
        // The inner block destroys the session, and with it the window and its context, before
        // SDL_Quit() runs.
        DesktopSession session(engine, settings, err, std::move(std::get<0>(opened)));
        if (auto reason = session.prepare())
            err << "play: " << *reason << "; replaying headless\n";
        else
            outcome = replayer.run([&session](double seconds) { return session.replayFrame(seconds); });
    }
    SDL_Quit();
    return outcome;
}

// Live counterpart of replayInWindow(), with the same rule: empty when no frame was played, and
// the session ends before SDL does.
std::optional<WindowOutcome> playInWindow(Engine& engine, const PlaySettings& settings, std::ostream& err) {
    auto opened = DesktopWindow::open(settings.windowWidth, settings.windowHeight, settings.fullscreen);
    if (auto* reason = std::get_if<std::string>(&opened)) {
        err << "play: " << *reason << "; running headless\n";
        SDL_Quit();
        return std::nullopt;
    }
    std::optional<WindowOutcome> outcome;
    {
        DesktopSession session(engine, settings, err, std::move(std::get<0>(opened)));
        if (auto reason = session.prepare())
            err << "play: " << *reason << "; running headless\n";
        else
            outcome = session.run();
    }
    SDL_Quit();
    return outcome;
}

} // namespace qf
