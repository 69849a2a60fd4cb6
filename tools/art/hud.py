"""The HUD's pictures (UI sprites, names under "ui/"): panels and buttons that stretch with
nine-slice borders, the item buttons' icons, the score plate, the board frame that is tinted
with the board skin's colour, and small icons."""

import math

from svgkit import darker, document, lighter, linear, radial, shade, sparkle_path, star_path


def sliced(name_border):
    return '{"border": [%d, %d, %d, %d]}' % ((name_border,) * 4)


def panel():
    body = ('<rect x="4" y="10" width="152" height="146" rx="44" fill="#2C3A57" fill-opacity="0.25"/>'
            '<rect x="4" y="4" width="152" height="146" rx="44" fill="#FFFFFF"/>'
            '<rect x="10" y="10" width="140" height="134" rx="38" fill="none" stroke="#E6EEF7" '
            'stroke-width="4"/>')
    return document(160, 160, body)


def pill_button(top, base, lip):
    defs = linear('b', [(0, top), (1, base)])
    body = (f'<rect x="4" y="16" width="192" height="90" rx="44" fill="{lip}"/>'
            f'<rect x="4" y="6" width="192" height="90" rx="44" fill="url(#b)"/>'
            f'<rect x="22" y="14" width="156" height="22" rx="11" fill="#FFFFFF" fill-opacity="0.35"/>')
    return document(200, 110, body, defs)


def round_button(colour):
    defs = linear('b', [(0, lighter(colour, 0.35)), (1, colour)])
    body = (f'<circle cx="80" cy="86" r="72" fill="{shade(colour, 0.35)}"/>'
            f'<circle cx="80" cy="78" r="72" fill="url(#b)"/>'
            f'<circle cx="80" cy="78" r="66" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" '
            f'stroke-width="4"/>'
            f'<ellipse cx="80" cy="40" rx="46" ry="20" fill="#FFFFFF" fill-opacity="0.3"/>')
    return document(160, 160, body, defs)


def icon_skip():
    fur, pad = '#FFFFFF', '#FF9EAA'
    body = f'<ellipse cx="60" cy="72" rx="30" ry="26" fill="{fur}"/>'
    body += f'<ellipse cx="60" cy="78" rx="14" ry="11" fill="{pad}"/>'
    for cx, cy in ((34, 46), (50, 34), (70, 34), (86, 46)):
        body += (f'<ellipse cx="{cx}" cy="{cy}" rx="10" ry="9.5" fill="{fur}"/>'
                 f'<ellipse cx="{cx}" cy="{cy + 1}" rx="5" ry="4.5" fill="{pad}"/>')
    body += ('<path d="M86,92 L104,104 L86,116 Z M100,92 L118,104 L100,116 Z" fill="#FFFFFF" '
             'stroke="#2C3A57" stroke-opacity="0.25" stroke-width="2" stroke-linejoin="round"/>')
    return document(120, 120, body)


def icon_magic():
    body = ('<rect x="52" y="40" width="14" height="76" rx="7" fill="#3B2A63" '
            'transform="rotate(35 59 78)"/>'
            '<rect x="52" y="40" width="14" height="16" rx="6" fill="#FFFFFF" '
            'transform="rotate(35 59 78)"/>'
            f'<path d="{star_path(40, 38, 28, 12)}" fill="#FFE14D" stroke="#FFFFFF" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{sparkle_path(92, 24, 10)}" fill="#FFFFFF"/>'
            f'<path d="{sparkle_path(98, 66, 7)}" fill="#FFFFFF"/>')
    return document(120, 120, body)


def icon_hammer():
    body = ('<g transform="rotate(-30 60 60)">'
            '<rect x="52" y="44" width="16" height="68" rx="6" fill="#C98B4F" stroke="#FFFFFF" '
            'stroke-width="3"/>'
            '<rect x="20" y="16" width="80" height="36" rx="10" fill="#E8ECF2" stroke="#FFFFFF" '
            'stroke-width="4"/>'
            '<rect x="28" y="22" width="64" height="7" rx="3.5" fill="#FFFFFF"/></g>')
    return document(120, 120, body)


