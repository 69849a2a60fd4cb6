"""Board skins: a seamless tile drawn repeated behind the bricks ("boards/<FileName>") and a
card for the skin list ("ui/skins/boards/<FileName>_ui"). Tiles are low in contrast so every brick
colour stays readable on them; the board's frame is tinted with the skin's colour in play."""

import math
import random

from svgkit import darker, document, lighter, linear, mix, radial, shade, sparkle_path

T = 128  # tile size


def _wrap(x, y, r, draw):
    """Draws a motif at (x, y) and its copies across the tile's edges, so the tile repeats."""
    out = ''
    for dx in (-T, 0, T):
        for dy in (-T, 0, T):
            if -r <= x + dx <= T + r and -r <= y + dy <= T + r:
                out += draw(x + dx, y + dy)
    return out


def _scatter(seed, count, min_gap):
    rng = random.Random(seed)
    pts = []
    tries = 0
    while len(pts) < count and tries < 4000:
        tries += 1
        p = (rng.uniform(0, T), rng.uniform(0, T))
        ok = True
        for q in pts:
            dx = min(abs(p[0] - q[0]), T - abs(p[0] - q[0]))
            dy = min(abs(p[1] - q[1]), T - abs(p[1] - q[1]))
            if dx * dx + dy * dy < min_gap * min_gap:
                ok = False
                break
        if ok:
            pts.append(p)
    return pts, rng


def meadow():
    bg = '#5E9E3A'
    body = f'<rect width="{T}" height="{T}" fill="{bg}"/>'
    pts, rng = _scatter(11, 9, 34)
    for i, (x, y) in enumerate(pts):
        if i % 3 == 0:
            col = ['#F7F3C8', '#F5C6D6', '#FFF6A8'][i % 3 if i % 2 else 0]
            body += _wrap(x, y, 8, lambda X, Y, c=col: (
                ''.join(f'<circle cx="{X + 3.2 * math.cos(a):.1f}" cy="{Y + 3.2 * math.sin(a):.1f}" '
                        f'r="2.4" fill="{c}" fill-opacity="0.55"/>'
                        for a in [k * math.pi * 2 / 5 for k in range(5)]) +
                f'<circle cx="{X:.1f}" cy="{Y:.1f}" r="1.8" fill="#F2B33D" fill-opacity="0.6"/>'))
        else:
            body += _wrap(x, y, 9, lambda X, Y: (
                f'<path d="M{X - 5:.1f},{Y + 4:.1f} Q{X - 4:.1f},{Y - 2:.1f} {X - 6:.1f},{Y - 6:.1f} '
                f'M{X:.1f},{Y + 4:.1f} Q{X:.1f},{Y - 3:.1f} {X + 1:.1f},{Y - 8:.1f} '
                f'M{X + 5:.1f},{Y + 4:.1f} Q{X + 4:.1f},{Y - 1:.1f} {X + 7:.1f},{Y - 5:.1f}" '
                f'fill="none" stroke="#74B84A" stroke-width="2" stroke-linecap="round" '
                f'stroke-opacity="0.55"/>'))
    return body


def beach():
    body = f'<rect width="{T}" height="{T}" fill="#E2C58A"/>'
    for k in range(4):
        y = 16 + k * 32
        body += (f'<path d="M0,{y} Q16,{y - 6} 32,{y} T64,{y} T96,{y} T128,{y}" fill="none" '
                 f'stroke="#F2DDB0" stroke-width="3" stroke-opacity="0.6"/>')
    pts, rng = _scatter(5, 10, 30)
    for i, (x, y) in enumerate(pts):
        if i % 2:
            body += _wrap(x, y, 4, lambda X, Y: f'<circle cx="{X:.1f}" cy="{Y:.1f}" r="1.6" '
                                                f'fill="#C9A868" fill-opacity="0.7"/>')
        else:
            body += _wrap(x, y, 8, lambda X, Y: (
                f'<path d="M{X - 6:.1f},{Y + 3:.1f} Q{X:.1f},{Y - 9:.1f} {X + 6:.1f},{Y + 3:.1f} Z" '
                f'fill="#F7E6C4" fill-opacity="0.75"/>'
                f'<path d="M{X:.1f},{Y + 3:.1f} L{X:.1f},{Y - 4:.1f} M{X - 3:.1f},{Y + 3:.1f} '
                f'L{X - 1.5:.1f},{Y - 3:.1f} M{X + 3:.1f},{Y + 3:.1f} L{X + 1.5:.1f},{Y - 3:.1f}" '
                f'stroke="#D9B77A" stroke-width="1"/>'))
    return body


def harbour():
    body = f'<rect width="{T}" height="{T}" fill="#22456B"/>'
    for k in range(8):
        y = 8 + k * 16
        off = 0 if k % 2 == 0 else 16
        body += (f'<path d="M{-32 + off},{y} q8,-5 16,0 t16,0 t16,0 t16,0 t16,0 t16,0 t16,0 '
                 f't16,0 t16,0 t16,0 t16,0" fill="none" stroke="#3B6A99" stroke-width="2" '
                 f'stroke-opacity="0.6"/>')
    pts, _ = _scatter(7, 6, 40)
    for x, y in pts:
        body += _wrap(x, y, 6, lambda X, Y: f'<path d="{sparkle_path(X, Y, 3.5)}" fill="#FFF3C4" '
                                            f'fill-opacity="0.5"/>')
    return body


