"""The lobby's town map: an island in a calm sea with a winding road from the harbour up to the
hill, 21 building plots along it, trees, flower beds, rocks and boats.

The map is one drawing cut into square tiles ("town/tile_<row>_<column>", row 0 at the top), each
a world sprite of TILE world units, because one picture of the whole map would not fit a texture
page. "town/town_map.json" describes the map for the game: its size in world units, the tile
grid, and the 21 plot anchors (world units, origin at the map's centre, y up) where buildings
stand, numbered along the road from the harbour."""

import json
import math
import random

from svgkit import darker, lighter, linear, radial

UNIT = 100            # SVG pixels per world unit
TILE = 8              # world units per tile side
COLUMNS, ROWS = 3, 4  # tiles
W, H = COLUMNS * TILE * UNIT, ROWS * TILE * UNIT

SEA = '#5EC4E0'
SEA_DEEP = '#48AFD3'
SAND = '#F3DFA6'
GRASS = '#8ED36B'
GRASS_DARK = '#79C25A'
ROAD = '#E9D3A4'
ROAD_EDGE = '#CDB07A'
PLOT = '#D9C08C'
PLOT_EDGE = '#B99A62'

# The road from the harbour (bottom) to the hill (top), as SVG points.
ROAD_POINTS = [(1200, 3080), (1180, 2860), (620, 2620), (560, 2330), (1780, 2060), (1840, 1760),
               (640, 1500), (580, 1200), (1760, 960), (1800, 680), (1200, 430)]


def island_path():
    """A soft island outline: a rounded rectangle pushed in and out by slow waves."""
    cx, cy = W / 2, H / 2 - 10
    rx, ry = W / 2 - 150, H / 2 - 160
    pts = []
    n = 120
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        # Superellipse: flatter sides than an ellipse, so the land fills the map.
        k = 3.2
        x = math.copysign(abs(c) ** (2 / k), c) * rx
        y = math.copysign(abs(s) ** (2 / k), s) * ry
        wobble = 1 + 0.035 * math.sin(3 * a + 0.6) + 0.025 * math.sin(7 * a + 1.9)
        pts.append((cx + x * wobble, cy + y * wobble))
    return smooth_closed(pts)


