"""The puzzle's world pictures: the sky, clouds, the launcher, the column pads' arrows, the
game-over line, the gift bubble and gifts, and the item animations (the skip's paw and
scratches, the magic wand and its sparkles, the hammer and its dust)."""

import math

from svgkit import darker, document, lighter, linear, radial, shade, sparkle_path, star_path


def sky():
    defs = linear('s', [(0, '#8FD3F4'), (0.55, '#BFE6F7'), (1, '#FFEFD6')])
    return document(54, 96, '<rect width="54" height="96" fill="url(#s)"/>', defs)


def cloud(kind):
    shapes = {
        1: [(40, 58, 26), (70, 44, 32), (104, 54, 26), (130, 62, 18)],
        2: [(36, 56, 22), (62, 46, 26), (90, 52, 20)],
        3: [(34, 60, 20), (58, 50, 24), (86, 46, 28), (116, 56, 22), (140, 62, 14)],
    }[kind]
    w = max(x + r for x, _, r in shapes) + 12
    h = 92
    shadow = ''.join(f'<circle cx="{x}" cy="{y + 5}" r="{r}"/>' for x, y, r in shapes)
    puffs = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in shapes)
    x0 = shapes[0][0]
    x1 = shapes[-1][0]
    base = f'<rect x="{x0}" y="58" width="{x1 - x0}" height="{h - 58 - 8}" rx="10"/>'
    body = (f'<g fill="#D6E7F2">{shadow}{base}</g>'
            f'<g fill="#FFFFFF">{puffs}<rect x="{x0}" y="54" width="{x1 - x0}" height="{h - 54 - 12}" '
            f'rx="12"/></g>')
    return document(w, h, body)


def launcher():
    """A cradle under the waiting brick: a rounded rail across the five columns with a socket."""
    defs = (linear('r', [(0, '#F8FBFF'), (1, '#C4D3E3')]) +
            linear('s', [(0, '#6A7FA8'), (1, '#3E4E73')]))
    body = ('<rect x="6" y="40" width="548" height="30" rx="15" fill="#2E3B58" fill-opacity="0.35"/>'
            '<rect x="6" y="34" width="548" height="30" rx="15" fill="url(#r)"/>'
            '<rect x="14" y="40" width="532" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.7"/>')
    for k in range(5):
        cx = 56 + k * 112
        body += (f'<circle cx="{cx}" cy="49" r="6" fill="url(#s)"/>'
                 f'<circle cx="{cx - 1.5}" cy="47" r="2" fill="#FFFFFF" fill-opacity="0.6"/>')
    return document(560, 76, body, defs)


def arrow():
    """A chevron pointing up the column (white, tinted and faded by the pad)."""
    return document(64, 40, '<path d="M8,34 L32,10 L56,34" fill="none" stroke="#FFFFFF" '
                            'stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')


def lane():
    """The soft light over the column a finger holds."""
    defs = linear('l', [(0, '#FFFFFF', 0), (0.2, '#FFFFFF', 1), (0.8, '#FFFFFF', 1),
                        (1, '#FFFFFF', 0)], 0, 0, 1, 0)
    return document(92, 100, '<rect x="2" width="88" height="100" rx="20" fill="url(#l)"/>', defs)


def gameover_line():
    """The danger line just above the launcher: red and white dashes on a soft band."""
    defs = linear('b', [(0, '#FF5A5A', 0), (0.5, '#FF5A5A', 0.28), (1, '#FF5A5A', 0)])
    body = f'<rect width="480" height="28" fill="url(#b)"/>'
    for k in range(0, 480, 32):
        body += f'<rect x="{k + 4}" y="11" width="20" height="6" rx="3" fill="#FF4D4D"/>'
    return document(480, 28, body, defs)


def bubble():
    defs = radial('b', [(0, '#FFFFFF', 0.05), (0.7, '#BDEBFF', 0.35), (0.95, '#7FD3F2', 0.75),
                        (1, '#FFFFFF', 0.9)], 0.5, 0.5, 0.5)
    body = ('<circle cx="64" cy="64" r="60" fill="url(#b)"/>'
            '<circle cx="64" cy="64" r="59" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" '
            'stroke-width="2.5"/>'
            '<path d="M30,44 Q38,26 58,22" fill="none" stroke="#FFFFFF" stroke-width="7" '
            'stroke-linecap="round" stroke-opacity="0.9"/>'
            '<circle cx="96" cy="92" r="5" fill="#FFFFFF" fill-opacity="0.6"/>')
    return document(128, 128, body, defs)


def gift(colour, ribbon):
    body = (f'<rect x="10" y="30" width="60" height="44" rx="7" fill="{shade(colour, 0.25)}"/>'
            f'<rect x="10" y="28" width="60" height="42" rx="7" fill="{colour}"/>'
            f'<rect x="6" y="20" width="68" height="16" rx="5" fill="{lighter(colour, 0.15)}"/>'
            f'<rect x="34" y="20" width="12" height="52" fill="{ribbon}"/>'
            f'<path d="M40,20 C28,4 14,12 22,20 Z M40,20 C52,4 66,12 58,20 Z" fill="{ribbon}"/>'
            f'<rect x="12" y="38" width="22" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.3"/>')
    return document(80, 80, body)


