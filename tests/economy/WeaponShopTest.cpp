/*
 * Drives a gun shop through its button handlers and checks what it shows and what it stores, then
 * checks which gun a level hands the player. Both sides meet in the preference store: the shop
 * writes the balance, the gun on display and each gun's status there, and the level's choice is
 * read from the same keys. Values that a shop should start with therefore have to be stored before
 * it is built. Buying takes two steps, a request that opens one of two popups and an answer that
 * closes it, and the main controls are locked in between.
 */
#include "economy/GunInHand.h"
#include "economy/WeaponSelection.h"
#include "economy/WeaponStatus.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WeaponBehaviour.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"
#include "support/EngineFixture.h"

namespace qf::test {

namespace {

// The shop as the menu holds it: guns 1 (free), 2 (4500) and 3 (9000) with their buttons, the
// cash text, the main controls' group and the two popups; guns[0] is no gun.
class WeaponShopTest : public EngineTest {
protected:
    // One gun's place in the shop, kept so that the tests can check its parts by gun number.
    struct GunDisplay {
        SceneObject* object = nullptr;
        WeaponStatus* status = nullptr;
        SceneObject* buy = nullptr;
        SceneObject* play = nullptr;
        SceneObject* price = nullptr;
    };

    // Builds a whole new shop over whatever the store holds, so a second call acts as a later
    // start of the game. The test's pointers then refer to the newer shop.
    void build() {
        SceneObject& screen = make("Shop");
        shop = &screen.addComponent<WeaponSelection>();
        screen.addComponent<AudioSource>();
        SceneObject& main = make("Main", &screen);
        shop->mainCanvas = &main.addComponent<CanvasGroup>();
        shop->totalCash = &make("Cash", &main).addComponent<UiText>();
        shop->gunBuyPopUp = &make("BuyPopup", &screen);
        shop->notEnoughCash = &make("NotEnoughCash", &screen);
        shop->clicksound = AudioClipRef{"audio/ui_click.wav"};
        // An empty entry at index 0 makes a gun's number its index in the list.
        shop->guns.emplace_back();
        const int prices[] = {0, 4500, 9000};
        for (int n = 1; n <= 3; ++n) {
            GunDisplay& d = gun[n];
            d.object = &make("Gun" + std::to_string(n), &main);
            d.status = &d.object->addComponent<WeaponStatus>();
            d.status->gunID = n;
            d.status->gunPrice = prices[n - 1];
            d.buy = &make("Buy", d.object);
            d.play = &make("Play", d.object);
            d.price = &make("Price", d.object);
            d.status->buyBtn = d.buy;
            d.status->playBtn = d.play;
            d.status->pricePanel = d.price;
            shop->guns.emplace_back(d.object);
        }
        // Both popups start closed before the shop runs, so that one found open later was opened
        // by a handler.
        shop->gunBuyPopUp->setActive(false);
        shop->notEnoughCash->setActive(false);
        install();
        frames(1);
    }

    // Play stands against buy and price together: an owned gun shows only the first, a locked one
    // only the other two.
    void expectShows(int n, bool owned) {
        EXPECT_TRUE(gun[n].object->activeSelf()) << "gun " << n;
        EXPECT_EQ(gun[n].play->activeSelf(), owned) << "gun " << n;
        EXPECT_EQ(gun[n].buy->activeSelf(), !owned) << "gun " << n;
        EXPECT_EQ(gun[n].price->activeSelf(), !owned) << "gun " << n;
    }

    PrefStore& prefs() { return engine.prefs(); }