def badge():
    body = ('<circle cx="32" cy="34" r="28" fill="#A0283A"/>'
            '<circle cx="32" cy="31" r="28" fill="#FF4D5E"/>'
            '<circle cx="32" cy="31" r="25" fill="none" stroke="#FFFFFF" stroke-width="4"/>')
    return document(64, 64, body)


def icon_menu():
    return document(96, 96, '<rect x="26" y="22" width="14" height="52" rx="7" fill="#FFFFFF"/>'
                            '<rect x="56" y="22" width="14" height="52" rx="7" fill="#FFFFFF"/>')


def icon_rank():
    body = ('<path d="M28,16 L68,16 L66,44 C64,58 56,64 48,64 C40,64 32,58 30,44 Z" fill="#FFE14D" '
            'stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M28,22 C12,22 12,44 32,46 M68,22 C84,22 84,44 64,46" fill="none" '
            'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>'
            '<rect x="42" y="62" width="12" height="12" fill="#FFFFFF"/>'
            '<rect x="28" y="72" width="40" height="12" rx="5" fill="#FFFFFF"/>'
            f'<path d="{star_path(48, 36, 10, 4.5)}" fill="#FFFFFF"/>')
    return document(96, 96, body)


def icon_video():
    body = ('<rect x="8" y="22" width="60" height="52" rx="12" fill="#FFFFFF"/>'
            '<path d="M70,40 L90,28 L90,68 L70,56 Z" fill="#FFFFFF" stroke="#FFFFFF" '
            'stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M30,36 L50,48 L30,60 Z" fill="#FF6B5B"/>')
    return document(96, 96, body)


def icon_ruby():
    defs = linear('r', [(0, '#FF8FA3'), (1, '#D81B4A')], 0, 0, 1, 1)
    body = ('<path d="M22,12 L74,12 L92,36 L48,88 L4,36 Z" fill="url(#r)" stroke="#FFFFFF" '
            'stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M4,36 L92,36 M22,12 L34,36 L48,88 L62,36 L74,12 M34,36 L48,12 L62,36" '
            'fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="2.5"/>')
    return document(96, 96, body, defs)


def icon_gold():
    defs = radial('g', [(0, '#FFF3B0'), (0.7, '#F5C542'), (1, '#C99A10')], 0.4, 0.35, 0.7)
    body = ('<circle cx="48" cy="52" r="40" fill="#B07F0A"/>'
            '<circle cx="48" cy="46" r="40" fill="url(#g)"/>'
            '<circle cx="48" cy="46" r="30" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" '
            'stroke-width="4"/>'
            f'<path d="{star_path(48, 47, 16, 7)}" fill="#FFFFFF" fill-opacity="0.85"/>')
    return document(96, 96, body, defs)


def icon_close():
    return document(96, 96, '<path d="M28,28 L68,68 M68,28 L28,68" stroke="#FFFFFF" '
                            'stroke-width="14" stroke-linecap="round"/>')


def icon_star():
    return document(96, 96, f'<path d="{star_path(48, 50, 42, 19)}" fill="#FFE14D" '
                            f'stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>')


def icon_eye():
    body = ('<path d="M6,48 C24,16 72,16 90,48 C72,80 24,80 6,48 Z" fill="#FFFFFF"/>'
            '<circle cx="48" cy="48" r="18" fill="#3E5A8C"/>'
            '<circle cx="48" cy="48" r="8" fill="#1A2540"/>'
            '<circle cx="54" cy="42" r="5" fill="#FFFFFF"/>')
    return document(96, 96, body)


def icon_restart():
    return document(96, 96, '<path d="M72,30 A30,30 0 1 0 78,56" fill="none" stroke="#FFFFFF" '
                            'stroke-width="12" stroke-linecap="round"/>'
                            '<path d="M60,14 L82,30 L58,42 Z" fill="#FFFFFF" stroke="#FFFFFF" '
                            'stroke-width="4" stroke-linejoin="round"/>')


