"""The numbered bricks of every brick skin, values 1 (a draw that matched no row) to 16384.

Every value of a skin has its own colour, the colours of one skin run through the hues so
neighbouring values never look alike, and the number is drawn large with a contrasting outline."""

import math
import random

from svgkit import (darker, document, lighter, linear, luminance, mix, number_group, radial,
                    shade, sparkle_path, star_path)

SIZE = 96
FACE = (3, 3, 90, 84)  # x, y, w, h of the brick's face; the lip shows 6 px below it
VALUES = [1] + [2 ** k for k in range(1, 15)]

# One colour per value (1, 2, 4, ... 16384).
PALETTES = {
    'brick_classic': ['#B8BCC6', '#FFE8A3', '#FFCC4D', '#FF9A2E', '#F2514A', '#E8458F', '#B64FD6',
                      '#7D5CF0', '#4D6CF2', '#2F98F0', '#19B8C9', '#17B67A', '#7AC23A', '#2F3C6E',
                      '#231A33'],
    'brick_seashell': ['#C9C3BB', '#F7ECDD', '#FBD0A8', '#FF9E80', '#F2708F', '#E58FD8',
                       '#B49CF5', '#8FB1FF', '#7CD2F5', '#5FDCC8', '#9BE29A', '#2FA89E',
                       '#2A78B8', '#23467A', '#13304D'],
    'brick_candy': ['#D0C9D6', '#FFE1F0', '#FFD08A', '#FF8CC4', '#FF5C98', '#FF5A5A', '#FF8A33',
                    '#FFC23A', '#96DB4F', '#33D0AE', '#45BCFF', '#7378FF', '#B062FF', '#8A4A2B',
                    '#FFFFFF'],
    'brick_lantern': ['#D8CFC0', '#FFF0C7', '#FFD86B', '#FFA640', '#F5663A', '#E23E52', '#C2347E',
                      '#9141A6', '#5E4BC0', '#3473D1', '#2497A8', '#2E9E5B', '#86A83A', '#7A4A2A',
                      '#1A1A2E'],
    'brick_stardust': ['#9DA3BF', '#D6DEFF', '#ABC0FF', '#8C9CFF', '#9A78FF', '#C468FF', '#F268CF',
                       '#FF6A8C', '#FF9D66', '#FFD166', '#74DEC4', '#49ADFF', '#3B55F0', '#5A28B5',
                       '#0E1030'],
    'brick_royal': ['#BDB7AE', '#F4F0E6', '#E9D8B0', '#F2BF45', '#E8853A', '#D6433A', '#AD1F40',
                    '#8C2A80', '#5A3DAA', '#2D5CB3', '#1C8A8E', '#1C9959', '#0E6845', '#3A2E2A',
                    '#14110F'],
}

GOLD = ('#FFF3B0', '#F5C542', '#B8860B')
# Bricks are 96 design units wide and stand 0.87 world units wide on the board.
BRICK_META = '{"pixelsPerUnit": 110}'


def _text_colours(base, skin):
    """Fill, outline, shadow colours of the number on a brick of colour `base`."""
    if luminance(base) > 0.52:
        ink = shade(base, 0.62)
        return ink, lighter(base, 0.55), None
    return '#FFFFFF', shade(base, 0.5), shade(base, 0.7)


def _number(value, base, skin, cy, gold=False, area=(76, 44)):
    fill, outline, shadow = _text_colours(base, skin)
    if gold:
        fill, outline, shadow = '#FFE07A', '#5A3A05', '#000000'
    if value == 1:
        fill, outline, shadow = '#FFFFFF', '#6B7080', None
    n = len(str(value))
    w, h = area
    # Short numbers stand tall; long ones keep a readable height by condensing.
    max_h = {1: h, 2: h, 3: h * 0.86, 4: h * 0.7, 5: h * 0.6}[n]
    outline_w = {1: 3.2, 2: 3.0, 3: 2.6, 4: 2.2, 5: 1.9}[n]
    return number_group(str(value), SIZE / 2, cy, w, max_h, fill, outline, outline_w, shadow)


def _crown(cx, y, w, fill='#FFD54A', edge='#A86F00'):
    h = w * 0.55
    x0 = cx - w / 2
    pts = [(0, h), (0, h * 0.25), (w * 0.25, h * 0.6), (w * 0.5, 0), (w * 0.75, h * 0.6),
           (w, h * 0.25), (w, h)]
    d = 'M' + ' L'.join(f'{x0 + px:.2f},{y + py:.2f}' for px, py in pts) + ' Z'
    return (f'<path d="{d}" fill="{fill}" stroke="{edge}" stroke-width="1.6" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="{cx:.2f}" cy="{y + h * 0.02:.2f}" r="{w * 0.07:.2f}" fill="{fill}" '
            f'stroke="{edge}" stroke-width="1.2"/>')


