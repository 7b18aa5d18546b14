#!/usr/bin/env python3
"""Plays every level's recorded inputs with many seeds and prints a table of the outcomes.

    scripts/level-seeds.py BUILD [--seeds N] [--levels LIST] [--kinds win,lose,fly,shortcut,recover] [--jobs J]

A level's winning input (tests/fixtures/replays/level-NN-win.txt) must win whatever the seed, and
its losing input, its flying one (straight through the air at the intruders) and its shortcuts
(level-NN-shortcut-WHAT.txt, a way past the level's idea a player may try) must lose, and its
recoveries (level-NN-recover-WHAT.txt, a mistake the level lets a player mend, then the way on) must
win, played whole. The losing inputs lose each as its
line "# loses by: WHAT" says (or "WHAT or WHAT" where the draws decide): by a capture or by falling
out of the cave in a boulder (the level entered again after it), or by waiting (the level neither
left nor entered again). An input that may lose by waiting also says what its wait leaves at its
end, in its line "# left: WHO; the Vorrim WHERE" (only such an input has it): WHO the intruders
alive, kind by kind, "N KIND" joined by ", " ("1 archaeologist, 2 soldiers"; a kind is an actor
type of the Intruders group, named as tools/content/src/actors.txt names it, in lower case, with an
"s" for more than one), or "nobody"; WHERE "in the ground", "in a boulder", "nowhere" (in the
teleport statue or between teleporters) or "not risen". A man whose death has begun (devoured,
crushed, fallen) is not left, though his body lies there; where the draws decide, the line gives
each state they lead to, joined by " or ". It is checked against the playtest's report of the
run's last frame (--report). Each is played
through BUILD/tools/vorrim-playtest from the save of a player who has solved the levels before
it, with the seeds 1 to N (default 20). The table has a row a level: how many seeds won with the
winning input, how many lost as they say with each of the others, and the seeds that went
otherwise, with what happened. It exits with 1 when any seed went otherwise. LIST is levels and
ranges ("26-28,56"; all 59 by default). The frames are the tests' (Built/Levels, Built/Shortcuts
and Built/GroundedLevels in tests/scripts/levels/TutorialLevelsTest.cpp, read from there): a
winning input runs as long as the test's table of levels gives it, every other input to its last
event and SETTLE_FRAMES more. The whole table (59 levels x 20 seeds x all their inputs) takes
some minutes on 8 cores; the tests play seed 1 and sample the winning inputs' other seeds.
"""
import argparse
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPLAYS = os.path.join(ROOT, "tests/fixtures/replays")
SOURCES = os.path.join(ROOT, "tools/content/src")
LEVELS_TEST = os.path.join(ROOT, "tests/scripts/levels/TutorialLevelsTest.cpp")
HUB = "Switching to scene 53"
LOSS_LINE = "# loses by: "
LOSSES = ("capture", "falling out", "waiting")
# What the game logs at a capture and when the level starts again.
CAPTURED = "The Vorrim is captured\n"
STARTS_AGAIN = "The level starts again: "
# The kinds of which a level may have several inputs, level-NN-KIND-WHAT.txt.
MANY = ("shortcut", "recover")
AGAIN = {"capture": STARTS_AGAIN + "the Vorrim was captured\n",
         "falling out": STARTS_AGAIN + "a boulder holding the Vorrim fell out of the cave\n"}


def levels_table():
    """Each level's scene and the frames its winning input runs, from the test's table of levels."""
    text = open(LEVELS_TEST).read()
    table = text[text.index("const LevelCase LEVELS[]"):]
    table = table[:table.index("};")]
    return {int(level): (int(scene), int(frames))
            for level, scene, frames in re.findall(r"\{(\d+), (\d+), (\d+)\}", table)}


def settle_frames():
    """The frames the tests play a losing input past its last event."""
    return int(re.search(r"constexpr int SETTLE_FRAMES = (\d+);", open(LEVELS_TEST).read()).group(1))


