/*
 * Delays, starts and displays a background scene load. Both LoadLevel forms start a routine that
 * waits and then stores the request in `a`; until then onUpdate has nothing to draw, and
 * afterwards it copies the request's progress every frame.
 */
#include "ui/Loading.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/FloatText.h"
#include "platform/scene/SceneLoadRequest.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace qf {

void Loading::describe(TypeInfo<Loading>& t) {
    t.field("loadingBar", &Loading::loadingBar);
    t.field("LoadingCounter", &Loading::LoadingCounter);
    t.handler("LoadLevel", static_cast<void (Loading::*)(const std::string&, float)>(&Loading::LoadLevel));
    t.handler("LoadLevel", static_cast<void (Loading::*)(int, float)>(&Loading::LoadLevel));
}

std::string Loading::percentText(float progress) {
    std::string digits = floatText(static_cast<float>(progress * 100.0f));
    // The decimal point counts among the four characters, and the rest is cut, not rounded:
    // "45.678" becomes "45.6 %".
    if (digits.size() > 4) digits.resize(4);
    return digits + " %";
}

void Loading::onEnable() {
    if (UiImage* bar = loadingBar.get()) bar->fillAmount = 0.0f;
    if (UiText* counter = LoadingCounter.get()) counter->text = "0 %";
}

void Loading::onUpdate() {
    if (!a) return;
    if (UiImage* bar = loadingBar.get()) bar->fillAmount = a->progress;
    if (UiText* counter = LoadingCounter.get()) counter->text = percentText(a->progress);
    if (a->done) engine().destroy(object());
}

void Loading::LoadLevel(const std::string& level, float delay) {
    // Activated before the routine starts, so the overlay already covers the delay, when no load
    // exists yet.
    object().setActive(true);
    startRoutine("loadLevel", loadLevel(level, delay));
}

void Loading::LoadLevel(int level, float delay) {
    object().setActive(true);
    startRoutine("loadLevel", loadLevel(level, delay));
}

// The name is taken by value: the routine resumes after LoadLevel has returned, when a reference
// to the caller's string could dangle.
Routine Loading::loadLevel(std::string level, float delay) {
    co_await waitSeconds(delay);
    a = engine().service<SceneManager>().loadAsync(level);
}

Routine Loading::loadLevel(int level, float delay) {
    co_await waitSeconds(delay);
    a = engine().service<SceneManager>().loadAsync(level);
}

} // namespace qf
