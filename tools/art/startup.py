"""The start screens' pictures (names under "ui/start/"): the notice's check box, ticked and
empty, and the round badge behind the loading screen's tip picture."""

from svgkit import document, radial


def check_box(ticked):
    body = ('<rect x="6" y="12" width="108" height="104" rx="26" fill="#2C3A57" fill-opacity="0.22"/>'
            '<rect x="6" y="6" width="108" height="104" rx="26" fill="#FFFFFF" stroke="#8FA3C4" '
            'stroke-width="6"/>')
    if ticked:
        body += ('<rect x="6" y="6" width="108" height="104" rx="26" fill="#3DBB58"/>'
                 '<path d="M30,58 L52,80 L92,34" fill="none" stroke="#FFFFFF" stroke-width="14" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    return document(120, 120, body)


def tip_badge():
    defs = radial('g', [(0, '#FFFFFF'), (0.7, '#FFF3D6'), (1, '#FFE2A8')])
    body = ('<circle cx="120" cy="128" r="112" fill="#2C3A57" fill-opacity="0.18"/>'
            '<circle cx="120" cy="120" r="112" fill="url(#g)" stroke="#FFFFFF" stroke-width="8"/>'
            '<circle cx="120" cy="120" r="96" fill="none" stroke="#F3C97A" stroke-width="4" '
            'stroke-dasharray="6 10"/>')
    return document(240, 240, body, defs)


def generate(write):
    write('ui/start/check_on.svg', check_box(True))
    write('ui/start/check_off.svg', check_box(False))
    write('ui/start/tip_badge.svg', tip_badge())
