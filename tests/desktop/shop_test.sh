#!/usr/bin/env bash
# The weapon shop and the reward chest by mouse, in a real window, as a new player: from the main
# menu into the shop, the silenced pistol bought (its Play button shows), played with (the level
# starts with it in hand, seen against a run that holds no gun), and back at the menu the chest,
# its unlock moment put in the past, opened and collected. What was bought and paid is read back
# from the store by a scenario.
#
# Usage: shop_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"
menu="$source/assets/scenes/Main.json"
centre() { # PATH: the window pixel at the middle of the object's rect in the menu
    python3 "$checker" rect "$menu" "$1" 1280 720 | awk '{print $7, $8}'
}
start_button() {
    python3 "$checker" rect "$scene" HUD/PopupGameStart/Panel/StartButton 1280 720 | awk '{print $7, $8}'
}
read -r ox oy <<<"$(centre Menu/ShopButton)"
read -r gx gy <<<"$(centre Menu/Shop/Screen/Main/LeftPanel/Gun2Button)"
read -r bx by <<<"$(centre Menu/Shop/Screen/Main/Gun2/BuyButton)"
read -r yx yy <<<"$(centre Menu/Shop/Screen/BuyPopup/Panel/YesButton)"
read -r px py <<<"$(centre Menu/Shop/Screen/Main/Gun2/PlayButton)"
read -r cx cy <<<"$(centre Menu/Chest/Unlocked/CollectButton)"
read -r sx sy <<<"$(start_button)"
window=(--assets "$source/assets" --window 1280x720 --fixed-frame 0.025 --seed 3)

# Into the shop at 0.5 s, the silenced pistol, Buy, yes; Play with it; Start in the level.
play "$work/buy.log" "$work/data" "${window[@]}" --scene Main \
    --click-at 0.5 "$ox" "$oy" --click-at 0.8 "$gx" "$gy" --click-at 1.1 "$bx" "$by" \
    --screenshot-at 1.3 "$work/confirm.png" --click-at 1.5 "$yx" "$yy" --screenshot-at 1.8 "$work/bought.png" \
    --click-at 2.0 "$px" "$py" --click-at 5.0 "$sx" "$sy" --screenshot-at 5.6 "$work/armed.png" --quit-after 5.7
grep -q 'scene: loading "Gameplay"' "$work/buy.log" || { echo "Play with it did not start the level"; cat "$work/buy.log"; exit 1; }
cat >"$work/bought.scn" <<'SCN'
expect pref-string SetGun2Status "Unlocked"
expect pref-int PlayerTotalCash 2000
expect pref-int OwnedSelectedGun 2
SCN
"$program" sim --assets "$source/assets" --data-dir "$work/data" "$work/bought.scn"

# The same start with no gun owned: the bare hands, nothing in the lower right of the view.
printf 'prefs-string FirstTimePlayer No\n' >"$work/unarmed.scn"
"$program" sim --assets "$source/assets" --data-dir "$work/unarmed" "$work/unarmed.scn"
play "$work/unarmed.log" "$work/unarmed" "${window[@]}" --scene Gameplay \
    --click-at 0.5 "$sx" "$sy" --screenshot-at 1.1 "$work/unarmed.png" --quit-after 1.2

# Back at the menu with the chest's unlock moment in the past (2026-01-01 00:00 UTC): open, then
# collected.
printf 'prefs-string UnlockChestTime -8584343812854775808\n' >"$work/past.scn"
"$program" sim --assets "$source/assets" --data-dir "$work/data" "$work/past.scn"
play "$work/chest.log" "$work/data" "${window[@]}" --scene Main \
    --screenshot-at 1.5 "$work/chest_open.png" --click-at 1.7 "$cx" "$cy" --screenshot-at 2.0 "$work/chest_collected.png" \
    --quit-after 2.1
printf 'expect pref-int PlayerTotalCash 3000\n' >"$work/paid.scn"
"$program" sim --assets "$source/assets" --data-dir "$work/data" "$work/paid.scn"

python3 - "$checker" "$menu" "$work" <<'PY'
import os, sys
sys.path.insert(0, os.path.dirname(sys.argv[1]))
import png_check as pc
menu, work = sys.argv[2:4]

def shot(name):
    return pc.read_png(f"{work}/{name}.png")[2]

def box(path):
    return pc.window_rect(menu, path, 1280, 720)

def expect(what, value, at_least):
    print(f"{what}: {value:.2f} (at least {at_least})")
    if value < at_least:
        sys.exit(f"{what}: {value:.2f}, expected at least {at_least}")

green = lambda p: p[1] > 100 and p[1] > p[0] + 40 and p[1] > p[2] + 30
amber = lambda p: p[0] > 140 and p[0] > p[2] + 60
expect("the confirmation's Buy button is amber", pc.share(shot("confirm"), box("Menu/Shop/Screen/BuyPopup/Panel/YesButton"), amber), 0.8)
expect("the bought gun's Play button is green", pc.share(shot("bought"), box("Menu/Shop/Screen/Main/Gun2/PlayButton"), green), 0.8)
# The gun sits below and right of the view's centre: gunmetal grey where the unarmed run sees hedge.
hand = (900, 560, 1040, 720)
grey = lambda p: max(p) - min(p) < 22 and max(p) < 150
armed, unarmed = pc.share(shot("armed"), hand, grey), pc.share(shot("unarmed"), hand, grey)
expect("the gun in hand, over the unarmed view", armed - unarmed, 0.1)
expect("the open chest's Collect button is green", pc.share(shot("chest_open"), box("Menu/Chest/Unlocked/CollectButton"), green), 0.8)
expect("the chest shut again after collecting", pc.share(shot("chest_collected"), box("Menu/Chest/Locked/Icon/Lock"),
                                                         lambda p: p[0] > 180 and p[1] > 140 and p[2] < 90), 0.7)
PY
echo "shop test passed"
