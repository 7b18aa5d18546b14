#!/bin/bash
# Remakes the README's pictures with vorrim-playtest from the committed inputs. A player who has
# solved level 1 starts the game, clicks the title and through the intro, opens level 2 from the
# hub and plays it as its recorded winning input does: the title, the hub and the level in play are
# kept in docs/. Every other picture comes from one level's own recorded input (its winning one, or
# for a capture its losing one), played alone from the save of a player who has solved the levels
# before it, so that a picture stays put when other levels change:
#   level 9's boulder leaping the chasm, the Vorrim climbing among level 26's traps, raging by
#   level 38's boulder between two statues, and level 47's long boulder leaving its tunnel, whole;
#   and, cut out of the frame for "How to play": a soldier shooting down at the Vorrim under him
#   (level 34 lost), a soldier of level 36 firing at the Vorrim a rage statue has woken (lost), a
#   trap setter's traps round a possessed boulder (27), a guard on his beat and a drone in its
#   hollow (45), a round boulder steered through the air (8), a tall one shoving a row (33), a long
#   one across a gap (34), and the teleport statue's count, ring pointer and a placed teleporter (45);
#   and "Who is who", each kind of intruder and statue as levels 6, 27, 38 and 45 show them, an
#   archaeologist and a soldier facing each way.
# Cutting out needs ImageMagick's convert (`make screenshots` installs it).
set -euo pipefail
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
REPLAYS="$ROOT/tests/fixtures/replays"
DOCS="$ROOT/docs"
command -v convert >/dev/null || { echo "screenshots.sh: ImageMagick's convert is needed" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$DOCS"

cp -r "$REPLAYS/played-save" "$WORK/save"
"$BUILD/tools/vorrim-playtest" --data "$BUILD/game" --save-dir "$WORK/save" --frames 1269 --frame-ms 10 \
    --seed 1 --input "$REPLAYS/level-02-win.txt" --shot 30 --shot 849 --shot 1249 \
    --out "$WORK" --log "$WORK/log.txt" 2>/dev/null
cp "$WORK/frame-0030.png" "$DOCS/title.png"
cp "$WORK/frame-0849.png" "$DOCS/hub.png"
cp "$WORK/frame-1249.png" "$DOCS/level-2.png"

# shoot LEVEL INPUT SHOT...: plays tests/fixtures/replays/INPUT.txt alone, from the save of a player
# who has solved levels 1 to LEVEL-1, up to the last shot; the frames land in $WORK/INPUT/.
shoot() {
    local level=$1 input=$2
    shift 2
    local dir="$WORK/$input" shots=() last=0
    for s in "$@"; do
        shots+=(--shot "$s")
        ((s > last)) && last=$s
    done
    mkdir -p "$dir/save"
    python3 -c "import importlib.util, sys
spec = importlib.util.spec_from_file_location('act', sys.argv[1])
act = importlib.util.module_from_spec(spec)
spec.loader.exec_module(act)
print(act.save_text(int(sys.argv[2])), end='')" "$ROOT/scripts/act-replay.py" "$((level - 1))" >"$dir/save/mySave.sol"
    "$BUILD/tools/vorrim-playtest" --data "$BUILD/game" --save-dir "$dir/save" --frames $((last + 1)) \
        --frame-ms 10 --seed 1 --input "$REPLAYS/$input.txt" "${shots[@]}" --out "$dir" \
        --log "$dir/log.txt" 2>/dev/null
}
# frame INPUT N: the picture shoot wrote of frame N.
frame() { printf '%s/%s/frame-%04d.png' "$WORK" "$1" "$2"; }
# crop FROM WxH+X+Y SCALE TO: that part of the picture, scaled by whole pixels; no time stamp is
# written, so that a remake of the same frames changes no file.
crop() { convert "$1" -crop "$2" +repage -scale "$3" -define png:exclude-chunks=date,time "$4"; }
# cut INPUT N WxH+X+Y NAME: that part of the frame, each pixel doubled (the sprites are small, and
# doubling keeps them sharp), as docs/NAME.png.
cut() { crop "$(frame "$1" "$2")" "$3" 200% "$DOCS/$4.png"; }

# Levels 6 and 27 before the first click: their archaeologists stand calm, one facing each way
# with a hand held out ahead.
shoot 6 level-06-win 1000
shoot 8 level-08-win 1460
cut level-08-win 1460 264x400+170+36 boulder-round
shoot 9 level-09-win 1520
cp "$(frame level-09-win 1520)" "$DOCS/level-9.png"
shoot 26 level-26-win 1775
cp "$(frame level-26-win 1775)" "$DOCS/level-26.png"
shoot 27 level-27-win 1000 1550
# A wide stretch of the cave, kept at its own size: the setter stands on his island at its right.
crop "$(frame level-27-win 1550)" 780x340+84+110 100% "$DOCS/traps.png"
shoot 33 level-33-win 1665
cut level-33-win 1665 300x96+330+212 boulder-tall
shoot 34 level-34-lose 1209
cut level-34-lose 1209 128x88+466+322 soldier
shoot 34 level-34-win 1416
cut level-34-win 1416 300x84+180+160 boulder-long
shoot 36 level-36-lose 1424
cut level-36-lose 1424 320x96+40+220 rage-statue
shoot 38 level-38-win 1775 2100
cp "$(frame level-38-win 1775)" "$DOCS/level-38.png"
shoot 45 level-45-win 1220 1460
cut level-45-win 1220 220x165+232+90 guard-drone
cut level-45-win 1460 220x165+232+90 teleport
shoot 47 level-47-win 2660
cp "$(frame level-47-win 2660)" "$DOCS/level-47.png"

# words TEXT OUT: TEXT in the game's amber letters (font 177, a glyph 9 pixels high), on nothing.
words() {
    local graphics="$BUILD/game/assets/graphics/1x" args=() x=0 i code g
    for ((i = 0; i < ${#1}; i++)); do
        code=$(printf '%d' "'${1:i:1}")
        # x, y, width, height and advance of the glyph
        read -r -a g <<<"$(grep -o "<char id=\"$code\" [^>]*" "$graphics/font-177.fnt" |
            sed -E 's/.* x="([0-9]+)" y="([0-9]+)" width="([0-9]+)" height="([0-9]+)".* xadvance="([0-9]+)".*/\1 \2 \3 \4 \5/')"
        args+=(\( "$graphics/font-177.png" -crop "${g[2]}x${g[3]}+${g[0]}+${g[1]}" +repage \) -geometry "+$x+0" -composite)
        x=$((x + g[4]))
    done
    convert -size "${x}x9" xc:none "${args[@]}" "$2"
}
# "Who is who": each kind of intruder and statue cut out of a frame above, 46 x 48 pixels on its
# level's rock, at the game's size and doubled below it, its name under them ("|" breaks the line).
who=(
    "level-06-win 1000 +633+276 archaeologist|facing left"
    "level-27-win 1000 +153+276 archaeologist|facing right"
    "level-27-win 1550 +761+372 trap setter"
    "level-45-win 1220 +284+84 guard"
    "level-45-win 1220 +356+172 survey drone"
    "level-45-win 1220 +633+84 soldier|facing left"
    "level-45-win 1220 +409+84 soldier|facing right"
    "level-45-win 1220 +345+84 rage statue|asleep"
    "level-38-win 2100 +153+212 rage statue|awake"
    "level-45-win 1220 +249+84 teleport|statue"
)
sheet=(-size "$((${#who[@]} * 96))x180" xc:'#0b0a10')
for i in "${!who[@]}"; do
    read -r input n at name <<<"${who[i]}"
    left=$((i * 96 + 2))
    crop "$(frame "$input" "$n")" "46x48$at" 100% "$WORK/who-$i.png"
    sheet+=("$WORK/who-$i.png" -geometry "+$((left + 23))+4" -composite)
    sheet+=(\( "$WORK/who-$i.png" -scale 200% \) -geometry "+$left+56" -composite)
    IFS='|' read -r -a lines <<<"$name"
    for l in "${!lines[@]}"; do
        words "${lines[l]}" "$WORK/who-$i-$l.png"
        width=$(identify -format %w "$WORK/who-$i-$l.png")
        sheet+=("$WORK/who-$i-$l.png" -geometry "+$((left + (92 - width) / 2))+$((158 + 10 * l))" -composite)
    done
done
convert "${sheet[@]}" -define png:exclude-chunks=date,time "$DOCS/who-is-who.png"
echo "docs/: title, hub, level-2, level-9, level-26, level-38, level-47, soldier, rage-statue, traps," \
    "guard-drone, boulder-round, boulder-tall, boulder-long, teleport and who-is-who remade"
