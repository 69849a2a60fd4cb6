"""Drawing pieces of the town: walls, roofs, windows, doors, awnings, signs and their little
icons, scaffolding, trees and rocks. Every function returns SVG markup in a y-down canvas whose
ground line the caller chooses; the buildings in quest_buildings.py are put together from these."""

import math

from svgkit import darker, lighter, shade

OUTLINE = '#3A3350'  # the soft dark line every town picture is drawn with
LINE_W = 3.0


def _o(width=LINE_W):
    return f'stroke="{OUTLINE}" stroke-width="{width}" stroke-linejoin="round"'


def shadow(cx, y, rx, ry=None):
    ry = ry if ry is not None else rx * 0.16
    return f'<ellipse cx="{cx}" cy="{y}" rx="{rx}" ry="{ry}" fill="#2C3A57" fill-opacity="0.22"/>'


def wall(x, y, w, h, colour, rx=4):
    """A wall standing on y + h: flat colour, a lit left edge and a shaded foot."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{colour}" {_o()}/>'
            f'<rect x="{x + 4}" y="{y + 4}" width="{max(1, w * 0.12):.1f}" height="{h - 8}" '
            f'rx="3" fill="#FFFFFF" fill-opacity="0.22"/>'
            f'<rect x="{x + 1.5}" y="{y + h - 12}" width="{w - 3}" height="10" '
            f'fill="{shade(colour, 0.25)}" fill-opacity="0.75"/>')


def planks(x, y, w, h, colour, step=14):
    """A wooden wall of vertical planks."""
    out = wall(x, y, w, h, colour, rx=2)
    for k in range(1, int(w // step)):
        px = x + k * step
        out += (f'<line x1="{px}" y1="{y + 3}" x2="{px}" y2="{y + h - 3}" '
                f'stroke="{shade(colour, 0.3)}" stroke-width="2"/>')
    return out


def bricks_pattern(x, y, w, h, colour, rows=6):
    """Faint brick courses over a wall."""
    out = ''
    step = h / rows
    for r in range(1, rows):
        yy = y + r * step
        out += (f'<line x1="{x + 3}" y1="{yy:.1f}" x2="{x + w - 3}" y2="{yy:.1f}" '
                f'stroke="{shade(colour, 0.22)}" stroke-width="1.5"/>')
        off = 0 if r % 2 else 12
        for bx in range(int(x + 10 + off), int(x + w - 6), 24):
            out += (f'<line x1="{bx}" y1="{yy:.1f}" x2="{bx}" y2="{yy + step:.1f}" '
                    f'stroke="{shade(colour, 0.22)}" stroke-width="1.5"/>')
    return out


def gable(x, y, w, h, colour, overhang=12):
    """A pitched roof whose eaves sit on y + h."""
    l, r = x - overhang, x + w + overhang
    mid = x + w / 2
    return (f'<path d="M{l},{y + h} L{mid},{y} L{r},{y + h} Z" fill="{colour}" {_o()}/>'
            f'<path d="M{l + 10},{y + h - 6} L{mid},{y + 8} L{mid},{y + h - 6} Z" fill="#FFFFFF" '
            f'fill-opacity="0.14"/>'
            f'<rect x="{l}" y="{y + h - 7}" width="{r - l}" height="9" rx="4" '
            f'fill="{shade(colour, 0.3)}" {_o(2)}/>')


def hip(x, y, w, h, colour, overhang=10):
    """A hipped roof: a trapezoid."""
    l, r = x - overhang, x + w + overhang
    inset = min(w * 0.3, h * 1.1)
    return (f'<path d="M{l},{y + h} L{x + inset},{y} L{x + w - inset},{y} L{r},{y + h} Z" '
            f'fill="{colour}" {_o()}/>'
            f'<rect x="{l}" y="{y + h - 7}" width="{r - l}" height="9" rx="4" '
            f'fill="{shade(colour, 0.3)}" {_o(2)}/>')


def flat_roof(x, y, w, colour, h=14):
    return (f'<rect x="{x - 8}" y="{y}" width="{w + 16}" height="{h}" rx="5" fill="{colour}" '
            f'{_o()}/>')


def dome(cx, y, r, colour):
    """A half dome standing on y."""
    return (f'<path d="M{cx - r},{y} A{r},{r} 0 0 1 {cx + r},{y} Z" fill="{colour}" {_o()}/>'
            f'<path d="M{cx - r * 0.6},{y - r * 0.3} A{r * 0.7},{r * 0.7} 0 0 1 {cx - r * 0.05},'
            f'{y - r * 0.85}" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" '
            f'stroke-width="5" stroke-linecap="round"/>'
            f'<rect x="{cx - r - 6}" y="{y - 3}" width="{2 * r + 12}" height="8" rx="4" '
            f'fill="{shade(colour, 0.3)}" {_o(2)}/>')


def window(x, y, w, h, frame='#FFFFFF', glass='#9ED8F0', cross=True, shutters=None):
    out = ''
    if shutters:
        out += (f'<rect x="{x - w * 0.32}" y="{y}" width="{w * 0.3}" height="{h}" rx="2" '
                f'fill="{shutters}" {_o(2)}/>'
                f'<rect x="{x + w * 1.02}" y="{y}" width="{w * 0.3}" height="{h}" rx="2" '
                f'fill="{shutters}" {_o(2)}/>')
    out += (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="{frame}" {_o(2.5)}/>'
            f'<rect x="{x + 4}" y="{y + 4}" width="{w - 8}" height="{h - 8}" rx="2" '
            f'fill="{glass}"/>'
            f'<path d="M{x + 6},{y + h - 8} L{x + w * 0.55},{y + 6}" stroke="#FFFFFF" '
            f'stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>')
    if cross:
        out += (f'<line x1="{x + w / 2}" y1="{y + 4}" x2="{x + w / 2}" y2="{y + h - 4}" '
                f'stroke="{frame}" stroke-width="3"/>'
                f'<line x1="{x + 4}" y1="{y + h / 2}" x2="{x + w - 4}" y2="{y + h / 2}" '
                f'stroke="{frame}" stroke-width="3"/>')
    return out


def arch_window(x, y, w, h, frame='#FFFFFF', glass='#9ED8F0'):
    r = w / 2
    return (f'<path d="M{x},{y + h} L{x},{y + r} A{r},{r} 0 0 1 {x + w},{y + r} L{x + w},{y + h} Z" '
            f'fill="{frame}" {_o(2.5)}/>'
            f'<path d="M{x + 4},{y + h - 4} L{x + 4},{y + r} A{r - 4},{r - 4} 0 0 1 {x + w - 4},'
            f'{y + r} L{x + w - 4},{y + h - 4} Z" fill="{glass}"/>'
            f'<line x1="{x + w / 2}" y1="{y + 4}" x2="{x + w / 2}" y2="{y + h - 4}" '
            f'stroke="{frame}" stroke-width="3"/>')


def round_window(cx, cy, r, frame='#FFFFFF', glass='#9ED8F0'):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{frame}" {_o(2.5)}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 4}" fill="{glass}"/>'
            f'<path d="M{cx - r * 0.5},{cy + r * 0.2} A{r * 0.6},{r * 0.6} 0 0 1 {cx},{cy - r * 0.55}" '
            f'fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="2.5"/>')


def door(x, ground, w, h, colour, arched=True):
    y = ground - h
    r = w / 2 if arched else 3
    if arched:
        shape = (f'M{x},{ground} L{x},{y + r} A{r},{r} 0 0 1 {x + w},{y + r} L{x + w},{ground} Z')
    else:
        shape = f'M{x},{ground} L{x},{y} L{x + w},{y} L{x + w},{ground} Z'
    return (f'<path d="{shape}" fill="{colour}" {_o(2.5)}/>'
            f'<rect x="{x + 5}" y="{y + (r if arched else 6) + 4}" width="{w - 10}" '
            f'height="{max(4, h * 0.28)}" rx="2" fill="{lighter(colour, 0.2)}"/>'
            f'<circle cx="{x + w - 8}" cy="{ground - h * 0.42}" r="3" fill="#FFD66B" {_o(1.2)}/>'
            f'<rect x="{x - 5}" y="{ground - 4}" width="{w + 10}" height="6" rx="3" fill="#C9B8A6" '
            f'{_o(1.5)}/>')


def awning(x, y, w, colours, depth=22, scallops=None):
    """A striped shop awning hanging from y."""
    n = scallops or max(3, int(w // 22))
    sw = w / n
    out = f'<rect x="{x}" y="{y}" width="{w}" height="{depth}" fill="{colours[0]}" {_o(2.5)}/>'
    for k in range(n):
        c = colours[k % len(colours)]
        sx = x + k * sw
        out += (f'<path d="M{sx:.1f},{y} L{sx + sw:.1f},{y} L{sx + sw:.1f},{y + depth} '
                f'A{sw / 2:.1f},{sw / 3:.1f} 0 0 1 {sx:.1f},{y + depth} Z" fill="{c}"/>')
    out += (f'<path d="M{x},{y} L{x + w},{y}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="5" fill="#FFFFFF" fill-opacity="0.3"/>')
    return out


def flower_box(x, y, w, colours=('#FF6F91', '#FFD166', '#FFFFFF')):
    out = f'<rect x="{x}" y="{y}" width="{w}" height="9" rx="3" fill="#B5734A" {_o(2)}/>'
    n = max(2, int(w // 9))
    for k in range(n):
        cx = x + 5 + k * (w - 10) / max(1, n - 1)
        out += (f'<circle cx="{cx:.1f}" cy="{y - 3}" r="4.5" fill="#5DBB63"/>'
                f'<circle cx="{cx:.1f}" cy="{y - 5}" r="3.2" fill="{colours[k % len(colours)]}"/>')
    return out


def chimney(x, y, w, h, colour='#C9644B'):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{colour}" {_o(2.5)}/>'
            f'<rect x="{x - 4}" y="{y - 6}" width="{w + 8}" height="8" rx="2" '
            f'fill="{shade(colour, 0.2)}" {_o(2)}/>')


def flag(x, y, h, colour):
    return (f'<line x1="{x}" y1="{y}" x2="{x}" y2="{y + h}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M{x},{y + 2} Q{x + 16},{y - 4} {x + 30},{y + 6} Q{x + 16},{y + 14} '
            f'{x},{y + 18} Z" fill="{colour}" {_o(2)}/>')


def sign(cx, cy, w, h, colour, icon_name, icon_colour='#FFFFFF'):
    """A plaque with a picture on it (no words: the town reads in every language)."""
    return (f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" rx="{h * 0.3}" '
            f'fill="{colour}" {_o(2.5)}/>' + icon(icon_name, cx, cy, h * 0.36, icon_colour))


def icon(name, cx, cy, s, colour):
    """Small flat pictures for the signs, about 2s across."""
    if name == 'bread':
        return (f'<ellipse cx="{cx}" cy="{cy}" rx="{s * 1.2}" ry="{s * 0.75}" fill="#F2B45A" '
                f'{_o(2)}/>' + ''.join(
                    f'<line x1="{cx + d * s * 0.45 - s * 0.15}" y1="{cy - s * 0.45}" '
                    f'x2="{cx + d * s * 0.45 + s * 0.15}" y2="{cy + s * 0.3}" stroke="#B5734A" '
                    f'stroke-width="2.5" stroke-linecap="round"/>' for d in (-1, 0, 1)))
    if name == 'flower':
        petals = ''.join(
            f'<circle cx="{cx + s * 0.6 * math.cos(a):.1f}" cy="{cy + s * 0.6 * math.sin(a):.1f}" '
            f'r="{s * 0.45:.1f}" fill="#FF8FB1"/>' for a in [k * math.pi * 2 / 5 for k in range(5)])
        return petals + f'<circle cx="{cx}" cy="{cy}" r="{s * 0.38}" fill="#FFD166"/>'
    if name == 'cup':
        return (f'<path d="M{cx - s},{cy - s * 0.5} L{cx + s * 0.7},{cy - s * 0.5} '
                f'L{cx + s * 0.5},{cy + s * 0.8} L{cx - s * 0.8},{cy + s * 0.8} Z" fill="{colour}"/>'
                f'<circle cx="{cx + s * 0.85}" cy="{cy}" r="{s * 0.35}" fill="none" '
                f'stroke="{colour}" stroke-width="3"/>'
                f'<path d="M{cx - s * 0.3},{cy - s * 0.8} q{s * 0.3},-{s * 0.3} 0,-{s * 0.6}" '
                f'fill="none" stroke="{colour}" stroke-width="2.5" stroke-linecap="round"/>')
    if name == 'envelope':
        return (f'<rect x="{cx - s}" y="{cy - s * 0.65}" width="{2 * s}" height="{1.3 * s}" rx="2" '
                f'fill="{colour}"/>'
                f'<path d="M{cx - s},{cy - s * 0.65} L{cx},{cy + s * 0.15} L{cx + s},{cy - s * 0.65}" '
                f'fill="none" stroke="#5B8BD9" stroke-width="2.5"/>')
    if name == 'fish':
        return (f'<ellipse cx="{cx - s * 0.2}" cy="{cy}" rx="{s * 0.85}" ry="{s * 0.5}" '
                f'fill="{colour}"/>'
                f'<path d="M{cx + s * 0.5},{cy} L{cx + s * 1.1},{cy - s * 0.5} L{cx + s * 1.1},'
                f'{cy + s * 0.5} Z" fill="{colour}"/>'
                f'<circle cx="{cx - s * 0.6}" cy="{cy - s * 0.1}" r="{s * 0.12}" fill="{OUTLINE}"/>')
    if name == 'book':
        return (f'<path d="M{cx},{cy - s * 0.6} Q{cx - s * 0.6},{cy - s * 0.9} {cx - s * 1.1},'
                f'{cy - s * 0.6} L{cx - s * 1.1},{cy + s * 0.7} Q{cx - s * 0.6},{cy + s * 0.4} '
                f'{cx},{cy + s * 0.7} Q{cx + s * 0.6},{cy + s * 0.4} {cx + s * 1.1},{cy + s * 0.7} '
                f'L{cx + s * 1.1},{cy - s * 0.6} Q{cx + s * 0.6},{cy - s * 0.9} {cx},{cy - s * 0.6} Z" '
                f'fill="{colour}"/><line x1="{cx}" y1="{cy - s * 0.6}" x2="{cx}" y2="{cy + s * 0.7}" '
                f'stroke="#8D6E63" stroke-width="2"/>')
    if name == 'cross':
        k = s * 0.38
        return (f'<path d="M{cx - k},{cy - s} h{2 * k} v{s - k} h{s - k} v{2 * k} h-{s - k} '
                f'v{s - k} h-{2 * k} v-{s - k} h-{s - k} v-{2 * k} h{s - k} Z" fill="{colour}"/>')
    if name == 'cone':
        return (f'<path d="M{cx - s * 0.6},{cy - s * 0.1} L{cx + s * 0.6},{cy - s * 0.1} L{cx},'
                f'{cy + s * 1.1} Z" fill="#E8B06A"/>'
                f'<circle cx="{cx}" cy="{cy - s * 0.4}" r="{s * 0.62}" fill="#FF9EC4"/>')
    if name == 'bed':
        return (f'<rect x="{cx - s}" y="{cy - s * 0.1}" width="{2 * s}" height="{s * 0.55}" rx="3" '
                f'fill="{colour}"/><rect x="{cx - s}" y="{cy - s * 0.6}" width="{s * 0.3}" '
                f'height="{s * 1.4}" fill="{colour}"/><circle cx="{cx - s * 0.35}" '
                f'cy="{cy - s * 0.35}" r="{s * 0.28}" fill="{colour}"/>')
    if name == 'masks':
        return (f'<path d="M{cx - s * 1.1},{cy - s * 0.6} h{s} v{s * 0.5} a{s * 0.5},{s * 0.6} '
                f'0 0 1 -{s},0 Z" fill="{colour}"/>'
                f'<path d="M{cx + s * 0.1},{cy - s * 0.3} h{s} v{s * 0.5} a{s * 0.5},{s * 0.6} '
                f'0 0 1 -{s},0 Z" fill="#FFD166"/>')
    if name == 'anchor':
        return (f'<circle cx="{cx}" cy="{cy - s * 0.7}" r="{s * 0.25}" fill="none" '
                f'stroke="{colour}" stroke-width="2.5"/>'
                f'<line x1="{cx}" y1="{cy - s * 0.45}" x2="{cx}" y2="{cy + s * 0.9}" '
                f'stroke="{colour}" stroke-width="3"/>'
                f'<path d="M{cx - s * 0.8},{cy + s * 0.3} Q{cx - s * 0.6},{cy + s * 0.95} {cx},'
                f'{cy + s * 0.95} Q{cx + s * 0.6},{cy + s * 0.95} {cx + s * 0.8},{cy + s * 0.3}" '
                f'fill="none" stroke="{colour}" stroke-width="3" stroke-linecap="round"/>')
    if name == 'vase':
        return (f'<path d="M{cx - s * 0.4},{cy - s} h{s * 0.8} q-{s * 0.1},{s * 0.4} {s * 0.3},'
                f'{s * 0.9} q{s * 0.2},{s * 0.9} -{s * 0.5},{s * 1.1} h-{s * 0.4} q-{s * 0.7},'
                f'-{s * 0.2} -{s * 0.5},-{s * 1.1} q{s * 0.4},-{s * 0.5} {s * 0.3},-{s * 0.9} Z" '
                f'fill="{colour}"/>')
    if name == 'crate':
        return (f'<rect x="{cx - s}" y="{cy - s * 0.8}" width="{2 * s}" height="{1.6 * s}" '
                f'fill="{colour}"/><path d="M{cx - s},{cy - s * 0.8} L{cx + s},{cy + s * 0.8} '
                f'M{cx + s},{cy - s * 0.8} L{cx - s},{cy + s * 0.8}" stroke="#8D6E63" '
                f'stroke-width="2"/>')
    return f'<circle cx="{cx}" cy="{cy}" r="{s * 0.6}" fill="{colour}"/>'


def clock_face(cx, cy, r, hour=10, minute=10):
    ha = math.radians(hour * 30 - 90 + minute * 0.5)
    ma = math.radians(minute * 6 - 90)
    ticks = ''.join(
        f'<line x1="{cx + r * 0.78 * math.cos(a):.1f}" y1="{cy + r * 0.78 * math.sin(a):.1f}" '
        f'x2="{cx + r * 0.9 * math.cos(a):.1f}" y2="{cy + r * 0.9 * math.sin(a):.1f}" '
        f'stroke="{OUTLINE}" stroke-width="2"/>' for a in [k * math.pi / 6 for k in range(12)])
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFF8E7" {_o()}/>{ticks}'
            f'<line x1="{cx}" y1="{cy}" x2="{cx + r * 0.45 * math.cos(ha):.1f}" '
            f'y2="{cy + r * 0.45 * math.sin(ha):.1f}" stroke="{OUTLINE}" stroke-width="3.5" '
            f'stroke-linecap="round"/>'
            f'<line x1="{cx}" y1="{cy}" x2="{cx + r * 0.7 * math.cos(ma):.1f}" '
            f'y2="{cy + r * 0.7 * math.sin(ma):.1f}" stroke="{OUTLINE}" stroke-width="2.5" '
            f'stroke-linecap="round"/><circle cx="{cx}" cy="{cy}" r="3" fill="{OUTLINE}"/>')


def column(x, y, w, h, colour='#F4EEE3'):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{colour}" {_o(2)}/>'
            f'<rect x="{x - 3}" y="{y - 5}" width="{w + 6}" height="7" rx="2" fill="{colour}" '
            f'{_o(2)}/><rect x="{x - 3}" y="{y + h - 3}" width="{w + 6}" height="7" rx="2" '
            f'fill="{colour}" {_o(2)}/>'
            f'<line x1="{x + w / 2}" y1="{y + 4}" x2="{x + w / 2}" y2="{y + h - 4}" '
            f'stroke="{shade(colour, 0.15)}" stroke-width="2"/>')


def pediment(x, y, w, h, colour='#F4EEE3'):
    return (f'<path d="M{x},{y + h} L{x + w / 2},{y} L{x + w},{y + h} Z" fill="{colour}" {_o()}/>'
            f'<path d="M{x + 18},{y + h - 6} L{x + w / 2},{y + 10} L{x + w - 18},{y + h - 6} Z" '
            f'fill="{shade(colour, 0.1)}"/>'
            f'<rect x="{x - 6}" y="{y + h - 4}" width="{w + 12}" height="10" rx="3" '
            f'fill="{colour}" {_o(2)}/>')


def steps(x, ground, w, n=3, colour='#D9D2C5'):
    out = ''
    for k in range(n):
        inset = k * 8
        out += (f'<rect x="{x + inset}" y="{ground - (k + 1) * 6}" width="{w - 2 * inset}" '
                f'height="6" fill="{colour}" {_o(1.5)}/>')
    return out


def water(x, y, w, h):
    out = (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#5EC3E8" {_o(2)}/>'
           f'<rect x="{x + 3}" y="{y + 3}" width="{w - 6}" height="6" rx="3" fill="#FFFFFF" '
           f'fill-opacity="0.35"/>')
    for k in range(int(w // 40)):
        wx = x + 14 + k * 40
        out += (f'<path d="M{wx},{y + h * 0.6} q6,-5 12,0 q6,5 12,0" fill="none" stroke="#FFFFFF" '
                f'stroke-opacity="0.7" stroke-width="2.5" stroke-linecap="round"/>')
    return out


def boat(cx, y, w, hull='#E0603F', sail='#FFFFFF'):
    return (f'<path d="M{cx - w / 2},{y} L{cx + w / 2},{y} L{cx + w * 0.36},{y + w * 0.22} '
            f'L{cx - w * 0.36},{y + w * 0.22} Z" fill="{hull}" {_o(2.5)}/>'
            f'<line x1="{cx}" y1="{y}" x2="{cx}" y2="{y - w * 0.75}" stroke="{OUTLINE}" '
            f'stroke-width="3"/>'
            f'<path d="M{cx + 3},{y - w * 0.72} L{cx + w * 0.4},{y - 6} L{cx + 3},{y - 6} Z" '
            f'fill="{sail}" {_o(2)}/>')


def tree(cx, ground, h, colour='#5DBB63', kind='round'):
    trunk = (f'<rect x="{cx - h * 0.06}" y="{ground - h * 0.45}" width="{h * 0.12}" '
             f'height="{h * 0.45}" rx="2" fill="#9C6B48" {_o(2)}/>')
    if kind == 'pine':
        crown = ''.join(
            f'<path d="M{cx - h * (0.34 - k * 0.07)},{ground - h * (0.3 + k * 0.22)} '
            f'L{cx},{ground - h * (0.62 + k * 0.2)} L{cx + h * (0.34 - k * 0.07)},'
            f'{ground - h * (0.3 + k * 0.22)} Z" fill="{shade(colour, 0.1 * k)}" {_o(2)}/>'
            for k in range(3))
    elif kind == 'palm':
        trunk = (f'<path d="M{cx},{ground} Q{cx + h * 0.1},{ground - h * 0.5} {cx + h * 0.04},'
                 f'{ground - h * 0.85}" fill="none" stroke="#9C6B48" stroke-width="{h * 0.08}" '
                 f'stroke-linecap="round"/>')
        tx, ty = cx + h * 0.04, ground - h * 0.85
        crown = ''.join(
            f'<path d="M{tx},{ty} Q{tx + h * 0.3 * math.cos(a)},{ty + h * 0.3 * math.sin(a) - h * 0.12} '
            f'{tx + h * 0.42 * math.cos(a)},{ty + h * 0.42 * math.sin(a)}" fill="none" '
            f'stroke="{colour}" stroke-width="{h * 0.09}" stroke-linecap="round"/>'
            for a in [math.radians(d) for d in (-170, -130, -90, -50, -10)])
    else:
        r = h * 0.3
        crown = (f'<circle cx="{cx}" cy="{ground - h * 0.62}" r="{r}" fill="{colour}" {_o(2)}/>'
                 f'<circle cx="{cx - r * 0.6}" cy="{ground - h * 0.5}" r="{r * 0.7}" '
                 f'fill="{colour}" {_o(2)}/>'
                 f'<circle cx="{cx + r * 0.6}" cy="{ground - h * 0.52}" r="{r * 0.72}" '
                 f'fill="{colour}" {_o(2)}/>'
                 f'<circle cx="{cx - r * 0.3}" cy="{ground - h * 0.74}" r="{r * 0.35}" '
                 f'fill="#FFFFFF" fill-opacity="0.25"/>')
    return trunk + crown


def bush(cx, ground, w, colour='#6CC26F'):
    r = w / 3
    return (f'<circle cx="{cx - r}" cy="{ground - r * 0.8}" r="{r}" fill="{colour}" {_o(2)}/>'
            f'<circle cx="{cx + r}" cy="{ground - r * 0.8}" r="{r}" fill="{colour}" {_o(2)}/>'
            f'<circle cx="{cx}" cy="{ground - r * 1.3}" r="{r * 1.1}" fill="{colour}" {_o(2)}/>'
            f'<rect x="{cx - r * 1.6}" y="{ground - r * 0.8}" width="{r * 3.2}" height="{r * 0.8}" '
            f'fill="{colour}"/>')


def rock(cx, ground, w, colour='#B8B3AD'):
    h = w * 0.6
    return (f'<path d="M{cx - w / 2},{ground} Q{cx - w * 0.45},{ground - h} {cx - w * 0.05},'
            f'{ground - h} Q{cx + w * 0.45},{ground - h * 0.95} {cx + w / 2},{ground} Z" '
            f'fill="{colour}" {_o(2)}/>'
            f'<path d="M{cx - w * 0.25},{ground - h * 0.7} Q{cx - w * 0.1},{ground - h * 0.9} '
            f'{cx + w * 0.1},{ground - h * 0.85}" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"/>')


def fence(x, ground, w, colour='#E6D2B5'):
    out = (f'<rect x="{x}" y="{ground - 26}" width="{w}" height="6" rx="2" fill="{colour}" {_o(1.8)}/>'
           f'<rect x="{x}" y="{ground - 14}" width="{w}" height="6" rx="2" fill="{colour}" {_o(1.8)}/>')
    for px in range(int(x + 4), int(x + w - 6), 18):
        out += (f'<path d="M{px},{ground} L{px},{ground - 30} L{px + 5},{ground - 36} '
                f'L{px + 10},{ground - 30} L{px + 10},{ground} Z" fill="{colour}" {_o(1.8)}/>')
    return out


def crate(x, ground, s, colour='#D9A066'):
    return (f'<rect x="{x}" y="{ground - s}" width="{s}" height="{s}" rx="2" fill="{colour}" {_o(2)}/>'
            f'<path d="M{x + 3},{ground - s + 3} L{x + s - 3},{ground - 3} M{x + s - 3},{ground - s + 3} '
            f'L{x + 3},{ground - 3}" stroke="{shade(colour, 0.3)}" stroke-width="2.5"/>')


def grass(cx, ground, s=10, colour='#4FA85A'):
    return (f'<path d="M{cx - s},{ground} Q{cx - s * 0.8},{ground - s} {cx - s * 0.3},{ground - s * 1.3} '
            f'Q{cx - s * 0.3},{ground - s * 0.6} {cx},{ground - s * 0.2} Q{cx + s * 0.2},'
            f'{ground - s * 1.1} {cx + s * 0.6},{ground - s * 1.4} Q{cx + s * 0.6},{ground - s * 0.6} '
            f'{cx + s},{ground} Z" fill="{colour}"/>')


def flowers(cx, ground, n, colours=('#FF8FB1', '#FFD166', '#FFFFFF', '#B39DDB')):
    out = ''
    for k in range(n):
        fx = cx + (k - (n - 1) / 2) * 9
        fy = ground - 8 - (k % 2) * 5
        out += (f'<line x1="{fx}" y1="{ground}" x2="{fx}" y2="{fy}" stroke="#4FA85A" '
                f'stroke-width="2"/><circle cx="{fx}" cy="{fy}" r="4" '
                f'fill="{colours[k % len(colours)]}" {_o(1.2)}/>')
    return out


def scaffold(x, ground, w, h, colour='#C98B4E'):
    """Wooden poles, planks and cross braces over a building in progress."""
    out = ''
    poles = [x, x + w * 0.5, x + w]
    for px in poles:
        out += (f'<rect x="{px - 4}" y="{ground - h}" width="8" height="{h}" rx="2" '
                f'fill="{colour}" {_o(2)}/>')
    levels = max(2, int(h // 55))
    for k in range(1, levels + 1):
        ly = ground - k * h / levels + 4
        out += (f'<rect x="{x - 8}" y="{ly}" width="{w + 16}" height="8" rx="2" '
                f'fill="{lighter(colour, 0.15)}" {_o(2)}/>')
        if k < levels + 1:
            for a, b in ((poles[0], poles[1]), (poles[1], poles[2])):
                by = ground - (k - 1) * h / levels
                out += (f'<line x1="{a}" y1="{by - 4}" x2="{b}" y2="{ly + 8}" '
                        f'stroke="{shade(colour, 0.25)}" stroke-width="3.5"/>')
    return out


def cone(cx, ground, s=16):
    return (f'<path d="M{cx - s * 0.5},{ground - 3} L{cx},{ground - s * 1.6} L{cx + s * 0.5},'
            f'{ground - 3} Z" fill="#FF8A3D" {_o(2)}/>'
            f'<path d="M{cx - s * 0.32},{ground - s * 0.6} L{cx + s * 0.32},{ground - s * 0.6}" '
            f'stroke="#FFFFFF" stroke-width="4"/>'
            f'<rect x="{cx - s * 0.7}" y="{ground - 5}" width="{s * 1.4}" height="5" rx="2" '
            f'fill="#FF8A3D" {_o(1.5)}/>')


def brick_stack(x, ground, colour='#D8735A'):
    out = ''
    for row in range(3):
        for k in range(3 - row):
            bx = x + row * 9 + k * 18
            by = ground - (row + 1) * 10
            out += (f'<rect x="{bx}" y="{by}" width="17" height="9" rx="1.5" fill="{colour}" '
                    f'{_o(1.5)}/>')
    return out


def ladder(x, ground, h, tilt=8):
    out = (f'<line x1="{x}" y1="{ground}" x2="{x + tilt}" y2="{ground - h}" stroke="#9C6B48" '
           f'stroke-width="4"/><line x1="{x + 16}" y1="{ground}" x2="{x + 16 + tilt}" '
           f'y2="{ground - h}" stroke="#9C6B48" stroke-width="4"/>')
    for k in range(1, int(h // 14)):
        t = k * 14 / h
        out += (f'<line x1="{x + tilt * t}" y1="{ground - k * 14}" x2="{x + 16 + tilt * t}" '
                f'y2="{ground - k * 14}" stroke="#9C6B48" stroke-width="3"/>')
    return out


def darker_of(c, t=0.25):
    return darker(c, t)
