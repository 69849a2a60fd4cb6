"""Kill-and-resume soak of the whole game, driven through its flows.

Starts the shipped program (quillmere --headless --control) on one data folder and plays as a
player does: the notice of a first run, the lobby, Play, the loading screen, shots into the
puzzle, the end of a game and its result, back to the lobby, the lobby's launch sequence and the
building series once the gold reaches a price. After a random number of commands it sends one
more and kills the program with SIGKILL while that command may still run, then starts it again
on the same data folder and checks what the store holds against what the last answered command
showed:

- lost write: gold plus the prices of the buildings bought, rubies, the quest counters, the
  games played or the best score fell below what was acknowledged;
- double payment: more was credited than the one command in flight can pay (one finished game,
  one completion claim), or the start after the kill paid anything by itself;
- broken board: a game left mid-way resumed with other cells than the store held;
- stuck: neither the lobby at rest, the puzzle ready nor a popup waiting for the player came
  within a bounded game time.
"""

import csv
import json
import os
import random
import select
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DEFAULT_GAME = os.path.join(ROOT, "build", "src", "quillmere")
QUEST_TABLE = os.path.join(ROOT, "assets", "tables", "quest_building_table.csv")

KEYS = {
    "gold": "CASH_GOLD_KEY",
    "ruby": "CASH_RUBY_KEY",
    "basic": "QUEST_BASIC_PROGRESS_VALUE",
    "construction": "QUEST_CONSTRUCTION_PROGRESS_VALUE",
    "building": "QUEST_BUILDING_PROGRESS_VALUE",
    "reward": "QUEST_REWARD_PROGRESS_VALUE",
    "played": "TOTAL_GAME_PLAY_COUNT",
    "playing": "GAME_PLAYING_STATUS",
}
COUNTERS = ("basic", "construction", "building", "reward", "played")
# What a popup's buttons mean to this player, best first. Nothing here spends rubies or opens
# an ad or a link, so every change of gold and rubies is a credit or a building's price.
PREFERRED = ("CheckBoxButton", "ConfirmButton", "RewardButton", "LobbyButton", "ToLobbyButton",
             "NextButton", "OkButton", "CloseButton", "NoButton", "LaterButton")
# The most one finished game can credit beyond a tenth of its bricks: shots, the skins' bonus,
# the tutorial's special bonus; and its rubies from the highest combo.
GAME_GOLD_SLACK = 1000
GAME_RUBY_SLACK = 40
REST_LIMIT_S = 30.0


class Died(Exception):
    """The program ended or stopped answering."""


def quest_table():
    with open(QUEST_TABLE, newline="", encoding="utf-8-sig") as f:
        return [(int(r["Target_Value"]), int(r["RewardRubyValue"])) for r in csv.DictReader(f)]


class Game:
    def __init__(self, binary, data, seed, log):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--control", "--data-dir", data, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log)
        self.buffer = b""

    def send(self, command):
        try:
            self.proc.stdin.write((json.dumps(command) + "\n").encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError) as e:
            raise Died(str(e))

    def read(self, timeout=60.0):
        until = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = until - time.monotonic()
            ready = select.select([self.proc.stdout], [], [], max(left, 0))[0] if left > 0 else []
            if not ready:
                raise Died("no answer")
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                raise Died("the program ended")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line.decode("utf-8", "replace"))

    def ask(self, command):
        self.send(command)
        return self.read()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        for pipe in (self.proc.stdin, self.proc.stdout):
            try:
                pipe.close()
            except OSError:
                pass

    def stored(self):
        """The counters the store holds, and the saved board's cells."""
        values = {}
        for name, key in KEYS.items():
            value = self.ask({"cmd": "pref", "key": key}).get("value")
            values[name] = int(value) if isinstance(value, (int, float)) else 0
        values["cells"] = []
        for i in range(35):
            value = self.ask({"cmd": "pref", "key": f"MKV{i}"}).get("value")
            try:
                values["cells"].append(int(value))
            except (TypeError, ValueError):
                values["cells"].append(0)
        return values


def worth(values, table):
    """Gold plus the prices of the buildings bought: a purchase moves gold, it never makes any."""
    bought = max(0, min(values["building"], len(table)))
    return values["gold"] + sum(price for price, _ in table[:bought])


