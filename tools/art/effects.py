"""Effect pictures: the particle of each before-merge effect skin ("effects/<FileName>_particle"),
the skin list's badge of each ("ui/skins/effects/<FileName>"), and the shared merge pictures (the
bounce flash "effects/brick_bounce", the merge burst "effects/merge_star" and
"effects/merge_glow")."""

import math

from svgkit import darker, document, lighter, linear, radial, shade, sparkle_path, star_path

P = 64  # particle picture size


def _glow(id_, colour, opacity=0.8):
    return radial(id_, [(0, colour, opacity), (0.45, colour, opacity * 0.45), (1, colour, 0)])


def electric(c):
    d = 'M36,4 L18,34 L30,34 L24,60 L46,26 L33,26 L40,4 Z'
    return (_glow('g', c, 0.6), f'<circle cx="32" cy="32" r="30" fill="url(#g)"/>'
            f'<path d="{d}" fill="#FFFFFF" stroke="{c}" stroke-width="3" stroke-linejoin="round"/>')


def wind(c):
    return ('', f'<path d="M6,26 Q30,8 54,20 Q40,18 30,26 Q22,32 10,30 Z" fill="{c}" '
                f'fill-opacity="0.9"/>'
                f'<path d="M12,44 Q34,32 58,40 Q44,40 34,46 Q26,50 16,48 Z" fill="#FFFFFF" '
                f'fill-opacity="0.85"/>')


def fire(c):
    defs = linear('f', [(0, '#FFF3A0'), (0.5, c), (1, darker(c, 0.25))], 0, 1, 0, 0)
    return (defs + _glow('g', c, 0.5),
            f'<circle cx="32" cy="38" r="26" fill="url(#g)"/>'
            f'<path d="M32,4 C40,18 52,26 48,42 C45,54 38,60 32,60 C24,60 16,54 16,43 '
            f'C16,32 26,28 26,16 C30,20 30,26 34,28 C36,20 34,12 32,4 Z" fill="url(#f)"/>'
            f'<path d="M32,30 C36,38 42,42 40,50 C38,56 34,57 32,57 C28,57 24,54 24,49 '
            f'C24,43 30,40 32,30 Z" fill="#FFF6C8"/>')


def cutting(c):
    return (_glow('g', '#FFFFFF', 0.5),
            f'<circle cx="32" cy="32" r="28" fill="url(#g)"/>'
            f'<path d="M6,56 Q30,34 60,6 Q40,36 10,60 Z" fill="#FFFFFF"/>'
            f'<path d="M6,56 Q30,34 60,6" fill="none" stroke="{c}" stroke-width="2"/>')


def teleport(c):
    return (_glow('g', c, 0.7),
            f'<circle cx="32" cy="32" r="30" fill="url(#g)"/>'
            f'<circle cx="32" cy="32" r="18" fill="none" stroke="#FFFFFF" stroke-width="5"/>'
            f'<circle cx="32" cy="32" r="18" fill="none" stroke="{c}" stroke-width="2"/>')


def poison(c):
    defs = radial('b', [(0, lighter(c, 0.6)), (0.7, c), (1, shade(c, 0.3))], 0.38, 0.35, 0.7)
    return (defs, f'<circle cx="32" cy="34" r="24" fill="url(#b)" fill-opacity="0.92"/>'
                  f'<ellipse cx="24" cy="24" rx="7" ry="5" fill="#FFFFFF" fill-opacity="0.75" '
                  f'transform="rotate(-30 24 24)"/>'
                  f'<circle cx="44" cy="44" r="3" fill="#FFFFFF" fill-opacity="0.5"/>')


def smoke(c):
    defs = radial('s', [(0, '#FFFFFF', 0.95), (0.6, c, 0.7), (1, c, 0)])
    return (defs, f'<circle cx="24" cy="36" r="18" fill="url(#s)"/>'
                  f'<circle cx="40" cy="30" r="20" fill="url(#s)"/>'
                  f'<circle cx="33" cy="44" r="16" fill="url(#s)"/>')


def friction(c):
    return (_glow('g', c, 0.8),
            f'<circle cx="32" cy="32" r="30" fill="url(#g)"/>'
            f'<path d="M8,40 L56,24 L58,28 L10,44 Z" fill="#FFF1C2"/>'
            f'<circle cx="54" cy="26" r="5" fill="#FFFFFF"/>')


def sonic(c):
    return ('', ''.join(
        f'<path d="M{20 + k * 10},{12 + k * 2} Q{34 + k * 12},32 {20 + k * 10},{52 - k * 2}" '
        f'fill="none" stroke="{c if k % 2 else "#FFFFFF"}" stroke-width="{6 - k}" '
        f'stroke-linecap="round" stroke-opacity="{1 - k * 0.2}"/>' for k in range(3)))


def shieldbreak(c):
    defs = linear('s', [(0, '#FFFFFF'), (1, c)], 0, 0, 1, 1)
    return (defs, f'<path d="M30,4 L56,22 L40,60 L10,40 Z" fill="url(#s)" fill-opacity="0.9" '
                  f'stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'
                  f'<path d="M30,4 L34,34 L56,22 M34,34 L40,60 M34,34 L10,40" fill="none" '
                  f'stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="1.5"/>')