def input_of(level, kind):
    return os.path.join(REPLAYS, f"level-{level:02d}-{kind}.txt")


def last_frame(path):
    """The frame of the input's last event."""
    frames = [int(line.split()[0]) for line in open(path) if line.strip() and not line.startswith("#")]
    return frames[-1] if frames else 0


def losses_of(path):
    """The losses the input's "# loses by:" line names ("WHAT" or "WHAT or WHAT"); a fault naming
    the file stops the run."""
    lines = [line.rstrip("\n") for line in open(path) if line.startswith(LOSS_LINE)]
    if not lines:
        sys.exit(f"{path}: no \"{LOSS_LINE}WHAT\" line says how it loses")
    if len(lines) > 1:
        sys.exit(f"{path}: more than one \"{LOSS_LINE}\" line")
    named = lines[0][len(LOSS_LINE):].split(" or ")
    if any(name not in LOSSES for name in named):
        sys.exit(f"{path}: \"{lines[0]}\" names no loss ({', '.join(LOSSES)})")
    return named


LEFT_LINE = "# left: "
VORRIM_PLACES = ("in the ground", "in a boulder", "nowhere", "not risen")


def actor_types():
    """Each actor type by id: its name in lower case, and its group's name, from the content's sources."""
    groups = dict(re.findall(r"^group (\d+) (.+)$", open(os.path.join(SOURCES, "content.txt")).read(), re.M))
    types = {}
    for line in open(os.path.join(SOURCES, "actors.txt")):
        if line.startswith("actor "):
            fields = [field.strip() for field in line.split("|")]
            group = next((field[len("group "):] for field in fields if field.startswith("group ")), None)
            types[int(fields[0][len("actor "):])] = (fields[1].lower(), groups.get(group))
    return types


TYPES = actor_types()
INTRUDERS = {type_id: name for type_id, (name, group) in TYPES.items() if group == "Intruders"}
VORRIM = next(type_id for type_id, (name, _) in TYPES.items() if name == "vorrim")
BOULDERS = {type_id for type_id, (_, group) in TYPES.items() if group == "Boulders"}


def describe(alive, place):
    """The text of a "# left:" line: the intruders alive by type, in the order of their types, and
    the Vorrim's place."""
    who = ", ".join(f"{n} {INTRUDERS.get(t, f'of type {t}')}{'' if n == 1 else 's'}"
                    for t, n in sorted(alive.items()))
    return f"{who or 'nobody'}; the Vorrim {place}"


def left_of(path, waits):
    """What the input's "# left: WHO; the Vorrim WHERE" line says may be left at its end, each state
    as describe() writes it (several joined by " or " where the draws decide); None when it has
    none. An input that may lose by waiting (`waits`) needs the line, and only such an input may
    have it; a fault naming the file stops the run."""
    lines = [line.rstrip("\n") for line in open(path) if line.startswith(LEFT_LINE)]
    if len(lines) > 1:
        sys.exit(f"{path}: more than one \"{LEFT_LINE}\" line")
    if not lines:
        if waits:
            sys.exit(f"{path}: no \"{LEFT_LINE}WHO; the Vorrim WHERE\" line says what its waiting leaves")
        return None
    line = lines[0]
    if not waits:
        sys.exit(f"{path}: \"{line}\", but it does not lose by waiting")
    return [one_left(path, line, text) for text in line[len(LEFT_LINE):].split(" or ")]


