#!/usr/bin/env python3
"""Plays every level's recorded inputs with many seeds and prints a table of the outcomes.

    scripts/level-seeds.py BUILD [--seeds N] [--levels LIST] [--kinds win,lose,fly,shortcut] [--jobs J]

A level's winning input (tests/fixtures/replays/level-NN-win.txt) must win whatever the seed, and
its losing input, its flying one (straight through the air at the intruders) and its shortcuts
(level-NN-shortcut-WHAT.txt, a way past the level's idea a player may try) must lose, each as its
line "# loses by: WHAT" says (or "WHAT or WHAT" where the draws decide): by a capture or by falling
out of the cave in a boulder (the level entered again after it), or by waiting (the level neither
left nor entered again). Each is played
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
LEVELS_TEST = os.path.join(ROOT, "tests/scripts/levels/TutorialLevelsTest.cpp")
HUB = "Switching to scene 53"
LOSS_LINE = "# loses by: "
LOSSES = ("capture", "falling out", "waiting")
# What the game logs at a capture and when the level starts again.
CAPTURED = "The Vorrim is captured\n"
STARTS_AGAIN = "The level starts again: "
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
    """The log of the level's input of this kind played with the seed. The level was solved when
    its scene gave way to the hub a second time (a capture restarts the level, it never leads to
    the hub)."""
    run = os.path.join(work, f"{level}-{kind}-{seed}")
    save = os.path.join(run, "save")
    os.makedirs(save)
    with open(os.path.join(save, "mySave.sol"), "w") as f:
        f.write(act_replay.save_text(level - 1))
    log = os.path.join(run, "log.txt")
    subprocess.run([os.path.join(build, "tools/vorrim-playtest"), "--data", os.path.join(build, "game"),
                    "--save-dir", save, "--frames", str(frames), "--frame-ms", "10", "--seed", str(seed),
                    "--input", input_of(level, kind), "--log", log],
                   check=True, stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_VIDEODRIVER="offscreen",
                                                                   SDL_AUDIODRIVER="dummy"))
    return open(log).read()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--levels", default="1-59")
    parser.add_argument("--kinds", default="win,lose,fly,shortcut")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    levels = level_list(args.levels)
    kinds = args.kinds.split(",")
    seeds = range(1, args.seeds + 1)
    table = levels_table()
    settle = settle_frames()

    def level_kinds(level):
        """The level's inputs of the kinds asked for: a shortcut kind is one per shortcut input."""
        out = [k for k in kinds if k != "shortcut" and os.path.exists(input_of(level, k))]
        if "shortcut" in kinds:
            out += sorted(name[len(f"level-{level:02d}-"):-len(".txt")] for name in os.listdir(REPLAYS)
                          if re.fullmatch(rf"level-{level:02d}-shortcut-.+\.txt", name))
        return out

    runs = [(level, kind, seed) for level in levels for kind in level_kinds(level) for seed in seeds]
    losses = {(level, kind): losses_of(input_of(level, kind)) for level in levels for kind in level_kinds(level)
              if kind != "win"}

    def play(run):
        level, kind, seed = run
        scene, win_frames = table[level]
        if kind == "win":
            return "won" if played(args.build, level, kind, seed, win_frames, work).count(HUB) >= 2 else "lost"
        # Played whole, and given the time to settle.
        log = played(args.build, level, kind, seed, last_frame(input_of(level, kind)) + settle, work)
        return outcome(log, scene)

    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(runs, pool.map(play, runs)))

    print("| level | won with its winning input | lost as it says with its losing input | lost flying | "
          "lost by its shortcuts | seeds that went otherwise |")
    print("| --- | --- | --- | --- | --- | --- |")
    unfair = 0
    def tally(level, kind):
        if kind not in level_kinds(level):
            return "-", []
        wanted = ["won"] if kind == "win" else losses[(level, kind)]
        went = [s for s in seeds if results[(level, kind, s)] in wanted]
        return f"{len(went)}/{len(seeds)}", [f"{kind} {s} ({results[(level, kind, s)]})"
                                             for s in seeds if s not in went]

    for level in levels:
        wins, lost = tally(level, "win")
        lost_so, won_anyway = tally(level, "lose")
        grounded, flown = tally(level, "fly")
        shortcuts = [tally(level, k) for k in level_kinds(level) if k.startswith("shortcut")]
        taken = [s for _, went in shortcuts for s in went]
        other = lost + won_anyway + flown + taken
        unfair += len(other)
        lost_by_shortcuts = " ".join(t for t, _ in shortcuts) or "-"
        print(f"| {level} | {wins} | {lost_so} | {grounded} | {lost_by_shortcuts} | {', '.join(other) or '-'} |")
    print(f"\n{len(runs) - unfair} of {len(runs)} runs as recorded")
    return 1 if unfair else 0


if __name__ == "__main__":
    sys.exit(main())
