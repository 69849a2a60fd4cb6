"""The quest road's pictures on the lobby's town map: the 21 buildings of the quest road (slot i is row i of the quest
table), a construction site with scaffolding for each, the old contents of every plot that stand
until work begins, the walking townsfolk (front and back, idle and two walk frames), the pieces
that fly to the counters, and the payout indicator over a finished building.

Names: "town/buildings/building_<ii>", "town/sites/site_<ii>", "town/plots/plot_<ii>",
"town/folk/<name>" (front), "<name>_back", "<name>_walk_<1|2>", "<name>_back_walk_<1|2>",
"town/pieces/piece_<coin|ruby|skip|magic|hammer>", "town/indicator"; the quest list and the
completion popup show the same buildings as UI sprites "ui/quests/quest_<ii>" and the site as
"ui/quests/quest_construction". World pictures stand on their bottom edge (the pivot is the
ground line) at 130 pixels per world unit, so a building covers about its plot's pad (2.2 world
units wide) on the map, the big ones a little more."""

import json

import townkit as tk
from svgkit import document, lighter, linear, radial, shade, sparkle_path, star_path

PPU = 130
FOOT = 12  # pixels below the ground line (the shadow)
PLOT_H = 130  # height of a plot's picture

# Slot, name, canvas width and height. The widths are the plots' footprints, so a plot's old
# contents and its site cover the same ground as its building.
BUILDINGS = [
    (0, 'cottage', 220, 230), (1, 'bakery', 230, 270), (2, 'flower_shop', 220, 240),
    (3, 'coffee_house', 240, 250), (4, 'general_store', 270, 250), (5, 'post_office', 250, 280),
    (6, 'fishing_shack', 220, 220), (7, 'wooden_pier', 300, 200), (8, 'school', 290, 330),
    (9, 'clinic', 260, 270), (10, 'library', 290, 300), (11, 'town_hall', 330, 360),
    (12, 'ice_cream', 230, 290), (13, 'seaside_inn', 280, 360), (14, 'fountain_square', 300, 220),
    (15, 'lighthouse', 200, 470), (16, 'museum', 320, 320), (17, 'theatre', 320, 340),
    (18, 'clock_tower', 200, 460), (19, 'fish_market', 340, 290), (20, 'grand_harbour', 380, 380),
]

# Wall colours of each building, reused by its construction site so the half-built walls match.
WALLS = {
    'cottage': '#FFE3B8', 'bakery': '#F9D7A6', 'flower_shop': '#FFD6E3', 'coffee_house': '#BFE8DE',
    'general_store': '#F2D08F', 'post_office': '#BFD7F5', 'fishing_shack': '#B98A5E',
    'wooden_pier': '#C4935F', 'school': '#E58E73', 'clinic': '#FAFAF7', 'library': '#EDE3D1',
    'town_hall': '#F4EEE3', 'ice_cream': '#FFE9F2', 'seaside_inn': '#FFF1CC',
    'fountain_square': '#E4DDD0', 'lighthouse': '#FFFFFF', 'museum': '#EFE8DA', 'theatre': '#E7A0A8',
    'clock_tower': '#E9D6B5', 'fish_market': '#CFE3EE', 'grand_harbour': '#E6E1D6',
}


def world_meta(w, h):
    return json.dumps({'pivot': [0.5, round(FOOT / h, 4)], 'pixelsPerUnit': PPU})


# ---- The buildings -------------------------------------------------------------------------

def cottage(w, g):
    c = WALLS['cottage']
    return (tk.chimney(140, 70, 20, 50) + tk.wall(40, 120, 140, g - 120, c) +
            tk.gable(40, 60, 140, 62, '#E0603F') + tk.door(95, g, 32, 62, '#7A9E5A') +
            tk.window(54, 140, 30, 30, shutters='#7A9E5A') +
            tk.window(142, 140, 30, 30, shutters='#7A9E5A') +
            tk.flower_box(50, 176, 40) + tk.flower_box(136, 176, 40) + tk.round_window(110, 96, 11))


def bakery(w, g):
    c = WALLS['bakery']
    return (tk.chimney(160, 50, 20, 50, '#B5734A') + tk.wall(35, 100, 160, g - 100, c) +
            tk.gable(35, 40, 160, 62, '#9C5B3B') + tk.window(55, 112, 30, 30) +
            tk.window(145, 112, 30, 30) + tk.awning(30, 160, 170, ['#FF9A4D', '#FFFFFF']) +
            tk.window(45, 190, 50, 54, cross=False) + tk.door(130, g, 36, 64, '#9C5B3B') +
            tk.sign(115, 80, 56, 24, '#FFF3D6', 'bread') +
            tk.icon('bread', 70, 232, 9, '#F2B45A'))


def flower_shop(w, g):
    c = WALLS['flower_shop']
    pots = ''.join(tk.flower_box(x, g - 4, 26, ('#FF6F91', '#FFD166', '#B39DDB')) for x in (24, 170))
    return (tk.wall(35, 90, 150, g - 90, c) + tk.hip(35, 50, 150, 42, '#6FBF8F') +
            tk.window(52, 104, 28, 28, shutters='#6FBF8F') +
            tk.window(140, 104, 28, 28, shutters='#6FBF8F') +
            tk.awning(30, 148, 160, ['#FF8FB1', '#FFFFFF', '#8FD19E']) +
            tk.window(46, 176, 48, 48, cross=False, glass='#CDEFF7') +
            tk.flowers(70, 216, 4) + tk.door(124, g, 34, 60, '#FF8FB1') +
            tk.sign(110, 70, 50, 24, '#FFFFFF', 'flower') + pots)


