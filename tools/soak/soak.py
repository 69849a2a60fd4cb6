#!/usr/bin/env python3
"""Kill-and-resume soak of the saved game.

Runs the journalling bot (quill_bot --journal) on one data folder, kills it with SIGKILL after a
random lifetime, opens the game left behind with quill_bot --check, and repeats. The bot prints
each state it saw at rest only once that state is in the store (with a sequence number written
after it), so a later check that shows an older sequence number or fewer shots lost an
acknowledged write; a resumed board that comes to rest breaking the rules of a board at rest is
a broken board; one that never comes to rest without a finished game's popup is stuck.

    python3 tools/soak/soak.py --kills 1000 [--bot build/tools/bot/quill_bot] [--seed 1]

Prints one JSON object (kills, lost_writes, broken_boards, stuck_boards, journal_lines,
checked_at_rest, seconds) and exits 1 when anything was lost, broken or stuck.

With --game it kills the whole game instead, played through its flows (see game_soak.py):

    python3 tools/soak/soak.py --game --kills 1000 [--quillmere build/src/quillmere] [--seed 1]

That prints kills, commands, lost_writes, double_payments, broken_boards, stuck_runs and what
was played (games_credited, buildings_bought, resumed_games, seconds); it exits 1 on any fault.
"""

import argparse
import json
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import game_soak

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BOT = os.path.join(HERE, "..", "..", "build", "tools", "bot", "quill_bot")


def parse(line):
    try:
        value = json.loads(line)
    except ValueError:
        return None
    return value if isinstance(value, dict) else None


def one_life(bot, data, seed, lifetime, log):
    """Runs the journalling bot for `lifetime` seconds, then kills it; the journal lines seen."""
    seen = []
    player = subprocess.Popen([bot, "--journal", "--data-dir", data, "--seed", str(seed)],
                              stdout=subprocess.PIPE, stderr=log)
    until = time.monotonic() + lifetime
    buffer = b""
    while True:
        left = until - time.monotonic()
        if left <= 0:
            break
        ready, _, _ = select.select([player.stdout], [], [], left)
        if not ready:
            break
        chunk = os.read(player.stdout.fileno(), 65536)
        if not chunk:
            break
        buffer += chunk
        *lines, buffer = buffer.split(b"\n")
        for line in lines:
            entry = parse(line.decode("utf-8", "replace"))
            if entry is not None:
                seen.append(entry)
    player.send_signal(signal.SIGKILL)
    player.wait()
    player.stdout.close()
    return seen


def check(bot, data, log):
    """The report of the game opened again on the data folder."""
    result = subprocess.run([bot, "--check", "--data-dir", data], stdout=subprocess.PIPE,
                            stderr=log, timeout=120)
    for line in reversed(result.stdout.decode("utf-8", "replace").splitlines()):
        report = parse(line)
        if report is not None:
            return report
    return None


def finish(totals, start, work, keep):
    """Prints the figures as one JSON object and keeps or removes the work folder."""
    totals["seconds"] = round(time.monotonic() - start, 1)
    print(json.dumps(totals))
    if keep:
        print(f"data and logs kept in {work}", file=sys.stderr)
    else:
        shutil.rmtree(work, ignore_errors=True)


def soak_the_game(args):
    work = tempfile.mkdtemp(prefix="quill-game-soak-")
    start = time.monotonic()
    with open(os.path.join(work, "game.log"), "wb") as log:
        soak = game_soak.Soak(args.quillmere, os.path.join(work, "data"), args.seed, log)
        totals = soak.run(args.kills, args.max_commands)
    finish(totals, start, work, args.keep)
    return 1 if game_soak.faults(totals) else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kills", type=int, default=100, help="how many times to kill the bot")
    parser.add_argument("--bot", default=DEFAULT_BOT, help="the quill_bot program")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill times and games")
    parser.add_argument("--min-ms", type=int, default=40, help="shortest life of the bot")
    parser.add_argument("--max-ms", type=int, default=700, help="longest life of the bot")
    parser.add_argument("--keep", action="store_true", help="keep the data folder and logs")
    parser.add_argument("--game", action="store_true",
                        help="kill the whole game driven through its flows instead of the bot")
    parser.add_argument("--quillmere", default=game_soak.DEFAULT_GAME,
                        help="the game program, for --game")
    parser.add_argument("--max-commands", type=int, default=60,
                        help="most commands of one life of the game, for --game")
    args = parser.parse_args()
    if args.game:
        return soak_the_game(args)

    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="quill-soak-")
    data = os.path.join(work, "data")
    totals = {"kills": 0, "lost_writes": 0, "broken_boards": 0, "stuck_boards": 0,
              "journal_lines": 0, "checked_at_rest": 0}
    last_seq = 0
    last_shots = 0.0
    start = time.monotonic()
    with open(os.path.join(work, "bot.log"), "wb") as log:
        for kill in range(args.kills):
            lifetime = rng.randint(args.min_ms, args.max_ms) / 1000.0
            for entry in one_life(args.bot, data, args.seed + kill, lifetime, log):
                totals["journal_lines"] += 1
                last_seq = max(last_seq, int(entry.get("seq", 0)))
                last_shots = max(last_shots, float(entry.get("total_shots", 0)))
            totals["kills"] += 1

            report = check(args.bot, data, log)
            if report is None:
                totals["broken_boards"] += 1
                print(f"kill {kill}: the game did not open again", file=sys.stderr)
                continue
            seq = int(report.get("seq", 0))
            shots = float(report.get("total_shots", 0))
            if seq < last_seq or shots < last_shots:
                totals["lost_writes"] += 1
                print(f"kill {kill}: lost a write (seq {seq} < {last_seq} or shots "
                      f"{shots} < {last_shots}): {json.dumps(report)}", file=sys.stderr)
            if report.get("ready"):
                totals["checked_at_rest"] += 1
                if report.get("broken"):
                    totals["broken_boards"] += 1
                    print(f"kill {kill}: broken board {json.dumps(report)}", file=sys.stderr)
            elif not report.get("popups"):
                totals["stuck_boards"] += 1
                print(f"kill {kill}: the board never came to rest: {json.dumps(report)}",
                      file=sys.stderr)
            last_seq = max(last_seq, seq)
            last_shots = max(last_shots, shots)
    finish(totals, start, work, args.keep)
    bad = totals["lost_writes"] + totals["broken_boards"] + totals["stuck_boards"]
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
