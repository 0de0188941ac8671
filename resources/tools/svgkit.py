"""Small SVG writer and the shared drawing pieces of the Versalune look.

Everything is drawn for QSvgRenderer (SVG Tiny 1.2): gradients, paths, text and opacity only;
no filters, masks, clip paths or patterns. The paper grain is added by the renderer (data-grain).
"""
import math
import random
from xml.sax.saxutils import escape

# Palette: parchment, navy, burgundy and gold.
PARCH_L = '#FBF6E9'
PARCH = '#F4EAD2'
PARCH_D = '#E4D1A6'
CREAM = '#FFFBF1'
INK = '#3A2A1C'
NAVY = '#1F2F55'
NAVY_L = '#2F4677'
NAVY_D = '#141F3B'
BURG = '#7A2335'
BURG_L = '#9A3347'
BURG_D = '#561423'
GOLD = '#B8913A'
GOLD_L = '#E4C777'
GOLD_D = '#8A6A24'
GREEN = '#2E5A4C'
GREEN_L = '#3F7664'
PLUM = '#4B3358'
PLUM_L = '#65487A'

SERIF = 'NanumMyeongjo'
SANS = 'NanumGothic'
ROUND = 'NanumSquareRound'
LATIN_SERIF = 'DejaVu Serif'


def f(v):
    """Number text without needless digits."""
    if isinstance(v, int):
        return str(v)
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return s if s not in ('-0', '') else '0'


class Svg:
    def __init__(self, w, h, grain=0, jpeg=0):
        # jpeg: a big opaque picture also gets a JPEG copy of this quality (it decodes far faster)
        self.w, self.h, self.grain, self.jpeg = w, h, grain, jpeg
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, prefix):
        self.n += 1
        return f'{prefix}{self.n}'

    # -- paint servers -------------------------------------------------------------------------
    def _stops(self, stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = f' stop-opacity="{f(st[2])}"' if len(st) > 2 else ''
            out.append(f'<stop offset="{f(off)}" stop-color="{col}"{op}/>')
        return ''.join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid('g')
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">'
                         f'{self._stops(stops)}</linearGradient>')
        return f'url(#{gid})'

    def lin_abs(self, stops, x1, y1, x2, y2):
        gid = self.uid('g')
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                         f'x2="{f(x2)}" y2="{f(y2)}">{self._stops(stops)}</linearGradient>')
        return f'url(#{gid})'

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid('r')
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">'
                         f'{self._stops(stops)}</radialGradient>')
        return f'url(#{gid})'

    def rad_abs(self, stops, cx, cy, r):
        gid = self.uid('r')
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
                         f'r="{f(r)}">{self._stops(stops)}</radialGradient>')
        return f'url(#{gid})'

    # -- shapes -------------------------------------------------------------------------------
    def add(self, s):
        self.body.append(s)

    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra):
        a = f' fill="{fill}"' if fill is not None else ' fill="none"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}"'
        if opacity is not None:
            a += f' opacity="{f(opacity)}"'
        return a + (f' {extra}' if extra else '')

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=1, opacity=None, extra=''):
        r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ''
        self.add(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}'
                 f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def circle(self, cx, cy, r, fill, stroke=None, sw=1, opacity=None, extra=''):
        self.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=1, opacity=None, extra=''):
        self.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"'
                 f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def line(self, x1, y1, x2, y2, stroke, sw=1, opacity=None, extra=''):
        op = f' opacity="{f(opacity)}"' if opacity is not None else ''
        self.add(f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
                 f'stroke-width="{f(sw)}"{op}{" " + extra if extra else ""}/>')

    def path(self, d, fill=None, stroke=None, sw=1, opacity=None, extra=''):
        self.add(f'<path d="{d}"{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def text(self, x, y, s, size, fill, family=SANS, weight='normal', anchor='middle', opacity=None,
             stroke=None, sw=1):
        a = f' font-family="{family}" font-size="{f(size)}" fill="{fill}" text-anchor="{anchor}"'
        if weight != 'normal':
            a += f' font-weight="{weight}"'
        if opacity is not None:
            a += f' opacity="{f(opacity)}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}"'
        self.add(f'<text x="{f(x)}" y="{f(y)}"{a}>{escape(s)}</text>')

    def ctext(self, cx, cy, s, size, fill, family=SANS, weight='normal', anchor='middle', **kw):
        """Text whose Hangul body is centred on cy."""
        self.text(cx, cy + size * 0.36, s, size, fill, family, weight, anchor, **kw)

    def etext(self, cx, cy, s, size, fill, family=SANS, weight='bold', anchor='middle', light='#FFFFFF',
              light_op=0.55, dark=None):
        """Embossed text: a soft highlight under (or a dark shadow) and the text itself."""
        if dark:
            self.ctext(cx + 0.8, cy + 1.2, s, size, dark, family, weight, anchor, opacity=0.55)
        else:
            self.ctext(cx, cy + 1, s, size, light, family, weight, anchor, opacity=light_op)
        self.ctext(cx, cy, s, size, fill, family, weight, anchor)

    def group(self, inner, transform=None, opacity=None):
        a = f' transform="{transform}"' if transform else ''
        if opacity is not None:
            a += f' opacity="{f(opacity)}"'
        self.add(f'<g{a}>')
        inner()
        self.add('</g>')

    def render(self):
        g = f' data-grain="{self.grain}"' if self.grain else ''
        g += f' data-jpeg="{self.jpeg}"' if self.jpeg else ''
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}"{g}>\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + '\n'.join(self.body) + '\n</svg>\n')


