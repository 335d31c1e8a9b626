#!/usr/bin/env bash
# From launch to the level by mouse, in a real window, as a new player: the first scene's consent
# prompt (Accept), the splash, the main menu, its settings (the master volume one step down), Play
# and the loading overlay, the level behind its start popup. Each step is seen in a screenshot and
# the scenes' order in the log. A second launch on the same store asks nothing and goes on to the
# splash by itself; what the first stored (the answer, the setting) is read back by a scenario.
#
# Usage: menus_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"
boot="$source/assets/scenes/Boot.json"
menu="$source/assets/scenes/Main.json"
centre() { # SCENE PATH: the window pixel at the middle of the object's rect
    python3 "$checker" rect "$1" "$2" 1280 720 | awk '{print $7, $8}'
}
read -r ax ay <<<"$(centre "$boot" Consent/ConsentPopup/Panel/AcceptButton)"
read -r sx sy <<<"$(centre "$menu" Menu/SettingsButton)"
read -r lx ly <<<"$(centre "$menu" Menu/Popups/PopupSettings/Panel/Master/Lower)"
read -r dx dy <<<"$(centre "$menu" Menu/Popups/PopupSettings/Panel/CloseButton)"
read -r px py <<<"$(centre "$menu" Menu/PlayButton)"

# Every frame 0.025 s of game: Accept at 1.0, the splash 1 s later, the menu 2 s after that.
play "$work/first.log" "$work/data" --assets "$source/assets" --window 1280x720 --fixed-frame 0.025 \
    --screenshot-at 0.8 "$work/consent.png" --click-at 1.0 "$ax" "$ay" \
    --screenshot-at 3.0 "$work/splash.png" --screenshot-at 4.6 "$work/menu.png" \
    --click-at 4.8 "$sx" "$sy" --click-at 5.1 "$lx" "$ly" --screenshot-at 5.3 "$work/settings.png" \
    --click-at 5.5 "$dx" "$dy" --click-at 5.8 "$px" "$py" --screenshot-at 6.3 "$work/loading.png" \
    --screenshot-at 7.6 "$work/level.png" --quit-after 7.7
grep -q "SDL video driver x11" "$work/first.log" || { echo "not drawn in an X window:"; cat "$work/first.log"; exit 1; }
order=$(sed -n 's/.*scene: loading "\([A-Za-z]*\)".*/\1/p' "$work/first.log" | tr '\n' ' ')
echo "scenes: $order"
[ "$order" = "Boot Splash Main Gameplay " ] || { echo "expected Boot Splash Main Gameplay"; cat "$work/first.log"; exit 1; }

python3 - "$checker" "$boot" "$menu" "$work" <<'PY'
import importlib.util, sys
spec = importlib.util.spec_from_file_location("png_check", sys.argv[1])
pc = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pc)
boot, menu, work = sys.argv[2:5]

def shot(name):
    return pc.read_png(f"{work}/{name}.png")[2]

def box(scene, path):
    return pc.window_rect(scene, path, 1280, 720)

def expect(what, value, at_least):
    print(f"{what}: {value:.2f} (at least {at_least})")
    if value < at_least:
        sys.exit(f"{what}: {value:.2f}, expected at least {at_least}")

blue = pc.button_blue
expect("the consent prompt's Accept button is blue", pc.share(shot("consent"), box(boot, "Consent/ConsentPopup/Panel/AcceptButton"), blue), 0.8)
expect("the menu's Play button is amber", pc.share(shot("menu"), box(menu, "Menu/PlayButton"),
                                                   lambda p: p[0] > 140 and p[0] > p[2] + 60), 0.8)
expect("the menu's strip is dark", pc.share(shot("menu"), (20, 330, 80, 700), pc.dark), 0.9)
expect("the settings' panel is up", pc.share(shot("settings"), box(menu, "Menu/Popups/PopupSettings/Panel/Master"),
                                             pc.panel_dark), 0.5)
expect("the loading overlay covers the screen", pc.share(shot("loading"), (0, 0, 1280, 720), pc.dark), 0.85)
expect("the level's start popup has its blue button", pc.share(
    shot("level"), box(menu.replace("Main.json", "Gameplay.json"), "HUD/PopupGameStart/Panel/StartButton"), blue), 0.8)
PY

# A later launch: no prompt, the splash after the first scene's wait (3 s).
play "$work/second.log" "$work/data" --assets "$source/assets" --window 1280x720 --fixed-frame 0.025 \
    --screenshot-at 0.8 "$work/later.png" --quit-after 3.4
grep -q 'scene: loading "Splash"' "$work/second.log" || { echo "the second launch stayed in the first scene"; cat "$work/second.log"; exit 1; }
cat >"$work/stored.scn" <<'SCN'
expect pref-int isConsentYes 1
expect pref-int SettingMasterVolume 90
SCN
"$program" sim --assets "$source/assets" --data-dir "$work/data" "$work/stored.scn"
echo "menus test passed"
