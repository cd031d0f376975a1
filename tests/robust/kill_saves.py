#!/usr/bin/env python3
"""Kills during saves: the real programs are killed (SIGKILL) at random moments while they save,
and what is on disk is checked after every kill.

Preferences: `tumbrix --headless --autoplay` plays level after level of every set into one
preference folder (each finished level writes its unlock, stars and best count) and is killed at a
random moment of its run. After each kill the file must be a JSON object of the game's (no torn or
mixed file: the next run would move it aside as prefs.json.corrupt-N), no value may go back (an
unlock or stars lower than the file held before, a best count higher: lost progress), and an
unlock's check value must be the one that value always had. The next run must leave no temporary
file of a killed flush behind.

Level files: `tumbrix-levels decode CODE --out FOLDER/NAME.json --force` writes (or replaces) a level into the player's
levels folder (FileManager::Save: a temporary file, fsync, rename, folder fsync) and is killed at
a random moment. Each level file there must be whole (the exact text the code decodes to);
temporary files that kills leave must be removed by the next start of the game on that folder.

  tests/robust/kill_saves.py --kills 400 [--bin build/default/bin]

Prints a summary line per campaign; exit 1 on any fault.
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SETS = [("Before", 60), ("Easy", 30), ("Normal", 30), ("Hard", 10), ("VeryHard", 10)]


def killed_run(cmd, env, delay):
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(delay)
    finished = proc.poll() is not None
    if not finished:
        proc.send_signal(signal.SIGKILL)
    _, err = proc.communicate()
    return finished, proc.returncode, err.decode(errors="replace")


def check_prefs(folder, before, codes, faults, where):
    path = os.path.join(folder, "prefs.json")
    if not os.path.exists(path):
        if before:
            faults.append(f"{where}: prefs.json is gone")
        return before
    try:
        with open(path, encoding="utf-8") as f:
            now = json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        faults.append(f"{where}: prefs.json is not JSON ({e})")
        return before
    if not isinstance(now, dict):
        faults.append(f"{where}: prefs.json is not an object")
        return before
    for key, old in before.items():
        if key.startswith("Code-"):
            continue
        new = now.get(key)
        if new is None:
            faults.append(f"{where}: {key} lost (was {old})")
        elif "-Best-" in key or key.startswith("Best-"):
            if new > old:
                faults.append(f"{where}: {key} went from {old} to {new}")
        elif ("NextLevel" in key or "Score-" in key) and new < old:
            faults.append(f"{where}: {key} went back from {old} to {new}")
    for key, value in now.items():
        if key.endswith("NextLevel") and not key.startswith("Code-"):
            code = now.get("Code-" + key)
            known = codes.setdefault((key, value), code)
            if known != code:
                faults.append(f"{where}: {key}={value} has check value {code}, before {known}")
    return now


def prefs_campaign(args, rng, faults):
    root = tempfile.mkdtemp(prefix="tumbrix-kill-prefs-")
    folder = os.path.join(root, "prefs")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "data"), HOME=root)
    before, codes = {}, {}
    kills = finished = leftovers_seen = 0
    plays = [(s, l) for s, n in SETS for l in range(n)]
    rng.shuffle(plays)
    started = time.monotonic()
    run = 0
    while kills < args.kills:
        set_name, level = plays[run % len(plays)]
        run += 1
        if run % len(plays) == 0:  # every level played: a fresh player, so saves go on happening
            shutil.rmtree(folder, ignore_errors=True)
            before, codes = {}, {}
        leftovers = glob.glob(os.path.join(folder, "prefs.json.tmp-*"))
        cmd = [os.path.join(args.bin, "tumbrix"), "--headless", "--autoplay", "--set", set_name, "--level",
               str(level), "--prefs", folder, "--fixed-dt", "0.0166667"]
        done, code, err = killed_run(cmd, env, rng.uniform(0.0, args.prefs_window))
        where = f"run {run} ({set_name} {level})"
        if done:
            finished += 1
            if code != 0:
                faults.append(f"{where}: exit {code}: {err[-400:]}")
        else:
            kills += 1
        for line in err.splitlines():
            # A first run killed between its language's flush and the next one leaves the
            # language without the first-run mark: the game keeps it (with a line), no fault.
            if "corrupt" in line or "Preferences unreadable" in line or "Dropped" in line:
                faults.append(f"{where}: {line}")
        # A run that got as far as its store removed what killed flushes left.
        if leftovers and done:
            leftovers_seen += len(leftovers)
            still = [p for p in leftovers if os.path.exists(p)]
            if still:
                faults.append(f"{where}: leftover temporary files not removed: {still}")
        before = check_prefs(folder, before, codes, faults, where)
        if glob.glob(os.path.join(folder, "prefs.json.corrupt-*")):
            faults.append(f"{where}: a file was moved aside as corrupt")
            break
    seconds = time.monotonic() - started
    shutil.rmtree(root, ignore_errors=True)
    return run, kills, finished, leftovers_seen, seconds


def levels_campaign(args, rng, faults):
    root = tempfile.mkdtemp(prefix="tumbrix-kill-levels-")
    data = os.path.join(root, "data")
    folder = os.path.join(data, "tumbrix", "levels")
    os.makedirs(folder)
    env = dict(os.environ, XDG_DATA_HOME=data, HOME=root, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    tool = os.path.join(args.bin, "tumbrix-levels")
    sources = sorted(glob.glob(os.path.join(args.resources, "*", "*.json")))[:: max(1, args.level_stride)]
    expected = {}
    codes = []
    for i, source in enumerate(sources[:20]):
        code = subprocess.run([tool, "code", source, "--name", f"Kill-{i:02d}"], capture_output=True,
                              text=True, check=True).stdout.strip()
        text = subprocess.run([tool, "decode", code], capture_output=True, text=True, check=True).stdout
        codes.append((f"Kill-{i:02d}", code, text))
    kills = finished = left_total = removed_total = 0
    started = time.monotonic()
    for run in range(args.kills):
        name, code, text = codes[run % len(codes)]
        target = os.path.join(folder, name + ".json")
        done, status, err = killed_run([tool, "decode", code, "--out", target, "--force"], env,
                                       rng.uniform(0.0, args.levels_window))
        if done:
            finished += 1
            if status != 0:
                faults.append(f"level run {run}: exit {status}: {err[-300:]}")
            else:
                expected[name] = text
        else:
            kills += 1
        # Every level file there is whole: the text its code decodes to (with or without the
        # decode command's final newline).
        for path in glob.glob(os.path.join(folder, "*.json")):
            with open(path, encoding="utf-8", errors="replace") as f:
                body = f.read()
            want = next(t for n, _, t in codes if n == os.path.basename(path)[:-5])
            if body.strip() != want.strip():
                faults.append(f"level run {run}: {os.path.basename(path)} is not whole ({len(body)} bytes)")
        for name in expected:
            if not os.path.exists(os.path.join(folder, name + ".json")):
                faults.append(f"level run {run}: {name}.json, saved before, is gone")
        # Now and then, and at the end, the game starts on the folder and removes what kills left.
        if run % 50 == 49 or run == args.kills - 1:
            left = glob.glob(os.path.join(folder, "*.json.tmp-*"))
            left_total += len(left)
            subprocess.run([os.path.join(args.bin, "tumbrix"), "--headless", "--frames", "2"], env=env,
                           capture_output=True, timeout=120)
            still = glob.glob(os.path.join(folder, "*.json.tmp-*"))
            removed_total += len(left) - len(still)
            if still:
                faults.append(f"level run {run}: the game's start left {len(still)} temporary files")
    seconds = time.monotonic() - started
    shutil.rmtree(root, ignore_errors=True)
    return args.kills, kills, finished, left_total, removed_total, seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/default/bin")
    parser.add_argument("--resources", default="Assets/Resources")
    parser.add_argument("--kills", type=int, default=400, help="kills per campaign")
    parser.add_argument("--prefs-window", type=float, default=0.12, help="seconds a kill may wait (prefs)")
    parser.add_argument("--levels-window", type=float, default=0.012, help="seconds a kill may wait (levels)")
    parser.add_argument("--level-stride", type=int, default=7)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    faults = []
    runs, kills, finished, leftovers, seconds = prefs_campaign(args, rng, faults)
    print(f"preferences: {runs} runs, {kills} killed, {finished} finished, {leftovers} leftover temporary "
          f"files removed by the next run, {seconds:.0f} s")
    n, kills, finished, left, removed, seconds = levels_campaign(args, rng, faults)
    print(f"level files: {n} runs, {kills} killed, {finished} finished, {left} temporary files left by kills, "
          f"{removed} removed at the game's start, {seconds:.0f} s")
    for fault in faults[:50]:
        print("FAULT", fault)
    print(f"faults: {len(faults)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
