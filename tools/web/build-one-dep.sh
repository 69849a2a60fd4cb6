#!/usr/bin/env bash
# Builds one library for the web with emcc: build-one-dep.sh PACKAGE SOURCE_DIR OUT_DIR.
# OUT_DIR gets include/ and lib/; SYSROOT holds the libraries built before this one.
set -euo pipefail
pkg="$1" src="$2" out="$3"
jobs="${JOBS:-4}"
work="$CACHE/work/$pkg"
rm -rf "$work"
mkdir -p "$work"
# The libraries are built for size and speed alike; the game links them statically.
cflags="-O2"
# em++ and emcc put their own, much older SDL header folder on the include path; ours comes first.
sdl_inc=(-I"$SYSROOT/include/SDL2" -I"$SYSROOT/include")

compile_all() {  # compile_all LIB SOURCES... (flags in $extra)
    local lib="$1"
    shift
    local objs=()
    for f in "$@"; do
        local o="$work/$(basename "${f%.c}").o"
        emcc $cflags "${extra[@]}" -c "$f" -o "$o" &
        objs+=("$o")
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    done
    wait
    emar rcs "$out/lib/$lib" "${objs[@]}"
}

case "$pkg" in
freetype)
    emcmake cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
        -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
        -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
    cmake --build "$work" -j "$jobs"
    cmake --install "$work"
    ;;
sqlite3)
    # The single-file source is generated from the tree by the host's tclsh.
    (cd "$work" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c >/dev/null)
    cp "$work/sqlite3.h" "$out/include/"
    # One thread and no extensions to load. The store opens its file in exclusive locking mode,
    # so its write-ahead log keeps the index in the heap and needs no shared memory.
    extra=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION)
    compile_all libsqlite3.a "$work/sqlite3.c"
    ;;
libsdl2)
    emcmake cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    cmake --build "$work" -j "$jobs"
    cmake --install "$work"
    ;;
libsdl2-ttf)
    extra=("${sdl_inc[@]}" -I"$SYSROOT/include/freetype2" -DTTF_USE_HARFBUZZ=0)
    compile_all libSDL2_ttf.a "$src/SDL_ttf.c"
    mkdir -p "$out/include/SDL2"
    cp "$src/SDL_ttf.h" "$out/include/SDL2/"
    ;;
libsdl2-image)
    # PNG (read through the bundled single-header decoder, written through the bundled deflate)
    # and BMP are all the game reads or writes.
    extra=("${sdl_inc[@]}" -DLOAD_PNG -DLOAD_BMP -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1
           -DSDL_IMAGE_SAVE_JPG=0)
    srcs=()
    for f in "$src"/IMG*.c; do
        case "$(basename "$f")" in IMG_WIC.c|IMG_ImageIO.c) continue ;; esac
        srcs+=("$f")
    done
    compile_all libSDL2_image.a "${srcs[@]}"
    mkdir -p "$out/include/SDL2"
    cp "$src/SDL_image.h" "$out/include/SDL2/"
    ;;
libsdl2-mixer)
    # The game's sounds are made in code and played as WAV chunks.
    extra=("${sdl_inc[@]}" -I"$src/include" -I"$src/src" -I"$src/src/codecs" -DMUSIC_WAV)
    srcs=("$src"/src/*.c "$src"/src/codecs/load_aiff.c "$src"/src/codecs/load_voc.c
          "$src"/src/codecs/music_wav.c "$src"/src/codecs/mp3utils.c)
    compile_all libSDL2_mixer.a "${srcs[@]}"
    mkdir -p "$out/include/SDL2"
    cp "$src"/include/SDL_mixer.h "$out/include/SDL2/" 2>/dev/null || cp "$src"/SDL_mixer.h "$out/include/SDL2/"
    ;;
*)
    echo "unknown library $pkg" >&2
    exit 1
    ;;
esac
