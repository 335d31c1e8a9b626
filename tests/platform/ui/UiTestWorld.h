#pragma once
// Test helpers for the UI tests: UiProbe, a component that records the handler calls and pointer
// hooks it receives, and UiWorld, a quiet engine with a 1280 x 720 canvas to build buttons on.

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

#include <string>
#include <vector>

namespace qf::test {

class UiProbe : public Component {
public:
    std::vector<std::string> calls;
    std::vector<PointerEvent> downs;
    std::vector<PointerEvent> ups;

    void Ping() { calls.push_back("Ping"); }
    void Pong() { calls.push_back("Pong"); }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeString(const std::string& v) { calls.push_back("string " + v); }
    void TakeBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    void Count(int v) { calls.push_back("count " + std::to_string(v)); }

    void onPointerDown(const PointerEvent& e) override { downs.push_back(e); }
    void onPointerUp(const PointerEvent& e) override { ups.push_back(e); }

    static void describe(TypeInfo<UiProbe>& t) {
        t.handler("Ping", &UiProbe::Ping);
        t.handler("Pong", &UiProbe::Pong);
        // One scene name, told apart by the argument's kind.
        t.handler("Take", &UiProbe::TakeInt);
        t.handler("Take", &UiProbe::TakeFloat);
        t.handler("Take", &UiProbe::TakeString);
        t.handler("Take", &UiProbe::TakeBool);
        t.handler("Count", &UiProbe::Count);
    }
};

struct UiWorld {
    GameEngine engine{EngineConfig{.echoLog = false}};
    SceneObject& canvas = makeCanvas();

    SceneObject& makeCanvas() {
        engine.types().add<UiProbe>("UiProbe");
        SceneObject& o = engine.createObject("Canvas");
        o.addComponent<Canvas>();
        return o;
    }

    /// An object whose rect is `size` centred at `centre` (canvas pixels) when its parent is the canvas.
    SceneObject& rectObject(std::string name, SceneObject& parent, glm::vec2 centre, glm::vec2 size) {
        SceneObject& o = engine.createObject(std::move(name), &parent);
        auto& rect = o.addComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return o;
    }

    /// A button with a probe beside it; the probe counts clicks through a "Ping" binding.
    SceneObject& button(std::string name, SceneObject& parent, glm::vec2 centre = {640, 360},
                        glm::vec2 size = {200, 100}) {
        SceneObject& o = rectObject(std::move(name), parent, centre, size);
        auto& b = o.addComponent<UiButton>();
        auto& probe = o.addComponent<UiProbe>();
        b.onClick.push_back({&probe, "Ping", nullptr});
        return o;
    }

    static UiProbe& probe(SceneObject& o) { return *o.component<UiProbe>(); }
    static int clicks(SceneObject& o) {
        int n = 0;
        for (const auto& c : probe(o).calls) n += c == "Ping";
        return n;
    }
};

} // namespace qf::test
