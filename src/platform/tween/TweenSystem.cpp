/*
 * Runs pooled tween records that ease a scene object's opacity, position, scale or rotation over
 * time. The public starters go through make(), which fills a slot and hands back a chaining handle
 * that finds its record by slot and generation. At the Tween stage onFrame() picks the time step
 * and calls advance(), which uses up the delay, captures the start state once through begin(),
 * then eases and writes through apply(). The free list and the running count change only in make()
 * and release(), which keeps them in step.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// A starting capacity, not a limit: make() appends a record when no slot is free. Growth moves the
// records, which an id survives and a pointer does not.
constexpr std::size_t initialTweenPool = 64;

// Negative, infinite and NaN times become 0: no delay, or a duration that reaches its end value at
// the first write.
double saneSeconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// k may leave 0..1 on curves that overshoot: from 0 to 10, k = 1.1 gives 11.
glm::vec3 tweenLerp(const glm::vec3& a, const glm::vec3& b, float k) {
    return a + (b - a) * k;
}

} // namespace

// --- settings -------------------------------------------------------------------------------

Tween& Tween::setDelay(double seconds) {
    // Once the tween has ended find() returns null, so this and the other setters do nothing.
    if (auto* r = system_->find(id_)) r->delay = saneSeconds(seconds);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto* r = system_->find(id_)) r->ease = ease;
    return *this;
}

// Fills all three components: opacity uses only x, while a scale starts at (value, value, value).
Tween& Tween::setFrom(float value) {
    return setFrom(glm::vec3(value));
}

Tween& Tween::setFrom(const glm::vec3& value) {
    if (auto* r = system_->find(id_)) {
        r->from = value;
        r->fromSet = true;
    }
    return *this;
}

Tween& Tween::setLoopPingPong(int halves) {
    // The first half is not counted: 4 stores 3, while 0 and 1 both store 0, a single run. Any
    // negative number stores -1, which advance() does not count down.
    if (auto* r = system_->find(id_)) r->halvesLeft = halves < 0 ? -1 : std::max(halves - 1, 0);
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (auto* r = system_->find(id_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::setPivot(const glm::vec3& worldPoint) {
    if (auto* r = system_->find(id_)) {
        r->pivot = worldPoint;
        r->pivotSet = true;
    }
    return *this;
}

// --- the system -----------------------------------------------------------------------------

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    records_.reserve(initialTweenPool);
    free_.reserve(initialTweenPool);
}

Tween TweenSystem::alpha(SceneObject& object, float to, double seconds) {
    return make(object, TweenProperty::Opacity, glm::vec3(to), seconds);
}

Tween TweenSystem::move(SceneObject& object, const glm::vec3& to, double seconds) {
    return make(object, TweenProperty::Move, to, seconds);
}

Tween TweenSystem::scale(SceneObject& object, const glm::vec3& to, double seconds) {
    return make(object, TweenProperty::Scale, to, seconds);
}

// The angle travels in the x component of the end value, so it is eased like any other property.
Tween TweenSystem::rotateAround(SceneObject& object, const glm::vec3& axis, float degrees, double seconds) {
    Tween tween = make(object, TweenProperty::RotateAround, glm::vec3(degrees, 0.0f, 0.0f), seconds);
    Record& r = *find(tween.id());
    const float length = glm::length(axis);
    // angleAxis needs a unit axis: (0, 2, 0) becomes (0, 1, 0). A near-zero or non-finite length
    // falls back to the y axis.
    r.axis = length > 1e-6f && std::isfinite(length) ? axis / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // The angle is measured from the pose the tween begins with.
    r.from = glm::vec3(0.0f);
    r.fromSet = true;
    return tween;
}

Tween TweenSystem::make(SceneObject& object, TweenProperty property, const glm::vec3& to, double seconds) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    // The generation outlives the reset below. A slot's first tween gets 1 and its next gets 2, so
    // an old id with 1 no longer matches.
    const std::uint32_t generation = r.generation + 1;
    r = Record{};
    r.generation = generation;
    r.live = true;
    r.target = &object;
    r.property = property;
    r.to = to;
    r.duration = saneSeconds(seconds);
    ++running_;
    return Tween(*this, TweenId{slot, generation});
}

// Null for a slot out of range (as in a default id), an ended tween, or a slot since given to
// another tween.
TweenSystem::Record* TweenSystem::find(TweenId id) {
    if (id.slot >= records_.size()) return nullptr;
    Record& r = records_[id.slot];
    return r.live && r.generation == id.generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::find(TweenId id) const {
    return const_cast<TweenSystem*>(this)->find(id);
}

// The record must be live and an element of records_: its slot comes from its address, and
// releasing it twice would list the slot twice.
void TweenSystem::release(Record& record) {
    record.live = false;
    record.target = nullptr;
    free_.push_back(static_cast<std::uint32_t>(&record - records_.data()));
    --running_;
}

void TweenSystem::cancel(TweenId id) {
    if (Record* r = find(id)) release(*r);
}

// Releasing leaves the record in its place in the pool, so the loop can free slots as it goes.
void TweenSystem::cancelAll(const SceneObject& object) {
    for (Record& r : records_)
        if (r.live && r.target.get() == &object) release(r);
}

// True during the delay too, since a record is live from make() on.
bool TweenSystem::isRunning(TweenId id) const {
    return find(id) != nullptr;
}

void TweenSystem::onFrame(FrameStage stage, double dt) {
    if (stage != FrameStage::Tween || running_ == 0) return;
    const double realDt = engine_.clock().unscaledDeltaTime();
    // Indices, not iterators: a write below may run code that starts another tween.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.live) continue;
        SceneObject* object = r.target.get();
        // A target that is gone ends its tween without a last write.
        if (!object) {
            release(r);
            continue;
        }
        advance(r, *object, r.unscaled ? realDt : dt);
    }
}

void TweenSystem::advance(Record& r, SceneObject& object, double dt) {
    if (r.delay > 0.0) {
        r.delay -= dt;
        // A delay is over on the frame its time is reached (within the engine's clock tolerance).
        if (r.delay > 1e-9) return;
        // Time beyond the delay counts towards the tween: 0.5 s of delay and a 0.6 s frame leave
        // 0.1 s.
        dt = -r.delay;
        r.delay = 0.0;
    }
    if (!r.started) begin(r, object);
    r.elapsed += dt;
    // One long frame may cross several halves. With a duration of 1 and 1.2 elapsed, a ping-pong
    // writes the end value, turns round, then writes again at 0.2 s into the way back, where the
    // curve is read at 0.8.
    while (true) {
        const bool halfDone = r.elapsed >= r.duration - 1e-9;
        const double t = halfDone || r.duration <= 0.0 ? 1.0 : r.elapsed / r.duration;
        apply(r, object, ease(r.ease, static_cast<float>(r.backwards ? 1.0 - t : t)));
        if (!halfDone) return;
        if (r.halvesLeft == 0) return release(r);
        if (r.halvesLeft > 0) --r.halvesLeft;
        r.backwards = !r.backwards;
        // A zero-length half would turn forever in one frame.
        if (r.duration <= 0.0) return;
        r.elapsed -= r.duration;
        // The turning point was just written and is the same for both directions, so the next half
        // can wait for the next frame.
        if (r.elapsed < 1e-9) return;
    }
}

void TweenSystem::begin(Record& r, SceneObject& object) {
    r.started = true;
    // The world pose, because the pivot and axis of a rotation are in world space too.
    r.basePosition = object.node().position();
    r.baseRotation = object.node().rotation();
    if (!r.pivotSet) r.pivot = r.basePosition;
    if (!r.fromSet) r.from = current(r, object);
}

glm::vec3 TweenSystem::current(const Record& r, const SceneObject& object) const {
    switch (r.property) {
    case TweenProperty::Opacity:
        return glm::vec3(opacityOf(object));
    case TweenProperty::Move:
        // The same choice as in apply(), so the start value is read from where the tween writes.
        if (const auto* rect = object.component<UiRect>()) return glm::vec3(rect->anchoredPosition, 0.0f);
        return object.node().localPosition();
    case TweenProperty::Scale:
        return object.node().localScale();
    case TweenProperty::RotateAround:
        return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

void TweenSystem::apply(const Record& r, SceneObject& object, float k) {
    const glm::vec3 value = tweenLerp(r.from, r.to, k);
    switch (r.property) {
    case TweenProperty::Opacity:
        setOpacity(object, value.x);
        break;
    case TweenProperty::Move:
        if (auto* rect = object.component<UiRect>())
            rect->anchoredPosition = glm::vec2(value);
        else
            object.node().setLocalPosition(value);
        break;
    case TweenProperty::Scale:
        object.node().setLocalScale(value);
        break;
    case TweenProperty::RotateAround: {
        // Turns the pose saved by begin(), not last frame's, so rounding does not build up. With
        // the pivot at the origin, (1, 0, 0) turned 90 degrees about y lands at (0, 0, -1).
        const glm::quat turn = glm::angleAxis(glm::radians(value.x), r.axis);
        object.node().setPositionAndRotation(r.pivot + turn * (r.basePosition - r.pivot),
                                             turn * r.baseRotation);
        break;
    }
    }
}

// With both an image and a text the image's alpha is the one read, though setOpacity() writes
// both.
float TweenSystem::opacityOf(const SceneObject& object) {
    if (const auto* group = object.component<CanvasGroup>()) return group->alpha;
    if (const auto* image = object.component<UiImage>()) return image->colour.a;
    if (const auto* text = object.component<UiText>()) return text->colour.a;
    return 1.0f;
}

void TweenSystem::setOpacity(SceneObject& object, float alpha) {
    if (auto* group = object.component<CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    // Keeps an overshooting curve from pushing a colour's alpha out of range: 1.1 is stored as 1.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (auto* image = object.component<UiImage>()) image->colour.a = alpha;
    if (auto* text = object.component<UiText>()) text->colour.a = alpha;
}

} // namespace qf