def coffee_house(w, g):
    c = WALLS['coffee_house']
    table = ('<rect x="186" y="206" width="40" height="6" rx="3" fill="#FFFFFF" stroke="#3A3350" '
             'stroke-width="2"/><line x1="206" y1="212" x2="206" y2="238" stroke="#3A3350" '
             'stroke-width="3"/><path d="M190,206 L206,170 L222,206 Z" fill="#FF9A4D" '
             'stroke="#3A3350" stroke-width="2"/>')
    return (tk.wall(30, 96, 160, g - 96, c) + tk.flat_roof(30, 84, 160, '#4E9A8F') +
            tk.sign(110, 70, 64, 26, '#6B4B3A', 'cup') + tk.arch_window(46, 110, 34, 44) +
            tk.arch_window(140, 110, 34, 44) + tk.awning(26, 170, 168, ['#6B4B3A', '#F5E6C8']) +
            tk.window(42, 196, 44, 40, cross=False) + tk.door(118, g, 36, 62, '#6B4B3A') + table)


def general_store(w, g):
    c = WALLS['general_store']
    front = ('<path d="M30,120 L30,70 L80,70 L95,50 L175,50 L190,70 L240,70 L240,120 Z" '
             f'fill="{shade(c, 0.1)}" stroke="#3A3350" stroke-width="3" stroke-linejoin="round"/>')
    return (front + tk.wall(30, 110, 210, g - 110, c) +
            tk.sign(135, 82, 90, 30, '#8D5A3B', 'crate', '#F2D08F') +
            tk.awning(26, 132, 218, ['#5B8BD9', '#FFFFFF']) + tk.window(44, 160, 54, 52, cross=False) +
            tk.window(172, 160, 54, 52, cross=False) + tk.door(116, g, 38, 70, '#8D5A3B', False) +
            tk.crate(22, g, 24) + tk.crate(236, g, 22) + tk.crate(240, g - 22, 16))


def post_office(w, g):
    c = WALLS['post_office']
    mailbox = ('<rect x="200" y="202" width="26" height="30" rx="10" fill="#E0603F" stroke="#3A3350" '
               'stroke-width="2.5"/><rect x="209" y="232" width="8" height="14" fill="#3A3350"/>'
               '<rect x="204" y="212" width="18" height="4" rx="2" fill="#3A3350"/>')
    return (tk.flag(125, 20, 50, '#FF6F61') + tk.wall(35, 110, 180, g - 110, c) +
            tk.gable(35, 62, 180, 50, '#3F6FB5') + tk.window(52, 124, 30, 32) +
            tk.window(168, 124, 30, 32) + tk.sign(125, 136, 54, 30, '#FFD166', 'envelope') +
            tk.window(52, 184, 34, 40) + tk.window(164, 184, 34, 40) +
            tk.door(106, g, 38, 66, '#3F6FB5') + tk.steps(96, g + 4, 58, 2) + mailbox)


def fishing_shack(w, g):
    c = WALLS['fishing_shack']
    stilts = ''.join(f'<rect x="{x}" y="{g - 40}" width="9" height="40" fill="#8A6242" '
                     f'stroke="#3A3350" stroke-width="2"/>' for x in (46, 104, 164))
    net = ''.join(f'<line x1="{150 + k * 9}" y1="112" x2="{146 + k * 9}" y2="156" '
                  f'stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="1.5"/>' for k in range(5))
    return (tk.water(10, g - 24, 200, 30) + stilts + tk.planks(40, 100, 140, g - 140, c) +
            tk.gable(40, 50, 140, 52, '#6E8CA0', 10) + tk.window(54, 116, 28, 26) +
            tk.door(100, g - 40, 30, 54, '#6E8CA0', False) + net +
            tk.sign(110, 76, 46, 20, '#F5E6C8', 'fish', '#5B8BD9') +
            '<path d="M182,g0 q10,-14 20,0" fill="none" stroke="#3A3350" stroke-width="2.5"/>'
            .replace('g0', str(g - 44)))


def wooden_pier(w, g):
    deck = ('<rect x="10" y="120" width="280" height="16" rx="3" fill="#C4935F" stroke="#3A3350" '
            'stroke-width="3"/>' + ''.join(
                f'<line x1="{x}" y1="121" x2="{x}" y2="135" stroke="#8A6242" stroke-width="2"/>'
                for x in range(30, 290, 20)))
    posts = ''.join(f'<rect x="{x}" y="106" width="10" height="{g - 106}" rx="2" fill="#8A6242" '
                    f'stroke="#3A3350" stroke-width="2"/>' for x in (20, 100, 180, 270))
    rope = '<path d="M25,112 Q65,128 105,112 Q145,128 185,112" fill="none" stroke="#F5E6C8" stroke-width="3"/>'
    return (tk.water(0, 140, 300, g - 136) + posts + deck + rope + tk.boat(210, 150, 90) +
            tk.crate(40, 120, 22) + '<circle cx="274" cy="98" r="12" fill="#FFFFFF" stroke="#E0603F" '
            'stroke-width="6"/>')


def school(w, g):
    c = WALLS['school']
    bell = (tk.wall(120, 40, 50, 60, '#F4EEE3') + tk.gable(120, 10, 50, 32, '#3F6FB5', 6) +
            '<path d="M135,86 Q145,60 155,86 Z" fill="#FFD166" stroke="#3A3350" stroke-width="2"/>')
    return (bell + tk.wall(25, 120, 240, g - 120, c) + tk.bricks_pattern(25, 120, 240, g - 120, c, 8) +
            tk.hip(25, 92, 240, 30, '#3F6FB5') + tk.clock_face(145, 140, 16) +
            ''.join(tk.window(x, 176, 32, 36) for x in (40, 85, 173, 218)) +
            tk.door(126, g, 38, 70, '#3F6FB5') + tk.steps(112, g + 4, 66, 2) +
            tk.flag(250, 40, 56, '#FFD166'))