    WeaponSelection* shop = nullptr;
    // Four places for three guns, so that gun[n] is gun n; index 0 stays unused.
    GunDisplay gun[4];
};

// The first build fills an empty store and marks FirstTimePlayer as "No". That mark makes the
// second build skip the setup, so the changed cash and selection must come through untouched.
TEST_F(WeaponShopTest, TheFirstRunSetsUpTheNewPlayerAndASecondStartChangesNothing) {
    build();
    EXPECT_EQ(prefs().getInt("PlayerTotalCash"), 10000);
    EXPECT_EQ(prefs().getString("SetGun1Status"), "Unlocked");
    EXPECT_EQ(prefs().getString("CurrentLevel0Status"), "Unlocked");
    // The fallback of -1 tells a stored level 0 from a missing key.
    EXPECT_EQ(prefs().getInt("CurrentLevel", -1), 0);
    EXPECT_EQ(prefs().getInt("SelectedGun"), 1);
    EXPECT_EQ(prefs().getString("FirstTimePlayer"), "No");
    expectShows(1, true);
    EXPECT_FALSE(gun[2].object->activeSelf());
    EXPECT_EQ(shop->totalCash->text, "10000");
    EXPECT_FALSE(WeaponSelection::isStartGame);

    // Neither value matches what the setup writes, so a setup that ran again would be noticed.
    prefs().setInt("PlayerTotalCash", 700);
    prefs().setInt("SelectedGun", 3);
    build();
    EXPECT_EQ(prefs().getInt("PlayerTotalCash"), 700);
    EXPECT_EQ(prefs().getString("SetGun3Status"), "");
    expectShows(3, false);
}

// Looking at a gun is enough to store it as selected, owned or not. Whether it can be played is
// decided elsewhere, by its status.
TEST_F(WeaponShopTest, TappingALockedGunSelectsItWithItsBuyButton) {
    build();
    shop->OnClickGunButton(2);
    expectShows(2, false);
    EXPECT_FALSE(gun[1].object->activeSelf());
    EXPECT_EQ(prefs().getInt("SelectedGun"), 2);
    EXPECT_EQ(shop->selectedWeapon.get(), gun[2].status);
}

// The price of gun 2 is 4500, so the two balances lie on either side of the limit, one unit apart.
TEST_F(WeaponShopTest, ABalanceEqualToThePriceBuysAndOneBelowDoesNot) {
    struct Case {
        int balance;
        bool buys;
    } cases[] = {{4500, true}, {4499, false}};
    for (const Case& c : cases) {
        prefs().deleteAll();
        // Marks the store as already set up; otherwise building would replace the balance under
        // test with the new player's 10000.
        prefs().setString("FirstTimePlayer", "No");
        prefs().setInt("PlayerTotalCash", c.balance);
        build();
        shop->OnClickGunButton(2);
        // Only asks: the balance decides which popup opens, and no cash is taken until the answer
        // is yes.
        shop->OnClickBuy();
        EXPECT_EQ(shop->gunBuyPopUp->activeSelf(), c.buys) << c.balance;
        EXPECT_EQ(shop->notEnoughCash->activeSelf(), !c.buys) << c.balance;
        EXPECT_FALSE(shop->mainCanvas->interactable) << c.balance;
        if (c.buys) {
            shop->OnClickYes();
            expectShows(2, true);                                        // at once
            EXPECT_EQ(shop->totalCash->text, std::to_string(c.balance)); // the text follows next frame
            frames(1);
            EXPECT_EQ(shop->totalCash->text, "0");
            EXPECT_EQ(prefs().getString("SetGun2Status"), "Unlocked");
        } else {
            shop->OnClickNotEnoughCashOK();
            EXPECT_EQ(prefs().getInt("PlayerTotalCash"), c.balance);
            EXPECT_EQ(prefs().getString("SetGun2Status"), "");
        }
        // Both ways out, buying and dismissing the refusal, have to unlock the main controls
        // again.
        EXPECT_TRUE(shop->mainCanvas->interactable) << c.balance;
    }
}

// The new player's 10000 covers the price of 9000, so the confirmation does open and only the
// answer prevents the purchase.
TEST_F(WeaponShopTest, NoClosesTheConfirmationWithoutBuying) {
    build();
    shop->OnClickGunButton(3);
    shop->OnClickBuy();
    shop->OnClickNo();
    EXPECT_FALSE(shop->gunBuyPopUp->activeSelf());
    EXPECT_TRUE(shop->mainCanvas->interactable);
    EXPECT_EQ(prefs().getInt("PlayerTotalCash"), 10000);
}

// The setting is stored as text. A missing key is as silent as "False", so the sound needs an
// explicit "True".
TEST_F(WeaponShopTest, TheClickSoundsOnlyWhileSoundsHoldsTrue) {
    build();
    AudioSystem& audio = engine.service<AudioSystem>();
    // Plays are counted from here, so that sounds made while building do not matter.
    const std::size_t before = audio.playCount();
    shop->sounds();
    EXPECT_EQ(audio.playCount(), before);
    prefs().setString("Sounds", "False");
    shop->sounds();
    EXPECT_EQ(audio.playCount(), before);
    prefs().setString("Sounds", "True");
    shop->sounds();
    ASSERT_EQ(audio.playCount(), before + 1);
    EXPECT_EQ(audio.playsSince(before)[0].clip, "audio/ui_click.wav");
}

// The list holds indexes 0 to 3, so 7 is out of range; the gun on display must stay where it was.
TEST_F(WeaponShopTest, AnIndexOutsideTheGunsIsRefusedWithAWarning) {
    build();
    shop->OnClickGunButton(7);
    expectShows(1, true);
    EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "button for gun 7 is not in guns"));
}

