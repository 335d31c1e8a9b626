#!/usr/bin/env bash
# Runs `quietfoot check` on every scene of assets/scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/debug/quietfoot}
"$program" check --assets assets
