#!/usr/bin/env bash
# make web-test: the web build in headless Chromium, against the desktop's picture of the same
# first frame.   test.sh HOST_BUILD_DIR WEB_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host_build="$1"
site="$(cd "$2" && pwd)"
cache="${QUILL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-web}"

missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
command -v xvfb-run >/dev/null || missing+=(xvfb)
if [ ${#missing[@]} -gt 0 ]; then
    echo "web-test: installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y "${missing[@]}" >&2; else sudo apt-get install -y "${missing[@]}" >&2; fi
fi
# puppeteer-core from npm talks to that Chromium; it downloads no browser of its own.
node_dir="$cache/node"
mkdir -p "$node_dir"
if ! cmp -s "$root/tools/web/package.json" "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    cp "$root/tools/web/package.json" "$node_dir/package.json"
    (cd "$node_dir" && npm install --no-audit --no-fund --silent)
fi
ln -sfn "$node_dir/node_modules" "$site/cmake/node_modules"
cp "$root/tools/web/web_test.mjs" "$root/tools/web/browser.mjs" "$site/cmake/"

# The desktop's first frame at the same size, seed and commands.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '%s\n' '{"cmd":"frames","count":60}' "{\"cmd\":\"screenshot\",\"path\":\"$work/desktop.png\"}" '{"cmd":"quit"}' |
    "$host_build/src/quillmere" --headless --control --data-dir "$work/data" --seed 7 --window 540x960 > /dev/null 2>&1
node "$site/cmake/web_test.mjs" "$site" "$work/desktop.png"