def icon_home():
    return document(96, 96, '<path d="M14,48 L48,18 L82,48" fill="none" stroke="#FFFFFF" '
                            'stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'
                            '<path d="M24,46 L24,80 L42,80 L42,60 L54,60 L54,80 L72,80 L72,46" '
                            'fill="#FFFFFF"/>')


def score_plate():
    body = ('<rect x="4" y="8" width="152" height="96" rx="40" fill="#1B2A45" fill-opacity="0.35"/>'
            '<rect x="4" y="4" width="152" height="96" rx="40" fill="#24375C" fill-opacity="0.78"/>'
            '<rect x="10" y="10" width="140" height="84" rx="34" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.25" stroke-width="3"/>')
    return document(160, 108, body)


def board_frame():
    """The frame around the board: white so the board skin's colour tints it."""
    body = ('<rect x="2" y="10" width="156" height="148" rx="46" fill="#000000" fill-opacity="0.18"/>'
            '<rect x="2" y="2" width="156" height="148" rx="46" fill="#FFFFFF"/>'
            '<rect x="16" y="16" width="128" height="120" rx="34" fill="#000000" fill-opacity="0.25"/>'
            '<rect x="8" y="8" width="144" height="20" rx="10" fill="#FFFFFF" fill-opacity="0.6"/>')
    return document(160, 160, body)


def board_mask():
    return document(160, 160, '<rect x="0" y="0" width="160" height="160" rx="34" fill="#FFFFFF"/>')


def slot():
    return document(96, 96, '<rect x="4" y="4" width="88" height="88" rx="22" fill="#1B2A45" '
                            'fill-opacity="0.35"/>'
                            '<rect x="6" y="6" width="84" height="84" rx="20" fill="none" '
                            'stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="3" '
                            'stroke-dasharray="10 8"/>')


def white():
    return document(8, 8, '<rect width="8" height="8" fill="#FFFFFF"/>')


def generate(write):
    write('ui/panel.svg', panel(), sliced(56))
    write('ui/buttons/button_green.svg', pill_button('#8BE07A', '#3DBB58', '#2A8A3E'), sliced(50))
    write('ui/buttons/button_blue.svg', pill_button('#7CC7FF', '#3A8DF0', '#2663B0'), sliced(50))
    write('ui/buttons/button_orange.svg', pill_button('#FFC76B', '#FF8F2E', '#C8641A'), sliced(50))
    write('ui/buttons/button_grey.svg', pill_button('#D5DCE6', '#A3AFBF', '#768396'), sliced(50))
    write('ui/buttons/button_pink.svg', pill_button('#FF9EC4', '#F0508C', '#B8336A'), sliced(50))
    write('ui/buttons/round_skip.svg', round_button('#FF9A52'))
    write('ui/buttons/round_magic.svg', round_button('#A66CFF'))
    write('ui/buttons/round_hammer.svg', round_button('#3AA7F0'))
    write('ui/buttons/round_blue.svg', round_button('#4C7BD9'))
    write('ui/icons/icon_skip.svg', icon_skip())
    write('ui/icons/icon_magic.svg', icon_magic())
    write('ui/icons/icon_hammer.svg', icon_hammer())
    write('ui/badge.svg', badge())
    write('ui/icons/icon_menu.svg', icon_menu())
    write('ui/icons/icon_rank.svg', icon_rank())
    write('ui/icons/icon_video.svg', icon_video())
    write('ui/icons/icon_ruby.svg', icon_ruby())
    write('ui/icons/icon_gold.svg', icon_gold())
    write('ui/icons/icon_close.svg', icon_close())
    write('ui/icons/icon_star.svg', icon_star())
    write('ui/icons/icon_eye.svg', icon_eye())
    write('ui/icons/icon_restart.svg', icon_restart())
    write('ui/icons/icon_home.svg', icon_home())
    write('ui/score_plate.svg', score_plate(), sliced(44))
    write('ui/board_frame.svg', board_frame(), sliced(60))
    write('ui/board_mask.svg', board_mask(), sliced(40))
    write('ui/preview_slot.svg', slot(), sliced(30))
    write('ui/white.svg', white())
