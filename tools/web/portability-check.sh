#!/usr/bin/env bash
# The guard in make test: every game and engine file that the browser build shares with the
# desktop must still compile with Debian's em++ (libc++ 13: no <coroutine>, std::format or
# std::ranges). Syntax only, no libraries needed.
#   portability-check.sh SOURCE_DIR GENERATED_DIR
set -euo pipefail
root="$1"
generated="$2"
jobs="${QUILL_GUARD_JOBS:-2}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
command -v em++ >/dev/null || { echo "em++ is missing: make setup installs emscripten" >&2; exit 1; }

# The header-only libraries and SQLite's header come from the host's Debian packages, copied so
# that em++ never sees the host's C headers.
headers="$(mktemp -d)"
trap 'rm -rf "$headers"' EXIT
for dir in fmt spdlog nlohmann CLI; do cp -r "/usr/include/$dir" "$headers/"; done
cp /usr/include/sqlite3.h "$headers/"

# The backend and the desktop's SVG renderer (and its module), PNG codec and font finder are
# each platform's own.
mapfile -t files < <(cd "$root/src" && find . -name '*.cpp' \
    -not -path './engine/backend/*' -not -name main.cpp -not -name WebMain.cpp \
    -not -path './engine/render/SvgRasterizer.cpp' -not -path './engine/render/svg/*' \
    -not -path './engine/render/PngFile.cpp' \
    -not -path './engine/text/FontLibrary.cpp' | sort)
printf '%s\n' "${files[@]}" | (cd "$root/src" && xargs -P "$jobs" -n 8 em++ -std=c++20 -fsyntax-only \
    -fexceptions -Wno-deprecated-experimental-coroutine -DFMT_HEADER_ONLY \
    -I"$root/src" -I"$generated" -I"$headers")
echo "${#files[@]} files compile for the browser"
