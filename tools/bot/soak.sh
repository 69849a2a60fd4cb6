#!/usr/bin/env bash
# The soak of the puzzle: GAMES bot games with random shots at random moments, killed (SIGKILL)
# at random times and resumed on the same data folder, until GAMES games have ended. Every frame
# in which the board would take a shot is checked against the board's rules at rest; the first
# broken rule stops it. Prints the totals as one JSON object.
#
#   tools/bot/soak.sh BOT_BINARY [GAMES] [SEED]
set -u
bot="$1"
games="${2:-1000}"
seed="${3:-1}"
dir="$(mktemp -d)"
log="$dir/runs.jsonl"
trap 'rm -rf "$dir"' EXIT
kills=0
runs=0
done_games=0
RANDOM=$seed
while [ "$done_games" -lt "$games" ]; do
    runs=$((runs + 1))
    "$bot" --soak --games $((games - done_games)) --seed $((seed + runs)) \
        --data-dir "$dir/data" >> "$log" 2> "$dir/stderr" &
    pid=$!
    # Killed at a random moment between 0.1 and 1.5 seconds in (tens of games, any frame).
    sleep "$((RANDOM % 2)).$((RANDOM % 5 + 1))"
    if kill -9 "$pid" 2> /dev/null; then kills=$((kills + 1)); fi
    { wait "$pid"; } 2> /dev/null
    code=$?
    if grep -q '"broken"' "$log"; then
        grep '"broken"' "$log" | head -3
        echo "{\"broken\": true, \"runs\": $runs, \"kills\": $kills}"
        exit 1
    fi
    if [ "$code" -ne 0 ] && [ "$code" -ne 137 ]; then
        echo "the bot failed with exit code $code:" >&2
        tail -5 "$dir/stderr" >&2
        exit 1
    fi
    done_games=$(grep -c '^{.*"game".*}$' "$log")
done
python3 - "$log" "$runs" "$kills" <<'PY'
import json, sys
def parse(line):
    try:
        return json.loads(line)
    except ValueError:  # a line cut short by a kill
        return None
games = [g for g in map(parse, open(sys.argv[1])) if g and "game" in g]
total = lambda k: sum(g[k] for g in games)
print(json.dumps({"games": len(games), "runs": int(sys.argv[2]), "kills": int(sys.argv[3]),
                  "attempts": total("attempts"), "accepted": total("accepted"),
                  "while_pending": total("while_pending"), "continues": total("continues"),
                  "broken": 0}))
PY