def clinic(w, g):
    c = WALLS['clinic']
    return (tk.wall(30, 100, 200, g - 100, c) + tk.flat_roof(30, 88, 200, '#4FB3A5') +
            tk.sign(130, 70, 44, 36, '#E8505B', 'cross') +
            ''.join(tk.window(x, 116, 34, 32, glass='#BFE6F7') for x in (48, 178)) +
            tk.window(114, 116, 32, 32, glass='#BFE6F7') +
            ''.join(tk.window(x, 174, 34, 34, glass='#BFE6F7') for x in (48, 178)) +
            tk.door(110, g, 40, 68, '#4FB3A5', False) +
            '<rect x="104" y="182" width="52" height="8" rx="4" fill="#E8505B"/>' +
            tk.bush(30, g, 30) + tk.bush(230, g, 30))


def library(w, g):
    c = WALLS['library']
    cols = ''.join(tk.column(x, 140, 16, g - 150) for x in (52, 96, 178, 222))
    return (tk.wall(36, 120, 218, g - 120, c) + tk.pediment(30, 70, 230, 52, c) +
            tk.icon('book', 145, 102, 14, '#8D6E63') + cols +
            tk.arch_window(124, 150, 42, 50, glass='#F9E0A8') +
            tk.steps(40, g + 4, 210, 3) + tk.door(128, g - 12, 34, 44, '#8D6E63'))


def town_hall(w, g):
    c = WALLS['town_hall']
    cols = ''.join(tk.column(x, 176, 16, g - 188) for x in (70, 112, 202, 244))
    return (tk.flag(165, 8, 44, '#FF6F61') + tk.dome(165, 100, 50, '#6FA8DC') +
            tk.wall(40, 150, 250, g - 150, c) + tk.pediment(60, 108, 210, 44, c) +
            tk.clock_face(165, 132, 14) + cols + tk.arch_window(146, 186, 38, 50) +
            tk.window(48, 190, 18, 36) + tk.window(264, 190, 18, 36) +
            tk.steps(60, g + 4, 210, 3) + tk.door(150, g - 12, 30, 40, '#B5734A'))


def ice_cream(w, g):
    c = WALLS['ice_cream']
    stripes = ''.join(f'<rect x="{x}" y="130" width="12" height="{g - 130}" fill="#FFC2D9" '
                      f'fill-opacity="0.6"/>' for x in range(44, 186, 24))
    big_cone = ('<path d="M90,96 L140,96 L115,150 Z" fill="#E8B06A" stroke="#3A3350" stroke-width="3"/>'
                '<path d="M100,104 L130,104 M104,114 L126,114" stroke="#B5734A" stroke-width="2"/>'
                '<circle cx="104" cy="84" r="20" fill="#FF9EC4" stroke="#3A3350" stroke-width="3"/>'
                '<circle cx="126" cy="84" r="20" fill="#A8E6CF" stroke="#3A3350" stroke-width="3"/>'
                '<circle cx="115" cy="62" r="20" fill="#FFF3B0" stroke="#3A3350" stroke-width="3"/>'
                '<circle cx="117" cy="44" r="6" fill="#E8505B" stroke="#3A3350" stroke-width="2"/>')
    return (tk.wall(35, 130, 160, g - 130, c) + stripes + tk.flat_roof(35, 120, 160, '#FF8FB1') +
            big_cone + tk.awning(30, 150, 170, ['#FF8FB1', '#FFFFFF', '#A8E6CF']) +
            tk.window(48, 178, 50, 46, cross=False) + tk.door(134, g, 36, 62, '#FF8FB1') +
            tk.icon('cone', 73, 200, 10, '#FFFFFF'))


def seaside_inn(w, g):
    c = WALLS['seaside_inn']
    balcony = lambda y: (f'<rect x="44" y="{y}" width="192" height="8" rx="3" fill="#FFFFFF" '
                         f'stroke="#3A3350" stroke-width="2"/>' + ''.join(
                             f'<line x1="{x}" y1="{y - 16}" x2="{x}" y2="{y}" stroke="#FFFFFF" '
                             f'stroke-width="3"/>' for x in range(50, 236, 12)) +
                         f'<line x1="44" y1="{y - 16}" x2="236" y2="{y - 16}" stroke="#FFFFFF" '
                         f'stroke-width="3"/>')
    return (tk.chimney(200, 40, 22, 50, '#C9644B') + tk.wall(40, 90, 200, g - 90, c) +
            tk.gable(40, 30, 200, 62, '#4E7BB5') + tk.round_window(140, 66, 12) +
            ''.join(tk.window(x, 104, 30, 34, shutters='#4E7BB5') for x in (64, 126, 188)) +
            balcony(150) +
            ''.join(tk.window(x, 170, 30, 34, shutters='#4E7BB5') for x in (64, 188)) +
            tk.sign(141, 186, 50, 28, '#4E7BB5', 'bed') + balcony(222) +
            tk.door(122, g, 38, 70, '#4E7BB5') + tk.tree(20, g, 90, '#5DBB63', 'palm'))


