#!/bin/bash
# Remakes the README's pictures with vorrim-playtest from the committed inputs: a player who has
# solved level 1 starts the game, clicks the title and through the intro, opens level 2 from the
# hub and plays it as its recorded winning input does. The title, the hub and the level in play are
# kept in docs/. Then a new player plays the whole game in one run (tests/fixtures/replays/game.txt),
# shot as level 9's boulder leaps the chasm, as the Vorrim climbs among level 26's traps, as it
# rages by level 38's boulder between two statues, and as level 47's long boulder leaves its tunnel.
set -euo pipefail
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$ROOT/tests/fixtures/replays/played-save" "$WORK/save"
"$BUILD/tools/vorrim-playtest" --data "$BUILD/game" --save-dir "$WORK/save" --frames 1269 --frame-ms 10 \
    --seed 1 --input "$ROOT/tests/fixtures/replays/level-02-win.txt" --shot 30 --shot 849 --shot 1249 \
    --out "$WORK" --log "$WORK/log.txt" 2>/dev/null
mkdir -p "$WORK/act/save"
python3 -c "import importlib.util, sys
spec = importlib.util.spec_from_file_location('act', '$ROOT/scripts/act-replay.py')
act = importlib.util.module_from_spec(spec)
spec.loader.exec_module(act)
open('$WORK/act/save/mySave.sol', 'w').write(act.save_text(0))"
"$BUILD/tools/vorrim-playtest" --data "$BUILD/game" --save-dir "$WORK/act/save" --frames 104210 --frame-ms 10 \
    --seed 1 --input "$ROOT/tests/fixtures/replays/game.txt" --shot 15104 --shot 55218 --shot 80724 --shot 104209 \
    --out "$WORK/act" \
    --log "$WORK/act/log.txt" 2>/dev/null
mkdir -p "$ROOT/docs"
cp "$WORK/frame-0030.png" "$ROOT/docs/title.png"
cp "$WORK/frame-0849.png" "$ROOT/docs/hub.png"
cp "$WORK/frame-1249.png" "$ROOT/docs/level-2.png"
cp "$WORK/act/frame-15104.png" "$ROOT/docs/level-9.png"
cp "$WORK/act/frame-55218.png" "$ROOT/docs/level-26.png"
cp "$WORK/act/frame-80724.png" "$ROOT/docs/level-38.png"
cp "$WORK/act/frame-104209.png" "$ROOT/docs/level-47.png"
echo "docs/: title, hub, level-2, level-9, level-26, level-38 and level-47 remade"
