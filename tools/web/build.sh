#!/usr/bin/env bash
# make web: builds the game for the browser into OUT (default build-web/): index.html,
# quillmere.js, quillmere.wasm and quillmere.data (the packed assets: tables, stubs of the SVGs
# the sprite names hash, the pictures baked from them, the fonts, the headers of the sounds the
# build rendered), and quillmere-sounds.data/.json (the sounds whole, fetched after the start).
#   build.sh HOST_BUILD_DIR OUT_DIR
# HOST_BUILD_DIR is the desktop build, whose bake_art draws the sprites on the host and whose
# sounds/ (rendered by its game_sounds target) pack_sounds copies in 16-bit form.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
host_build="$1"
out="$2"
jobs="${JOBS:-4}"
# Emscripten's JavaScript tools need Debian's node modules (acorn), which a node from elsewhere
# does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
cmake_dir="$out/cmake"
assets="$cmake_dir/web-assets"

sysroot="$(bash "$root/tools/web/build-deps.sh" | tail -1)"

# The screen sizes whose pictures are baked exactly; any other page size resamples the nearest.
# One size: the canvas is sized in CSS pixels, so a phone's page is smaller than 540 x 960 and
# shrinks these; a second, larger set would cost 6 MB of download (gzip) for tall desktop pages.
sizes=(540x960)
stamp="$(cd "$root" && find assets -type f | sort | xargs sha1sum | sha1sum | cut -c1-16)-${sizes[*]}"
# The rendered sounds, the host tools and the characters of the code are inputs of the packing too.
stamp="$stamp-$(grep -rhoP '[^\x00-\x7F]' "$root/src" | sort -u | sha1sum | cut -c1-16)"
stamp="$stamp-$(find "$host_build/sounds" -name '*.wav' | sort | xargs cat | sha1sum | cut -c1-16)"
stamp="$stamp-$(cat "$host_build/tools/web/bake_art" "$host_build/tools/web/pack_sounds" \
    "$host_build/tools/table_check/stamp_tables" "$host_build/tools/web/stub_art" \
    "$host_build/tools/web/split_sounds" |
    sha1sum | cut -c1-16)"
if [ "$(cat "$assets/.stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "web: packing the assets"
    rm -rf "$assets"
    mkdir -p "$assets"
    cp -a "$root/assets/." "$assets/"
    "$host_build/tools/web/bake_art" "$root/assets" "$assets/sprites" "${sizes[@]}"
    "$host_build/tools/web/stub_art" "$assets"
    "$host_build/tools/web/pack_sounds" "$host_build/sounds" "$assets/sounds"
    # The start downloads the sounds' headers; their samples come after the first frame.
    "$host_build/tools/web/split_sounds" "$assets/sounds" "$cmake_dir/quillmere-sounds"
    # The tables are checked here, once, instead of at every start in the browser.
    "$host_build/tools/table_check/stamp_tables" "$assets" "$assets/tables.digest"
    # The fonts the desktop finds through fontconfig travel as files, cut down to the glyphs the
    # game can show (a fifth of their size): every character of its tables and of its code, and
    # whole blocks around them (Latin, punctuation, arrows, symbols, shapes, kana, full-width).
    mkdir -p "$assets/fonts"
    : > "$assets/fonts/fonts.txt"
    glyphs="$cmake_dir/font-glyphs.txt"
    mkdir -p "$cmake_dir"
    { cat "$root"/assets/tables/*.csv; grep -rhoP '[^\x00-\x7F]' "$root/src"; } > "$glyphs"
    blocks="U+0020-007E,U+00A0-024F,U+02B0-02FF,U+0300-036F,U+2000-206F,U+20A0-20CF,U+2100-214F"
    blocks="$blocks,U+2150-218F,U+2190-21FF,U+2200-22FF,U+2300-23FF,U+2460-24FF,U+2500-257F"
    blocks="$blocks,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+3000-303F,U+3040-309F,U+30A0-30FF"
    blocks="$blocks,U+31F0-31FF,U+FF00-FFEF,U+FFFD"
    for family in "NanumSquareRound" "M PLUS 1"; do
        for style in regular bold; do
            weight=$([ "$style" = bold ] && echo bold || echo regular)
            file="$(fc-match -f '%{file}' "$family:$weight")"
            [ -f "$file" ] || { echo "web: no font file for $family $style" >&2; exit 1; }
            pyftsubset "$file" --text-file="$glyphs" --unicodes="$blocks" --layout-features='*' \
                --output-file="$assets/fonts/$(basename "$file")"
            echo "$family|$style|$(basename "$file")" >> "$assets/fonts/fonts.txt"
        done
    done
    echo "$stamp" > "$assets/.stamp"
fi

emcmake cmake -S "$root" -B "$cmake_dir" -DCMAKE_BUILD_TYPE=Release \
    -DQUILL_WEB_SYSROOT="$sysroot" -DQUILL_WEB_SITE="$out" > "$cmake_dir.configure.log" 2>&1 ||
    { cat "$cmake_dir.configure.log" >&2; exit 1; }
# The packed assets are an input of the link.
touch -r "$assets/.stamp" "$assets" 2>/dev/null || true
cmake --build "$cmake_dir" -j "$jobs"
cp "$root/tools/web/index.html" "$out/index.html"
cp "$cmake_dir/quillmere-sounds.data" "$cmake_dir/quillmere-sounds.json" "$out/"
mkdir -p "$out/bench"
cp "$root/bench/web/empty.html" "$out/bench/index.html"
echo "web: built $out (serve it with any static web server; make web-test drives it)"
