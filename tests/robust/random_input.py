#!/usr/bin/env python3
"""Random input against the game: recordings full of random keys, clicks, drags, touches, wheel
turns and typed text, replayed headless by the game (best under the sanitizers, the asan preset's
build/asan/bin/tumbrix). Each run starts in a scene of its own choosing with its own seed and
preference file; the player's levels folder is a fresh one per run. A run fails when the game
crashes, a sanitizer reports, the exit code is neither 0 nor 1 (1 only with the replay's line that
the run ended otherwise than recorded: quit early from its menu, or a level completed), or a line
says the recording was refused.

  tests/robust/random_input.py --game build/asan/bin/tumbrix --frames 400000 --jobs 4

Prints one line per run and a summary (runs, frames, seconds, faults); exit 1 on any fault, with
the failing recording kept in --keep.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

KEYS = ["up", "down", "left", "right", "escape", "return", "space", "tab", "backspace", "delete",
        "page up", "page down", "home", "end", "left ctrl", "left shift", "left alt", "f11",
        "a", "b", "c", "d", "f", "h", "m", "n", "o", "r", "s", "t", "u", "v", "w", "x", "y", "z",
        "1", "2", "3", "4", "5", "0", "="]
TEXTS = ["a", "Z", "level 7", "\u6c34", "\u65b0\u95dc", "\U0001f600", "..", "/", "%FF", " "]
SCENES = ["Boot", "MainMenu", "MainMenu", "GameScene", "GameScene", "GameScene", "MapEditor", "UIGallery"]
SETS = ["Before", "Easy", "Normal", "Hard", "VeryHard"]
SIZES = [(1280, 720), (412, 915), (800, 360), (1024, 768), (640, 640), (2560, 1080), (320, 480)]


def random_events(rng, frames, width, height):
    events = []
    held = set()
    touches = {}
    pointer_down = set()
    frame = 1
    while frame < frames:
        frame += rng.choice([1, 1, 1, 2, 3, 5, 8, 20])
        if frame >= frames:
            break
        kind = rng.random()
        pos = [rng.uniform(-20, width + 20), rng.uniform(-20, height + 20)]
        if kind < 0.30:
            key = rng.choice(KEYS)
            gamepad = rng.random() < 0.1
            if key in held:
                events.append({"frame": frame, "type": "keyUp", "key": key})
                held.discard(key)
            else:
                event = {"frame": frame, "type": "keyDown", "key": key}
                if gamepad:
                    event["gamepad"] = True
                events.append(event)
                held.add(key)
                if rng.random() < 0.8:
                    events.append({"frame": frame + rng.choice([1, 2, 4]), "type": "keyUp", "key": key})
                    held.discard(key)
        elif kind < 0.55:
            # A click or a drag with the mouse.
            events.append({"frame": frame, "type": "pointerMove", "position": pos})
            button = rng.choice([0, 0, 0, 1, 2])
            events.append({"frame": frame, "type": "buttonDown", "button": button})
            steps = rng.choice([0, 0, 3, 8])
            x, y = pos
            for s in range(steps):
                x += rng.uniform(-60, 60)
                y += rng.uniform(-60, 60)
                events.append({"frame": frame + s + 1, "type": "pointerMove", "position": [x, y]})
            events.append({"frame": frame + steps + 1, "type": "buttonUp", "button": button})
            frame += steps + 1
        elif kind < 0.80:
            # A touch: down, a few moves, up (sometimes two fingers, sometimes cancelled).
            fid = rng.choice([0, 1, 2, 7])
            if fid in touches:
                end = rng.choice(["touchUp", "touchUp", "touchCancel"])
                if end == "touchCancel":
                    events.append({"frame": frame, "type": "touchCancel"})
                    touches.clear()
                else:
                    events.append({"frame": frame, "type": "touchUp", "id": fid, "position": touches.pop(fid)})
            else:
                events.append({"frame": frame, "type": "touchDown", "id": fid, "position": pos})
                x, y = pos
                for s in range(rng.choice([0, 2, 6, 12])):
                    x += rng.uniform(-50, 50)
                    y += rng.uniform(-50, 50)
                    events.append({"frame": frame + s + 1, "type": "touchMove", "id": fid, "position": [x, y]})
                touches[fid] = [x, y]
                if rng.random() < 0.7:
                    events.append({"frame": frame + 14, "type": "touchUp", "id": fid, "position": [x, y]})
                    touches.pop(fid)
        elif kind < 0.88:
            events.append({"frame": frame, "type": "pointerMove", "position": pos})
        elif kind < 0.94:
            events.append({"frame": frame, "type": "wheel", "delta": [rng.uniform(-3, 3), rng.uniform(-6, 6)]})
        elif kind < 0.98:
            events.append({"frame": frame, "type": "text", "text": rng.choice(TEXTS)})
        else:
            events.append({"frame": frame, "type": "mousePresent", "present": rng.random() < 0.5})
    events = [e for e in events if e["frame"] < frames]
    events.sort(key=lambda e: e["frame"])  # stable: the order within a frame is kept
    return events


def make_recording(rng, frames):
    width, height = rng.choice(SIZES)
    prefs = None
    if rng.random() < 0.5:
        prefs = {"GameInitialized": 1, "GameLanguage": rng.choice([0, 1, 2]), "GuidanceShown": rng.choice([0, 1])}
    scene = rng.choice(SCENES)
    set_name = rng.choice(SETS)
    level = rng.randrange(0, 10 if set_name in ("Hard", "VeryHard") else 30)
    return {
        "format": "tumbrix-recording", "version": 1, "checkpoints": [], "completed": "",
        "fixedDt": rng.choice([1 / 60, 1 / 30, 1 / 20]), "frames": frames, "width": width, "height": height,
        "journal": {"format": "tumbrix-input-journal", "version": 1,
                    "events": random_events(rng, frames, width, height)},
        "level": level, "set": set_name, "scene": scene, "seed": rng.randrange(1, 1 << 30),
        "touch": rng.random() < 0.3, "prefs": json.dumps(prefs) if prefs is not None else None,
    }


FAULT_MARKS = ["AddressSanitizer", "runtime error:", "LeakSanitizer", "assertion failed", "terminate called",
               "not a usable recording", "Segmentation fault"]


def run_one(args, index, frames, workdir):
    rng = random.Random(args.seed * 1000003 + index)
    recording = make_recording(rng, frames)
    folder = tempfile.mkdtemp(prefix=f"run{index}-", dir=workdir)
    path = os.path.join(folder, "random.json")
    with open(path, "w") as f:
        json.dump(recording, f)
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"), HOME=folder,
               SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=1", UBSAN_OPTIONS="print_stacktrace=1")
    start = time.monotonic()
    # The run's own working folder: nothing a random editor session saves can land in a checkout.
    game = os.path.abspath(args.game)
    proc = subprocess.run([game, "--headless", "--replay", path], env=env, cwd=folder, capture_output=True,
                          text=True, errors="replace", timeout=args.timeout)
    seconds = time.monotonic() - start
    out = proc.stdout + proc.stderr
    # Frames actually run: the whole recording, or fewer when random presses quit the game.
    ran = frames
    ended = re.search(r"ended after (\d+) frames", out)
    if ended:
        ran = int(ended.group(1))
    faults = [m for m in FAULT_MARKS if m in out]
    # Exit 1 only for the two ways random presses part from an empty recording: the game quit
    # early (its exit panel), or a level was completed that the recording does not name.
    if proc.returncode == 1 and "replay: the run diverged: it ended" not in out:
        faults.append("exit 1 for another reason")
    bad = proc.returncode not in (0, 1) or faults
    if bad:
        keep = os.path.join(args.keep, f"run{index}")
        shutil.copytree(folder, keep, dirs_exist_ok=True)
        with open(os.path.join(keep, "output.txt"), "w") as f:
            f.write(f"exit {proc.returncode}\n{out}")
    shutil.rmtree(folder, ignore_errors=True)
    return index, recording["scene"], ran, seconds, proc.returncode, faults, bool(bad)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/asan/bin/tumbrix")
    parser.add_argument("--frames", type=int, default=400000, help="frames in all, over every run")
    parser.add_argument("--run-frames", type=int, default=6000, help="frames of one run")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=900)
    parser.add_argument("--keep", default="build/random-input-faults")
    args = parser.parse_args()
    os.makedirs(args.keep, exist_ok=True)
    runs = (args.frames + args.run_frames - 1) // args.run_frames
    workdir = tempfile.mkdtemp(prefix="tumbrix-random-input-")
    started = time.monotonic()
    total_frames = 0
    faults = 0
    codes = {}
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for index, scene, ran, seconds, code, marks, bad in pool.map(
                lambda i: run_one(args, i, args.run_frames, workdir), range(runs)):
            total_frames += ran
            codes[code] = codes.get(code, 0) + 1
            faults += bad
            print(f"run {index}: {scene}, {ran} frames in {seconds:.1f} s, exit {code}"
                  + (f", FAULT {marks}" if bad else ""), flush=True)
    shutil.rmtree(workdir, ignore_errors=True)
    print(f"random input: {runs} runs, {total_frames} frames, {time.monotonic() - started:.0f} s, "
          f"exit codes {codes}, {faults} faulty runs (kept in {args.keep})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
