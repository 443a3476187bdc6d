#!/usr/bin/env python3
"""The soak: a long autopilot run of a (sanitizer) build, watched from outside. It fails on a
sanitizer report, on memory that keeps growing after the first minute of game time, and on a game
that stands in one state for more than five minutes of game time.

    tests/blackbox/soak.py build/sanitize/cabyard --seconds 3600
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")
FRAME_SECONDS = 1.0 / 60.0  # the headless run's fixed frame
SETTLED_AFTER = 60.0        # game seconds before memory is taken as the baseline
MAX_GROWTH = 0.05
MAX_STATE_SECONDS = 300.0


def resident_kb(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def last_frame(times):
    """The last whole line's frame number of the frame-times file, or 0."""
    try:
        with open(times, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            f.seek(max(0, size - 4096))
            lines = f.read().split(b"\n")
    except OSError:
        return 0
    for line in reversed(lines[:-1]):
        head = line.split(b"\t", 1)[0]
        if head.isdigit():
            return int(head)
    return 0


def longest_state(times):
    """The longest unbroken run of one game state: (state, game seconds, first frame)."""
    best, current, length, start, best_start = ("", 0), None, 0, 0, 0
    with open(times) as f:
        next(f, None)
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3:
                continue
            frame, state = int(parts[0]), parts[2]
            if state != current:
                current, length, start = state, 0, frame
            length += 1
            if length > best[1]:
                best, best_start = (state, length), start
    return best[0], best[1] * FRAME_SECONDS, best_start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", type=Path)
    parser.add_argument("--seconds", type=float, default=3600.0, help="game seconds to play (default 3600)")
    args = parser.parse_args()
    if not args.program.is_file():
        sys.exit(f"soak: no program at {args.program}")

    work = Path(tempfile.mkdtemp(prefix="cabyard-soak-"))
    times, log = work / "frame-times.tsv", work / "run.log"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # AddressSanitizer holds freed memory in a quarantine that grows to 256 MB by default, which
    # would read as growth: a small one fills within the first minute and still catches a use
    # after free of anything freed lately.
    env.setdefault("ASAN_OPTIONS", "quarantine_size_mb=16")
    command = [str(args.program), "--headless", "--autopilot", "--seconds", str(args.seconds),
               "--frame-times", str(times), "--prefs", str(work / "prefs.sqlite3")]
    print("soak:", " ".join(command), flush=True)
    started = time.monotonic()
    samples = []  # (game seconds, resident kB)
    with open(log, "w") as out:
        process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
        next_report = 0.0
        while process.poll() is None:
            time.sleep(1.0)
            rss = resident_kb(process.pid)
            game = last_frame(times) * FRAME_SECONDS
            if rss is not None:
                samples.append((game, rss))
            if game >= next_report:
                print(f"soak: {game:7.0f} s of game time, {time.monotonic() - started:6.0f} s wall, "
                      f"{(rss or 0) / 1024:6.1f} MB resident", flush=True)
                next_report += 300.0
    wall = time.monotonic() - started
    output = log.read_text(errors="replace")

    problems = []
    if process.returncode != 0:
        problems.append(f"the run ended with exit status {process.returncode}")
    reports = [line for line in output.splitlines() if any(mark in line for mark in SANITIZER_MARKS)]
    if reports:
        problems.append("sanitizer reports:\n  " + "\n  ".join(reports[:20]))
    settled = [rss for game, rss in samples if game >= SETTLED_AFTER]
    if settled:
        baseline, peak = settled[0], max(settled)
        growth = (peak - baseline) / baseline
        print(f"soak: memory {baseline / 1024:.1f} MB after the first minute, peak {peak / 1024:.1f} MB "
              f"({growth * 100:+.1f} %)")
        if growth >= MAX_GROWTH:
            problems.append(f"memory grew {growth * 100:.1f} % after the first minute (limit {MAX_GROWTH * 100:.0f} %)")
    else:
        problems.append("the run ended before its first minute of game time")
    state, seconds, first = longest_state(times)
    print(f"soak: the longest stay in one state: {state}, {seconds:.0f} s of game time from frame {first}")
    if seconds > MAX_STATE_SECONDS:
        problems.append(f"the game stood in {state} for {seconds:.0f} s of game time (from frame {first})")
    for line in output.splitlines():
        if line.startswith("info: cabyard: "):
            print("soak:", line[len("info: "):])
    print(f"soak: {wall:.0f} s wall in all; the run's files are in {work}")
    if problems:
        print("soak: FAILED\n- " + "\n- ".join(problems))
        return 1
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