def blossom():
    body = f'<rect width="{T}" height="{T}" fill="#F2AFC4"/>'
    pts, rng = _scatter(3, 12, 28)
    for i, (x, y) in enumerate(pts):
        rot = rng.uniform(0, 360)
        if i % 3 == 0:
            body += _wrap(x, y, 10, lambda X, Y, r=rot: ''.join(
                f'<ellipse cx="{X:.1f}" cy="{Y - 4.5:.1f}" rx="2.8" ry="4.4" fill="#FFE4EC" '
                f'fill-opacity="0.8" transform="rotate({r + k * 72:.0f} {X:.1f} {Y:.1f})"/>'
                for k in range(5)) + f'<circle cx="{X:.1f}" cy="{Y:.1f}" r="1.6" fill="#E8788F"/>')
        else:
            body += _wrap(x, y, 6, lambda X, Y, r=rot: (
                f'<ellipse cx="{X:.1f}" cy="{Y:.1f}" rx="2.4" ry="4" fill="#FFD6E2" '
                f'fill-opacity="0.7" transform="rotate({r:.0f} {X:.1f} {Y:.1f})"/>'))
    return body


def snow():
    body = f'<rect width="{T}" height="{T}" fill="#C9DDF0"/>'
    pts, rng = _scatter(9, 12, 28)
    for i, (x, y) in enumerate(pts):
        r = 5 if i % 3 == 0 else 2.2
        if r > 3:
            arms = ''.join(
                f'<line x1="{x - r * math.cos(a):.1f}" y1="{y - r * math.sin(a):.1f}" '
                f'x2="{x + r * math.cos(a):.1f}" y2="{y + r * math.sin(a):.1f}"/>'
                for a in [k * math.pi / 3 for k in range(3)])
            body += _wrap(x, y, r + 1, lambda X, Y, a=arms, x0=x, y0=y: (
                f'<g transform="translate({X - x0:.1f},{Y - y0:.1f})" stroke="#FFFFFF" '
                f'stroke-width="1.4" stroke-linecap="round" stroke-opacity="0.85">{a}</g>'))
        else:
            body += _wrap(x, y, r, lambda X, Y: f'<circle cx="{X:.1f}" cy="{Y:.1f}" r="2" '
                                                f'fill="#FFFFFF" fill-opacity="0.7"/>')
    return body


def sunset():
    body = f'<rect width="{T}" height="{T}" fill="#E8744A"/>'
    for k in range(4):
        y = k * 32
        body += f'<rect x="0" y="{y}" width="{T}" height="16" fill="#F08A55" fill-opacity="0.55"/>'
    pts, _ = _scatter(13, 5, 44)
    for x, y in pts:
        body += _wrap(x, y, 12, lambda X, Y: (
            f'<path d="M{X - 10:.1f},{Y:.1f} Q{X - 5:.1f},{Y - 5:.1f} {X:.1f},{Y:.1f} '
            f'Q{X + 5:.1f},{Y - 5:.1f} {X + 10:.1f},{Y:.1f}" fill="none" stroke="#5A2A2A" '
            f'stroke-width="1.6" stroke-opacity="0.35" stroke-linecap="round"/>'))
    return body


BOARDS = {
    'board_meadow': (meadow, '#7CB342'),
    'board_beach': (beach, '#F4D58D'),
    'board_harbour': (harbour, '#2E5A88'),
    'board_blossom': (blossom, '#F8BBD0'),
    'board_snow': (snow, '#E3F2FD'),
    'board_sunset': (sunset, '#FF7043'),
}


def card(name, tile, colour):
    """The skin list's picture: a little board with its frame and a few bricks."""
    w, h = 240, 300
    defs = (f'<pattern id="p{name}" width="{T}" height="{T}" patternUnits="userSpaceOnUse" '
            f'patternTransform="scale(0.6)">{tile()}</pattern>'
            f'<clipPath id="cc"><rect x="18" y="18" width="204" height="264" rx="22"/></clipPath>')
    body = (f'<rect x="4" y="8" width="232" height="288" rx="30" fill="{shade(colour, 0.35)}"/>'
            f'<rect x="4" y="4" width="232" height="286" rx="30" fill="{colour}"/>'
            f'<rect x="18" y="18" width="204" height="264" rx="22" fill="url(#p{name})"/>'
            f'<rect x="18" y="18" width="204" height="264" rx="22" fill="#000000" '
            f'fill-opacity="0.12"/>')
    bricks = [('#FFCE5C', 0, 0), ('#FF7452', 1, 0), ('#6266F2', 2, 0), ('#FFA043', 0, 1),
              ('#17B98C', 3, 0), ('#F0507A', 1, 1)]
    for c, col, row in bricks:
        x = 30 + col * 46
        y = 30 + row * 46
        body += (f'<rect x="{x}" y="{y + 3}" width="40" height="38" rx="9" fill="{shade(c, 0.3)}"/>'
                 f'<rect x="{x}" y="{y}" width="40" height="38" rx="9" fill="{c}"/>'
                 f'<rect x="{x + 4}" y="{y + 3}" width="32" height="12" rx="6" fill="#FFFFFF" '
                 f'fill-opacity="0.35"/>')
    body += (f'<rect x="18" y="18" width="204" height="264" rx="22" fill="none" '
             f'stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="3"/>')
    return document(w, h, body, defs)


def generate(write):
    for name, (tile, colour) in BOARDS.items():
        write(f'boards/{name}.svg', document(T, T, tile()),
              '{"space": "ui"}')
        write(f'ui/skins/boards/{name}_ui.svg', card(name, tile, colour))
