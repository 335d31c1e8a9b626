#pragma once
// The level of LevelFixture.h with what task objects and items need: the HUD's pickup, drop and
// shuffle buttons (bound to their handlers as a scene binds them), the need-to-complete message,
// a hand anchor on the player, the player's body collider and a main camera. Task objects are
// added inside buildItems(...) so that they are part of the scene when it loads:
//
//   buildItems([&] { a = &carried("A"); door = &touchTask("Door", 1); });

#include "platform/math/FloatText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "tasks/Dropitem.h"
#include "tasks/LevelFixture.h"
#include "tasks/Task.h"
#include "tasks/pickupItem.h"
#include "tasks/shuffleItem.h"

#include <array>
#include <functional>

namespace qf::test {

/// Counts how often its object was switched on.
class EnableCounter : public Component {
public:
    int enables = 0;
    void onEnable() override { ++enables; }
};

class ItemsTest : public LevelTest {
public:
    // Public, so that a table of cases can build one level per case (ItemsLevel).
    using EngineTest::engine;
    using EngineTest::frames;
    using EngineTest::make;
    using LevelTest::advance;
    using LevelTest::flag;
    using LevelTest::hud;
    using LevelTest::manager;
    using LevelTest::setFlag;
    using LevelTest::startLevel;

    void buildItems(std::function<void()> addObjects = {}, int taskCount = 4) {
        addObjects_ = std::move(addObjects);
        buildLevel(taskCount, 1);
        startLevel();
    }

    void addToLevel() override {
        player = manager->player.get();
        hand = &make("Hand", player);
        body = &player->addComponent<BoxCollider>();
        camera = manager->playerMainCamera->children().front().get();
        camera->tag = "MainCamera";
        SceneObject& hudObject = hud->object();
        message = &make("NeedToComplete", &hudObject);
        message->setActive(false);
        messageText = &make("Text", message).addComponent<UiText>();
        hud->taskNeedToComplete = message;
        pickupButton = &button("PickupButton", "btnPickupItem", picker);
        picker->playerCenterPoint = hand;
        dropButton = &make("DropButton", &hudObject);
        dropButton->setActive(false);
        drop = &dropButton->addComponent<Dropitem>();
        bar = &make("PowerBar", dropButton).addComponent<UiImage>();
        drop->powerDisPlayer = bar;
        shuffleButton = &button("ShuffleButton", "NextItem", shuffler);
        hud->pickupButtun = pickupButton;
        hud->dropButtun = dropButton;
        hud->ShuffleButton = shuffleButton;
        if (addObjects_) addObjects_();
    }

    /// A task object with a trigger collider.
    Task& taskObject(std::string name, int number, bool pickup, bool carriedInHand) {
        SceneObject& o = make(std::move(name));
        o.addComponent<BoxCollider>().setTrigger(true);
        Task& task = o.addComponent<Task>();
        task.taskNumber = number;
        task.picupItem = pickup;
        task.showItemOnPlayerHand = carriedInHand;
        return task;
    }
    Task& touchTask(std::string name, int number) {
        return taskObject(std::move(name), number, false, false);
    }
    Task& pickupTask(std::string name, int number) {
        return taskObject(std::move(name), number, true, false);
    }
    /// A carried item: solid collider, a rigid body of `mass`, belongs to no task.
    SceneObject& carried(std::string name, float mass = 1.0f) {
        SceneObject& o = make(std::move(name));
        o.node().setLocalPosition({2.0f, 1.0f, 3.0f});
        o.addComponent<BoxCollider>().setSize(glm::vec3(0.2f));
        o.addComponent<Rigidbody>().mass = mass;
        Task& task = o.addComponent<Task>();
        task.taskNumber = -1;
        task.picupItem = true;
        task.showItemOnPlayerHand = true;
        return o;
    }

    /// The player's body bumps `item` (the collision path).
    void bump(SceneObject& item) {
        Contact contact;
        contact.collider = body;
        contact.object = player;
        item.component<Task>()->onCollisionBegin(contact);
    }
    /// The player's body enters `item`'s trigger.
    void enter(SceneObject& item) { item.component<Task>()->onTriggerEnter(*body); }
    /// Offers a carried item and presses the pickup button.
    /// Builds the level with carried items A, B and C and picks them up in that order (C is held).
    std::array<SceneObject*, 3> carryingThree() {
        std::array<SceneObject*, 3> items{};
        buildItems([&] { items = {&carried("A"), &carried("B"), &carried("C")}; });
        for (SceneObject* item : items) pickUp(*item);
        return items;
    }

    void pickUp(SceneObject& item) {
        bump(item);
        engine.service<EventSystem>().click(*pickupButton);
    }
    void press() { engine.service<EventSystem>().press(*dropButton); }
    void release() { engine.service<EventSystem>().release(*dropButton); }

    SceneObject* held() const { return pickupItem::_itemToHold.get().get(); }
    std::vector<SceneObject*> carriedItems() const {
        std::vector<SceneObject*> out;
        for (const auto& r : pickupItem::inHandItems.get()) out.push_back(r.get());
        return out;
    }

    SceneObject* player = nullptr;
    SceneObject* hand = nullptr;
    BoxCollider* body = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* message = nullptr;
    UiText* messageText = nullptr;
    SceneObject* pickupButton = nullptr;
    SceneObject* dropButton = nullptr;
    SceneObject* shuffleButton = nullptr;
    pickupItem* picker = nullptr;
    Dropitem* drop = nullptr;
    shuffleItem* shuffler = nullptr;
    UiImage* bar = nullptr;

private:
    /// A hidden HUD button whose click calls `handler` of its component T, as a scene binds it.
    template <class T>
    SceneObject& button(const char* name, const char* handler, T*& component) {
        SceneObject& o = make(name, &hud->object());
        o.setActive(false);
        component = &o.addComponent<T>();
        UiButton& b = o.addComponent<UiButton>();
        b.onClick.push_back({Ref<Component>(component), handler, nullptr});
        return o;
    }

    std::function<void()> addObjects_;
};

/// One level of its own, for each case of a table.
class ItemsLevel final : public ItemsTest {
    void TestBody() override {}
};

/// Whether a debug line reads exactly `text`.
inline bool hasDebugLine(const Log& log, const std::string& text) {
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Debug && line.text == text) return true;
    return false;
}

} // namespace qf::test