def one_left(path, line, text):
    """One state of a "# left:" line, "WHO; the Vorrim WHERE", as describe() writes it."""
    who, sep, place = text.partition("; the Vorrim ")
    if not sep:
        sys.exit(f"{path}: \"{line}\" has no \"; the Vorrim WHERE\"")
    if place not in VORRIM_PLACES:
        sys.exit(f"{path}: \"{line}\": \"{place}\" is no place of the Vorrim ({', '.join(VORRIM_PLACES)})")
    alive = {}
    for item in ([] if who == "nobody" else who.split(", ")):
        count, _, name = item.partition(" ")
        if not re.fullmatch(r"[1-9]\d{0,2}", count) or not name:
            sys.exit(f"{path}: \"{line}\": \"{item}\" is not a number of at least 1 and a kind of intruder")
        n = int(count)
        kind = next((t for t, k in INTRUDERS.items() if name in (k, k + "s")), None)
        if kind is None:
            sys.exit(f"{path}: \"{line}\": \"{name}\" is no kind of intruder "
                     f"({', '.join(INTRUDERS.values())})")
        if (name == INTRUDERS[kind]) != (n == 1):
            sys.exit(f"{path}: \"{line}\": \"{item}\" says one as many or many as one")
        if kind in alive:
            sys.exit(f"{path}: \"{line}\": the {INTRUDERS[kind]}s are counted twice")
        alive[kind] = n
    return describe(alive, place)


def left_in(log, frame):
    """What the program's report of the frame shows left, as describe() writes it: the intruders
    it reports alive (not one whose death has begun, though his body lies there), and the Vorrim
    in the ground (its leading actor in play), in a boulder (one drawn possessed), nowhere (risen,
    and neither) or not risen."""
    head = f"state after frame {frame}: "
    alive, leaders, boulders, spawned = {}, 0, 0, False
    for line in log.splitlines():
        at = line.find(head)
        if at < 0:
            continue
        what = line[at + len(head):]
        if what == 'attribute "spawned" = true':
            spawned = True
        actor = re.fullmatch(r'actor \d+ of type (\d+) at \(\S+, \S+\) "([^"]*)"( alive| dead)?', what)
        if not actor:
            continue
        type_id, animation, life = int(actor.group(1)), actor.group(2), actor.group(3)
        if life == " alive":
            alive[type_id] = alive.get(type_id, 0) + 1
        leaders += type_id == VORRIM
        boulders += type_id in BOULDERS and "control" in animation
    if (leaders, boulders) == (1, 0):
        place = "in the ground"
    elif (leaders, boulders) == (0, 1):
        place = "in a boulder"
    elif (leaders, boulders) == (0, 0):
        place = "nowhere" if spawned else "not risen"
    else:
        place = f"in {leaders} leading actors and {boulders} boulders at once"
    return describe(alive, place)


def outcome(log, scene):
    """What the run shows, as the tests read it: "won", one of the losses, or what else it shows."""
    if log.count(HUB) >= 2:
        return "won"
    level = f"Switching to scene {scene}\n"
    entered = log.find(level)
    if entered < 0:
        return "never entered"

    def entered_again_after(why, start):
        at = log.find(why, start) if start >= 0 else -1
        return at >= 0 and log.find(level, at) >= 0

    captured = log.find(CAPTURED, entered)
    if entered_again_after(AGAIN["capture"], captured):
        return "capture"
    if entered_again_after(AGAIN["falling out"], entered):
        return "falling out"
    if captured >= 0:
        return "captured, not entered again"
    if log.find("Switching to scene ", entered + 1) >= 0:
        return "left for another scene"
    return "waiting"


def level_list(text):
    levels = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        levels += range(int(first), int(last or first) + 1)
    return levels

# The saved game's text comes from the joiner of the acts, which writes the same saves.
_spec = importlib.util.spec_from_file_location("act_replay", os.path.join(ROOT, "scripts/act-replay.py"))
act_replay = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(act_replay)