def paw():
    """The skip item's cat paw, reaching in."""
    fur = '#F7C98B'
    pad = '#FF9EAA'
    body = (f'<path d="M40,200 C30,150 30,110 48,84 C64,60 112,60 128,84 C146,110 146,150 136,200 Z" '
            f'fill="{shade(fur, 0.1)}"/>'
            f'<ellipse cx="88" cy="92" rx="48" ry="40" fill="{fur}"/>'
            f'<path d="M56,140 C60,120 116,120 120,140" fill="none" stroke="#E0A868" stroke-width="4" '
            f'stroke-linecap="round"/>'
            f'<ellipse cx="88" cy="104" rx="22" ry="17" fill="{pad}"/>')
    for cx, cy in ((54, 72), (74, 56), (102, 56), (122, 72)):
        body += (f'<ellipse cx="{cx}" cy="{cy}" rx="14" ry="13" fill="{fur}"/>'
                 f'<ellipse cx="{cx}" cy="{cy + 2}" rx="7.5" ry="6.5" fill="{pad}"/>')
    for cx, cy in ((50, 58), (72, 42), (104, 42), (126, 58)):
        body += (f'<path d="M{cx - 3},{cy + 4} L{cx},{cy - 8} L{cx + 3},{cy + 4} Z" fill="#FFFFFF" '
                 f'stroke="#D0C4B8" stroke-width="1"/>')
    return document(176, 200, body)


def scratch():
    body = ''
    for k in range(3):
        x = 22 + k * 26
        body += (f'<path d="M{x},8 Q{x + 16},60 {x + 6},112" fill="none" stroke="#FFFFFF" '
                 f'stroke-width="9" stroke-linecap="round"/>'
                 f'<path d="M{x},8 Q{x + 16},60 {x + 6},112" fill="none" stroke="#FF6B6B" '
                 f'stroke-width="3.5" stroke-linecap="round"/>')
    return document(120, 120, body)


def wand():
    defs = linear('w', [(0, '#5A3E8C'), (1, '#2C1E4A')], 0, 0, 1, 1)
    body = ('<rect x="66" y="56" width="16" height="110" rx="8" fill="url(#w)" '
            'transform="rotate(35 74 110)"/>'
            '<rect x="66" y="56" width="16" height="22" rx="6" fill="#FFFFFF" '
            'transform="rotate(35 74 110)"/>'
            f'<path d="{star_path(48, 40, 34, 15)}" fill="#FFE14D" stroke="#E0A400" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{sparkle_path(110, 24, 12)}" fill="#FFFFFF"/>'
            f'<path d="{sparkle_path(20, 92, 9)}" fill="#FFF3A0"/>')
    return document(150, 170, body, defs)


def magic_sparkle():
    defs = radial('g', [(0, '#FFFFFF', 1), (0.4, '#E2C8FF', 0.6), (1, '#B388FF', 0)])
    return document(64, 64, '<circle cx="32" cy="32" r="31" fill="url(#g)"/>'
                            f'<path d="{sparkle_path(32, 32, 22)}" fill="#FFFFFF"/>', defs)


def hammer():
    defs = (linear('h', [(0, '#F2F4F8'), (1, '#9AA6B8')]) +
            linear('s', [(0, '#C98B4F'), (1, '#8A5A2E')], 0, 0, 1, 0))
    body = ('<rect x="80" y="60" width="20" height="130" rx="8" fill="url(#s)"/>'
            '<rect x="80" y="150" width="20" height="40" rx="8" fill="#E25B5B"/>'
            '<rect x="24" y="18" width="132" height="56" rx="14" fill="#5C6680"/>'
            '<rect x="24" y="14" width="132" height="56" rx="14" fill="url(#h)"/>'
            '<rect x="34" y="22" width="112" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.7"/>'
            '<rect x="20" y="10" width="16" height="64" rx="6" fill="#7C879E"/>'
            '<rect x="144" y="10" width="16" height="64" rx="6" fill="#7C879E"/>')
    return document(180, 196, body, defs)


def dust():
    defs = radial('d', [(0, '#FFFFFF', 0.95), (0.6, '#E8E1D6', 0.6), (1, '#D0C6B8', 0)])
    return document(64, 64, '<circle cx="32" cy="32" r="31" fill="url(#d)"/>', defs)


def impact():
    rays = ''.join(f'<path d="M64,64 L{64 + 60 * math.cos(math.radians(a - 7)):.1f},'
                   f'{64 + 60 * math.sin(math.radians(a - 7)):.1f} L'
                   f'{64 + 36 * math.cos(math.radians(a + 10)):.1f},'
                   f'{64 + 36 * math.sin(math.radians(a + 10)):.1f} Z"/>'
                   for a in range(0, 360, 40))
    return document(128, 128, f'<g fill="#FFE27A">{rays}</g>'
                              '<circle cx="64" cy="64" r="22" fill="#FFFFFF"/>')


def generate(write):
    write('ingame/sky.svg', sky())
    for k in (1, 2, 3):
        write(f'ingame/cloud_{k}.svg', cloud(k))
    write('ingame/launcher.svg', launcher())
    write('ingame/pad_arrow.svg', arrow())
    write('ingame/pad_lane.svg', lane())
    write('ingame/gameover_line.svg', gameover_line())
    write('ingame/gift_bubble.svg', bubble())
    for k, (c, r) in enumerate((('#FF6B8A', '#FFE14D'), ('#5BB8FF', '#FFFFFF'),
                                ('#7ED957', '#FF5A7A'), ('#B388FF', '#FFE14D'))):
        write(f'ingame/gift_{k}.svg', gift(c, r))
    write('items/cat_paw.svg', paw())
    write('items/scratch.svg', scratch())
    write('items/magic_wand.svg', wand())
    write('items/magic_sparkle.svg', magic_sparkle())
    write('items/hammer.svg', hammer())
    write('items/dust.svg', dust())
    write('items/impact.svg', impact())