def fountain_square(w, g):
    c = WALLS['fountain_square']
    paving = (f'<ellipse cx="150" cy="{g - 20}" rx="145" ry="34" fill="{c}" stroke="#3A3350" '
              'stroke-width="3"/>' + ''.join(
                  f'<ellipse cx="150" cy="{g - 20}" rx="{r}" ry="{r * 0.24:.1f}" fill="none" '
                  f'stroke="{shade(c, 0.15)}" stroke-width="2"/>' for r in (60, 100, 128)))
    basin = (f'<ellipse cx="150" cy="{g - 26}" rx="62" ry="16" fill="#5EC3E8" stroke="#3A3350" '
             'stroke-width="3"/>'
             f'<path d="M88,{g - 26} L88,{g - 40} A62,16 0 0 1 212,{g - 40} L212,{g - 26}" fill="#D9D2C5" '
             'stroke="#3A3350" stroke-width="3"/>'
             f'<ellipse cx="150" cy="{g - 40}" rx="62" ry="16" fill="#7FD3F2" stroke="#3A3350" '
             'stroke-width="3"/>'
             f'<rect x="142" y="{g - 100}" width="16" height="62" rx="4" fill="#D9D2C5" '
             'stroke="#3A3350" stroke-width="2.5"/>'
             f'<ellipse cx="150" cy="{g - 100}" rx="30" ry="8" fill="#7FD3F2" stroke="#3A3350" '
             'stroke-width="2.5"/>')
    jets = ''.join(f'<path d="M150,{g - 104} Q{150 + d * 26},{g - 150} {150 + d * 44},{g - 46}" '
                   f'fill="none" stroke="#BDEBFF" stroke-width="4" stroke-linecap="round"/>'
                   for d in (-1, -0.5, 0.5, 1))
    bench = lambda x: (f'<rect x="{x}" y="{g - 36}" width="44" height="7" rx="3" fill="#B5734A" '
                       'stroke="#3A3350" stroke-width="2"/>'
                       f'<rect x="{x}" y="{g - 48}" width="44" height="6" rx="3" fill="#B5734A" '
                       'stroke="#3A3350" stroke-width="2"/>'
                       f'<line x1="{x + 6}" y1="{g - 29}" x2="{x + 6}" y2="{g - 18}" stroke="#3A3350" '
                       'stroke-width="3"/><line x1="' + str(x + 38) + f'" y1="{g - 29}" x2="{x + 38}" '
                       f'y2="{g - 18}" stroke="#3A3350" stroke-width="3"/>')
    return (tk.tree(34, g - 30, 120) + tk.tree(266, g - 30, 110, '#6CC26F') + paving + jets +
            basin + bench(20) + bench(236) + tk.flowers(70, g - 4, 3) + tk.flowers(230, g - 4, 3))


def lighthouse(w, g):
    top = 90
    tower = (f'<path d="M62,{g - 20} L78,{top + 60} L122,{top + 60} L138,{g - 20} Z" fill="#FFFFFF" '
             'stroke="#3A3350" stroke-width="3" stroke-linejoin="round"/>')
    bands = ''
    for k in range(3):
        y0 = top + 60 + 40 + k * 90
        y1 = y0 + 40
        t0 = (y0 - (top + 60)) / (g - 20 - (top + 60))
        t1 = (y1 - (top + 60)) / (g - 20 - (top + 60))
        bands += (f'<path d="M{78 - 16 * t0:.1f},{y0} L{122 + 16 * t0:.1f},{y0} L{122 + 16 * t1:.1f},'
                  f'{y1} L{78 - 16 * t1:.1f},{y1} Z" fill="#E8505B" stroke="#3A3350" '
                  'stroke-width="2"/>')
    lamp = (f'<rect x="70" y="{top + 50}" width="60" height="12" rx="3" fill="#3A3350"/>'
            f'<rect x="80" y="{top + 10}" width="40" height="40" rx="4" fill="#FFF3B0" '
            'stroke="#3A3350" stroke-width="3"/>'
            f'<line x1="100" y1="{top + 10}" x2="100" y2="{top + 50}" stroke="#3A3350" stroke-width="2"/>'
            f'<path d="M74,{top + 12} L100,{top - 16} L126,{top + 12} Z" fill="#E8505B" '
            'stroke="#3A3350" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="100" cy="{top - 20}" r="5" fill="#3A3350"/>')
    rays = (f'<path d="M80,{top + 30} L0,{top - 6} L0,{top + 66} Z" fill="#FFF3B0" fill-opacity="0.55"/>'
            f'<path d="M120,{top + 30} L200,{top - 6} L200,{top + 66} Z" fill="#FFF3B0" '
            'fill-opacity="0.55"/>')
    rocks = tk.rock(50, g, 80, '#A59E97') + tk.rock(150, g, 90) + tk.rock(100, g + 2, 70, '#C2BCB5')
    return (rays + tower + bands + lamp + tk.window(90, top + 110, 20, 26, cross=False) +
            tk.window(88, top + 220, 24, 30, cross=False) + tk.door(86, g - 20, 28, 44, '#4E7BB5') +
            rocks)


def museum(w, g):
    c = WALLS['museum']
    cols = ''.join(tk.column(x, 150, 18, g - 162) for x in (50, 96, 142, 188, 234))
    banners = ''.join(f'<path d="M{x},150 h14 v44 l-7,-8 l-7,8 Z" fill="#8E6FD1" stroke="#3A3350" '
                      'stroke-width="2"/>' for x in (78, 224))
    return (tk.wall(36, 130, 250, g - 130, c) + tk.pediment(26, 72, 270, 60, c) +
            tk.icon('vase', 161, 108, 14, '#E58E73') + cols + banners +
            tk.door(146, g - 12, 30, 52, '#8D6E63') + tk.steps(36, g + 4, 250, 3) +
            tk.round_window(126, 106, 8) + tk.round_window(196, 106, 8))


def theatre(w, g):
    c = WALLS['theatre']
    lights = ''.join(f'<circle cx="{x}" cy="160" r="5" fill="#FFF3B0" stroke="#3A3350" '
                     'stroke-width="1.5"/>' for x in range(70, 256, 16))
    curtains = ('<path d="M120,g0 L120,200 A40,40 0 0 1 200,200 L200,g0 Z" fill="#3A3350"/>'
                '<path d="M122,g0 L122,200 Q140,214 146,g0 Z M198,g0 L198,200 Q180,214 174,g0 Z" '
                'fill="#C62F3E"/>').replace('g0', str(g))
    return (tk.wall(40, 110, 240, g - 110, c) +
            '<path d="M40,116 L40,70 Q160,20 280,70 L280,116 Z" fill="#C62F3E" stroke="#3A3350" '
            'stroke-width="3" stroke-linejoin="round"/>' +
            tk.sign(160, 80, 80, 34, '#FFD166', 'masks', '#FFFFFF') +
            '<rect x="58" y="146" width="204" height="28" rx="8" fill="#3A3350"/>' + lights +
            curtains + tk.arch_window(60, 196, 36, 60, glass='#F9E0A8') +
            tk.arch_window(224, 196, 36, 60, glass='#F9E0A8'))