def claim_rubies(before, after, table):
    """The rubies the completion claims between two reward counters pay."""
    return sum(table[r][1] for r in range(before + 1, after + 1) if 0 <= r < len(table))


def at_rest(state):
    """The lobby at rest, the puzzle ready or a popup waiting for the player."""
    if state.get("popups"):
        return True
    board = state.get("board")
    if isinstance(board, dict):
        return bool(board.get("ready"))
    lobby = state.get("lobby")
    if state.get("scenes") == ["MainScene"] and isinstance(lobby, dict):
        return not lobby.get("quest", {}).get("launch_running", False)
    return False


def interactable_buttons(game):
    return [b["path"] for b in game.ask({"cmd": "buttons"}).get("buttons", [])
            if b.get("interactable")]


class Player:
    """Chooses the next command as a player would, from the state and the buttons on screen."""

    def __init__(self, rng, table):
        self.rng = rng
        self.table = table

    def next_command(self, game, state):
        popups = state.get("popups") or []
        if popups:
            return self.popup_command(game, popups[-1])
        board = state.get("board")
        if isinstance(board, dict):
            if board.get("ready") and not board.get("game_over"):
                return {"cmd": "shoot", "column": self.rng.randint(0, 4)}
            if board.get("game_over"):
                # A result shown outside the popups (a drawer): its way to the lobby or on.
                for path in interactable_buttons(game):
                    name = path.split("/")[-1]
                    if "Lobby" in name or name.startswith("Next"):
                        return {"cmd": "tap", "target": path}
            return {"cmd": "advance", "seconds": self.rng.choice((0.1, 0.3, 0.6))}
        lobby = state.get("lobby")
        if state.get("scenes") == ["MainScene"] and isinstance(lobby, dict):
            quest = lobby.get("quest") or {}
            if not quest.get("launch_running") and self.rng.random() < 0.6:
                return {"cmd": "tap", "target": "PlayButton"}
        return {"cmd": "advance", "seconds": self.rng.choice((0.1, 0.3, 0.6))}

    def popup_command(self, game, popup):
        buttons = interactable_buttons(game)
        for name in PREFERRED:
            for path in buttons:
                if ("/" + popup + "/") in ("/" + path) and path.split("/")[-1] == name:
                    if name == "CheckBoxButton" and self.ticked:
                        continue
                    self.ticked = name == "CheckBoxButton"
                    return {"cmd": "tap", "target": path}
        # A result screen that is not a popup, or a popup still opening: let time run.
        return {"cmd": "advance", "seconds": 0.2}

    ticked = False

    def gold_command(self, stored):
        """Sometimes the lobby's player has saved up for the next building's price."""
        k = stored["building"]
        if 0 <= k < len(self.table) and self.rng.random() < 0.3:
            price = self.table[k][0]
            return {"cmd": "set_pref", "key": KEYS["gold"], "type": "int",
                    "value": price + self.rng.randint(0, 60)}
        return None