# ---- shared pieces --------------------------------------------------------------------------

def rrect_path(x, y, w, h, r):
    return (f'M{f(x + r)},{f(y)} H{f(x + w - r)} A{f(r)},{f(r)} 0 0 1 {f(x + w)},{f(y + r)} '
            f'V{f(y + h - r)} A{f(r)},{f(r)} 0 0 1 {f(x + w - r)},{f(y + h)} H{f(x + r)} '
            f'A{f(r)},{f(r)} 0 0 1 {f(x)},{f(y + h - r)} V{f(y + r)} A{f(r)},{f(r)} 0 0 1 {f(x + r)},{f(y)} Z')


def parchment(s, x, y, w, h, seed, base=(PARCH_L, PARCH, '#EEDFBE'), blotches=40, vignette=0.28, wrap_y=None):
    """Aged paper: a soft gradient, faint stains and darker edges. wrap_y makes the stains repeat
    every wrap_y pixels so the picture tiles vertically."""
    s.rect(x, y, w, h, s.lin([(0, base[0]), (0.55, base[1]), (1, base[2])], 0, 0, 0.3, 1))
    rnd = random.Random(seed)
    for _ in range(blotches):
        cx = x + rnd.uniform(0, w)
        cy = y + rnd.uniform(0, h)
        rx = rnd.uniform(30, max(40, min(w, h) * 0.3))
        ry = rx * rnd.uniform(0.25, 0.6)
        col = rnd.choice(['#B08A4A', '#C49A5A', '#9C7A45', '#FFFFFF'])
        op = rnd.uniform(0.012, 0.03) if col != '#FFFFFF' else rnd.uniform(0.05, 0.1)
        fill = s.rad([(0, col, op * 2.2), (0.6, col, op), (1, col, 0)])
        ys = [cy - wrap_y, cy, cy + wrap_y] if wrap_y else [cy]
        for yy in ys:
            s.ellipse(cx, yy, rx, ry, fill)
    if vignette:
        if wrap_y:
            s.rect(x, y, w, h, s.lin([(0, '#6B4A1E', vignette), (0.08, '#6B4A1E', 0), (0.92, '#6B4A1E', 0),
                                      (1, '#6B4A1E', vignette)], 0, 0, 1, 0))
        else:
            s.rect(x, y, w, h, s.rad([(0, '#6B4A1E', 0), (0.62, '#6B4A1E', 0), (1, '#6B4A1E', vignette)],
                                     0.5, 0.5, 0.75))


def shadow(s, x, y, w, h, r, depth=3, op=0.22):
    for i in range(depth, 0, -1):
        s.rect(x - i * 0.3 + 0.5, y + i, w + i * 0.6 - 1, h, '#2A1A08', rx=r + i * 0.5, opacity=op / depth)


def gold_frame(s, x, y, w, h, r=0, double=True, color=GOLD, sw=1.5):
    s.rect(x + 0.5, y + 0.5, w - 1, h - 1, None, rx=r, stroke=color, sw=sw)
    if double:
        s.rect(x + 4.5, y + 4.5, w - 9, h - 9, None, rx=max(0, r - 3), stroke=color, sw=0.7, opacity=0.8)


def corner_flourish(s, x, y, w, h, color=GOLD, size=14, inset=8):
    """Small L-shaped ornaments with a dot in each corner."""
    for (cx, cy, dx, dy) in ((x + inset, y + inset, 1, 1), (x + w - inset, y + inset, -1, 1),
                             (x + inset, y + h - inset, 1, -1), (x + w - inset, y + h - inset, -1, -1)):
        s.path(f'M{f(cx)},{f(cy + dy * size)} L{f(cx)},{f(cy)} L{f(cx + dx * size)},{f(cy)}',
               stroke=color, sw=1.4)
        s.path(f'M{f(cx + dx * 4)},{f(cy + dy * size * 0.7)} Q{f(cx + dx * 4)},{f(cy + dy * 4)} '
               f'{f(cx + dx * size * 0.7)},{f(cy + dy * 4)}', stroke=color, sw=0.8, opacity=0.8)
        s.circle(cx + dx * 3, cy + dy * 3, 1.6, color)


def diamond(s, cx, cy, r, fill):
    s.path(f'M{f(cx)},{f(cy - r)} L{f(cx + r)},{f(cy)} L{f(cx)},{f(cy + r)} L{f(cx - r)},{f(cy)} Z', fill)


