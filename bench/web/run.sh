#!/usr/bin/env bash
# The web build's figures for make bench: bench/web/run.sh HOST_BUILD_DIR WEB_DIR
# (nothing to do without a web build; make web makes one).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host_build="$1"
site="$2"
if [ ! -f "$site/quillmere.wasm" ]; then
    echo "web: no web build in $site (make web), no figures"
    exit 0
fi
site="$(cd "$site" && pwd)"
cache="${QUILL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-web}"
if [ ! -d "$cache/node/node_modules/puppeteer-core" ]; then
    echo "web: puppeteer-core is not installed yet (make web-test installs it), no figures"
    exit 0
fi
ln -sfn "$cache/node/node_modules" "$site/cmake/node_modules"
cp "$root/bench/web/web_bench.mjs" "$root/tools/web/browser.mjs" "$site/cmake/"
node "$site/cmake/web_bench.mjs" "$site" "$host_build/src/quillmere"
