#!/usr/bin/env bash
# Fails when a committed file that a script makes is not what the script makes now: the level
# scene, the menu scenes, the HUD's sprites and the surfaces' textures. Edit the script, rerun it, commit both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/level/gameplay.py --check
scripts/level/menus.py --check
scripts/sprites/make-sprites.py --check
scripts/textures/make-textures.py --check
scripts/level/packages.py --check
scripts/sprites/make-eyes.py --check