def rule(s, x1, x2, y, color=GOLD, sw=1, ornament=True):
    """A gold line with a small diamond at its middle."""
    mid = (x1 + x2) / 2
    if ornament:
        s.line(x1, y, mid - 9, y, color, sw)
        s.line(mid + 9, y, x2, y, color, sw)
        diamond(s, mid, y, 4, color)
        s.circle(mid - 12, y, 1.3, color)
        s.circle(mid + 12, y, 1.3, color)
    else:
        s.line(x1, y, x2, y, color, sw)


def cross(s, cx, cy, h, fill, stroke=None, sw=0.8):
    t = h * 0.2
    arm = h * 0.62
    top = cy - h / 2
    s.path(f'M{f(cx - t / 2)},{f(top)} H{f(cx + t / 2)} V{f(top + h * 0.28)} H{f(cx + arm / 2)} '
           f'V{f(top + h * 0.28 + t)} H{f(cx + t / 2)} V{f(top + h)} H{f(cx - t / 2)} '
           f'V{f(top + h * 0.28 + t)} H{f(cx - arm / 2)} V{f(top + h * 0.28)} H{f(cx - t / 2)} Z',
           fill, stroke, sw)


BUTTON_STYLES = {
    # body top, body bottom, border, text colour, text shadow (dark) or None for highlight
    'navy': ('#34508A', '#18264A', '#0E1730', GOLD_L, '#050A18'),
    'burg': ('#A43A4F', '#5E1727', '#3F0C18', '#FFF3DA', '#2A0510'),
    'gold': ('#F3DC97', '#C59B43', '#8A6A24', NAVY_D, None),
    'cream': ('#FFFDF6', '#EADBB8', '#B8913A', BURG, None),
    'green': ('#4E8A74', '#244A3D', '#15302A', '#FFF3DA', '#0A1A14'),
    'plum': ('#7A5890', '#3C2749', '#25162E', GOLD_L, '#12081A'),
    'grey': ('#FAFAFA', '#D8D8D8', '#9A9A9A', '#8A8A8A', None),
    'sky': ('#E9F6FF', '#A9D6F2', '#5E9CC8', '#163A66', None),
}


def button(s, x, y, w, h, label=None, style='navy', r=None, size=None, family=SANS, weight='bold',
           label_dy=0, shadow_depth=2):
    top, bot, border, tcol, tdark = BUTTON_STYLES[style]
    r = h * 0.22 if r is None else r
    if shadow_depth:
        shadow(s, x, y, w, h - 1, r, depth=shadow_depth, op=0.28)
    s.rect(x, y, w, h - shadow_depth * 0.5, s.lin([(0, top), (1, bot)]), rx=r, stroke=border, sw=1)
    # glossy upper half
    s.rect(x + 1.5, y + 1.5, w - 3, (h - 3) * 0.48, s.lin([(0, '#FFFFFF', 0.38), (1, '#FFFFFF', 0.04)]),
           rx=max(0, r - 1.5))
    if style in ('navy', 'burg', 'green', 'plum'):
        s.rect(x + 2.5, y + 2.5, w - 5, h - 5 - shadow_depth * 0.5, None, rx=max(0, r - 2.5), stroke=GOLD_L,
               sw=0.7, opacity=0.55)
    if label:
        size = size or min(h * 0.42, 18)
        s.etext(x + w / 2, y + h / 2 - shadow_depth * 0.25 + label_dy, label, size, tcol, family, weight,
                dark=tdark)
    return tcol


# ---- icons (line drawings on a 24-unit grid) ------------------------------------------------