def played(build, level, kind, seed, frames, work):
    """The log of the level's input of this kind played with the seed, with the report of its
    last frame. The level was solved when its scene gave way to the hub a second time (a capture
    restarts the level, it never leads to the hub)."""
    run = os.path.join(work, f"{level}-{kind}-{seed}")
    save = os.path.join(run, "save")
    os.makedirs(save)
    with open(os.path.join(save, "mySave.sol"), "w") as f:
        f.write(act_replay.save_text(level - 1))
    log = os.path.join(run, "log.txt")
    subprocess.run([os.path.join(build, "tools/vorrim-playtest"), "--data", os.path.join(build, "game"),
                    "--save-dir", save, "--frames", str(frames), "--frame-ms", "10", "--seed", str(seed),
                    "--input", input_of(level, kind), "--report", str(frames - 1), "--log", log],
                   check=True, stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_VIDEODRIVER="offscreen",
                                                                   SDL_AUDIODRIVER="dummy"))
    return open(log).read()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--levels", default="1-59")
    parser.add_argument("--kinds", default="win,lose,fly,shortcut,recover")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    levels = level_list(args.levels)
    kinds = args.kinds.split(",")
    seeds = range(1, args.seeds + 1)
    table = levels_table()
    settle = settle_frames()

    def level_kinds(level):
        """The level's inputs of the kinds asked for: a shortcut or recover kind is one per such input."""
        out = [k for k in kinds if k not in MANY and os.path.exists(input_of(level, k))]
        for many in (k for k in MANY if k in kinds):
            out += sorted(name[len(f"level-{level:02d}-"):-len(".txt")] for name in os.listdir(REPLAYS)
                          if re.fullmatch(rf"level-{level:02d}-{many}-.+\.txt", name))
        return out

    def wins(kind):
        return kind == "win" or kind.startswith("recover-")

    runs = [(level, kind, seed) for level in levels for kind in level_kinds(level) for seed in seeds]
    losses = {(level, kind): losses_of(input_of(level, kind)) for level in levels for kind in level_kinds(level)
              if not wins(kind)}
    lefts = {run: left_of(input_of(*run), "waiting" in named) for run, named in losses.items()}

    def play(run):
        level, kind, seed = run
        scene, win_frames = table[level]
        if kind == "win":
            return "won" if played(args.build, level, kind, seed, win_frames, work).count(HUB) >= 2 else "lost"
        # Played whole, and given the time to settle; a wait leaves what the input says.
        frames = last_frame(input_of(level, kind)) + settle
        log = played(args.build, level, kind, seed, frames, work)
        went = outcome(log, scene)
        if wins(kind):
            return went
        # An input that does not say it may wait has no "# left:" line to hold the end to.
        if went == "waiting" and lefts[(level, kind)] and left_in(log, frames - 1) not in lefts[(level, kind)]:
            return f"waiting, leaving {left_in(log, frames - 1)}"
        return went

    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(runs, pool.map(play, runs)))

    print("| level | won with its winning input | lost as it says with its losing input | lost flying | "
          "lost by its shortcuts | won after its mistakes | seeds that went otherwise |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    unfair = 0
    def tally(level, kind):
        if kind not in level_kinds(level):
            return "-", []
        wanted = ["won"] if wins(kind) else losses[(level, kind)]
        went = [s for s in seeds if results[(level, kind, s)] in wanted]
        return f"{len(went)}/{len(seeds)}", [f"{kind} {s} ({results[(level, kind, s)]})"
                                             for s in seeds if s not in went]

    for level in levels:
        won, lost = tally(level, "win")
        lost_so, won_anyway = tally(level, "lose")
        grounded, flown = tally(level, "fly")
        shortcuts = [tally(level, k) for k in level_kinds(level) if k.startswith("shortcut-")]
        recoveries = [tally(level, k) for k in level_kinds(level) if k.startswith("recover-")]
        other = lost + won_anyway + flown + [s for _, went in shortcuts + recoveries for s in went]
        unfair += len(other)
        lost_by_shortcuts = " ".join(t for t, _ in shortcuts) or "-"
        won_after = " ".join(t for t, _ in recoveries) or "-"
        print(f"| {level} | {won} | {lost_so} | {grounded} | {lost_by_shortcuts} | {won_after} | "
              f"{', '.join(other) or '-'} |")
    print(f"\n{len(runs) - unfair} of {len(runs)} runs as recorded")
    return 1 if unfair else 0


if __name__ == "__main__":
    sys.exit(main())