def smooth_closed(pts):
    """A closed path through the points with quadratic curves between midpoints."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = f'M{mids[-1][0]:.1f},{mids[-1][1]:.1f}'
    for i in range(n):
        d += f' Q{pts[i][0]:.1f},{pts[i][1]:.1f} {mids[i][0]:.1f},{mids[i][1]:.1f}'
    return d + 'Z'


def road_path():
    """The road as one smooth open path through ROAD_POINTS."""
    p = ROAD_POINTS
    d = f'M{p[0][0]},{p[0][1]}'
    for i in range(1, len(p) - 1):
        mx, my = (p[i][0] + p[i + 1][0]) / 2, (p[i][1] + p[i + 1][1]) / 2
        d += f' Q{p[i][0]},{p[i][1]} {mx:.1f},{my:.1f}'
    return d + f' L{p[-1][0]},{p[-1][1]}'


def road_samples(step=6):
    """Points along the drawn road (the same curves as road_path), about step pixels apart."""
    p = ROAD_POINTS
    pieces = [(p[0], p[0], ((p[1][0] + p[0][0]) / 2, (p[1][1] + p[0][1]) / 2))]
    pieces = []
    start = p[0]
    for i in range(1, len(p) - 1):
        end = ((p[i][0] + p[i + 1][0]) / 2, (p[i][1] + p[i + 1][1]) / 2)
        pieces.append((start, p[i], end))
        start = end
    pieces.append((start, start, p[-1]))
    out = []
    for a, c, b in pieces:
        length = math.hypot(c[0] - a[0], c[1] - a[1]) + math.hypot(b[0] - c[0], b[1] - c[1])
        n = max(2, int(length / step))
        for k in range(n):
            t = k / n
            u = 1 - t
            out.append((u * u * a[0] + 2 * u * t * c[0] + t * t * b[0],
                        u * u * a[1] + 2 * u * t * c[1] + t * t * b[1]))
    out.append(p[-1])
    return out


def plots():
    """The 21 plot centres (SVG pixels), numbered along the road from the harbour: walking up the
    road, a plot is laid beside it, alternately on the left and the right, wherever it clears
    the road and the plots before it."""
    samples = road_samples()
    out = []
    side = 1
    k = 30
    while len(out) < 21 and k < len(samples) - 2:
        (x0, y0), (x1, y1) = samples[k - 1], samples[k + 1]
        length = math.hypot(x1 - x0, y1 - y0) or 1.0
        placed = False
        for s in (side, -side):
            nx, ny = -(y1 - y0) / length * s, (x1 - x0) / length * s
            for off in (165, 190, 215, 240):
                x, y = samples[k][0] + nx * off, samples[k][1] + ny * off
                if (on_land(x, y, 40) and not near_road(x, y, samples, 0, PLOT_W / 2 + 10,
                                                        PLOT_H / 2 + 10)
                        and not in_plot(x, y, out, 55)):
                    out.append((x, y))
                    side = -s
                    placed = True
                    break
            if placed:
                break
        k += 44 if placed else 3
    return out


PLOT_W, PLOT_H = 220, 170


def plot_art(x, y, number):
    x0, y0 = x - PLOT_W / 2, y - PLOT_H / 2
    posts = ''.join(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="7" fill="#FFFFFF" '
                    f'stroke="{PLOT_EDGE}" stroke-width="3"/>'
                    for px, py in ((x0 + 6, y0 + 6), (x0 + PLOT_W - 6, y0 + 6),
                                   (x0 + 6, y0 + PLOT_H - 6), (x0 + PLOT_W - 6, y0 + PLOT_H - 6)))
    return (f'<rect x="{x0 + 6:.1f}" y="{y0 + 12:.1f}" width="{PLOT_W}" height="{PLOT_H}" rx="26" '
            f'fill="#000000" fill-opacity="0.10"/>'
            f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{PLOT_W}" height="{PLOT_H}" rx="26" '
            f'fill="{PLOT}" stroke="{PLOT_EDGE}" stroke-width="5"/>'
            f'<rect x="{x0 + 22:.1f}" y="{y0 + 22:.1f}" width="{PLOT_W - 44}" height="{PLOT_H - 44}" '
            f'rx="16" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="5" '
            f'stroke-dasharray="18 14"/>' + posts)


def tree(x, y, r, tint):
    leaf = lighter(tint, 0.0)
    return (f'<ellipse cx="{x:.1f}" cy="{y + r * 0.9:.1f}" rx="{r * 0.95:.1f}" ry="{r * 0.35:.1f}" '
            f'fill="#2F5F2A" fill-opacity="0.22"/>'
            f'<rect x="{x - r * 0.14:.1f}" y="{y:.1f}" width="{r * 0.28:.1f}" height="{r * 0.85:.1f}" '
            f'rx="{r * 0.1:.1f}" fill="#8A5A3C"/>'
            f'<circle cx="{x:.1f}" cy="{y - r * 0.15:.1f}" r="{r:.1f}" fill="{darker(leaf, 0.12)}"/>'
            f'<circle cx="{x - r * 0.12:.1f}" cy="{y - r * 0.3:.1f}" r="{r * 0.82:.1f}" fill="{leaf}"/>'
            f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.55:.1f}" r="{r * 0.3:.1f}" '
            f'fill="{lighter(leaf, 0.35)}" fill-opacity="0.8"/>')


def pine(x, y, r, tint):
    return (f'<ellipse cx="{x:.1f}" cy="{y + r * 0.95:.1f}" rx="{r * 0.8:.1f}" ry="{r * 0.3:.1f}" '
            f'fill="#2F5F2A" fill-opacity="0.22"/>'
            f'<rect x="{x - r * 0.12:.1f}" y="{y + r * 0.4:.1f}" width="{r * 0.24:.1f}" '
            f'height="{r * 0.5:.1f}" fill="#7A4E33"/>'
            f'<path d="M{x:.1f},{y - r * 1.4:.1f} L{x + r * 0.85:.1f},{y + r * 0.5:.1f} '
            f'L{x - r * 0.85:.1f},{y + r * 0.5:.1f}Z" fill="{darker(tint, 0.1)}"/>'
            f'<path d="M{x:.1f},{y - r * 1.4:.1f} L{x + r * 0.2:.1f},{y + r * 0.5:.1f} '
            f'L{x - r * 0.85:.1f},{y + r * 0.5:.1f}Z" fill="{lighter(tint, 0.12)}"/>')


def flowers(x, y, rng):
    colours = ['#FF8FA3', '#FFE066', '#FFFFFF', '#C39BFF']
    out = ''
    for _ in range(7):
        fx, fy = x + rng.uniform(-45, 45), y + rng.uniform(-22, 22)
        out += f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="{rng.uniform(6, 9):.1f}" fill="{rng.choice(colours)}"/>'
    return f'<ellipse cx="{x}" cy="{y}" rx="60" ry="30" fill="{GRASS_DARK}"/>' + out


def boat(x, y, flip):
    s = -1 if flip else 1
    return (f'<g transform="translate({x},{y}) scale({s},1)">'
            f'<ellipse cx="0" cy="34" rx="80" ry="12" fill="#FFFFFF" fill-opacity="0.35"/>'
            f'<path d="M-70,0 L70,0 L48,30 L-48,30Z" fill="#E76F51"/>'
            f'<rect x="-70" y="-6" width="140" height="10" rx="4" fill="#FFFFFF"/>'
            f'<rect x="-4" y="-110" width="8" height="106" fill="#6B4A34"/>'
            f'<path d="M6,-104 L64,-18 L6,-18Z" fill="#FFFFFF"/>'
            f'<path d="M-6,-90 L-50,-18 L-6,-18Z" fill="#FFF3D6"/></g>')


def waves(rng):
    """Short white wave marks scattered over the sea, as (svg, box) items."""
    out = []
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        out.append((f'<path d="M{x:.0f},{y:.0f} q18,-12 36,0 q18,12 36,0" fill="none" '
                    f'stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="5" '
                    f'stroke-linecap="round"/>', (x - 5, y - 12, x + 77, y + 12)))
    return out


def harbour():
    """A wooden pier where the road meets the sea."""
    x, y = 1200, 3080
    planks = ''.join(f'<rect x="{x - 70}" y="{y + 20 + i * 34}" width="140" height="26" rx="4" '
                     f'fill="#B07D52"/>' for i in range(5))
    return (f'<rect x="{x - 80}" y="{y + 10}" width="160" height="190" rx="10" fill="#7E5634"/>'
            + planks)


def in_plot(x, y, plot_list, margin):
    return any(abs(x - px) < PLOT_W / 2 + margin and abs(y - py) < PLOT_H / 2 + margin
               for px, py in plot_list)


def near_road(x, y, samples, margin, half_w=0.0, half_h=0.0):
    """True when a box of half_w x half_h around the point comes within margin - half of the
    box of the road (a point when both are 0)."""
    if half_w or half_h:
        return any(abs(x - rx) < half_w + 48 and abs(y - ry) < half_h + 48 for rx, ry in samples)
    return any((x - rx) ** 2 + (y - ry) ** 2 < margin * margin for rx, ry in samples)


def on_land(x, y, inset=0):
    # Well inside the island's outline (an ellipse-ish test with a safe margin).
    nx, ny = (x - W / 2) / (W / 2 - 260 - inset), (y - H / 2) / (H / 2 - 270 - inset)
    return abs(nx) ** 3.2 + abs(ny) ** 3.2 < 1.0


def drawing():
    """The whole map as a list of (svg, box) items in drawing order; box is the item's extent
    (x0, y0, x1, y1) in SVG pixels, or None for what spans the map. A tile keeps only the items
    that reach into it, so each tile rasterizes quickly."""
    rng = random.Random(21)
    plot_list = plots()
    samples = road_samples()
    defs = (radial('sea', [(0, SEA), (1, SEA_DEEP)], r=0.75) +
            linear('hill', [(0, '#A6E07F'), (1, GRASS)]))
    island = island_path()
    items = [(f'<rect width="{W}" height="{H}" fill="url(#sea)"/>', None)]
    items += waves(rng)
    items.append((f'<path d="{island}" fill="#FFFFFF" fill-opacity="0.35" '
                  f'transform="translate({W * -0.015:.0f},{H * -0.012:.0f}) scale(1.03,1.024)"/>',
                  None))
    items.append((f'<path d="{island}" fill="{SAND}"/>', None))
    items.append((f'<path d="{island}" fill="url(#hill)" transform="translate({W * 0.035:.0f},'
                  f'{H * 0.03:.0f}) scale(0.93,0.94)"/>', None))
    # Soft patches of darker meadow.
    for _ in range(26):
        x, y = rng.uniform(300, W - 300), rng.uniform(350, H - 350)
        if on_land(x, y):
            rx, ry = rng.uniform(90, 200), rng.uniform(50, 110)
            items.append((f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" '
                          f'fill="{GRASS_DARK}" fill-opacity="0.45"/>',
                          (x - rx - 2, y - ry - 2, x + rx + 2, y + ry + 2)))
    items.append((harbour(), (1110, 3080, 1290, 3290)))
    road = road_path()
    items.append((f'<path d="{road}" fill="none" stroke="{ROAD_EDGE}" stroke-width="96" '
                  f'stroke-linecap="round" stroke-linejoin="round"/>'
                  f'<path d="{road}" fill="none" stroke="{ROAD}" stroke-width="78" '
                  f'stroke-linecap="round" stroke-linejoin="round"/>'
                  f'<path d="{road}" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" '
                  f'stroke-width="6" stroke-dasharray="26 30" stroke-linecap="round"/>', None))
    for i, (x, y) in enumerate(plot_list):
        items.append((plot_art(x, y, i),
                      (x - PLOT_W / 2 - 10, y - PLOT_H / 2 - 10, x + PLOT_W / 2 + 16,
                       y + PLOT_H / 2 + 22)))
    # Trees, flowers and rocks where nothing else stands; drawn from the top down so nearer
    # trees overlap farther ones.
    things = []
    for _ in range(900):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if not on_land(x, y) or in_plot(x, y, plot_list, 45) or near_road(x, y, samples, 110):
            continue
        if any((x - tx) ** 2 + (y - ty) ** 2 < 70 ** 2 for _, tx, ty, _ in things):
            continue
        kind = rng.random()
        things.append((y, x, y, kind))
    for _, x, y, kind in sorted(things):
        box = (x - 70, y - 80, x + 70, y + 75)
        if kind < 0.55:
            items.append((tree(x, y, rng.uniform(34, 48),
                               rng.choice(['#5DB04A', '#4FA45A', '#6CBF45'])), box))
        elif kind < 0.85:
            items.append((pine(x, y, rng.uniform(32, 42), rng.choice(['#3E9A55', '#4A8F4C'])),
                          box))
        elif kind < 0.95:
            items.append((flowers(x, y, rng), box))
        else:
            items.append((f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="30" ry="20" fill="#B8B8B0"/>'
                          f'<ellipse cx="{x - 8:.0f}" cy="{y - 6:.0f}" rx="14" ry="8" '
                          f'fill="#D8D8D0"/>', box))
    for bx, by, flip in ((380, 3180, False), (2050, 240, True), (2200, 2700, False)):
        items.append((boat(bx, by, flip), (bx - 90, by - 120, bx + 90, by + 50)))
    return defs, items


def tile(defs, items, row, column):
    x, y = column * TILE * UNIT, row * TILE * UNIT
    size = TILE * UNIT
    body = ''.join(svg for svg, box in items
                   if box is None or (box[0] < x + size and box[2] > x and box[1] < y + size
                                      and box[3] > y))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="{x} {y} {size} {size}"><defs>{defs}</defs>{body}</svg>\n')


def to_world(x, y):
    return round((x - W / 2) / UNIT, 3), round((H / 2 - y) / UNIT, 3)


def description():
    return {
        'size': [W / UNIT, H / UNIT],
        'tile': TILE,
        'columns': COLUMNS,
        'rows': ROWS,
        'plots': [list(to_world(x, y)) for x, y in plots()],
    }


def generate(write, write_data):
    defs, items = drawing()
    meta = json.dumps({'pixelsPerUnit': UNIT, 'space': 'world'})
    for row in range(ROWS):
        for column in range(COLUMNS):
            write(f'town/tile_{row}_{column}.svg', tile(defs, items, row, column), meta)
    write_data('town/town_map.json', json.dumps(description(), indent=1))