def icon(s, name, cx, cy, size, color, sw=1.8, fill_color=None):
    """Draws a small line icon centred on (cx, cy) in a size-pixel square."""
    k = size / 24.0
    ox, oy = cx - size / 2, cy - size / 2
    P = lambda x, y: f'{f(ox + x * k)},{f(oy + y * k)}'  # noqa: E731
    w = sw
    fc = fill_color or color
    st = dict(stroke=color, sw=w, extra='stroke-linecap="round" stroke-linejoin="round"')
    if name == 'book':
        s.path(f'M{P(12, 6)} C{P(9, 4)} {P(5, 4)} {P(2, 5)} V{P(2, 19)} C{P(5, 18)} {P(9, 18)} {P(12, 20)} '
               f'C{P(15, 18)} {P(19, 18)} {P(22, 19)} V{P(2, 5)} C{P(19, 4)} {P(15, 4)} {P(12, 6)} Z', **st)
        s.path(f'M{P(12, 6)} L{P(12, 20)}', **st)
    elif name == 'house':
        s.path(f'M{P(3, 11)} L{P(12, 3)} L{P(21, 11)}', **st)
        s.path(f'M{P(5, 9.5)} L{P(5, 21)} L{P(19, 21)} L{P(19, 9.5)} M{P(10, 21)} L{P(10, 15)} L{P(14, 15)} '
               f'L{P(14, 21)}', **st)
    elif name == 'cart':
        s.path(f'M{P(2, 4)} L{P(5, 4)} L{P(7.5, 15)} L{P(19, 15)} L{P(21, 7)} L{P(6, 7)}', **st)
        s.circle(ox + 9 * k, oy + 19.5 * k, 1.6 * k, fc)
        s.circle(ox + 17 * k, oy + 19.5 * k, 1.6 * k, fc)
    elif name == 'church':
        s.path(f'M{P(12, 1.5)} L{P(12, 6.5)} M{P(10, 3.5)} L{P(14, 3.5)} M{P(6, 12)} L{P(12, 6.5)} L{P(18, 12)} '
               f'M{P(7, 11)} L{P(7, 21)} L{P(17, 21)} L{P(17, 11)} M{P(10.5, 21)} L{P(10.5, 16)} '
               f'A{f(1.5 * k)},{f(1.5 * k)} 0 0 1 {P(13.5, 16)} L{P(13.5, 21)} M{P(3, 21)} L{P(21, 21)}', **st)
    elif name == 'radio':
        s.rect(ox + 3 * k, oy + 8 * k, 18 * k, 13 * k, None, rx=2 * k, stroke=color, sw=w)
        s.path(f'M{P(7, 8)} L{P(17, 3)}', **st)
        s.circle(ox + 15.5 * k, oy + 14.5 * k, 3 * k, None, stroke=color, sw=w)
        s.path(f'M{P(6, 12)} L{P(10, 12)} M{P(6, 15)} L{P(10, 15)} M{P(6, 18)} L{P(10, 18)}', **st)
    elif name == 'study':
        s.path(f'M{P(2, 9)} L{P(12, 4)} L{P(22, 9)} L{P(12, 14)} Z M{P(6, 11)} L{P(6, 16)} '
               f'C{P(9, 19)} {P(15, 19)} {P(18, 16)} L{P(18, 11)} M{P(22, 9)} L{P(22, 15)}', **st)
    elif name == 'calendar':
        s.rect(ox + 3 * k, oy + 5 * k, 18 * k, 16 * k, None, rx=2 * k, stroke=color, sw=w)
        s.path(f'M{P(3, 10)} L{P(21, 10)} M{P(8, 3)} L{P(8, 7)} M{P(16, 3)} L{P(16, 7)}', **st)
        cross(s, cx, oy + 15.5 * k, 7 * k, fc)
    elif name == 'play':
        s.rect(ox + 2 * k, oy + 4 * k, 20 * k, 15 * k, None, rx=2.5 * k, stroke=color, sw=w)
        s.path(f'M{P(10, 8)} L{P(15.5, 11.5)} L{P(10, 15)} Z', fc)
        s.path(f'M{P(8, 22)} L{P(16, 22)}', **st)
    elif name == 'music':
        s.path(f'M{P(9, 18)} L{P(9, 5)} L{P(20, 3)} L{P(20, 16)}', **st)
        s.ellipse(ox + 6.5 * k, oy + 18 * k, 2.8 * k, 2.2 * k, fc)
        s.ellipse(ox + 17.5 * k, oy + 16 * k, 2.8 * k, 2.2 * k, fc)
    elif name == 'cup':
        s.path(f'M{P(4, 9)} L{P(17, 9)} L{P(17, 15)} C{P(17, 19)} {P(14, 21)} {P(10.5, 21)} '
               f'C{P(7, 21)} {P(4, 19)} {P(4, 15)} Z M{P(17, 11)} C{P(21, 11)} {P(21, 16)} {P(17, 16)} '
               f'M{P(8, 3)} C{P(7, 5)} {P(9, 5)} {P(8, 7)} M{P(12, 3)} C{P(11, 5)} {P(13, 5)} {P(12, 7)}', **st)
    elif name == 'family':
        s.circle(ox + 8 * k, oy + 6 * k, 2.6 * k, None, stroke=color, sw=w)
        s.circle(ox + 16 * k, oy + 6 * k, 2.6 * k, None, stroke=color, sw=w)
        s.circle(ox + 12 * k, oy + 13 * k, 2 * k, None, stroke=color, sw=w)
        s.path(f'M{P(3, 20)} C{P(3, 11)} {P(8, 10)} {P(9, 12)} M{P(21, 20)} C{P(21, 11)} {P(16, 10)} {P(15, 12)} '
               f'M{P(8.5, 21)} C{P(8.5, 16)} {P(15.5, 16)} {P(15.5, 21)}', **st)
    elif name == 'globe':
        s.circle(cx, cy, 9.5 * k, None, stroke=color, sw=w)
        s.ellipse(cx, cy, 4.2 * k, 9.5 * k, None, stroke=color, sw=w * 0.8)
        s.path(f'M{P(2.5, 12)} L{P(21.5, 12)} M{P(4, 7)} L{P(20, 7)} M{P(4, 17)} L{P(20, 17)}',
               stroke=color, sw=w * 0.8)
    elif name == 'lecture':
        s.rect(ox + 2 * k, oy + 3 * k, 20 * k, 12 * k, None, rx=1.5 * k, stroke=color, sw=w)
        s.path(f'M{P(12, 15)} L{P(12, 18)} M{P(7, 22)} L{P(12, 18)} L{P(17, 22)} M{P(6, 8)} L{P(13, 8)} '
               f'M{P(6, 11)} L{P(17, 11)}', **st)
    elif name == 'cap':
        s.path(f'M{P(1, 9.5)} L{P(12, 4)} L{P(23, 9.5)} L{P(12, 15)} Z', **st)
        s.path(f'M{P(5.5, 12)} L{P(5.5, 17.5)} C{P(9, 20.5)} {P(15, 20.5)} {P(18.5, 17.5)} L{P(18.5, 12)}', **st)
        s.path(f'M{P(20.5, 10.8)} L{P(20.5, 17)}', **st)
    elif name == 'headset':
        s.path(f'M{P(4, 15)} L{P(4, 12)} C{P(4, 2)} {P(20, 2)} {P(20, 12)} L{P(20, 15)}', **st)
        s.rect(ox + 2.5 * k, oy + 12 * k, 4.5 * k, 7 * k, fc, rx=1.5 * k)
        s.rect(ox + 17 * k, oy + 12 * k, 4.5 * k, 7 * k, fc, rx=1.5 * k)
        s.path(f'M{P(19.5, 19)} C{P(19, 22)} {P(15, 22)} {P(13, 22)}', **st)
    elif name == 'key':
        s.circle(ox + 8 * k, oy + 12 * k, 4.5 * k, None, stroke=color, sw=w)
        s.path(f'M{P(12.5, 12)} L{P(22, 12)} M{P(18, 12)} L{P(18, 16)} M{P(21, 12)} L{P(21, 15)}', **st)
    elif name == 'person':
        s.circle(cx, oy + 8 * k, 4 * k, None, stroke=color, sw=w)
        s.path(f'M{P(4, 21)} C{P(4, 14)} {P(20, 14)} {P(20, 21)}', **st)
    elif name == 'logout':
        s.path(f'M{P(14, 4)} L{P(5, 4)} L{P(5, 20)} L{P(14, 20)} M{P(10, 12)} L{P(21, 12)} '
               f'M{P(17, 8)} L{P(21, 12)} L{P(17, 16)}', **st)
    elif name == 'medal':
        s.path(f'M{P(7, 2)} L{P(10, 9)} M{P(17, 2)} L{P(14, 9)}', **st)
        s.circle(cx, oy + 15 * k, 6.5 * k, None, stroke=color, sw=w)
        s.path(f'M{P(12, 11.5)} L{P(13.1, 13.9)} L{P(15.6, 14.1)} L{P(13.7, 15.8)} L{P(14.3, 18.3)} '
               f'L{P(12, 17)} L{P(9.7, 18.3)} L{P(10.3, 15.8)} L{P(8.4, 14.1)} L{P(10.9, 13.9)} Z', fc)
    elif name == 'pencil':
        s.path(f'M{P(4, 20)} L{P(5, 15)} L{P(16, 4)} L{P(20, 8)} L{P(9, 19)} Z M{P(13.5, 6.5)} L{P(17.5, 10.5)}',
               **st)
        s.path(f'M{P(3, 22)} L{P(21, 22)}', stroke=color, sw=w * 0.7)
    elif name == 'chart':
        s.path(f'M{P(3, 3)} L{P(3, 21)} L{P(21, 21)}', **st)
        for i, hh in enumerate((6, 11, 8, 15)):
            s.rect(ox + (6 + i * 4) * k, oy + (19 - hh) * k, 2.6 * k, hh * k, fc)
    elif name == 'laurel':
        for side in (-1, 1):
            s.path(f'M{P(12 + side * 1, 21)} C{P(12 + side * 9, 18)} {P(12 + side * 10, 9)} {P(12 + side * 6, 3)}',
                   **st)
            for t in range(4):
                lx = 12 + side * (4.5 + t * 1.3)
                ly = 18 - t * 4
                s.ellipse(ox + lx * k + side * 2.2 * k, oy + ly * k, 2.6 * k, 1.2 * k, fc,
                          extra=f'transform="rotate({-side * (35 + t * 12)} {f(ox + lx * k + side * 2.2 * k)} '
                                f'{f(oy + ly * k)})"')
        cross(s, cx, oy + 11 * k, 9 * k, fc)
    elif name == 'heart':
        s.path(f'M{P(12, 20.5)} C{P(5, 15)} {P(2, 11)} {P(2, 8)} C{P(2, 4.5)} {P(5, 3)} {P(7.5, 3)} '
               f'C{P(9.5, 3)} {P(11, 4.2)} {P(12, 6)} C{P(13, 4.2)} {P(14.5, 3)} {P(16.5, 3)} '
               f'C{P(19, 3)} {P(22, 4.5)} {P(22, 8)} C{P(22, 11)} {P(19, 15)} {P(12, 20.5)} Z', fc)
    elif name == 'question':
        s.circle(cx, cy, 10 * k, None, stroke=color, sw=w)
        s.path(f'M{P(9, 9.5)} C{P(9, 5.5)} {P(15, 5.5)} {P(15, 9.5)} C{P(15, 12)} {P(12, 12)} {P(12, 15)}', **st)
        s.circle(cx, oy + 18 * k, 1.3 * k, fc)
    elif name == 'bookmark':
        s.path(f'M{P(6, 2.5)} L{P(18, 2.5)} L{P(18, 21.5)} L{P(12, 16.5)} L{P(6, 21.5)} Z', **st)
        s.path(f'M{P(9, 7)} L{P(15, 7)} M{P(9, 10.5)} L{P(15, 10.5)}', **st)
    elif name == 'grid':
        s.rect(ox + 3 * k, oy + 3 * k, 18 * k, 18 * k, None, stroke=color, sw=w)
        for t in (9, 15):
            s.path(f'M{P(t, 3)} L{P(t, 21)} M{P(3, t)} L{P(21, t)}', stroke=color, sw=w * 0.7)
        s.rect(ox + 9 * k, oy + 3 * k, 6 * k, 6 * k, fc)
        s.rect(ox + 3 * k, oy + 15 * k, 6 * k, 6 * k, fc)
    elif name == 'books':
        s.rect(ox + 3 * k, oy + 5 * k, 4.5 * k, 16 * k, None, stroke=color, sw=w)
        s.rect(ox + 8.5 * k, oy + 3 * k, 4.5 * k, 18 * k, None, stroke=color, sw=w)
        s.path(f'M{P(15, 6)} L{P(19, 5)} L{P(22.5, 20)} L{P(18.5, 21)} Z', **st)
        s.path(f'M{P(3, 9)} L{P(7.5, 9)} M{P(8.5, 7)} L{P(13, 7)}', stroke=color, sw=w * 0.7)
    elif name == 'phone':
        s.rect(ox + 6.5 * k, oy + 2 * k, 11 * k, 20 * k, None, rx=2 * k, stroke=color, sw=w)
        s.path(f'M{P(10.5, 5)} L{P(13.5, 5)}', **st)
        s.circle(cx, oy + 18.5 * k, 1.2 * k, fc)
    elif name == 'handset':
        s.path(f'M{P(5, 3)} L{P(9, 3)} L{P(10.5, 8)} L{P(8, 10)} C{P(9.5, 13)} {P(11, 14.5)} {P(14, 16)} '
               f'L{P(16, 13.5)} L{P(21, 15)} L{P(21, 19)} C{P(21, 20.5)} {P(19.5, 21.5)} {P(18, 21.5)} '
               f'C{P(10, 21)} {P(3, 14)} {P(2.5, 6)} C{P(2.5, 4.5)} {P(3.5, 3)} {P(5, 3)} Z', fc)
    elif name == 'bank':
        s.path(f'M{P(2, 9)} L{P(12, 3)} L{P(22, 9)} Z M{P(3, 21)} L{P(21, 21)} M{P(2, 23)} L{P(22, 23)}', **st)
        for t in (5.5, 10, 14, 18.5):
            s.path(f'M{P(t, 11)} L{P(t, 19)}', **st)
    elif name == 'gift':
        s.rect(ox + 3 * k, oy + 9 * k, 18 * k, 5 * k, None, stroke=color, sw=w)
        s.rect(ox + 4.5 * k, oy + 14 * k, 15 * k, 8 * k, None, stroke=color, sw=w)
        s.path(f'M{P(12, 9)} L{P(12, 22)} M{P(12, 9)} C{P(8, 2)} {P(4, 7)} {P(12, 9)} '
               f'M{P(12, 9)} C{P(16, 2)} {P(20, 7)} {P(12, 9)}', **st)
    elif name == 'magnifier':
        s.circle(ox + 10 * k, oy + 10 * k, 6.5 * k, None, stroke=color, sw=w)
        s.path(f'M{P(15, 15)} L{P(21, 21)}', stroke=color, sw=w * 1.5, extra='stroke-linecap="round"')
    elif name == 'document':
        s.path(f'M{P(5, 2)} L{P(14, 2)} L{P(19, 7)} L{P(19, 22)} L{P(5, 22)} Z M{P(14, 2)} L{P(14, 7)} '
               f'L{P(19, 7)}', **st)
        s.path(f'M{P(8, 11)} L{P(16, 11)} M{P(8, 14.5)} L{P(16, 14.5)} M{P(8, 18)} L{P(13, 18)}',
               stroke=color, sw=w * 0.8)
    elif name == 'folder':
        s.path(f'M{P(2, 6)} L{P(9, 6)} L{P(11, 8)} L{P(22, 8)} L{P(22, 20)} L{P(2, 20)} Z', **st)
    elif name == 'folders':
        s.path(f'M{P(5, 4)} L{P(10, 4)} L{P(12, 6)} L{P(22, 6)} L{P(22, 16)}', **st)
        s.path(f'M{P(2, 8)} L{P(8, 8)} L{P(10, 10)} L{P(19, 10)} L{P(19, 21)} L{P(2, 21)} Z', **st)
    elif name == 'printer':
        s.path(f'M{P(6, 9)} L{P(6, 3)} L{P(18, 3)} L{P(18, 9)}', **st)
        s.rect(ox + 2 * k, oy + 9 * k, 20 * k, 9 * k, None, rx=2 * k, stroke=color, sw=w)
        s.rect(ox + 6 * k, oy + 14 * k, 12 * k, 8 * k, CREAM if fill_color is None else fill_color,
               stroke=color, sw=w)
        s.path(f'M{P(8.5, 17.5)} L{P(15.5, 17.5)} M{P(8.5, 20)} L{P(13.5, 20)}', stroke=color, sw=w * 0.7)
        s.circle(ox + 18.5 * k, oy + 12 * k, 1 * k, color)
    elif name == 'speaker':
        s.path(f'M{P(3, 9)} L{P(7, 9)} L{P(12, 4.5)} L{P(12, 19.5)} L{P(7, 15)} L{P(3, 15)} Z', fc,
               stroke=color, sw=w * 0.6, extra='stroke-linejoin="round"')
    elif name == 'font_small':
        s.ctext(cx, cy, '가', 12 * k, color, SERIF, 'bold')
    elif name == 'font_big':
        s.ctext(cx, cy, '가', 21 * k, color, SERIF, 'bold')
    elif name == 'bold':
        s.ctext(cx, cy, 'B', 20 * k, color, LATIN_SERIF, 'bold')
    elif name == 'verse':
        s.path(f'M{P(3, 8)} L{P(21, 8)}', stroke=color, sw=w * 1.6, extra='stroke-linecap="round"')
        s.path(f'M{P(3, 13)} L{P(15, 13)} M{P(3, 17.5)} L{P(11, 17.5)}', stroke=color, sw=w * 0.8, opacity=0.45,
               extra='stroke-linecap="round"')
    elif name == 'chapter':
        for t, ln in ((5, 18), (9.5, 18), (14, 18), (18.5, 12)):
            s.path(f'M{P(3, t)} L{P(3 + ln, t)}', stroke=color, sw=w * 1.2, extra='stroke-linecap="round"')
    elif name == 'dictionary':
        s.path(f'M{P(4, 3)} L{P(17, 3)} L{P(17, 21)} L{P(6, 21)} C{P(4.5, 21)} {P(4, 20)} {P(4, 19)} Z', **st)
        s.path(f'M{P(4, 18.5)} C{P(4, 17.5)} {P(4.5, 17)} {P(6, 17)} L{P(17, 17)}', stroke=color, sw=w * 0.8)
        s.circle(ox + 15.5 * k, oy + 10.5 * k, 3.6 * k, CREAM, stroke=color, sw=w * 0.9)
        s.path(f'M{P(18, 13)} L{P(21.5, 16.5)}', stroke=color, sw=w * 1.3, extra='stroke-linecap="round"')
    else:
        raise ValueError(name)