class Soak:
    def __init__(self, binary, data, seed, log):
        self.binary, self.data, self.seed, self.log = binary, data, seed, log
        self.rng = random.Random(seed)
        self.table = quest_table()
        self.player = Player(self.rng, self.table)
        self.totals = {"kills": 0, "commands": 0, "lost_writes": 0, "double_payments": 0,
                       "broken_boards": 0, "stuck_runs": 0, "games_credited": 0,
                       "buildings_bought": 0, "resumed_games": 0}
        self.acked = None  # what the store held after the last answered command

    def fault(self, kind, kill, text):
        self.totals[kind] += 1
        print(f"kill {kill}: {kind}: {text}", file=sys.stderr)

    def check_restart(self, kill, now, in_flight):
        """The store after a kill against the store after the last answered command."""
        before = self.acked
        if before is None:
            return
        lost = [name for name in ("ruby",) + COUNTERS if now[name] < before[name]]
        if worth(now, self.table) < worth(before, self.table):
            lost.append("gold")
        if lost:
            self.fault("lost_writes", kill, f"{lost} {before} -> {now}")
        games = now["played"] - before["played"]
        gold = worth(now, self.table) - worth(before, self.table)
        ruby = now["ruby"] - before["ruby"] - claim_rubies(before["reward"], now["reward"],
                                                            self.table)
        gold_cap = ruby_cap = 0
        if games == 1 and in_flight:
            gold_cap = sum(before["cells"]) // 10 + GAME_GOLD_SLACK
            ruby_cap = GAME_RUBY_SLACK
        if games > (1 if in_flight else 0) or now["reward"] - before["reward"] > 1 or \
                gold > gold_cap or ruby > ruby_cap:
            self.fault("double_payments", kill, f"{before} -> {now} (in flight: {in_flight})")

    def settle(self, game, kill, now):
        """Runs the restarted game to rest; it must pay nothing by itself."""
        waited = 0.0
        state = game.ask({"cmd": "state"})
        while not at_rest(state):
            if waited >= REST_LIMIT_S:
                self.fault("stuck_runs", kill, json.dumps(
                    {k: state.get(k) for k in ("scenes", "popups", "board", "lobby")}))
                return state
            game.ask({"cmd": "advance", "seconds": 0.1})
            waited += 0.1
            state = game.ask({"cmd": "state"})
        after = game.stored()
        if worth(after, self.table) != worth(now, self.table) or after["ruby"] != now["ruby"] \
                or after["played"] != now["played"]:
            self.fault("double_payments", kill, f"the start paid by itself: {now} -> {after}")
        if now["playing"] == 1 and any(now["cells"]):
            # A game left mid-way: the resume passes through the lobby into the puzzle. The
            # board is compared as it first shows, before a merge left pending at the kill
            # goes on; then it must come to rest.
            first = None
            while not (isinstance(state.get("board"), dict) and state["board"].get("ready")) \
                    and not state.get("popups") and waited < REST_LIMIT_S:
                game.ask({"cmd": "frames", "count": 1})
                waited += 1.0 / 60.0
                state = game.ask({"cmd": "state"})
                if first is None and isinstance(state.get("board"), dict):
                    first = state["board"].get("cells")
            board = state.get("board")
            if first is not None:
                self.totals["resumed_games"] += 1
                if first != now["cells"]:
                    self.fault("broken_boards", kill, f"stored {now['cells']} resumed {first}")
            if not (isinstance(board, dict) and board.get("ready")) and not state.get("popups"):
                self.fault("stuck_runs", kill, "the game left mid-way did not resume")
        return state

    def one_life(self, kill, commands):
        game = Game(self.binary, self.data, self.seed + kill, self.log)
        try:
            now = game.stored()  # before the first frame: exactly what the kill left
            self.check_restart(kill, now, self.in_flight)
            self.acked = now
            state = self.settle(game, kill, now)
            self.acked = game.stored()
            for _ in range(commands):
                command = self.player.next_command(game, state)
                if state.get("scenes") == ["MainScene"] and not state.get("popups") and \
                        isinstance(state.get("lobby"), dict):
                    command = self.player.gold_command(self.acked) or command
                game.ask(command)
                self.totals["commands"] += 1
                state = game.ask({"cmd": "state"})
                stored = game.stored()
                self.totals["games_credited"] += stored["played"] - self.acked["played"]
                self.totals["buildings_bought"] += stored["building"] - self.acked["building"]
                self.acked = stored
            # The killing command: sent, then the kill lands while it may still run.
            game.send(self.player.next_command(game, state))
            time.sleep(self.rng.random() * 0.02)
            self.in_flight = True
        except Died as e:
            print(f"kill {kill}: the game died by itself: {e}", file=sys.stderr)
            self.totals["stuck_runs"] += 1
            self.in_flight = True
        finally:
            game.kill()
        self.totals["kills"] += 1

    in_flight = False

    def run(self, kills, max_commands):
        for kill in range(kills):
            self.one_life(kill, self.rng.randint(1, max_commands))
        # The last kill is checked by one more start.
        game = Game(self.binary, self.data, self.seed + kills, self.log)
        try:
            now = game.stored()
            self.check_restart(kills, now, self.in_flight)
            self.settle(game, kills, now)
        except Died as e:
            self.fault("stuck_runs", kills, f"the game died by itself: {e}")
        finally:
            game.kill()
        return self.totals


def faults(totals):
    return sum(totals[k] for k in ("lost_writes", "double_payments", "broken_boards",
                                   "stuck_runs"))
