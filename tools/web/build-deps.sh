#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype,
# SQLite) from Debian's source packages with emcc, into a cache outside the tree:
#   $QUILL_WEB_CACHE (default $XDG_CACHE_HOME/quillmere-web, else ~/.cache/quillmere-web)
#     apt/                  a private apt setup with deb-src lines, so the machine's is untouched
#     src/                  the unpacked source packages
#     <package>-<version>/  one finished library per source version: include/ and lib/
#     sysroot/              include/ and lib/ of the current versions, what the game build reads
# A library whose folder exists is not built again; a new Debian version gets a new folder.
# Prints the sysroot's path as its last line.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${QUILL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-web}"
jobs="${JOBS:-4}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
packages=(freetype sqlite3 libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer)

say() { echo "web deps: $*" >&2; }

need_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    command -v tclsh >/dev/null || missing+=(tcl)
    command -v cmake >/dev/null || missing+=(cmake)
    command -v xz >/dev/null || missing+=(xz-utils)
    command -v pyftsubset >/dev/null || missing+=(fonttools)
    [ ${#missing[@]} -eq 0 ] && return
    say "installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
    else
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
    fi
}

# apt with its own source list (the machine's suites as deb-src) and its own state folders.
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")

setup_apt() {
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    local mirror
    # The machine's own Debian archive (the first one its apt sources name, comments aside).
    mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -v '^[[:space:]]*#' | grep -oE 'https?://[^ ]+/debian/?( |$)' | head -1 | tr -d ' ' || true)"
    [ -n "$mirror" ] || { say "no Debian mirror found in the apt sources"; exit 1; }
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    echo "deb-src [signed-by=$keyring] ${mirror%/} $codename main" > "$apt_dir/sources.list.new"
    if ! cmp -s "$apt_dir/sources.list.new" "$apt_dir/sources.list" 2>/dev/null ||
        [ -z "$(ls "$apt_dir/lists" | grep Sources || true)" ]; then
        mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
        say "reading the source package lists"
        apt-get "${apt_opts[@]}" update >&2
    else
        rm -f "$apt_dir/sources.list.new"
    fi
}

version_of() {
    apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Unpacks a source package once; prints its folder.
source_of() {
    local pkg="$1" version="$2" upstream="${2#*:}"
    upstream="${upstream%-*}"
    local dir="$cache/src/$pkg-$upstream"
    if [ ! -f "$dir/.unpacked-$version" ]; then
        mkdir -p "$cache/src"
        rm -rf "$dir"
        say "fetching the source of $pkg $version"
        (cd "$cache/src" && apt-get "${apt_opts[@]}" source "$pkg=$version" >&2)
        touch "$dir/.unpacked-$version"
    fi
    echo "$dir"
}

main() {
    need_tools
    setup_apt
    local sysroot="$cache/sysroot"
    local stamp=""
    for pkg in "${packages[@]}"; do
        local version
        version="$(version_of "$pkg")"
        [ -n "$version" ] || { say "no source package $pkg"; exit 1; }
        local out="$cache/$pkg-${version//:/_}"
        if [ ! -f "$out/.done" ]; then
            local src
            src="$(source_of "$pkg" "$version")"
            rm -rf "$out"
            mkdir -p "$out/include" "$out/lib"
            say "building $pkg $version"
            JOBS="$jobs" CACHE="$cache" SYSROOT="$sysroot" bash "$here/build-one-dep.sh" "$pkg" "$src" "$out" >&2
            touch "$out/.done"
        fi
        # The sysroot holds the current version of each library, each built against the ones
        # before it in the list.
        mkdir -p "$sysroot/include" "$sysroot/lib"
        cp -a "$out/include/." "$sysroot/include/"
        cp -a "$out/lib/." "$sysroot/lib/"
        stamp+="$pkg=$version "
    done
    echo "$stamp" > "$sysroot/versions"
    echo "$sysroot"
}

main "$@"
