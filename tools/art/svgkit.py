"""Small helpers for writing the game's SVG art: colours, documents, and the stroke digits
that every brick number is drawn with (paths, so the art never depends on installed fonts)."""

import colorsys
import math
import re


def hex_to_rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return '#%02X%02X%02X' % tuple(max(0, min(255, round(c * 255))) for c in rgb)


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t):
    return mix(c, '#FFFFFF', t)


def darker(c, t):
    return mix(c, '#000000', t)


def shade(c, t):
    """Darker while keeping saturation: moves lightness down in HLS."""
    r, g, b = hex_to_rgb(c)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return rgb_to_hex(colorsys.hls_to_rgb(h, max(0.0, l * (1 - t)), min(1.0, s * 1.05)))


def luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in hex_to_rgb(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def document(w, h, body, defs=''):
    d = f'<defs>{defs}</defs>' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{a}"' if a != 1 else '') + '/>' for o, c, a in _stops(stops))
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}'
            f'</linearGradient>')


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"' +
                (f' stop-opacity="{a}"' if a != 1 else '') + '/>' for o, c, a in _stops(stops))
    f = ''
    if fx is not None:
        f = f' fx="{fx}" fy="{fy}"'
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], 1
        else:
            yield st


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append(f'{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}')
    return 'M' + ' L'.join(pts) + ' Z'


def sparkle_path(cx, cy, r):
    """A four-pointed twinkle."""
    k = r * 0.22
    return (f'M{cx:.2f},{cy - r:.2f} Q{cx + k:.2f},{cy - k:.2f} {cx + r:.2f},{cy:.2f} '
            f'Q{cx + k:.2f},{cy + k:.2f} {cx:.2f},{cy + r:.2f} '
            f'Q{cx - k:.2f},{cy + k:.2f} {cx - r:.2f},{cy:.2f} '
            f'Q{cx - k:.2f},{cy - k:.2f} {cx:.2f},{cy - r:.2f} Z')


# ---- Stroke digits -------------------------------------------------------------------------
# Each digit is a centre line on a 10 x 16 cell (y down), drawn with a thick round stroke: a
# friendly rounded numeral that stays legible at 20 pixels.
DIGITS = {
    '0': 'M5,1 C8.4,1 9,4.4 9,8 C9,11.6 8.4,15 5,15 C1.6,15 1,11.6 1,8 C1,4.4 1.6,1 5,1 Z',
    '1': 'M1.6,4 L4.8,1.2 L4.8,15',
    '2': 'M1.4,4.6 C1.4,2.3 3.1,1 5.1,1 C7.3,1 8.7,2.5 8.7,4.5 C8.7,7.2 6.2,9.2 1.3,15 L9,15',
    '3': 'M1.6,1.6 L8.5,1.6 L4.6,6.6 C7.5,6.6 9,8.5 9,10.8 C9,13.4 7.1,15 4.8,15 '
         'C3.1,15 1.9,14.3 1.1,13.1',
    '4': 'M6.9,15 L6.9,1.2 L1,10.9 L9.4,10.9',
    '5': 'M8.5,1.5 L2.5,1.5 L1.9,7.3 C2.9,6.5 3.9,6.1 5.1,6.1 C7.5,6.1 9,8 9,10.5 '
         'C9,13.1 7.2,15 4.8,15 C3.1,15 1.9,14.3 1.1,13.1',
    '6': 'M7.9,1.4 C4,2.4 1.2,5.9 1.2,10.1 C1.2,13 2.8,15 5.1,15 C7.4,15 8.9,13.2 8.9,10.8 '
         'C8.9,8.4 7.3,6.8 5.2,6.8 C3.4,6.8 1.9,7.8 1.3,9.4',
    '7': 'M1.1,1.5 L8.9,1.5 L3.9,15',
    '8': 'M5,7.6 C3,7.6 1.8,6.3 1.8,4.4 C1.8,2.4 3.2,1 5,1 C6.8,1 8.2,2.4 8.2,4.4 '
         'C8.2,6.3 7,7.6 5,7.6 C2.6,7.6 1.2,9.2 1.2,11.3 C1.2,13.5 2.8,15 5,15 '
         'C7.2,15 8.8,13.5 8.8,11.3 C8.8,9.2 7.4,7.6 5,7.6 Z',
    '9': 'M2.1,14.6 C6,13.6 8.8,10.1 8.8,5.9 C8.8,3 7.2,1 4.9,1 C2.6,1 1.1,2.8 1.1,5.2 '
         'C1.1,7.6 2.7,9.2 4.8,9.2 C6.6,9.2 8.1,8.2 8.7,6.6',
}
# Left and right ink extents of each centre line (so "1" packs tightly).
DIGIT_SPAN = {d: (1.0, 9.0) for d in DIGITS}
DIGIT_SPAN['1'] = (1.6, 4.8)
DIGIT_SPAN['4'] = (1.0, 9.4)
DIGIT_SPAN['7'] = (1.1, 8.9)
GLYPH_H = 14.0  # ink height of the centre lines (1 .. 15)
_TOKEN = re.compile(r'[MLCZQ]|-?\d+(?:\.\d+)?')


def _transform_path(path, ox, oy, sx, sy):
    out = []
    tokens = _TOKEN.findall(path)
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t in 'MLCZQ':
            out.append(t)
            i += 1
            continue
        x, y = float(tokens[i]), float(tokens[i + 1])
        out.append(f'{ox + x * sx:.2f},{oy + y * sy:.2f}')
        i += 2
    return ' '.join(out)


def number_paths(text, cx, cy, max_w, max_h, min_condense=0.78, gap=1.9):
    """Centre lines of `text` fitted in a max_w x max_h box around (cx, cy): the path data and
    the stroke width. The glyphs shrink with their count and may be condensed sideways."""
    spans = [DIGIT_SPAN[c] for c in text]
    ink_w = sum(b - a for a, b in spans) + gap * (len(text) - 1)
    stroke_units = 3.1  # stroke width in glyph units at full height
    # The ink box grows by the stroke on each side.
    sy = max_h / (GLYPH_H + stroke_units)
    sx = sy
    full_w = (ink_w + stroke_units) * sx
    if full_w > max_w:
        sx = max_w / (ink_w + stroke_units)
        if sx < sy * min_condense:
            sy = sx / min_condense
    stroke = stroke_units * min(sx, sy) * 1.02
    total = ink_w * sx
    x = cx - total / 2.0
    paths = []
    top = cy - (GLYPH_H / 2.0 + 1.0) * sy  # centre line y 1 .. 15 -> centred
    for c, (a, b) in zip(text, spans):
        paths.append(_transform_path(DIGITS[c], x - a * sx, top, sx, sy))
        x += (b - a) * sx + gap * sx
    return ' '.join(paths), stroke


def number_group(text, cx, cy, max_w, max_h, fill, outline=None, outline_w=0.0, shadow=None,
                 shadow_dy=2.0):
    d, sw = number_paths(text, cx, cy, max_w, max_h)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    out = ''
    if shadow:
        out += (f'<path d="{d}" {common} stroke="{shadow}" stroke-opacity="0.35" '
                f'stroke-width="{sw + outline_w * 2:.2f}" transform="translate(0,{shadow_dy})"/>')
    if outline:
        out += f'<path d="{d}" {common} stroke="{outline}" stroke-width="{sw + outline_w * 2:.2f}"/>'
    out += f'<path d="{d}" {common} stroke="{fill}" stroke-width="{sw:.2f}"/>'
    return out