def _body(id_, base, radius, top_mix=0.28, lip=0.3):
    x, y, w, h = FACE
    defs = linear(f'{id_}f', [(0, lighter(base, top_mix)), (0.55, base), (1, shade(base, 0.1))])
    body = (f'<rect x="{x}" y="{y + 6}" width="{w}" height="{h}" rx="{radius}" '
            f'fill="{shade(base, lip)}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" fill="url(#{id_}f)"/>')
    return defs, body


def _clip(id_, radius):
    x, y, w, h = FACE
    return (f'<clipPath id="{id_}c"><rect x="{x}" y="{y}" width="{w}" height="{h}" '
            f'rx="{radius}"/></clipPath>')


def _gloss(radius, opacity=0.38):
    x, y, w, h = FACE
    return (f'<rect x="{x + 7}" y="{y + 4}" width="{w - 14}" height="{h * 0.36:.1f}" '
            f'rx="{radius * 0.7:.1f}" fill="#FFFFFF" fill-opacity="{opacity}"/>')


def _tier_sparkles(level, rng, colour='#FFFFFF'):
    out = ''
    if level >= 7:
        for _ in range(min(4, level - 5)):
            sx = rng.uniform(12, 84)
            sy = rng.choice([rng.uniform(10, 22), rng.uniform(70, 82)])
            out += (f'<path d="{sparkle_path(sx, sy, rng.uniform(2.6, 4.2))}" fill="{colour}" '
                    f'fill-opacity="0.85"/>')
    return out