def clock_tower(w, g):
    c = WALLS['clock_tower']
    return (tk.wall(56, 150, 88, g - 150, c) + tk.bricks_pattern(56, 150, 88, g - 150, c, 10) +
            tk.wall(46, 110, 108, 46, shade(c, 0.08)) + tk.clock_face(100, 133, 20) +
            '<rect x="62" y="56" width="76" height="56" fill="#F4EEE3" stroke="#3A3350" stroke-width="3"/>'
            '<path d="M72,112 L72,76 A28,28 0 0 1 128,76 L128,112 Z" fill="#3A3350"/>'
            '<path d="M88,98 Q100,70 112,98 Z" fill="#FFD166" stroke="#3A3350" stroke-width="2"/>'
            '<path d="M52,58 L100,6 L148,58 Z" fill="#4E9A8F" stroke="#3A3350" stroke-width="3" '
            'stroke-linejoin="round"/>' +
            tk.arch_window(86, 220, 28, 44) + tk.arch_window(86, 300, 28, 44) +
            tk.door(84, g, 32, 56, '#8D6E63'))


def fish_market(w, g):
    c = WALLS['fish_market']
    stalls = ''.join(
        f'<rect x="{x}" y="{g - 40}" width="60" height="40" fill="#C4935F" stroke="#3A3350" '
        f'stroke-width="2.5"/>' + tk.icon('fish', x + 20, g - 48, 9, '#7FB3D5') +
        tk.icon('fish', x + 42, g - 46, 8, '#F29E7E') for x in (40, 140, 240))
    return (tk.wall(30, 120, 280, g - 120, c) +
            '<path d="M20,126 Q170,20 320,126 Z" fill="#5B8BD9" stroke="#3A3350" stroke-width="3"/>' +
            '<path d="M60,110 Q110,80 150,76" fill="none" stroke="#FFFFFF" stroke-opacity="0.4" '
            'stroke-width="5" stroke-linecap="round"/>' +
            tk.round_window(170, 96, 20) + tk.sign(170, 150, 90, 30, '#FFFFFF', 'fish', '#5B8BD9') +
            tk.awning(30, 176, 280, ['#5B8BD9', '#FFFFFF']) + stalls)


def grand_harbour(w, g):
    c = WALLS['grand_harbour']
    crane = ('<rect x="284" y="90" width="12" height="200" fill="#FFB74D" stroke="#3A3350" stroke-width="2.5"/>'
             '<path d="M240,96 L370,96 L370,108 L240,108 Z" fill="#FFB74D" stroke="#3A3350" stroke-width="2.5"/>'
             '<line x1="350" y1="108" x2="350" y2="170" stroke="#3A3350" stroke-width="2"/>'
             '<rect x="338" y="170" width="24" height="18" fill="#E0603F" stroke="#3A3350" stroke-width="2"/>')
    quay = (f'<rect x="0" y="{g - 70}" width="380" height="20" fill="#B8B3AD" stroke="#3A3350" '
            'stroke-width="3"/>')
    ship = ('<path d="M150,g1 L370,g1 L345,g2 L175,g2 Z" fill="#3F6FB5" stroke="#3A3350" stroke-width="3"/>'
            '<rect x="200" y="g3" width="110" height="34" rx="4" fill="#FFFFFF" stroke="#3A3350" stroke-width="2.5"/>'
            '<rect x="240" y="g4" width="20" height="30" fill="#E8505B" stroke="#3A3350" stroke-width="2.5"/>'
            ) .replace('g1', str(g - 30)).replace('g2', str(g)).replace('g3', str(g - 64)) \
        .replace('g4', str(g - 94))
    portholes = ''.join(tk.round_window(x, g - 16, 5) for x in (200, 230, 260, 290, 320))
    return (tk.water(0, g - 50, 380, 56) + tk.wall(20, 150, 200, g - 220, c) +
            tk.hip(20, 120, 200, 32, '#4E7BB5') + tk.clock_face(120, 184, 16) +
            ''.join(tk.arch_window(x, 212, 28, 44) for x in (40, 80, 148, 188)) +
            tk.sign(120, 246, 60, 22, '#4E7BB5', 'anchor') + tk.flag(60, 82, 40, '#FFD166') +
            crane + quay + ship + portholes + tk.crate(40, g - 70, 26) + tk.crate(70, g - 70, 22))


DRAW = {name: globals()[name] for _, name, _, _ in BUILDINGS}


def building(name, w, h):
    g = h - FOOT
    body = tk.shadow(w / 2, g, w * 0.46) + DRAW[name](w, g)
    return document(w, h, body)


# ---- Construction sites --------------------------------------------------------------------

