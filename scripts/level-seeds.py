#!/usr/bin/env python3
"""Plays every level's recorded inputs with many seeds and prints a table of the outcomes.

    scripts/level-seeds.py BUILD [--seeds N] [--levels LIST] [--kinds win,lose,fly,shortcut] [--jobs J]

A level's winning input (tests/fixtures/replays/level-NN-win.txt) must win whatever the seed, and
its losing input, its flying one (straight through the air at the intruders) and its shortcuts
(level-NN-shortcut-WHAT.txt, a way past the level's idea a player may try) must lose: each is
played through BUILD/tools/vorrim-playtest from the save of a player who has solved the levels
before it, with the seeds 1 to N (default 20). The table has a row a level: how many seeds won
with the winning input, how many lost with each of the others, and the seeds that went the other
way. It exits with 1 when any seed went the other way. LIST is
levels and ranges ("26-28,56"; all 59 by default). Each level runs for as many frames as its test
gives it (Built/Levels in tests/scripts/levels/TutorialLevelsTest.cpp). The whole table (59 levels
x 20 seeds x 2 inputs) takes some minutes on 8 cores; the tests sample it.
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
LOSE_FRAMES = 2300  # as the test plays a losing input
HUB = "Switching to scene 53"


def win_frames():
    """Each level's frames for its winning input, from the test's table of levels."""
    text = open(LEVELS_TEST).read()
    table = text[text.index("const LevelCase LEVELS[]"):]
    table = table[:table.index("};")]
    return {int(level): int(frames) for level, _, frames in re.findall(r"\{(\d+), (\d+), (\d+)\}", table)}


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


def won(build, level, kind, seed, frames, work):
    """Whether the level's input of this kind, played with the seed, solved it: the level's scene
    gave way to the hub a second time (a capture restarts the level, it never leads to the hub)."""
    run = os.path.join(work, f"{level}-{kind}-{seed}")
    save = os.path.join(run, "save")
    os.makedirs(save)
    with open(os.path.join(save, "mySave.sol"), "w") as f:
        f.write(act_replay.save_text(level - 1))
    log = os.path.join(run, "log.txt")
    subprocess.run([os.path.join(build, "tools/vorrim-playtest"), "--data", os.path.join(build, "game"),
                    "--save-dir", save, "--frames", str(frames), "--frame-ms", "10", "--seed", str(seed),
                    "--input", os.path.join(REPLAYS, f"level-{level:02d}-{kind}.txt"), "--log", log],
                   check=True, stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_VIDEODRIVER="offscreen",
                                                                   SDL_AUDIODRIVER="dummy"))
    return open(log).read().count(HUB) >= 2


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--levels", default="1-59")
    parser.add_argument("--kinds", default="win,lose")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    levels = level_list(args.levels)
    kinds = args.kinds.split(",")
    seeds = range(1, args.seeds + 1)
    frames = win_frames()

    def level_kinds(level):
        """The level's inputs of the kinds asked for: a shortcut kind is one per shortcut input."""
        out = [k for k in kinds if k != "shortcut"]
        if "shortcut" in kinds:
            out += sorted(name[len(f"level-{level:02d}-"):-len(".txt")] for name in os.listdir(REPLAYS)
                          if re.fullmatch(rf"level-{level:02d}-shortcut-.+\.txt", name))
        return out

    runs = [(level, kind, seed) for level in levels for kind in level_kinds(level) for seed in seeds]

    def play(run):
        level, kind, seed = run
        # A shortcut is given the time the level's win takes: it may be played as long.
        long_run = kind == "win" or kind.startswith("shortcut")
        return won(args.build, level, kind, seed, frames[level] if long_run else LOSE_FRAMES, work)

    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(runs, pool.map(play, runs)))

    print("| level | won with its winning input | lost with its losing input | lost flying | lost by its shortcuts | "
          "seeds that went the other way |")
    print("| --- | --- | --- | --- | --- | --- |")
    unfair = 0
    def tally(level, kind, wanted):
        if kind not in level_kinds(level):
            return "-", []
        went = [s for s in seeds if results[(level, kind, s)] == wanted]
        return f"{len(went)}/{len(seeds)}", [f"{kind} {s}" for s in seeds if s not in went]

    for level in levels:
        wins, lost = tally(level, "win", True)
        losses, won_anyway = tally(level, "lose", False)
        grounded, flown = tally(level, "fly", False)
        shortcuts = [tally(level, k, False) for k in level_kinds(level) if k.startswith("shortcut")]
        taken = [s for _, went in shortcuts for s in went]
        other = lost + won_anyway + flown + taken
        unfair += len(other)
        lost_by_shortcuts = " ".join(t for t, _ in shortcuts) or "-"
        print(f"| {level} | {wins} | {losses} | {grounded} | {lost_by_shortcuts} | {', '.join(other) or '-'} |")
    print(f"\n{len(runs) - unfair} of {len(runs)} runs as recorded")
    return 1 if unfair else 0


if __name__ == "__main__":
    sys.exit(main())
