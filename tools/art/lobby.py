"""The lobby's own icons (settings, daily mission, timed reward, sound, music, vibration and their
crossed-out forms, links) and the round plates of the side menus, in the style of the puzzle's
HUD icons: white line art with one warm accent on a 96 x 96 canvas."""

import math

from svgkit import document

ACCENT = '#FFE14D'
WHITE = '#FFFFFF'


def gear():
    teeth = ''
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 48 + 30 * math.cos(a), 48 + 30 * math.sin(a)
        teeth += (f'<rect x="{x - 7:.1f}" y="{y - 9:.1f}" width="14" height="18" rx="3" '
                  f'fill="{WHITE}" transform="rotate({i * 45 + 90} {x:.1f} {y:.1f})"/>')
    return document(96, 96, teeth + f'<circle cx="48" cy="48" r="26" fill="{WHITE}"/>'
                    f'<circle cx="48" cy="48" r="11" fill="{ACCENT}"/>')


def mission():
    body = (f'<rect x="20" y="16" width="56" height="68" rx="8" fill="{WHITE}"/>'
            f'<rect x="34" y="10" width="28" height="14" rx="5" fill="{ACCENT}"/>'
            + ''.join(f'<path d="M30,{y} l5,5 l9,-10" fill="none" stroke="#5BB8FF" stroke-width="5" '
                      f'stroke-linecap="round" stroke-linejoin="round"/>'
                      f'<rect x="50" y="{y - 3}" width="18" height="6" rx="3" fill="#9AA9C4"/>'
                      for y in (40, 56, 72)))
    return document(96, 96, body)


def timed_gift():
    body = (f'<rect x="16" y="38" width="52" height="44" rx="6" fill="{WHITE}"/>'
            f'<rect x="12" y="28" width="60" height="14" rx="5" fill="{WHITE}"/>'
            f'<rect x="37" y="28" width="10" height="54" fill="{ACCENT}"/>'
            f'<path d="M42,28 C30,10 18,22 34,28 M42,28 C54,10 66,22 50,28" fill="none" '
            f'stroke="{ACCENT}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="70" cy="66" r="18" fill="#5BB8FF" stroke="{WHITE}" stroke-width="4"/>'
            f'<path d="M70,56 L70,66 L77,71" fill="none" stroke="{WHITE}" stroke-width="4" '
            f'stroke-linecap="round"/>')
    return document(96, 96, body)


def speaker(off):
    body = (f'<path d="M18,38 L32,38 L50,22 L50,74 L32,58 L18,58 Z" fill="{WHITE}" '
            f'stroke-linejoin="round"/>')
    if off:
        body += (f'<path d="M60,36 L80,60 M80,36 L60,60" stroke="#FF6B6B" stroke-width="7" '
                 f'stroke-linecap="round"/>')
    else:
        body += (f'<path d="M60,36 C68,42 68,54 60,60 M68,28 C82,38 82,58 68,68" fill="none" '
                 f'stroke="{ACCENT}" stroke-width="6" stroke-linecap="round"/>')
    return document(96, 96, body)


def note(off):
    body = (f'<path d="M38,66 L38,22 L74,14 L74,58" fill="none" stroke="{WHITE}" stroke-width="7" '
            f'stroke-linejoin="round"/>'
            f'<ellipse cx="30" cy="68" rx="11" ry="9" fill="{WHITE}"/>'
            f'<ellipse cx="66" cy="60" rx="11" ry="9" fill="{WHITE}"/>'
            f'<path d="M38,30 L74,22" stroke="{ACCENT}" stroke-width="6"/>')
    if off:
        body += '<path d="M16,16 L80,80" stroke="#FF6B6B" stroke-width="7" stroke-linecap="round"/>'
    return document(96, 96, body)


def phone(off):
    body = (f'<rect x="32" y="14" width="32" height="68" rx="7" fill="{WHITE}"/>'
            f'<rect x="37" y="22" width="22" height="46" rx="3" fill="#5BB8FF"/>')
    if off:
        body += '<path d="M16,16 L80,80" stroke="#FF6B6B" stroke-width="7" stroke-linecap="round"/>'
    else:
        body += (f'<path d="M24,32 l-6,8 l6,8 l-6,8 M72,32 l6,8 l-6,8 l6,8" fill="none" '
                 f'stroke="{ACCENT}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    return document(96, 96, body)


def link():
    body = (f'<path d="M40,56 L56,40" stroke="{ACCENT}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M44,30 L52,22 C60,14 74,14 78,22 C82,30 80,38 74,44 L66,52" fill="none" '
            f'stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M52,66 L44,74 C36,82 22,82 18,74 C14,66 16,58 22,52 L30,44" fill="none" '
            f'stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>')
    return document(96, 96, body)


def generate(write):
    write('ui/icons/icon_gear.svg', gear())
    write('ui/icons/icon_mission.svg', mission())
    write('ui/icons/icon_timed_gift.svg', timed_gift())
    write('ui/icons/icon_sound_on.svg', speaker(False))
    write('ui/icons/icon_sound_off.svg', speaker(True))
    write('ui/icons/icon_music_on.svg', note(False))
    write('ui/icons/icon_music_off.svg', note(True))
    write('ui/icons/icon_vibration_on.svg', phone(False))
    write('ui/icons/icon_vibration_off.svg', phone(True))
    write('ui/icons/icon_link.svg', link())