def open_book(s, cx, cy, w, page=CREAM, edge=GOLD_D, cover=None, lines=True, glow=False):
    """An open Bible seen from the front, centred on (cx, cy), w wide."""
    h = w * 0.5
    if glow:
        s.ellipse(cx, cy - h * 0.2, w * 0.75, h * 1.1, s.rad([(0, '#FFF4C8', 0.75), (1, '#FFF4C8', 0)]))
    if cover:
        s.path(f'M{f(cx)},{f(cy + h * 0.55)} C{f(cx - w * 0.2)},{f(cy + h * 0.42)} {f(cx - w * 0.38)},'
               f'{f(cy + h * 0.45)} {f(cx - w * 0.53)},{f(cy + h * 0.52)} L{f(cx - w * 0.53)},{f(cy - h * 0.38)} '
               f'L{f(cx + w * 0.53)},{f(cy - h * 0.38)} L{f(cx + w * 0.53)},{f(cy + h * 0.52)} '
               f'C{f(cx + w * 0.38)},{f(cy + h * 0.45)} {f(cx + w * 0.2)},{f(cy + h * 0.42)} {f(cx)},'
               f'{f(cy + h * 0.55)} Z', cover)
    for side in (-1, 1):
        x_out = cx + side * w * 0.5
        s.path(f'M{f(cx)},{f(cy - h * 0.32)} C{f(cx + side * w * 0.16)},{f(cy - h * 0.5)} '
               f'{f(cx + side * w * 0.34)},{f(cy - h * 0.52)} {f(x_out)},{f(cy - h * 0.42)} '
               f'L{f(x_out)},{f(cy + h * 0.4)} C{f(cx + side * w * 0.34)},{f(cy + h * 0.3)} '
               f'{f(cx + side * w * 0.16)},{f(cy + h * 0.32)} {f(cx)},{f(cy + h * 0.48)} Z',
               s.lin([(0, page), (1, '#EADBB8')], 0.5 - side * 0.5, 0, 0.5 + side * 0.5, 0),
               stroke=edge, sw=max(0.6, w / 120))
        if lines and w >= 40:
            for i in range(5):
                t = 0.18 + i * 0.12
                y0 = cy - h * 0.3 + i * h * 0.14
                s.path(f'M{f(cx + side * w * 0.07)},{f(y0)} C{f(cx + side * w * 0.2)},{f(y0 - h * 0.08)} '
                       f'{f(cx + side * w * 0.33)},{f(y0 - h * 0.09)} {f(cx + side * w * (0.44 - t * 0.05))},'
                       f'{f(y0 - h * 0.04)}', stroke='#A08858', sw=max(0.5, w / 180), opacity=0.6)
    s.line(cx, cy - h * 0.32, cx, cy + h * 0.48, edge, max(0.6, w / 110))