def site(name, w, h, slot):
    """The plot fenced off: a dirt patch, the first courses of walls in the building's colour,
    scaffolding part of the way up with a safety net on one side, a roof frame on the pitched
    ones, a crane over the big ones, a ladder, bricks, cones and a striped barrier."""
    g = h - FOOT
    c = WALLS[name]
    wall_h = min(80, (h - 40) * 0.32)
    tall = max(100, (h - 30) * 0.62)
    left, span = w * 0.14, w * 0.72
    body = (tk.shadow(w / 2, g, w * 0.48) +
            f'<ellipse cx="{w / 2}" cy="{g - 4}" rx="{w * 0.46}" ry="{w * 0.07 + 6}" fill="#C9A277" '
            'stroke="#3A3350" stroke-width="2.5"/>')
    if span >= 240:  # a crane stands behind the big ones
        mx = w * 0.82
        body += (f'<rect x="{mx - 6}" y="{g - tall - 70}" width="12" height="{tall + 66}" '
                 'fill="#FFB74D" stroke="#3A3350" stroke-width="2.5"/>' +
                 ''.join(f'<line x1="{mx - 6}" y1="{g - 10 - k * 24}" x2="{mx + 6}" '
                         f'y2="{g - 30 - k * 24}" stroke="#3A3350" stroke-width="1.5"/>'
                         for k in range(int((tall + 50) // 24))) +
                 f'<rect x="{w * 0.2}" y="{g - tall - 78}" width="{mx - w * 0.2 + 30}" height="12" '
                 'fill="#FFB74D" stroke="#3A3350" stroke-width="2.5"/>'
                 f'<line x1="{w * 0.36}" y1="{g - tall - 66}" x2="{w * 0.36}" y2="{g - tall - 10}" '
                 'stroke="#3A3350" stroke-width="2"/>' + tk.crate(w * 0.36 - 10, g - tall - 10, 20))
    body += (tk.wall(left + 6, g - wall_h, span - 12, wall_h - 4, c) +
             tk.bricks_pattern(left + 6, g - wall_h, span - 12, wall_h - 4, c, 3) +
             tk.window(w / 2 - 14, g - wall_h + 10, 28, min(26, wall_h - 26)) +
             tk.scaffold(left, g - 4, span, tall))
    # A green safety net over one side of the scaffolding.
    net_x = left if slot % 2 else left + span * 0.5
    body += (f'<rect x="{net_x + 4}" y="{g - tall}" width="{span * 0.5 - 8}" height="{tall * 0.55}" '
             'fill="#6CC26F" fill-opacity="0.55" stroke="#3A3350" stroke-width="2"/>' +
             ''.join(f'<line x1="{net_x + 4}" y1="{g - tall + k * 12}" x2="{net_x + span * 0.5 - 4}" '
                     f'y2="{g - tall + k * 12}" stroke="#FFFFFF" stroke-opacity="0.35" '
                     'stroke-width="1.5"/>' for k in range(1, int(tall * 0.55 // 12))))
    if span < 240 and w <= 260:  # the roof frame of a pitched house
        ry = g - tall - 4
        body += (f'<path d="M{left - 6},{ry} L{w / 2},{ry - 46} L{left + span + 6},{ry}" fill="none" '
                 'stroke="#C98B4E" stroke-width="7" stroke-linejoin="round"/>' +
                 ''.join(f'<line x1="{left + span * t}" y1="{ry}" x2="{left + span * t}" '
                         f'y2="{ry - 46 * (1 - abs(2 * t - 1)) + 4}" stroke="#C98B4E" '
                         'stroke-width="4"/>' for t in (0.25, 0.5, 0.75)))
    body += (tk.ladder(left + span * 0.72, g - 4, tall * 0.7) + tk.brick_stack(w * 0.04, g) +
             tk.cone(w * 0.9, g + 2) + tk.cone(w * 0.34, g + 4, 13))
    # A striped barrier across the front, so a site reads as "work in progress" even small.
    bar_y = g - 20
    body += (f'<rect x="{w * 0.22}" y="{bar_y}" width="{w * 0.56}" height="12" rx="3" '
             'fill="#FFFFFF" stroke="#3A3350" stroke-width="2.5"/>')
    for k in range(int(w * 0.56 // 22)):
        x = w * 0.22 + 4 + k * 22
        body += (f'<path d="M{x:.1f},{bar_y + 11} L{x + 9:.1f},{bar_y + 1} L{x + 17:.1f},'
                 f'{bar_y + 1} L{x + 8:.1f},{bar_y + 11} Z" fill="#FF8A3D"/>')
    body += ''.join(f'<rect x="{x:.1f}" y="{bar_y}" width="6" height="24" fill="#8A6242" '
                    'stroke="#3A3350" stroke-width="2"/>' for x in (w * 0.24, w * 0.74))
    if slot % 3 == 0:
        body += tk.crate(w * 0.80, g - 2, 22)
    return document(w, h, body)


def construction_picture():
    """The quest list's and result screen's picture of a quest under construction."""
    w, h = 240, 240
    return site('cottage', w, h, 1)


# ---- Old contents of the plots -------------------------------------------------------------

def plot(slot, w, h):
    """What stands on a plot before work begins: grass, trees, rocks, an old fence, flowers; on
    the shore plots sand, palms and a rowing boat. Each plot is different (seeded by its slot)."""
    import random
    rnd = random.Random(1000 + slot)
    g = PLOT_H - FOOT
    shore = slot in (6, 7, 15, 19, 20)
    ground = '#F3DFA8' if shore else '#9BD77F'
    body = (tk.shadow(w / 2, g, w * 0.46) +
            f'<ellipse cx="{w / 2}" cy="{g - 10}" rx="{w * 0.47}" ry="24" fill="{ground}" '
            'stroke="#3A3350" stroke-width="2.5"/>')
    items = []
    kinds = ['palm', 'rock', 'grass', 'bush'] if shore else ['round', 'pine', 'bush', 'rock',
                                                             'flowers', 'fence', 'crate', 'grass']
    n = 4 + rnd.randint(0, 2)
    xs = sorted(rnd.uniform(w * 0.14, w * 0.86) for _ in range(n))
    for x in xs:
        items.append((rnd.choice(kinds), x))
    out = ''
    for kind, x in items:
        if kind in ('round', 'pine', 'palm'):
            out += tk.tree(x, g - 4, rnd.uniform(84, 112),
                           rnd.choice(['#5DBB63', '#4FA85A', '#6CC26F']), kind)
        elif kind == 'bush':
            out += tk.bush(x, g - 2, rnd.uniform(22, 32))
        elif kind == 'rock':
            out += tk.rock(x, g, rnd.uniform(20, 32))
        elif kind == 'flowers':
            out += tk.flowers(x, g - 2, 3)
        elif kind == 'fence':
            out += tk.fence(x - 24, g - 2, 50)
        elif kind == 'crate':
            out += tk.crate(x - 10, g - 2, 20)
        else:
            out += tk.grass(x, g - 2, 9)
    if shore and slot in (7, 20):
        out += tk.boat(w * 0.7, g - 10, 50)
    return document(w, PLOT_H, body + out)


# ---- Townsfolk -----------------------------------------------------------------------------

FOLK = {
    # name: skin, hair, top, bottom, hat
    'fisher': ('#F2C6A0', '#6B4B3A', '#FFD23F', '#3F6FB5', 'sou'),
    'baker': ('#E8B48C', '#3A3350', '#FFFFFF', '#8D6E63', 'chef'),
    'girl': ('#F7D2B6', '#B5532F', '#FF8FB1', '#6FBF8F', 'bow'),
}


def person(name, back=False, step=0):
    """One townsperson, 60 x 120, feet on the bottom. step 0 stands, 1 and 2 are the walk's two
    strides (legs apart, arms swinging the other way)."""
    skin, hair, top, bottom, hat = FOLK[name]
    g = 114
    leg = {0: (0, 0), 1: (-5, 5), 2: (5, -5)}[step]
    arm = -leg[0] * 0.8
    o = 'stroke="#3A3350" stroke-width="2.5" stroke-linejoin="round"'
    body = tk.shadow(30, g + 1, 16, 3.5)
    for k, dx in ((0, leg[0]), (1, leg[1])):
        lx = 24 + k * 12
        body += (f'<path d="M{lx - 4},{g - 26} L{lx + dx - 4},{g - 2} L{lx + dx + 4},{g - 2} '
                 f'L{lx + 4},{g - 26} Z" fill="{bottom}" {o}/>'
                 f'<ellipse cx="{lx + dx}" cy="{g - 1}" rx="6" ry="3.5" fill="#3A3350"/>')
    body += (f'<path d="M17,{g - 26} L20,{g - 56} Q30,{g - 62} 40,{g - 56} L43,{g - 26} Z" '
             f'fill="{top}" {o}/>')
    for side, sway in ((-1, arm), (1, -arm)):
        ax = 30 + side * 14
        body += (f'<path d="M{ax},{g - 54} L{ax + side * 4 + sway},{g - 32}" stroke="{top}" '
                 f'stroke-width="8" stroke-linecap="round"/>'
                 f'<circle cx="{ax + side * 4 + sway}" cy="{g - 30}" r="4" fill="{skin}" {o}/>')
    if name == 'baker' and not back:
        body += f'<rect x="22" y="{g - 50}" width="16" height="24" rx="3" fill="#F4EEE3" {o}/>'
    hy = g - 72
    body += f'<circle cx="30" cy="{hy}" r="15" fill="{skin}" {o}/>'
    if back:
        body += (f'<path d="M15,{hy} A15,15 0 0 1 45,{hy} Q45,{hy + 12} 30,{hy + 14} '
                 f'Q15,{hy + 12} 15,{hy} Z" fill="{hair}" {o}/>')
    else:
        body += (f'<path d="M15,{hy - 1} A15,15 0 0 1 45,{hy - 1} Q36,{hy - 8} 22,{hy - 4} Z" '
                 f'fill="{hair}" {o}/>'
                 f'<circle cx="25" cy="{hy + 2}" r="2.2" fill="#3A3350"/>'
                 f'<circle cx="35" cy="{hy + 2}" r="2.2" fill="#3A3350"/>'
                 f'<path d="M26,{hy + 8} Q30,{hy + 11} 34,{hy + 8}" fill="none" stroke="#3A3350" '
                 f'stroke-width="1.8" stroke-linecap="round"/>'
                 f'<circle cx="21" cy="{hy + 7}" r="2.5" fill="#FF8FB1" fill-opacity="0.6"/>'
                 f'<circle cx="39" cy="{hy + 7}" r="2.5" fill="#FF8FB1" fill-opacity="0.6"/>')
    if hat == 'sou':
        body += (f'<path d="M12,{hy - 6} Q30,{hy - 30} 48,{hy - 6} Q30,{hy - 10} 12,{hy - 6} Z" '
                 f'fill="{top}" {o}/>')
    elif hat == 'chef':
        body += (f'<rect x="20" y="{hy - 20} " width="20" height="10" fill="#FFFFFF" {o}/>'
                 f'<circle cx="24" cy="{hy - 24}" r="7" fill="#FFFFFF" {o}/>'
                 f'<circle cx="36" cy="{hy - 24}" r="7" fill="#FFFFFF" {o}/>'
                 f'<circle cx="30" cy="{hy - 28}" r="8" fill="#FFFFFF" {o}/>')
    else:
        body += (f'<circle cx="30" cy="{hy - 14}" r="6" fill="{hair}" {o}/>'
                 f'<path d="M22,{hy - 18} L30,{hy - 14} L22,{hy - 10} Z M38,{hy - 18} L30,{hy - 14} '
                 f'L38,{hy - 10} Z" fill="#E8505B" {o}/>')
    return document(60, 120, body)


# ---- Pieces and the payout indicator -------------------------------------------------------

def coin(size=64):
    defs = radial('c', [(0, '#FFF3B0'), (0.7, '#FFD23F'), (1, '#F2A516')], 0.4, 0.35, 0.7)
    r = size / 2 - 3
    c = size / 2
    body = (f'<circle cx="{c}" cy="{c + 2}" r="{r}" fill="#C9820E"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#c)" stroke="#B8740C" stroke-width="2.5"/>'
            f'<circle cx="{c}" cy="{c}" r="{r * 0.68}" fill="none" stroke="#F2A516" stroke-width="2.5"/>'
            f'<path d="{star_path(c, c, r * 0.44, r * 0.2)}" fill="#FFF8D6" stroke="#E09A12" '
            'stroke-width="1.5"/>'
            f'<path d="{sparkle_path(c - r * 0.5, c - r * 0.5, r * 0.28)}" fill="#FFFFFF"/>')
    return document(size, size, body, defs)


def ruby(size=64):
    defs = linear('r', [(0, '#FF8DA1'), (0.5, '#F0325A'), (1, '#A50E3A')], 0, 0, 1, 1)
    c = size / 2
    pts = [(c, 4), (size - 6, c - 6), (c, size - 4), (6, c - 6)]
    d = 'M' + ' L'.join(f'{x},{y}' for x, y in pts) + ' Z'
    body = (f'<path d="{d}" fill="url(#r)" stroke="#7A0A2C" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M{c},4 L{c + 10},{c - 6} L{c},{size - 4} L{c - 10},{c - 6} Z" fill="#FFFFFF" '
            'fill-opacity="0.2"/>'
            f'<path d="M6,{c - 6} L{size - 6},{c - 6}" stroke="#FFFFFF" stroke-opacity="0.45" '
            'stroke-width="2"/>'
            f'<path d="{sparkle_path(c - 10, c - 14, 6)}" fill="#FFFFFF"/>')
    return document(size, size, body, defs)


def item_piece(kind, size=64):
    c = size / 2
    ring = {'skip': '#FF9EAA', 'magic': '#8E6FD1', 'hammer': '#FFB74D'}[kind]
    body = (f'<circle cx="{c}" cy="{c + 2}" r="{c - 3}" fill="{shade(ring, 0.35)}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="{ring}" stroke="#3A3350" stroke-width="2.5"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 9}" fill="#FFFFFF" fill-opacity="0.85"/>')
    if kind == 'skip':
        body += ''.join(f'<ellipse cx="{x}" cy="{y}" rx="4.5" ry="4" fill="{ring}"/>'
                        for x, y in ((22, 24), (29, 19), (36, 19), (43, 24)))
        body += f'<ellipse cx="{c}" cy="{c + 6}" rx="10" ry="8" fill="{ring}"/>'
    elif kind == 'magic':
        body += (f'<rect x="29" y="22" width="6" height="30" rx="3" fill="#3B2A63" '
                 f'transform="rotate(35 32 37)"/>'
                 f'<path d="{star_path(24, 22, 11, 5)}" fill="#FFE14D" stroke="#3A3350" stroke-width="1.5"/>')
    else:
        body += ('<rect x="29" y="24" width="7" height="28" rx="3" fill="#9C6B48" '
                 'transform="rotate(-35 32 38)"/>'
                 '<rect x="16" y="16" width="28" height="14" rx="4" fill="#8A94A6" stroke="#3A3350" '
                 'stroke-width="2" transform="rotate(-35 30 23)"/>')
    return document(size, size, body)


def indicator():
    """The bubble over a finished building whose payout is due: a coin in a speech bubble."""
    w, h = 110, 120
    body = ('<ellipse cx="55" cy="112" rx="20" ry="5" fill="#2C3A57" fill-opacity="0.2"/>'
            '<path d="M12,50 A43,43 0 1 1 70,92 L55,108 L48,92 A43,43 0 0 1 12,50 Z" fill="#FFFFFF" '
            'stroke="#3A3350" stroke-width="3.5" stroke-linejoin="round"/>'
            '<circle cx="55" cy="50" r="30" fill="#FFD23F" stroke="#B8740C" stroke-width="3"/>'
            '<circle cx="55" cy="50" r="20" fill="none" stroke="#F2A516" stroke-width="3"/>'
            f'<path d="{star_path(55, 50, 13, 6)}" fill="#FFF8D6" stroke="#E09A12" stroke-width="1.5"/>'
            '<circle cx="92" cy="16" r="13" fill="#5DBB63" stroke="#3A3350" stroke-width="2.5"/>'
            '<path d="M92,9 L92,23 M85,16 L99,16" stroke="#FFFFFF" stroke-width="3.5" '
            'stroke-linecap="round"/>')
    return document(w, h, body)


def generate(write):
    for slot, name, w, h in BUILDINGS:
        meta = world_meta(w, h)
        svg = building(name, w, h)
        write(f'town/buildings/building_{slot:02d}.svg', svg, meta)
        write(f'ui/quests/quest_{slot:02d}.svg', svg)
        write(f'town/sites/site_{slot:02d}.svg', site(name, w, h, slot), meta)
        write(f'town/plots/plot_{slot:02d}.svg', plot(slot, w, PLOT_H), world_meta(w, PLOT_H))
    write('ui/quests/quest_construction.svg', construction_picture())
    folk_meta = json.dumps({'pivot': [0.5, 0.06], 'pixelsPerUnit': PPU})
    for name in FOLK:
        write(f'town/folk/{name}.svg', person(name), folk_meta)
        write(f'town/folk/{name}_back.svg', person(name, back=True), folk_meta)
        for step in (1, 2):
            write(f'town/folk/{name}_walk_{step}.svg', person(name, step=step), folk_meta)
            write(f'town/folk/{name}_back_walk_{step}.svg', person(name, back=True, step=step),
                  folk_meta)
    piece_meta = json.dumps({'pixelsPerUnit': PPU})
    write('town/pieces/piece_coin.svg', coin(), piece_meta)
    write('town/pieces/piece_ruby.svg', ruby(), piece_meta)
    for kind in ('skip', 'magic', 'hammer'):
        write(f'town/pieces/piece_{kind}.svg', item_piece(kind), piece_meta)
    write('town/indicator.svg', indicator(), json.dumps({'pivot': [0.5, 0.0], 'pixelsPerUnit': PPU}))
    # The same bubble as the button of a building's world canvas.
    write('ui/quests/indicator.svg', indicator())