// The selected gun counts only if it is owned. With 3 selected but locked the level falls back to
// gun 1, and after gun 2 is bought and 3 is looked at again it falls back to 2. The fallback is
// thus the owned gun shown last, not the lowest number.
TEST_F(WeaponShopTest, TheLevelHandsTheOwnedGunNotOneOnlyLookedAt) {
    build();
    EXPECT_EQ(GunInHand::gunForPlay(), 1);
    shop->OnClickGunButton(3); // looked at, locked
    EXPECT_EQ(prefs().getInt("SelectedGun"), 3);
    EXPECT_EQ(GunInHand::gunForPlay(), 1);
    shop->OnClickGunButton(2);
    shop->OnClickBuy();
    shop->OnClickYes();
    shop->OnClickGunButton(3);
    EXPECT_EQ(GunInHand::gunForPlay(), 2); // the owned gun last on display
    shop->OnClickGunButton(1);
    EXPECT_EQ(GunInHand::gunForPlay(), 1);
}

TEST(GunInHandTest, AFreshStoreHandsGunOneAndAStoreWithNoGunHandsTheHands) {
    // gunForPlay takes no argument and answers from this driver's store, so the driver has to
    // exist before the call.
    EngineDriver d;
    EXPECT_EQ(GunInHand::gunForPlay(), 1);
    // With the setup marked as done and no gun unlocked, there is nothing to fall back on and the
    // answer is 0, the hands.
    d.engine.prefs().setString("FirstTimePlayer", "No");
    EXPECT_EQ(GunInHand::gunForPlay(), 0);
}

TEST(GunInHandTest, TheWeaponHolderDrawsTheGunAtStartAndEquipSwitchesLater) {
    EngineDriver d;
    d.engine.prefs().setString("FirstTimePlayer", "No");
    d.engine.prefs().setString("SetGun2Status", "Unlocked");
    d.engine.prefs().setInt("SelectedGun", 2);
    SceneObject& holder = d.make("WeaponHolder");
    auto& weapons = holder.addComponent<PlayerWeapons>();
    // The order matters: the hands come first, so that gun numbers match the positions in
    // weaponOrder.
    for (const char* name : {"Hands", "Gun1", "Gun2"}) {
        SceneObject& w = d.make(name, &holder);
        weapons.weaponOrder.emplace_back(&w.addComponent<WeaponBehaviour>());
        // All weapons start hidden, so an active Gun2 after the first frame can only have been
        // drawn at the start.
        w.setActive(false);
    }
    holder.addComponent<GunInHand>();
    d.install();
    d.frames(1);
    EXPECT_EQ(weapons.currentWeapon, 2);
    EXPECT_TRUE(holder.children()[2]->activeSelf());
    weapons.equip(1);
    EXPECT_EQ(weapons.currentWeapon, 1);
    // Only 0 to 2 exist. A refused number must leave the current weapon in hand.
    weapons.equip(9);
    EXPECT_EQ(weapons.currentWeapon, 1);
    EXPECT_TRUE(d.engine.log().contains(LogLevel::Warning, "no weapon 9 to equip"));
}

} // namespace

} // namespace qf::test