def classic(value, level, base):
    id_ = f'c{value}'
    r = 18
    defs, body = _body(id_, base, r)
    rng = random.Random(value)
    deco = ''
    if value == 16384:
        defs += linear(f'{id_}g', [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
        deco += (f'<rect x="5" y="5" width="86" height="80" rx="16" fill="none" '
                 f'stroke="url(#{id_}g)" stroke-width="4"/>')
    deco += (f'<rect x="6.5" y="6.5" width="83" height="77" rx="15" fill="none" stroke="#FFFFFF" '
             f'stroke-opacity="0.25" stroke-width="2"/>')
    deco += _gloss(r)
    deco += _tier_sparkles(level, rng)
    cy = 47
    if level >= 11:
        deco += _crown(48, 6, 20)
        cy = 51
    num = _number(value, base, 'classic', cy, gold=level >= 13)
    return document(SIZE, SIZE, body + deco + num, defs)


def seashell(value, level, base):
    id_ = f's{value}'
    r = 22
    defs, body = _body(id_, base, r, top_mix=0.35)
    defs += _clip(id_, r)
    ridges = ''
    for k in range(-5, 6):
        a = math.radians(90 + k * 14)
        x2 = 48 + 120 * math.cos(a)
        y2 = 100 - 120 * math.sin(a)
        ridges += f'<line x1="48" y1="100" x2="{x2:.1f}" y2="{y2:.1f}"/>'
    deco = (f'<g clip-path="url(#{id_}c)" stroke="#FFFFFF" stroke-opacity="0.2" '
            f'stroke-width="3.2">{ridges}</g>')
    # A scalloped rim along the top, like the edge of a shell.
    scallop = ''.join(f'<circle cx="{x}" cy="5" r="6"/>' for x in range(12, 90, 12))
    deco += f'<g clip-path="url(#{id_}c)" fill="#FFFFFF" fill-opacity="0.22">{scallop}</g>'
    deco += _gloss(r, 0.3)
    if level >= 8:
        pearl_r = 4 + min(3, (level - 8) * 0.6)
        defs += radial(f'{id_}p', [(0, '#FFFFFF'), (0.6, '#F3EEF8'), (1, '#C9C0DA')], 0.35, 0.35, 0.7)
        deco += (f'<circle cx="{80 - pearl_r:.1f}" cy="{76 - pearl_r:.1f}" r="{pearl_r:.1f}" '
                 f'fill="url(#{id_}p)"/>')
    num = _number(value, base, 'seashell', 47, gold=level >= 14)
    return document(SIZE, SIZE, body + deco + num, defs)


def candy(value, level, base):
    id_ = f'd{value}'
    r = 26
    defs = ''
    if value == 16384:
        # The top candy is a rainbow swirl.
        defs += linear(f'{id_}f', [(0, '#FF6B9A'), (0.25, '#FFB347'), (0.5, '#FFE066'),
                                   (0.75, '#6EE7B7'), (1, '#7AA8FF')], 0, 0, 1, 1)
        x, y, w, h = FACE
        body = (f'<rect x="{x}" y="{y + 6}" width="{w}" height="{h}" rx="{r}" fill="#B0487A"/>'
                f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#{id_}f)"/>')
        text_base = '#B04A9A'
    else:
        d2, body = _body(id_, base, r, top_mix=0.3, lip=0.28)
        defs += d2
        text_base = base
    defs += _clip(id_, r)
    stripes = ''.join(f'<rect x="{x}" y="-40" width="9" height="190" '
                      f'transform="rotate(35 48 48)"/>' for x in range(-60, 160, 22))
    deco = f'<g clip-path="url(#{id_}c)" fill="#FFFFFF" fill-opacity="0.2">{stripes}</g>'
    deco += _gloss(r, 0.45)
    deco += (f'<ellipse cx="22" cy="18" rx="7" ry="4" fill="#FFFFFF" fill-opacity="0.7" '
             f'transform="rotate(-25 22 18)"/>')
    if level >= 9:
        deco += (f'<path d="{star_path(80, 74, 6, 2.6)}" fill="#FFFFFF" fill-opacity="0.75"/>')
    if value == 16384:
        num = number_group('16384', 48, 47, 76, 44 * 0.6, '#FFFFFF', '#9C2F7C', 1.9, '#5A1040')
    else:
        num = _number(value, text_base, 'candy', 47)
    return document(SIZE, SIZE, body + deco + num, defs)


def lantern(value, level, base):
    id_ = f'l{value}'
    x, y, w, h = FACE
    defs = radial(f'{id_}f', [(0, lighter(base, 0.45)), (0.55, base), (1, shade(base, 0.22))],
                  0.5, 0.5, 0.62)
    glow = '#FFE9A8' if level >= 13 else lighter(base, 0.6)
    cap = '#5C3317' if level < 13 else '#2A1A08'
    cap_hi = '#C9953E' if level < 13 else '#F5C542'
    body = (f'<rect x="{x + 4}" y="{y + 6 + 6}" width="{w - 8}" height="{h - 12}" rx="30" ry="22" '
            f'fill="{shade(base, 0.32)}"/>'
            f'<rect x="{x + 4}" y="{y + 6}" width="{w - 8}" height="{h - 12}" rx="30" ry="22" '
            f'fill="url(#{id_}f)"/>')
    defs += (f'<clipPath id="{id_}c"><rect x="{x + 4}" y="{y + 6}" width="{w - 8}" '
             f'height="{h - 12}" rx="30" ry="22"/></clipPath>')
    ribs = ''.join(f'<path d="M0,{yy} Q48,{yy + (yy - 45) * 0.25:.1f} 96,{yy}"/>'
                   for yy in (20, 33, 58, 71))
    ribs += ''.join(f'<path d="M{xx},0 Q{48 + (xx - 48) * 1.25:.1f},45 {xx},96"/>'
                    for xx in (26, 70))
    deco = (f'<g clip-path="url(#{id_}c)" fill="none" stroke="{shade(base, 0.35)}" '
            f'stroke-opacity="0.35" stroke-width="1.6">{ribs}</g>')
    # Caps of dark lacquer with a gold edge, top and bottom.
    for cy0 in (y, y + h - 6):
        deco += (f'<rect x="22" y="{cy0 - 1}" width="52" height="9" rx="3" fill="{cap}"/>'
                 f'<rect x="22" y="{cy0 - 1}" width="52" height="2.4" rx="1.2" fill="{cap_hi}"/>')
    deco += (f'<ellipse cx="48" cy="45" rx="30" ry="22" fill="{glow}" fill-opacity="0.22"/>')
    deco += (f'<ellipse cx="33" cy="24" rx="12" ry="5" fill="#FFFFFF" fill-opacity="0.3"/>')
    if level >= 10:
        deco += (f'<line x1="48" y1="{y + h + 2}" x2="48" y2="95" stroke="{cap_hi}" '
                 f'stroke-width="3" stroke-linecap="round"/>')
    num = _number(value, base, 'lantern', 46, gold=level >= 13, area=(70, 40))
    body_lip = f'<rect x="{x}" y="{y + 6}" width="{w}" height="{h}" rx="18" fill="none"/>'
    return document(SIZE, SIZE, body_lip + body + deco + num, defs)


def stardust(value, level, base):
    id_ = f't{value}'
    r = 18
    x, y, w, h = FACE
    defs = radial(f'{id_}f', [(0, lighter(base, 0.3)), (0.7, base), (1, shade(base, 0.3))],
                  0.45, 0.35, 0.75)
    body = (f'<rect x="{x}" y="{y + 6}" width="{w}" height="{h}" rx="{r}" '
            f'fill="{shade(base, 0.45)}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#{id_}f)"/>')
    defs += _clip(id_, r)
    rng = random.Random(1000 + value)
    stars = ''
    for _ in range(6 + level // 2):
        sx, sy = rng.uniform(8, 88), rng.uniform(8, 82)
        if 22 < sx < 74 and 26 < sy < 66:
            continue  # keep the number's area clear
        stars += f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="{rng.uniform(0.7, 1.6):.1f}"/>'
    deco = f'<g clip-path="url(#{id_}c)" fill="#FFFFFF" fill-opacity="0.8">{stars}</g>'
    if value == 16384:
        # A spiral galaxy behind the number.
        defs += radial(f'{id_}g', [(0, '#FFFFFF', 0.9), (0.3, '#C9A8FF', 0.6), (1, '#5A28B5', 0)])
        deco += f'<ellipse cx="48" cy="45" rx="40" ry="26" fill="url(#{id_}g)" transform="rotate(-20 48 45)"/>'
    deco += (f'<path d="{sparkle_path(17, 16, 6)}" fill="#FFFFFF" fill-opacity="0.9"/>')
    if level >= 6:
        deco += f'<path d="{sparkle_path(80, 72, 4.5)}" fill="#FFFFFF" fill-opacity="0.8"/>'
    deco += (f'<rect x="6" y="6" width="84" height="78" rx="15" fill="none" stroke="#FFFFFF" '
             f'stroke-opacity="0.28" stroke-width="1.6"/>')
    num = _number(value, base, 'stardust', 47, gold=level >= 14)
    return document(SIZE, SIZE, body + deco + num, defs)


def royal(value, level, base):
    id_ = f'r{value}'
    r = 14
    defs, body = _body(id_, base, r, top_mix=0.32, lip=0.4)
    defs += linear(f'{id_}g', [(0, GOLD[0]), (0.45, GOLD[1]), (1, GOLD[2])], 0, 0, 1, 1)
    defs += _clip(id_, r)
    facets = ('<path d="M3,3 L30,30 M93,3 L66,30 M3,87 L30,60 M93,87 L66,60 M30,30 L66,30 '
              'L66,60 L30,60 Z"/>')
    deco = (f'<g clip-path="url(#{id_}c)" fill="none" stroke="#FFFFFF" stroke-opacity="0.16" '
            f'stroke-width="2">{facets}</g>')
    deco += (f'<rect x="5" y="5" width="86" height="80" rx="12" fill="none" '
             f'stroke="url(#{id_}g)" stroke-width="3.6"/>')
    deco += _gloss(r, 0.3)
    cy = 47
    if level >= 9:
        deco += _crown(48, 5, 16 + (level - 9) * 1.2)
        cy = 51
    num = _number(value, base, 'royal', cy, gold=level >= 13, area=(74, 42))
    return document(SIZE, SIZE, body + deco + num, defs)


STYLES = {
    'brick_classic': classic,
    'brick_seashell': seashell,
    'brick_candy': candy,
    'brick_lantern': lantern,
    'brick_stardust': stardust,
    'brick_royal': royal,
}


def backdrop():
    """The soft shadow under every brick (its backdrop renderer)."""
    layers = ''.join(
        f'<rect x="{3 - k}" y="{8 - k * 0.5}" width="{90 + 2 * k}" height="{86 + k}" '
        f'rx="{18 + k}" fill="#0B1020" fill-opacity="{0.07}"/>' for k in range(0, 4))
    return document(SIZE, SIZE, layers)


def generate(write, brick_name):
    for skin, palette in PALETTES.items():
        style = STYLES[skin]
        assert len(palette) == len(VALUES)
        for value, colour in zip(VALUES, palette):
            level = int(math.log2(value))
            write(brick_name(skin, level, value) + '.svg', style(value, level, colour), BRICK_META)
    write('ingame/brick_backdrop.svg', backdrop(), BRICK_META)
