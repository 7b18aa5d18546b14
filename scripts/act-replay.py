#!/usr/bin/env python3
"""Joins the levels' winning inputs into one input that plays them in order in one run.

    scripts/act-replay.py BUILD OUT FIRST LAST [--credits]

Each level's winning input (tests/fixtures/replays/level-NN-win.txt) starts from the title of a
player who has solved the levels before it: the title's click, the intro's clicks, then from the hub
on the level's own events. In one run the hub comes back after each solve instead of after the
intro, one second of fade sooner (a solve fades out over one second, the intro over two): the
next level's events are moved by (the frame the solve asked for the hub) - 421 - 100, and a level's
events after its solve are left out. The frame of each solve is found by playing the level's input
alone from such a save, with seeds 1 to 20: where the intruders' wandering moves the solve, the
latest is taken, since in one run the random draws differ from any of them, and a hub that waits a
little for the next click loses nothing. With --credits the hub's credits page is opened after the
last level, as a level's button is.
"""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from urllib.parse import quote

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INTRO_SWITCH = 421  # the intro asks for the hub
SOLVE_SOONER = 100  # a solve's fade out is one second shorter than the intro's
HUB = "Switching to scene 53"
CREDITS_BUTTON = "822 52"  # the centre of the hub's credits page button
HUB_CLICK = (862, "mousemove"), (877, "mousedown"), (882, "mouseup")  # a level's, after the intro


def save_text(solved):
    """The saved game of a player who has solved levels 1 to `solved`, options off."""
    def key(k):
        k = quote(k)
        return f"y{len(k)}:{k}"

    def text(v):
        return f"y{len(v)}:{v}"

    status = [text("ignore")] + [text("solved")] * solved + [text("unlocked")]
    status += [text("locked")] * (60 - len(status))
    out = "o" + key("first time") + "f" + key("level status") + "a" + "".join(status) + "h"
    out += key("levels complete") + (f"i{solved}" if solved else "z")
    for k in ("crushed perm", "scared perm", "devoured perm"):
        out += key(k) + "z"
    for k in ("music", "sound on", "fullscreen"):
        out += key(k) + "f"
    return out + "g"


def events(path):
    lines = []
    for line in open(path):
        line = line.strip()
        if line and not line.startswith("#"):
            frame, rest = line.split(" ", 1)
            lines.append((int(frame), rest))
    return lines


SEEDS = range(1, 21)


def solve_frame(build, level, replay, work):
    """The latest frame, over the seeds, at which the level's input alone solves it: the second
    switch to the hub."""
    def solved_by(frames, seed):
        save = os.path.join(work, "save")
        os.makedirs(save, exist_ok=True)
        with open(os.path.join(save, "mySave.sol"), "w") as f:
            f.write(save_text(level - 1))
        log = os.path.join(work, "log.txt")
        subprocess.run([os.path.join(build, "tools/vorrim-playtest"), "--data", os.path.join(build, "game"),
                        "--save-dir", save, "--frames", str(frames), "--frame-ms", "10", "--seed", str(seed),
                        "--input", replay, "--log", log], check=True, stderr=subprocess.DEVNULL)
        return open(log).read().count(HUB) >= 2

    latest, last = INTRO_SWITCH + 1, 6000
    for seed in SEEDS:
        # Most seeds solve by the latest frame found so far: one run tells.
        if solved_by(latest, seed):
            continue
        if not solved_by(last, seed):
            sys.exit(f"{replay}: the level is not solved within {last} frames with seed {seed}")
        lo, hi = latest + 1, last
        while lo < hi:
            mid = (lo + hi) // 2
            if solved_by(mid, seed):
                hi = mid
            else:
                lo = mid + 1
        latest = lo
    return latest


def replay_of(level):
    return os.path.join(ROOT, f"tests/fixtures/replays/level-{level:02d}-win.txt")


def solves_of(build, levels):
    """Each level's solve frame, the levels played alone side by side."""
    with tempfile.TemporaryDirectory() as work:
        def solve(n):
            os.makedirs(os.path.join(work, str(n)))
            return solve_frame(build, n, replay_of(n), os.path.join(work, str(n)))

        with ThreadPoolExecutor(os.cpu_count()) as pool:
            return dict(zip(levels, pool.map(solve, levels)))


def join(out, levels, solves, credits):
    """Writes the input that plays `levels` in one run, given their solve frames."""
    first, last = levels[0], levels[-1]
    joined, offset = [], 0
    for level in levels:
        lines = events(replay_of(level))
        if level == first:
            joined += [(f, r) for f, r in lines if f <= INTRO_SWITCH]
        # What an input does after its level is solved would land in the next level.
        joined += [(f + offset, r) for f, r in lines if INTRO_SWITCH < f <= solves[level]]
        print(f"level {level}: solved by frame {solves[level]} alone, {solves[level] + offset} in the act")
        offset += solves[level] - INTRO_SWITCH - SOLVE_SOONER
    if credits:
        joined += [(frame + offset, f"{kind} {CREDITS_BUTTON}") for frame, kind in HUB_CLICK]
    with open(out, "w") as f:
        f.write(f"# Levels {first} to {last} in one run, from a player who has solved none: the title, the\n"
                f"# intro, then each level's winning input from the hub on, as scripts/act-replay.py joins\n"
                f"# them{', then the credits page from the hub' if credits else ''}. 10 ms a frame.\n")
        for frame, rest in joined:
            f.write(f"{frame} {rest}\n")
    print(f"{out}: {len(joined)} events, the last at frame {joined[-1][0]}")


def main():
    credits = sys.argv[5:] == ["--credits"]
    if len(sys.argv) != 5 + credits:
        sys.exit(__doc__)
    build, out, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    levels = list(range(first, last + 1))
    join(out, levels, solves_of(build, levels), credits)


if __name__ == "__main__":
    main()
