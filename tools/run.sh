#!/usr/bin/env bash
# Starts the game in a window, or explains how to play without a display.
set -euo pipefail
binary=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
    echo "There is no display to open the game's window on." >&2
    echo "Run it under a virtual display:   xvfb-run -s '-screen 0 1080x1920x24' make run" >&2
    echo "or headless, driven over stdin:   make run ARGS='--headless --control'" >&2
    exit 1
fi
exec "$binary" "$@"