def portal(c):
    pts = []
    for i in range(60):
        a = i * 0.32
        r = 2 + i * 0.45
        pts.append(f'{32 + r * math.cos(a):.1f},{32 + r * math.sin(a):.1f}')
    return (_glow('g', c, 0.7),
            f'<circle cx="32" cy="32" r="30" fill="url(#g)"/>'
            f'<path d="M{" L".join(pts)}" fill="none" stroke="#FFFFFF" stroke-width="3.5" '
            f'stroke-linecap="round"/>')


def holy(c):
    rays = ''.join(f'<path d="M32,32 L{32 + 30 * math.cos(math.radians(a - 6)):.1f},'
                   f'{32 + 30 * math.sin(math.radians(a - 6)):.1f} L'
                   f'{32 + 30 * math.cos(math.radians(a + 6)):.1f},'
                   f'{32 + 30 * math.sin(math.radians(a + 6)):.1f} Z"/>' for a in range(0, 360, 45))
    return (_glow('g', c, 0.9),
            f'<circle cx="32" cy="32" r="30" fill="url(#g)"/>'
            f'<g fill="{c}" fill-opacity="0.7">{rays}</g>'
            f'<path d="{sparkle_path(32, 32, 14)}" fill="#FFFFFF"/>')


EFFECTS = {
    'BeforeMerge_Electric_Effect': (electric, '#FFE14D', '#2B2A5C'),
    'BeforeMerge_Wind_Effect': (wind, '#A5F2E6', '#1F5E6B'),
    'BeforeMerge_Fire_Effect': (fire, '#FF6A2B', '#5C1E10'),
    'BeforeMerge_Cutting_Effect': (cutting, '#C9D6E3', '#2E3A4A'),
    'BeforeMerge_Teleport_Effect': (teleport, '#B388FF', '#2A1A55'),
    'BeforeMerge_Poison_Effect': (poison, '#8BC34A', '#1F3A12'),
    'BeforeMerge_Smoke_Effect': (smoke, '#9E9E9E', '#2E2E36'),
    'BeforeMerge_Friction_Effect': (friction, '#FF9E40', '#4A2410'),
    'BeforeMerge_Sonic_Effect': (sonic, '#40C4FF', '#0F2F4F'),
    'BeforeMerge_ShieldBreak_Effect': (shieldbreak, '#90A4AE', '#22303A'),
    'BeforeMerge_Portal_Effect': (portal, '#7C4DFF', '#1A0F40'),
    'BeforeMerge_Holy_Effect': (holy, '#FFF59D', '#5A4A1A'),
}


def badge(draw, colour, back):
    """The list picture: the effect on a dark round badge, large and twice small."""
    defs, art = draw(colour)
    bg = radial('bg', [(0, lighter(back, 0.25)), (1, back)], 0.5, 0.4, 0.7)
    inner = (f'<g transform="translate(36,30) scale(1.4)">{art}</g>'
             f'<g transform="translate(10,96) scale(0.55)" opacity="0.8">{art}</g>'
             f'<g transform="translate(112,14) scale(0.5)" opacity="0.7">{art}</g>')
    body = (f'<rect x="4" y="8" width="152" height="150" rx="34" fill="{darker(back, 0.4)}"/>'
            f'<rect x="4" y="4" width="152" height="148" rx="34" fill="url(#bg)"/>' + inner +
            f'<rect x="6" y="6" width="148" height="144" rx="32" fill="none" stroke="{colour}" '
            f'stroke-opacity="0.6" stroke-width="3"/>')
    return document(160, 160, body, defs + bg)


def bounce():
    """The white flash that grows or shrinks around a merging brick."""
    return document(112, 112, '<rect x="6" y="6" width="100" height="100" rx="24" fill="none" '
                              'stroke="#FFFFFF" stroke-width="7"/>'
                              '<rect x="14" y="14" width="84" height="84" rx="18" fill="#FFFFFF" '
                              'fill-opacity="0.35"/>')


def merge_star():
    return document(P, P, (_glow_defs := '') + f'<path d="{star_path(32, 32, 28, 12)}" '
                    f'fill="#FFFFFF" stroke="#FFE27A" stroke-width="3" stroke-linejoin="round"/>')


def merge_glow():
    return document(P, P, f'<circle cx="32" cy="32" r="31" fill="url(#g)"/>',
                    radial('g', [(0, '#FFFFFF', 1), (0.35, '#FFF6C8', 0.7), (1, '#FFE27A', 0)]))


def generate(write):
    for name, (draw, colour, back) in EFFECTS.items():
        defs, art = draw(colour)
        write(f'effects/{name}_particle.svg', document(P, P, art, defs))
        write(f'ui/skins/effects/{name}.svg', badge(draw, colour, back))
    write('effects/brick_bounce.svg', bounce(), '{"pixelsPerUnit": 110}')
    write('effects/merge_star.svg', merge_star())
    write('effects/merge_glow.svg', merge_glow())
