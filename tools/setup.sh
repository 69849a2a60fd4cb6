#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, and only those that are missing
# (emscripten: make test checks that the game code still compiles for the browser).
# Safe to run again and again: with everything present it only checks.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    libsdl2-dev libsdl2-ttf-dev
    libsqlite3-dev librsvg2-dev libcairo2-dev libfontconfig-dev libpng-dev zlib1g-dev
    nlohmann-json3-dev libfmt-dev libspdlog-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-nanum fonts-nanum-extra fonts-mplus
    xvfb xauth
    emscripten node-acorn
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: every package is installed."
    exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    apt_get=(sudo apt-get)
else
    echo "setup: these Debian packages are missing and this user cannot install them:" >&2
    echo "    ${missing[*]}" >&2
    echo "Install them as root:  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# The package lists of a fresh machine may be empty or old.
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done."
