#!/bin/bash
# Remakes the README's pictures with vorrim-playtest from the committed inputs: a player who has
# solved level 1 starts the game, clicks the title and through the intro, opens level 2 from the
# hub and plays it as its recorded winning input does. The title, the hub and the level in play are
# kept in docs/.
set -euo pipefail
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$ROOT/tests/fixtures/replays/played-save" "$WORK/save"
"$BUILD/tools/vorrim-playtest" --data "$BUILD/game" --save-dir "$WORK/save" --frames 1269 --frame-ms 10 \
    --seed 1 --input "$ROOT/tests/fixtures/replays/level-02-win.txt" --shot 30 --shot 849 --shot 1249 \
    --out "$WORK" --log "$WORK/log.txt" 2>/dev/null
mkdir -p "$ROOT/docs"
cp "$WORK/frame-0030.png" "$ROOT/docs/title.png"
cp "$WORK/frame-0849.png" "$ROOT/docs/hub.png"
cp "$WORK/frame-1249.png" "$ROOT/docs/level-2.png"
echo "docs/title.png, docs/hub.png, docs/level-2.png remade"