def quill(s, x_tip, y_tip, length, angle_deg=-45, vane='#FFFDF6', edge=INK, shaft=GOLD_D):
    """A feather pen with its nib at (x_tip, y_tip), pointing down-left along angle_deg (up-right)."""
    def inner():
        L = length
        s.path(f'M0,0 C{f(L * 0.25)},{f(-L * 0.02)} {f(L * 0.55)},{f(-L * 0.22)} {f(L)},{f(-L * 0.12)} '
               f'C{f(L * 0.7)},{f(L * 0.02)} {f(L * 0.5)},{f(L * 0.1)} {f(L * 0.2)},{f(L * 0.05)} Z',
               s.lin([(0, '#FFFFFF'), (1, vane)], 0, 0, 1, 0), stroke=edge, sw=max(0.7, L / 60))
        s.path(f'M{f(L * 0.08)},{f(L * 0.005)} C{f(L * 0.4)},{f(-L * 0.02)} {f(L * 0.7)},{f(-L * 0.08)} '
               f'{f(L * 0.97)},{f(-L * 0.12)}', stroke=shaft, sw=max(0.7, L / 55))
        for i in range(4):
            t = 0.35 + i * 0.15
            s.path(f'M{f(L * t)},{f(-L * 0.035 - i * L * 0.01)} L{f(L * (t + 0.06))},{f(-L * (0.12 + i * 0.015))}',
                   stroke=edge, sw=max(0.4, L / 140), opacity=0.5)
        s.path(f'M0,0 L{f(L * 0.11)},{f(-L * 0.03)} L{f(L * 0.1)},{f(L * 0.03)} Z', INK)
    s.group(inner, transform=f'translate({f(x_tip)} {f(y_tip)}) rotate({f(angle_deg)})')


