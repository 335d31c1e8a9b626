#!/usr/bin/env bash
# Fails when a committed file that a script makes is not what the script makes now: the level
# scene and the HUD's sprites. Edit the script, rerun it, and commit both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/level/gameplay.py --check
scripts/sprites/make-sprites.py --check
