#!/usr/bin/env python3
"""Writes every SVG of the game into assets/art/.

    python3 tools/art/generate_art.py            # writes assets/art
    python3 tools/art/generate_art.py --sheet D  # also renders contact sheets (PNG) into D

The SVG files are the committed assets; this script is how they are made, so a change of
palette or layout is one edit here and a re-run. Sprite names follow the skin catalogue's
naming: brick sprites are "bricks/<FileName>/<FileName>_<level two digits>_<value>", board
skins "boards/<FileName>" (the tiled board pattern) and "ui/skins/boards/<FileName>_ui" (the
list picture), effect skins "ui/skins/effects/<FileName>" (the list picture) with their particle
pictures "effects/<FileName>_particle"; the currency icons are "ui/icons/icon_gold" and
"ui/icons/icon_ruby" (the rules are written down in src/meta/SkinDataManager.h); the town's
pictures of the quest road are named in quest_buildings.py."""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import boards  # noqa: E402
import bricks  # noqa: E402
import effects  # noqa: E402
import hud  # noqa: E402
import lobby  # noqa: E402
import quest_buildings  # noqa: E402
import scenery  # noqa: E402
import startup  # noqa: E402
import town  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def brick_name(skin, level, value):
    return f'bricks/{skin}/{skin}_{level:02d}_{value}'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', default=os.path.join(ROOT, 'assets', 'art'))
    parser.add_argument('--sheet', help='folder for PNG contact sheets (needs rsvg-convert)')
    args = parser.parse_args()

    written = []

    def write(name, text, meta=None):
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        if meta is not None:
            with open(path[:-4] + '.json', 'w', encoding='utf-8') as f:
                f.write(meta + '\n')
        written.append(name)

    def write_data(name, text):
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text + '\n')

    bricks.generate(write, brick_name)
    boards.generate(write)
    effects.generate(write)
    scenery.generate(write)
    hud.generate(write)
    startup.generate(write)
    lobby.generate(write)
    town.generate(write, write_data)
    quest_buildings.generate(write)
    print(f'{len(written)} SVG files in {args.out}')

    if args.sheet:
        os.makedirs(args.sheet, exist_ok=True)
        for name in written:
            png = os.path.join(args.sheet, name.replace('/', '__')[:-4] + '.png')
            subprocess.run(['rsvg-convert', '-z', '2', '-o', png, os.path.join(args.out, name)],
                           check=True)


if __name__ == '__main__':
    main()