def seal(s, cx, cy, r, ring=GOLD, body=NAVY, emblem=True):
    """Round emblem: navy disc, gold rings, an open book and a small cross above it."""
    s.circle(cx, cy + r * 0.06, r, '#000000', opacity=0.18)
    s.circle(cx, cy, r, s.rad([(0, NAVY_L), (1, NAVY_D)], 0.4, 0.35, 0.75) if body == NAVY else body,
             stroke=ring, sw=max(1, r / 14))
    s.circle(cx, cy, r * 0.84, None, stroke=ring, sw=max(0.5, r / 40), opacity=0.8)
    if emblem:
        open_book(s, cx, cy + r * 0.2, r * 1.05, page=CREAM, edge=GOLD_D, lines=r > 20)
        cross(s, cx, cy - r * 0.42, r * 0.42, GOLD_L)


def sparkle(s, cx, cy, r, color='#FFF6D5', op=0.9):
    s.path(f'M{f(cx)},{f(cy - r)} Q{f(cx + r * 0.15)},{f(cy - r * 0.15)} {f(cx + r)},{f(cy)} '
           f'Q{f(cx + r * 0.15)},{f(cy + r * 0.15)} {f(cx)},{f(cy + r)} Q{f(cx - r * 0.15)},{f(cy + r * 0.15)} '
           f'{f(cx - r)},{f(cy)} Q{f(cx - r * 0.15)},{f(cy - r * 0.15)} {f(cx)},{f(cy - r)} Z', color, opacity=op)


def rays(s, cx, cy, r_in, r_out, n, color, op):
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.45
        s.path(f'M{f(cx + r_in * math.cos(a0))},{f(cy + r_in * math.sin(a0))} '
               f'L{f(cx + r_out * math.cos(a0))},{f(cy + r_out * math.sin(a0))} '
               f'L{f(cx + r_out * math.cos(a1))},{f(cy + r_out * math.sin(a1))} '
               f'L{f(cx + r_in * math.cos(a1))},{f(cy + r_in * math.sin(a1))} Z', color, opacity=op)


def cloud(s, cx, cy, w, color='#FFFFFF', op=0.8):
    h = w * 0.32
    s.group(lambda: [s.ellipse(cx, cy, w * 0.5, h * 0.45, color),
                     s.circle(cx - w * 0.2, cy - h * 0.3, h * 0.55, color),
                     s.circle(cx + w * 0.08, cy - h * 0.5, h * 0.7, color),
                     s.circle(cx + w * 0.3, cy - h * 0.15, h * 0.45, color)], opacity=op)
