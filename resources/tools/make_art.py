#!/usr/bin/env python3
"""Writes the SVG sources of Versalune's pictures into resources/art/.

Run after changing a picture here, then commit the script and the SVGs together:
    python3 resources/tools/make_art.py
The build renders the SVGs to program/art/*.png (resources/tools/render_art.cpp).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: F401,F403,E402
from svgkit import Svg, f  # noqa: E402

PICTURES = {}


def picture(name):
    def reg(fn):
        PICTURES[name] = fn
        return fn
    return reg


VERSE = ('주의 말씀은 내 발에 등이요 내 길에 빛이니이다', '시편 119:105')


# ==== icon and pointer =========================================================================

def app_icon(size):
    s = Svg(size, size)
    r = size * 0.2
    m = max(0.5, size / 64)
    s.rect(m, m, size - 2 * m, size - 2 * m, s.lin([(0, NAVY_L), (1, NAVY_D)]), rx=r,
           stroke=GOLD if size >= 24 else NAVY_D, sw=max(1, size / 40))
    if size >= 48:
        s.rect(size * 0.07, size * 0.07, size * 0.86, size * 0.86, None, rx=r * 0.8, stroke=GOLD_L,
               sw=size / 120, opacity=0.6)
        s.ellipse(size / 2, size * 0.5, size * 0.42, size * 0.32, s.rad([(0, '#FFF1B8', 0.45), (1, '#FFF1B8', 0)]))
    open_book(s, size / 2, size * 0.6, size * 0.78, page=CREAM, edge=GOLD_D if size >= 32 else '#8A6A24',
              lines=size >= 64)
    cross(s, size / 2, size * 0.27, size * 0.26, GOLD_L)
    if size >= 48:
        quill(s, size * 0.6, size * 0.62, size * 0.42, angle_deg=-58, vane='#F3E6C4', edge=GOLD_D)
    return s


for _sz in (16, 24, 32, 48, 64, 128, 256):
    PICTURES[f'icon_{_sz}'] = (lambda z: (lambda: app_icon(z)))(_sz)


@picture('cursor_pen')
def cursor_pen():
    # Hotspot (2, 29): the nib. A pale quill with a dark outline shows on light and dark grounds.
    s = Svg(32, 32)
    s.group(lambda: s.path('M0,0 C7,-0.6 15,-6 27,-4.6 C19,1.4 12,3.4 5,2.4 Z', '#FFFFFF', stroke='#000000',
                           sw=2.6), transform='translate(2 29) rotate(-42)')
    s.group(lambda: [
        s.path('M0,0 C7,-0.6 15,-6 27,-4.6 C19,1.4 12,3.4 5,2.4 Z', s.lin([(0, '#FFFFFF'), (1, '#F1E3BD')], 0, 0, 1, 0),
               stroke=NAVY_D, sw=1),
        s.path('M3,0.3 C10,-0.4 18,-2.6 26.4,-4.5', stroke=GOLD_D, sw=1),
        s.path('M0,0 L4.2,-1.1 L4,1.4 Z', '#000000'),
    ], transform='translate(2 29) rotate(-42)')
    return s


# ==== shared panels ============================================================================

def panel_base(s, w, h, heading):
    s.rect(0, 0, w, h, NAVY_D)
    parchment(s, 2, 2, w - 4, h - 4, seed=len(heading) * 7 + w, blotches=14, vignette=0.22)
    s.rect(2, 2, w - 4, 18, s.lin([(0, NAVY_L), (1, NAVY)]))
    s.line(2, 20.5, w - 2, 20.5, GOLD, 1)
    s.ctext(w / 2, 11, heading, 10.5, GOLD_L, SANS, 'bold')
    for x in (12, w - 12):
        diamond(s, x, 11, 3, GOLD)
    s.rect(5.5, 23.5, w - 11, h - 29, None, stroke=GOLD, sw=0.8, opacity=0.7)


@picture('msg_panel')
def msg_panel():
    s = Svg(309, 151, grain=4)
    panel_base(s, 309, 151, '알 림')
    # text area 22,26 269x53: left plain; confirm button under CMSG (88, 82, 147, 45)
    # The rule sits between the text area and the button, clear of a message's third line.
    s.line(60, 84, 145.5, 84, GOLD, 0.8)
    s.line(163.5, 84, 249, 84, GOLD, 0.8)
    diamond(s, 154.5, 84, 3, GOLD)
    button(s, 96, 88, 131, 36, '확 인', 'navy', size=15)
    return s


@picture('yesno_panel')
def yesno_panel():
    s = Svg(309, 151, grain=4)
    panel_base(s, 309, 151, '확 인')
    rule(s, 60, 249, 80, GOLD, 0.8)
    # "yes" under CYESNO(1) (54, 82, 67, 45); "no" under CYESNO(0) (198, 82, 67, 45)
    button(s, 56, 88, 63, 36, '예', 'navy', size=16)
    button(s, 200, 88, 63, 36, '아니오', 'cream', size=14)
    return s


# ==== start-up window ==========================================================================

@picture('frmlogin_bg')
def frmlogin_bg():
    W, H = 645, 500
    s = Svg(W, H, grain=6, jpeg=95)
    parchment(s, 0, 0, W, H, seed=11, blotches=55, vignette=0.32)
    # title band
    s.rect(0, 0, W, 86, s.lin([(0, '#FFFDF5', 0.85), (1, '#FFFDF5', 0.1)]))
    s.line(0, 84.5, W, 84.5, GOLD, 1.2)
    s.line(0, 88, W, 88, GOLD, 0.6, opacity=0.7)
    seal(s, 52, 44, 31)
    s.text(96, 44, 'Versalune', 34, NAVY, LATIN_SERIF, 'bold', anchor='start')
    s.text(98, 70, '말씀을 손으로 새기는 성경필사', 15, BURG, SERIF, 'bold', anchor='start')
    quill(s, 560, 70, 70, angle_deg=-28, vane='#FFF9EA', edge=GOLD_D)
    # notice board (rows at 170 + 44 i, left 58, 30 high)
    shadow(s, 28, 128, 270, 264, 6, depth=3, op=0.2)
    s.rect(28, 128, 270, 264, s.lin([(0, CREAM), (1, '#F7EEDA')]), rx=6, stroke=GOLD, sw=1.2)
    s.rect(32.5, 132.5, 261, 255, None, rx=4, stroke=GOLD, sw=0.6, opacity=0.6)
    s.rect(40, 137, 98, 24, s.lin([(0, NAVY_L), (1, NAVY)]), rx=4)
    s.ctext(89, 149, '공지사항', 13, GOLD_L, SANS, 'bold')
    s.line(144, 149, 286, 149, GOLD, 0.8, opacity=0.8)
    for i in range(5):
        top = 170 + 44 * i
        s.line(50, top + 33.5, 286, top + 33.5, '#C9B183', 0.8, extra='stroke-dasharray="2 3"')
    # soft halo where the start image sits, and the status card under it
    s.ellipse(466, 160, 150, 80, s.rad([(0, '#FFFFFF', 0.55), (1, '#FFFFFF', 0)]))
    shadow(s, 311, 234, 309, 72, 6, depth=3, op=0.18)
    s.rect(311, 234, 309, 72, s.lin([(0, '#FFFDF7'), (1, '#F5EBD3')]), rx=6, stroke=GOLD, sw=1.1)
    s.rect(315.5, 238.5, 300, 63, None, rx=4, stroke=GOLD, sw=0.5, opacity=0.6)
    # verse at the bottom
    rule(s, 60, 585, 408, GOLD, 0.9)
    s.ctext(W / 2, 432, VERSE[0], 16, BURG_D, SERIF, 'bold')
    s.ctext(W / 2, 455, '― ' + VERSE[1], 11.5, GOLD_D, SERIF)
    return s


@picture('frmlogin_start')
def frmlogin_start():
    s = Svg(224, 128)
    shadow(s, 4, 4, 216, 118, 14, depth=4, op=0.35)
    s.rect(4, 4, 216, 118, s.lin([(0, '#35528C'), (0.55, NAVY), (1, NAVY_D)]), rx=14, stroke='#0C1429', sw=1)
    s.rect(6, 6, 212, 54, s.lin([(0, '#FFFFFF', 0.28), (1, '#FFFFFF', 0.02)]), rx=12)
    s.rect(9.5, 9.5, 205, 107, None, rx=10, stroke=GOLD_L, sw=1, opacity=0.8)
    s.ellipse(58, 62, 46, 38, s.rad([(0, '#FFF1B8', 0.5), (1, '#FFF1B8', 0)]))
    open_book(s, 58, 70, 76, page=CREAM, edge=GOLD_D)
    cross(s, 58, 36, 16, GOLD_L)
    quill(s, 74, 76, 44, angle_deg=-60, vane='#F8EDCF', edge=GOLD_D)
    s.etext(154, 54, '시작하기', 25, GOLD_L, SERIF, 'bold', dark='#050A18')
    s.line(112, 77, 196, 77, GOLD, 0.8, opacity=0.8)
    s.ctext(154, 92, '말씀 필사를 시작합니다', 10.5, '#E9DDBE', SANS)
    return s


# ==== main window ==============================================================================

LINKS = [('메인홈', 'house'), ('성경필사', 'book'), ('도서몰', 'cart'), ('교회교육', 'church'),
         ('말씀방송', 'radio'), ('성경공부', 'study'), ('절기자료', 'calendar'), ('설교영상', 'play'),
         ('찬양나눔', 'music'), ('큐티나눔', 'cup'), ('가정예배', 'family'), ('세계선교', 'globe'),
         ('강의실', 'lecture'), ('기독교육', 'cap'), ('고객센터', 'headset')]


def linkbar_ground(s, w):
    s.rect(0, 0, w, 54, s.lin([(0, '#2C4373'), (0.5, NAVY), (1, '#18254A')]))
    s.rect(0, 0, w, 1, '#4A6396')
    s.rect(0, 50, w, 1.5, GOLD)
    s.rect(0, 51.5, w, 2.5, '#101a33')


@picture('main_linkbar_bg')
def main_linkbar_bg():
    s = Svg(16, 54)
    linkbar_ground(s, 16)
    return s


def link_image(i):
    label, ic = LINKS[i]
    w = 68 if i < 5 else 67
    s = Svg(w, 54)
    linkbar_ground(s, w)
    if i == 1:  # the typing service itself stands out a little
        s.rect(0, 0, w, 50, s.lin([(0, '#FFFFFF', 0.12), (1, '#FFFFFF', 0.02)]))
    icon(s, ic, w / 2, 19, 19, GOLD_L, sw=1.6)
    s.ctext(w / 2, 39, label, 11.5, '#F3E9D2', SANS, 'bold')
    s.line(w - 0.5, 8, w - 0.5, 44, '#FFFFFF', 1, opacity=0.12)
    s.line(w - 1.5, 8, w - 1.5, 44, '#000000', 1, opacity=0.25)
    return s


for _i in range(15):
    PICTURES[f'main_link_{_i:02d}'] = (lambda k: (lambda: link_image(k)))(_i)


@picture('main_title')
def main_title():
    s = Svg(230, 100)
    seal(s, 44, 50, 34)
    s.text(88, 47, 'Versalune', 25, NAVY, LATIN_SERIF, 'bold', anchor='start')
    s.line(89, 57, 222, 57, GOLD, 1)
    diamond(s, 222, 57, 2.5, GOLD)
    s.text(89, 80, '성경필사', 21, BURG, SERIF, 'bold', anchor='start')
    s.text(178, 79, '프로그램', 10.5, GOLD_D, SANS, 'bold', anchor='start')
    return s


BIBLES = {'hrv': ('한글개역', 'HRV', BURG, BURG_L, BURG_D),
          'hev': ('개역개정', 'HEV', NAVY, NAVY_L, NAVY_D),
          'heb': ('쉬운성경', 'HEB', GREEN, GREEN_L, '#1B3A30'),
          'niv': ('NIV', 'English', PLUM, PLUM_L, '#2A1B33')}


def bible_button(code):
    label, sub, base, light, dark = BIBLES[code]
    s = Svg(90, 78)
    shadow(s, 6, 3, 78, 72, 5, depth=3, op=0.3)
    # leather cover with a darker spine at the left
    s.rect(6, 3, 78, 71, s.lin([(0, light), (0.5, base), (1, dark)], 0, 0, 0.4, 1), rx=5, stroke=dark, sw=1)
    s.rect(6, 3, 11, 71, s.lin([(0, dark), (1, base)], 0, 0, 1, 0), rx=4, opacity=0.9)
    s.line(17.5, 5, 17.5, 72, '#000000', 1, opacity=0.25)
    s.rect(7, 4, 76, 30, s.lin([(0, '#FFFFFF', 0.22), (1, '#FFFFFF', 0)]), rx=4)
    s.rect(21.5, 7.5, 58, 63, None, rx=3, stroke=GOLD_L, sw=0.9, opacity=0.85)
    cross(s, 50.5, 22, 15, GOLD_L)
    if code == 'niv':
        s.etext(50.5, 45, label, 17, GOLD_L, LATIN_SERIF, 'bold', dark='#000000')
    else:
        s.etext(50.5, 45, label, 13.5, GOLD_L, SERIF, 'bold', dark='#000000')
    s.ctext(50.5, 61, sub, 8.5, '#EBD9A8', LATIN_SERIF, 'bold')
    # page edges at the right
    s.rect(82, 7, 3, 63, s.lin([(0, CREAM), (1, PARCH_D)], 0, 0, 1, 0), rx=1)
    return s


for _c in BIBLES:
    PICTURES[f'main_bible_{_c}'] = (lambda k: (lambda: bible_button(k)))(_c)

MENUS = {'vlnqt': ('말씀묵상', 'cup'), 'kidsqt': ('어린이QT', 'family'),
         'ovlen': ('온라인통독', 'book'), 'quiz': ('성경퀴즈', 'question')}


def menu_button(code):
    label, ic = MENUS[code]
    s = Svg(90, 78)
    shadow(s, 4, 3, 82, 72, 9, depth=3, op=0.22)
    s.rect(4, 3, 82, 71, s.lin([(0, '#FFFEF9'), (1, '#EFE2C2')]), rx=9, stroke=GOLD, sw=1.1)
    s.rect(7.5, 6.5, 75, 64, None, rx=6, stroke=GOLD, sw=0.5, opacity=0.6)
    s.circle(45, 28, 15, s.lin([(0, NAVY_L), (1, NAVY)]), stroke=GOLD, sw=1)
    icon(s, ic, 45, 28, 17, GOLD_L, sw=1.5)
    s.ctext(45, 57, label, 12.5 if len(label) <= 4 else 11.5, BURG, SANS, 'bold')
    return s


for _c in MENUS:
    PICTURES[f'main_menu_{_c}'] = (lambda k: (lambda: menu_button(k)))(_c)


def small_panel(s, heading, ic):
    s.rect(0, 0, 211, 129, GOLD_D)
    parchment(s, 1, 1, 209, 127, seed=len(heading), blotches=10, vignette=0.15,
              base=(CREAM, PARCH_L, PARCH))
    s.rect(1, 1, 209, 23, s.lin([(0, NAVY_L), (1, NAVY)]))
    s.line(1, 24.5, 210, 24.5, GOLD, 1)
    icon(s, ic, 16, 12.5, 14, GOLD_L, sw=1.6)
    s.text(28, 17, heading, 12, GOLD_L, SANS, 'bold', anchor='start')
    s.rect(3.5, 27.5, 204, 98, None, stroke=GOLD, sw=0.6, opacity=0.7)


@picture('main_login_panel')
def main_login_panel():
    s = Svg(211, 129, grain=3)
    small_panel(s, '회원 로그인', 'key')
    s.text(203, 17, 'LOGIN', 8.5, '#9FB0D6', LATIN_SERIF, 'bold', anchor='end')
    # soft wells behind the two text boxes (56,30,92,21) and (56,56,92,21)
    for y in (30, 56):
        s.rect(54.5, y - 1.5, 96, 24, '#FFFFFF', rx=3, stroke='#CDB88A', sw=1)
    s.line(8, 101.5, 203, 101.5, '#CDB88A', 0.8, extra='stroke-dasharray="2 2"')
    return s


@picture('main_login_button')
def main_login_button():
    s = Svg(52, 48)
    button(s, 1, 1, 50, 46, None, 'burg', r=7)
    icon(s, 'key', 26, 16, 15, GOLD_L, sw=1.7)
    s.etext(26, 33, '로그인', 12, '#FFF3DA', SANS, 'bold', dark='#2A0510')
    return s


def text_link(label, w):
    s = Svg(w, 20)
    s.path('M4,6 l4,4 l-4,4', stroke=GOLD_D, sw=1.6, extra='stroke-linecap="round" stroke-linejoin="round"')
    s.text(12, 14.5, label, 11.5, NAVY, SANS, 'bold', anchor='start')
    return s


@picture('main_join')
def main_join():
    return text_link('회원가입', 88)


@picture('main_findidpw')
def main_findidpw():
    return text_link('아이디/암호 찾기', 104)


@picture('main_member_panel')
def main_member_panel():
    s = Svg(211, 129, grain=3)
    s.rect(0, 0, 211, 129, GOLD_D)
    parchment(s, 1, 1, 209, 127, seed=5, blotches=10, vignette=0.15, base=(CREAM, PARCH_L, PARCH))
    s.rect(1, 1, 209, 37, s.lin([(0, '#FFF6DD'), (1, '#F1DFB0')]))
    s.line(1, 38.5, 210, 38.5, GOLD, 1)
    # totals well for Label9 (8, 42, 195, 52)
    s.rect(6.5, 41.5, 198, 55, '#FFFFFF', rx=4, stroke='#CDB88A', sw=1)
    s.line(8, 98.5, 203, 98.5, '#CDB88A', 0.6, opacity=0.0)
    s.rect(3.5, 3.5, 204, 122, None, stroke=GOLD, sw=0.6, opacity=0.7)
    return s


@picture('main_member_icon')
def main_member_icon():
    s = Svg(26, 26)
    s.circle(13, 13, 12, s.lin([(0, NAVY_L), (1, NAVY_D)]), stroke=GOLD, sw=1.2)
    icon(s, 'person', 13, 13.5, 15, GOLD_L, sw=1.7)
    return s


@picture('main_member_info')
def main_member_info():
    s = Svg(92, 24)
    button(s, 1, 1, 90, 22, None, 'cream', r=5, shadow_depth=1)
    icon(s, 'person', 16, 11.5, 13, NAVY, sw=1.7)
    s.ctext(53, 11.5, '회원정보', 11.5, NAVY, SANS, 'bold')
    return s


@picture('main_logout')
def main_logout():
    s = Svg(92, 24)
    button(s, 1, 1, 90, 22, None, 'burg', r=5, shadow_depth=1)
    icon(s, 'logout', 16, 11.5, 13, GOLD_L, sw=1.7)
    s.ctext(53, 11.5, '로그아웃', 11.5, '#FFF3DA', SANS, 'bold')
    return s


LEFT = {'certified': ('필사 인증서', '완필 인증서를 받아 보세요', 'medal'),
        'errboard': ('오류신고 게시판', '본문 오류를 알려 주세요', 'pencil'),
        'nuv': ('통독 현황', '나의 통독 기록 보기', 'chart'),
        'honor': ('명예의 전당', '성경을 완필하신 분들', 'laurel')}


def left_item(code):
    title, sub, ic = LEFT[code]
    s = Svg(211, 62)
    shadow(s, 1, 1, 208, 58, 6, depth=2, op=0.2)
    s.rect(1, 1, 208, 58, s.lin([(0, '#FFFEF8'), (1, '#F1E4C6')]), rx=6, stroke=GOLD, sw=1)
    s.rect(5, 5, 50, 50, s.lin([(0, NAVY_L), (1, NAVY_D)]), rx=5, stroke=GOLD, sw=0.8)
    icon(s, ic, 30, 30, 28, GOLD_L, sw=1.6)
    s.text(65, 27, title, 14.5, NAVY, SANS, 'bold', anchor='start')
    s.text(65, 46, sub, 10.5, '#7A6545', SANS, anchor='start')
    s.path('M195,24 l6,6 l-6,6', stroke=GOLD, sw=1.8, extra='stroke-linecap="round" stroke-linejoin="round"')
    return s


for _c in LEFT:
    PICTURES[f'main_left_{_c}'] = (lambda k: (lambda: left_item(k)))(_c)


@picture('main_left_remote')
def main_left_remote():
    s = Svg(172, 42)
    button(s, 1, 1, 170, 40, None, 'cream', r=20)
    s.circle(22, 20, 14, s.lin([(0, NAVY_L), (1, NAVY)]))
    icon(s, 'headset', 22, 20, 18, GOLD_L, sw=1.5)
    s.text(44, 19, '원격지원', 14, NAVY, SANS, 'bold', anchor='start')
    s.text(44, 32, '상담원 원격 도움 받기', 9, '#7A6545', SANS, anchor='start')
    return s


@picture('main_left_verse')
def main_left_verse():
    s = Svg(211, 280, grain=5)
    s.rect(0, 0, 211, 280, GOLD_D, rx=6)
    parchment(s, 1, 1, 209, 278, seed=9, blotches=18, vignette=0.3)
    gold_frame(s, 5, 5, 201, 270, r=4)
    corner_flourish(s, 5, 5, 201, 270, GOLD, size=12, inset=8)
    # an oil lamp: the verse's lamp for the feet
    s.ellipse(105, 62, 46, 40, s.rad([(0, '#FFE9A0', 0.8), (1, '#FFE9A0', 0)]))
    s.path('M105,40 C99,50 99,58 105,62 C111,58 111,50 105,40 Z', s.lin([(0, '#FFF6C0'), (1, '#F0A030')]))
    s.path('M105,48 C102,54 102,58 105,61 C108,58 108,54 105,48 Z', '#FFFFFF', opacity=0.8)
    s.path('M72,76 C80,66 96,64 108,66 L140,62 C136,70 128,72 122,74 C122,86 108,92 96,92 C84,92 74,86 72,76 Z',
           s.lin([(0, GOLD_L), (0.6, GOLD), (1, GOLD_D)]), stroke=GOLD_D, sw=0.8)
    s.path('M80,78 C90,84 104,84 116,78', stroke='#FFF3C4', sw=1, opacity=0.7)
    s.ellipse(96, 97, 20, 4, GOLD_D)
    s.rect(86, 92, 20, 5, GOLD)
    rule(s, 40, 171, 116, GOLD, 0.8)
    for i, ln in enumerate(('주의 말씀은', '내 발에 등이요', '내 길에', '빛이니이다')):
        s.ctext(105.5, 142 + i * 26, ln, 16, BURG_D, SERIF, 'bold')
    s.ctext(105.5, 248, '시편 119:105', 11, GOLD_D, SERIF, 'bold')
    return s


# ==== dashboard ================================================================================

@picture('dash_header')
def dash_header():
    W, H = 761, 170
    s = Svg(W, H, grain=5)
    s.rect(0, 0, W, H, GOLD_D, rx=6)
    parchment(s, 1, 1, W - 2, H - 2, seed=21, blotches=30, vignette=0.22)
    s.rect(4.5, 4.5, W - 9, H - 9, None, rx=4, stroke=GOLD, sw=0.7, opacity=0.8)
    # navy score board: rows at 60 and 116 (labels 28 high)
    shadow(s, 16, 50, 460, 110, 8, depth=3, op=0.25)
    s.rect(16, 50, 460, 110, s.lin([(0, NAVY_L), (1, NAVY_D)]), rx=8, stroke='#0C1429', sw=1)
    s.rect(20.5, 54.5, 451, 101, None, rx=6, stroke=GOLD, sw=0.8, opacity=0.8)
    s.line(30, 105, 462, 105, GOLD, 0.6, opacity=0.6)
    for y, name in ((74, '구약'), (130, '신약')):
        s.rect(28, y - 12, 42, 24, s.lin([(0, GOLD_L), (1, GOLD)]), rx=4)
        s.ctext(49, y, name, 13, NAVY_D, SANS, 'bold')
        s.ctext(164, y, '장', 14, GOLD_L, SANS, 'bold')
        s.ctext(408, y, '절', 14, GOLD_L, SANS, 'bold')
        s.rect(198, y - 14, 194, 28, '#000000', rx=4, opacity=0.22)
    # cartouche for the version's name (Label16 at 494, 90)
    shadow(s, 490, 60, 258, 90, 8, depth=2, op=0.18)
    s.rect(490, 60, 258, 90, s.lin([(0, '#FFFEF9'), (1, '#F4E8CB')]), rx=8, stroke=GOLD, sw=1.2)
    s.rect(494.5, 64.5, 249, 81, None, rx=6, stroke=GOLD, sw=0.6, opacity=0.7)
    s.ctext(619, 78, '지금 통독하는 성경', 10.5, GOLD_D, SANS, 'bold')
    rule(s, 540, 698, 132, GOLD, 0.7)
    # top ornaments between the ribbon and the support button
    cross(s, 560, 27, 16, GOLD)
    s.line(490, 27, 548, 27, GOLD, 0.7, opacity=0.7)
    s.line(572, 27, 636, 27, GOLD, 0.7, opacity=0.7)
    return s


@picture('dash_ribbon')
def dash_ribbon():
    s = Svg(460, 34)
    for side in (0, 1):
        x = 0 if side == 0 else 440
        d = (f'M{x},6 L{x + 20},6 L{x + 20},32 L{x},32 L{x + 7},19 Z' if side == 0 else
             f'M{x + 20},6 L{x},6 L{x},32 L{x + 20},32 L{x + 13},19 Z')
        s.path(d, s.lin([(0, GOLD), (1, GOLD_D)]))
    s.rect(12, 1, 436, 29, s.lin([(0, '#FBEAB5'), (0.5, GOLD_L), (1, '#C9A24E')]), rx=2, stroke=GOLD_D, sw=0.8)
    s.rect(12, 2, 436, 10, '#FFFFFF', opacity=0.25)
    s.line(16, 4.5, 444, 4.5, '#FFF6D8', 0.6, opacity=0.8)
    s.line(16, 26.5, 444, 26.5, GOLD_D, 0.6, opacity=0.6)
    return s


@picture('dash_support')
def dash_support():
    s = Svg(100, 30)
    button(s, 1, 1, 98, 28, None, 'burg', r=14)
    icon(s, 'heart', 20, 14.5, 13, '#FFB7C1')
    s.ctext(58, 14, '후원하기', 12, '#FFF3DA', SANS, 'bold')
    return s


BANNER1 = [('성경퀴즈', '말씀 실력을 겨뤄 보세요', 'question', NAVY, NAVY_L),
           ('성경암송', '한 구절씩 마음에 새기기', 'bookmark', BURG, BURG_L),
           ('성경 낱말퍼즐', '낱말로 푸는 성경 이야기', 'grid', GREEN, GREEN_L)]


def banner1(i):
    title, sub, ic, base, light = BANNER1[i]
    s = Svg(235, 80, grain=3)
    shadow(s, 1, 1, 233, 76, 8, depth=2, op=0.25)
    s.rect(1, 1, 233, 76, s.lin([(0, light), (1, base)], 0, 0, 1, 1), rx=8, stroke=base, sw=1)
    s.rect(2, 2, 231, 34, s.lin([(0, '#FFFFFF', 0.2), (1, '#FFFFFF', 0)]), rx=7)
    s.rect(5.5, 5.5, 224, 67, None, rx=5, stroke=GOLD_L, sw=0.7, opacity=0.7)
    rays(s, 196, 39, 26, 70, 14, '#FFFFFF', 0.05)
    s.circle(196, 39, 24, '#FFFFFF', opacity=0.12)
    s.circle(196, 39, 20, CREAM, stroke=GOLD, sw=1.2)
    icon(s, ic, 196, 39, 24, base, sw=1.8)
    s.text(18, 36, title, 19, '#FFF7E6', SANS, 'bold', anchor='start')
    s.text(18, 58, sub, 11, GOLD_L, SANS, anchor='start')
    return s


for _i in range(3):
    PICTURES[f'dash_banner1_{_i}'] = (lambda k: (lambda: banner1(k)))(_i)


@picture('dash_done_heading')
def dash_done_heading():
    s = Svg(725, 30)
    s.rect(0, 2, 725, 26, s.lin([(0, '#F8EDD2'), (1, '#FFFFFF', 0)], 0, 0, 1, 0), rx=4)
    s.rect(0, 2, 5, 26, BURG, rx=1)
    icon(s, 'laurel', 22, 15, 20, GOLD_D, sw=1.4)
    s.text(38, 21, '통독을 마친 성경', 15, NAVY, SANS, 'bold', anchor='start')
    s.line(160, 15, 715, 15, GOLD, 0.8, opacity=0.8)
    diamond(s, 715, 15, 3, GOLD)
    return s


BANNER2 = [('주일설교', '이번 주 말씀 듣기', 'play', BURG),
           ('영어성경 이벤트', 'English Bible', 'globe', NAVY),
           ('성경강좌', '온라인 강의실', 'lecture', GREEN),
           ('기독도서', '좋은 책 소개', 'books', PLUM)]


def banner2(i):
    title, sub, ic, base = BANNER2[i]
    s = Svg(176, 78)
    shadow(s, 1, 1, 174, 74, 7, depth=2, op=0.2)
    s.rect(1, 1, 174, 74, s.lin([(0, '#FFFEF9'), (1, '#F1E5C8')]), rx=7, stroke=GOLD, sw=1)
    s.rect(1, 1, 174, 8, base, rx=3)
    s.rect(1, 6, 174, 3, base)
    s.line(1, 9.5, 175, 9.5, GOLD, 1)
    s.circle(34, 43, 19, base, stroke=GOLD, sw=1)
    icon(s, ic, 34, 43, 22, GOLD_L, sw=1.6)
    s.text(60, 41, title, 13.5 if len(title) < 6 else 12, base, SANS, 'bold', anchor='start')
    s.text(60, 59, sub, 10, '#7A6545', SANS, anchor='start')
    return s


for _i in range(4):
    PICTURES[f'dash_banner2_{_i}'] = (lambda k: (lambda: banner2(k)))(_i)


SUPPORT = [('정기후원', '매월 꾸준한 동행', 'heart'), ('소액결제 후원', '휴대폰·전화 결제', 'phone'),
           ('계좌후원', '은행 계좌로 후원', 'bank')]


@picture('support_panel')
def support_panel():
    W, H = 531, 416
    s = Svg(W, H, grain=5)
    s.rect(0, 0, W, H, NAVY_D)
    parchment(s, 2, 2, W - 4, H - 4, seed=31, blotches=30, vignette=0.28)
    s.rect(2, 2, W - 4, 62, s.lin([(0, NAVY_L), (1, NAVY)]))
    s.line(2, 64.5, W - 2, 64.5, GOLD, 1.5)
    s.line(2, 67.5, W - 2, 67.5, GOLD, 0.6)
    icon(s, 'heart', 40, 33, 26, '#F2A5B0')
    s.text(64, 31, 'Versalune 성경필사 후원 안내', 20, GOLD_L, SERIF, 'bold', anchor='start')
    s.text(64, 51, '말씀을 손으로 새기는 사역에 함께해 주세요', 11.5, '#D9E0F0', SANS, anchor='start')
    s.ctext(W / 2, 96, '여러분의 정성어린 후원은 더 많은 분들이 말씀을 필사하도록 돕습니다.', 12.5, INK, SANS)
    s.ctext(W / 2, 118, '아래에서 후원 방법을 선택해 주세요.', 12.5, INK, SANS, 'bold')
    for i, (title, sub, ic) in enumerate(SUPPORT):
        x = 10 + 176 * i
        shadow(s, x, 151, 164, 88, 8, depth=3, op=0.22)
        s.rect(x, 151, 164, 88, s.lin([(0, '#FFFEF9'), (1, '#F2E5C5')]), rx=8, stroke=GOLD, sw=1.2)
        s.rect(x + 4.5, 155.5, 155, 79, None, rx=6, stroke=GOLD, sw=0.5, opacity=0.6)
        s.circle(x + 32, 195, 18, s.lin([(0, BURG_L), (1, BURG_D)]), stroke=GOLD, sw=1)
        icon(s, ic, x + 32, 195, 20, '#FFF0D6', sw=1.6)
        s.text(x + 58, 191, title, 13.5 if len(title) < 5 else 12, BURG_D, SANS, 'bold', anchor='start')
        s.text(x + 58, 210, sub, 9.5, '#7A6545', SANS, anchor='start')
    rule(s, 80, 451, 378, GOLD, 0.8)
    s.ctext(W / 2, 396, '이 창의 다른 곳을 누르면 닫힙니다', 11, '#7A6545', SANS)
    return s


def sup_base(s, title, ic):
    s.rect(0, 0, 370, 200, GOLD_D, rx=8)
    s.rect(1, 1, 368, 198, s.lin([(0, '#FFFEF9'), (1, '#F1E3C2')]), rx=7)
    s.rect(1, 1, 368, 38, s.lin([(0, BURG_L), (1, BURG)]), rx=7)
    s.rect(1, 30, 368, 9, BURG)
    s.line(1, 39.5, 369, 39.5, GOLD, 1.2)
    icon(s, ic, 24, 20, 20, '#FFF0D6', sw=1.6)
    s.text(42, 26, title, 16, '#FFF3DA', SERIF, 'bold', anchor='start')


@picture('support_sup_0')
def support_sup_0():
    s = Svg(370, 200)
    sup_base(s, '정기후원 신청', 'heart')
    s.ctext(185, 72, '매월 정해진 날에 자동으로 후원하실 수 있습니다.', 12.5, INK, SANS)
    s.ctext(185, 96, '작은 정성이 모여 말씀이 전해집니다.', 12.5, INK, SANS)
    button(s, 95, 126, 180, 42, '정기후원 신청하기', 'burg', size=14)
    s.ctext(185, 186, '누르면 후원 신청 페이지가 열립니다', 10, '#7A6545', SANS)
    return s


@picture('support_sup_1')
def support_sup_1():
    s = Svg(370, 200)
    sup_base(s, '소액결제 후원', 'phone')
    for x, title, sub, ic in ((4, '휴대폰 결제', '휴대폰 요금과 함께', 'phone'),
                              (187, '전화(ARS) 결제', '전화 한 통으로 후원', 'handset')):
        s.rect(x + 2, 47, 175, 78, s.lin([(0, '#FFFFFF'), (1, '#F6ECD6')]), rx=7, stroke=GOLD, sw=1.2)
        s.circle(x + 36, 86, 22, s.lin([(0, NAVY_L), (1, NAVY)]), stroke=GOLD, sw=1)
        icon(s, ic, x + 36, 86, 24, GOLD_L, sw=1.7)
        s.text(x + 66, 83, title, 13.5, NAVY, SANS, 'bold', anchor='start')
        s.text(x + 66, 102, sub, 10, '#7A6545', SANS, anchor='start')
    s.ctext(185, 150, '결제 방법을 누르면 결제 페이지가 열립니다.', 12, INK, SANS)
    s.ctext(185, 176, '후원해 주셔서 감사합니다', 13, BURG, SERIF, 'bold')
    return s


@picture('support_sup_2')
def support_sup_2():
    s = Svg(370, 200)
    sup_base(s, '계좌후원 안내', 'bank')
    s.ctext(185, 72, '후원 계좌는 성경필사 홈페이지의', 13, INK, SANS)
    s.ctext(185, 94, '[후원 안내]에서 확인하실 수 있습니다.', 13, INK, SANS, 'bold')
    rule(s, 70, 300, 122, GOLD, 0.8)
    s.ctext(185, 146, '보내 주신 사랑, 말씀으로 갚겠습니다.', 13, BURG, SERIF, 'bold')
    s.ctext(185, 182, '누르면 닫힙니다', 10.5, '#7A6545', SANS)
    return s


# ==== typing window ============================================================================

def well(s, x, y, w, h):
    s.rect(x - 1.5, y - 1.5, w + 3, h + 3, '#0A1226', rx=4, opacity=0.6)
    s.rect(x, y, w, h, s.lin([(0, '#F3E9D0'), (0.25, CREAM), (1, '#FFFFFF')]), rx=3, stroke=GOLD, sw=0.8)


@picture('taza_counter_bar')
def taza_counter_bar():
    W, H = 992, 90
    s = Svg(W, H, grain=3)
    s.rect(0, 0, W, H, s.lin([(0, '#31497C'), (0.5, NAVY), (1, NAVY_D)]))
    s.rect(0, 0, W, 40, s.lin([(0, '#FFFFFF', 0.1), (1, '#FFFFFF', 0)]))
    s.rect(0, 0, W, 2, GOLD)
    s.rect(0, 86, W, 1.5, GOLD)
    s.rect(0, 87.5, W, 2.5, '#0B1328')
    for x in (240, 580, 806):
        s.line(x, 10, x, 78, GOLD, 0.8, opacity=0.6)
        s.line(x + 1, 10, x + 1, 78, '#000000', 0.8, opacity=0.3)
    gold = GOLD_L
    # the Bible being typed
    cross(s, 22, 24, 13, gold)
    s.text(34, 29, '필사 중인 성경', 12.5, gold, SANS, 'bold', anchor='start')
    well(s, 16, 44, 214, 30)
    # counters
    s.text(252, 30, '총 통독 절수', 12.5, gold, SANS, 'bold', anchor='start')
    well(s, 252, 40, 140, 34)
    s.text(443, 30, '금주', 12.5, gold, SANS, 'bold')
    well(s, 408, 44, 70, 28)
    s.text(529, 30, '오늘', 12.5, gold, SANS, 'bold')
    well(s, 494, 44, 70, 28)
    # totals of the testaments
    for y, name in ((14, '구약'), (50, '신약')):
        s.rect(590, y + 1, 32, 24, s.lin([(0, GOLD_L), (1, GOLD)]), rx=4)
        s.ctext(606, y + 13, name, 11.5, NAVY_D, SANS, 'bold')
        well(s, 628, y, 52, 26)
        s.ctext(694, y + 13, '장', 12, gold, SANS, 'bold')
        well(s, 708, y, 76, 26)
        s.ctext(795, y + 13, '절', 12, gold, SANS, 'bold')
    return s


def tile_button(label, ic, w=78, h=66):
    s = Svg(w, h)
    shadow(s, 2, 2, w - 4, h - 5, 8, depth=3, op=0.35)
    s.rect(2, 2, w - 4, h - 5, s.lin([(0, '#FFFEF9'), (1, '#EADBB8')]), rx=8, stroke=GOLD_D, sw=1)
    s.rect(3, 3, w - 6, (h - 6) * 0.45, s.lin([(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0)]), rx=7)
    s.rect(5.5, 5.5, w - 11, h - 12, None, rx=6, stroke=GOLD, sw=0.6, opacity=0.7)
    icon(s, ic, w / 2, 25, 26, NAVY, sw=1.7)
    s.ctext(w / 2, h - 15, label, 11.5, BURG, SANS, 'bold')
    return s


@picture('taza_dic_button')
def taza_dic_button():
    return tile_button('성경사전', 'dictionary')


@picture('taza_viewer_button')
def taza_viewer_button():
    return tile_button('필사보기', 'document')


def toggle(label, ic, active=True, mark=None, style=None):
    s = Svg(72, 40)
    style = style or ('navy' if active else 'grey')
    button(s, 1, 1, 70, 38, None, style, r=8)
    col = GOLD_L if style == 'navy' else (BURG if style == 'cream' else '#9A9A9A')
    icon(s, ic, 14, 19, 19, col, sw=1.7)
    if mark == 'on':
        s.circle(22, 26, 5.5, '#2E8B57', stroke='#FFFFFF', sw=1.2)
        s.circle(22, 26, 2.4, None, stroke='#FFFFFF', sw=1.2)
    elif mark == 'off':
        s.circle(22, 26, 5.5, '#A33A3A', stroke='#FFFFFF', sw=1.2)
        s.path('M19.8,23.8 L24.2,28.2 M24.2,23.8 L19.8,28.2', stroke='#FFFFFF', sw=1.4,
               extra='stroke-linecap="round"')
    tcol = '#FFF3DA' if style == 'navy' else (BURG if style == 'cream' else '#9A9A9A')
    s.ctext(46 if len(label) > 3 else 48, 19, label, 10.5 if len(label) > 3 else 11.5, tcol, SANS, 'bold')
    return s


@picture('taza_font_small')
def taza_font_small():
    return toggle('작은글씨', 'font_small')


@picture('taza_font_big')
def taza_font_big():
    return toggle('큰글씨', 'font_big')


@picture('taza_bold_on')
def taza_bold_on():
    return toggle('굵게', 'bold')


@picture('taza_bold_off')
def taza_bold_off():
    return toggle('굵게', 'bold', active=False)


@picture('taza_sound_on')
def taza_sound_on():
    return toggle('소리', 'speaker', mark='on')


@picture('taza_sound_off')
def taza_sound_off():
    return toggle('소리', 'speaker', active=False, mark='off')


@picture('taza_mode_jul')
def taza_mode_jul():
    return toggle('절단위', 'verse', style='cream')


@picture('taza_mode_jang')
def taza_mode_jang():
    return toggle('장단위', 'chapter', style='cream')


@picture('taza_home')
def taza_home():
    s = Svg(100, 40)
    button(s, 1, 1, 98, 38, None, 'burg', r=8)
    icon(s, 'house', 20, 19, 19, GOLD_L, sw=1.7)
    s.ctext(60, 19, '처음으로', 12.5, '#FFF3DA', SANS, 'bold')
    return s


# Skins: rows 0-60 the title band, 60-560 the sheet (repeated every 500 rows, so it tiles
# vertically), the bottom 80 rows (559-639) the footer. Row 559 is both the sheet's last row and
# the footer's first, so the footer's own drawing starts at row 560: a rule on row 559 would stripe
# the sheet every 500 px. The model text is drawn from x 120,
# verse labels at x 10, the scroll bar covers x 960-1000.

def skin_web():
    s = Svg(1000, 639, grain=1)
    s.rect(0, 0, 1000, 639, '#FFFFFF')
    # title band
    s.rect(0, 0, 1000, 60, s.lin([(0, '#FFFFFF'), (1, '#E6ECF5')]))
    s.rect(0, 0, 1000, 4, NAVY)
    s.rect(0, 4, 1000, 1, GOLD)
    s.rect(0, 56, 1000, 2, BURG)
    s.rect(0, 58, 1000, 2, '#F3F5F9')
    # sheet: white with a soft margin column for the verse numbers
    s.rect(0, 60, 112, 500, s.lin([(0, '#F2F5FA'), (1, '#FAFBFD')], 0, 0, 1, 0))
    s.line(112.5, 60, 112.5, 560, '#E3B7BE', 1)
    s.line(115.5, 60, 115.5, 560, '#E3B7BE', 0.6, opacity=0.6)
    # footer
    s.rect(0, 560, 1000, 79, s.lin([(0, '#EDF1F7'), (1, '#D6DEEA')]))
    s.rect(0, 560, 1000, 2, NAVY)
    s.rect(0, 562, 1000, 1, GOLD)
    s.rect(0, 580, 1000, 1, '#FFFFFF', opacity=0.8)
    s.rect(0, 579, 1000, 1, '#C3CDDD')
    s.rect(0, 635, 1000, 4, NAVY)
    return s


def skin_scroll():
    s = Svg(1000, 639, grain=7)
    s.rect(0, 0, 1000, 639, '#6E4A24')
    # sheet band: parchment, darker towards both edges like an unrolled scroll
    parchment(s, 0, 60, 1000, 500, seed=41, blotches=45, vignette=0.32, wrap_y=500,
              base=('#F5E7C6', '#F1E0BA', '#EEDCB3'))
    s.rect(0, 60, 1000, 500, s.lin([(0, '#F5E7C6'), (1, '#F5E7C6')]), opacity=0)

    def roller(y, h):
        s.rect(14, y, 972, h, s.lin([(0, '#C8935A'), (0.35, '#F0C995'), (0.6, '#9A6432'), (1, '#5A3414')]),
               rx=h / 2)
        s.rect(14, y + 1, 972, h * 0.25, '#FFFFFF', rx=h / 4, opacity=0.25)
        for x in (0, 986):
            s.rect(x, y - 3, 14, h + 6, s.lin([(0, GOLD_L), (0.5, GOLD), (1, GOLD_D)]), rx=4, stroke=GOLD_D, sw=0.8)
            s.ellipse(x + 7, y + h / 2, 3, h / 2 - 1, '#FFF3C4', opacity=0.45)
    # title band: parchment curling from the top roller
    parchment(s, 0, 0, 1000, 60, seed=42, blotches=8, vignette=0, base=('#E9D3A4', '#F1E0BA', '#F4E5C3'))
    s.rect(0, 14, 1000, 12, s.lin([(0, '#8A6030', 0.45), (1, '#8A6030', 0)]))
    s.rect(0, 0, 1000, 60, s.lin([(0, '#6B4A1E', 0.35), (0.06, '#6B4A1E', 0), (0.94, '#6B4A1E', 0),
                                  (1, '#6B4A1E', 0.35)], 0, 0, 1, 0))
    roller(1, 13)
    s.line(30, 57.5, 970, 57.5, '#B08A4A', 0.8, opacity=0.6)
    # footer: parchment rolling onto the bottom roller
    parchment(s, 0, 559, 1000, 80, seed=43, blotches=8, vignette=0, base=('#F1E0BA', '#EEDCB3', '#E2C894'))
    s.rect(0, 559, 1000, 80, s.lin([(0, '#6B4A1E', 0.35), (0.06, '#6B4A1E', 0), (0.94, '#6B4A1E', 0),
                                    (1, '#6B4A1E', 0.35)], 0, 0, 1, 0))
    s.line(30, 561.5, 970, 561.5, '#B08A4A', 0.8, opacity=0.6)
    s.rect(0, 612, 1000, 12, s.lin([(0, '#8A6030', 0), (1, '#8A6030', 0.45)]))
    roller(624, 13)
    return s


def skin_mono():
    s = Svg(1000, 639)
    s.rect(0, 0, 1000, 639, '#FFFFFF')
    s.rect(0, 0, 1000, 60, s.lin([(0, '#FFFFFF'), (1, '#E4E4E4')]))
    s.rect(0, 0, 1000, 5, '#111111')
    s.rect(0, 52, 1000, 1, '#222222')
    s.rect(0, 55, 1000, 3, '#111111')
    for x in range(0, 1000, 8):
        s.line(x, 5, x + 6, 11, '#000000', 0.6, opacity=0.08)
    s.line(112.5, 60, 112.5, 560, '#BDBDBD', 1)
    s.rect(0, 60, 112, 500, '#F5F5F5')
    s.rect(0, 560, 1000, 79, s.lin([(0, '#EFEFEF'), (1, '#D2D2D2')]))
    s.rect(0, 560, 1000, 3, '#111111')
    s.rect(0, 564, 1000, 1, '#222222')
    s.rect(0, 579, 1000, 1, '#BBBBBB')
    s.rect(0, 633, 1000, 6, '#111111')
    return s


def skin_sky():
    s = Svg(1000, 639, grain=1)
    s.rect(0, 0, 1000, 639, '#F2FAFF')
    s.rect(0, 0, 1000, 60, s.lin([(0, '#9FD4F3'), (1, '#DDF1FC')]))
    for cx, cy, w in ((80, 40, 150), (330, 26, 110), (600, 44, 170), (880, 30, 130), (760, 52, 90)):
        cloud(s, cx, cy, w, op=0.75)
    s.rect(0, 57, 1000, 3, s.lin([(0, '#FFFFFF'), (1, '#C6E6F8')]))
    # sheet: pale sky, lighter in the middle, faint clouds that repeat every 500 rows
    s.rect(0, 60, 1000, 500, s.lin([(0, '#E4F3FD'), (0.15, '#F6FBFF'), (0.85, '#F6FBFF'), (1, '#E4F3FD')],
                                   0, 0, 1, 0))
    for cx, cy, w in ((60, 150, 120), (940, 300, 110), (70, 470, 100), (930, 560 - 20, 90)):
        for dy in (-500, 0, 500):
            if 60 <= cy + dy <= 560:
                cloud(s, cx, cy + dy, w, op=0.5)
    s.line(112.5, 60, 112.5, 560, '#BFDDF2', 1)
    # footer: deeper blue with clouds at its lower edge
    s.rect(0, 560, 1000, 79, s.lin([(0, '#CFEAFA'), (1, '#8CC8EC')]))
    s.rect(0, 560, 1000, 2, '#6FB0DC')
    for cx, cy, w in ((120, 646, 200), (420, 650, 240), (720, 646, 200), (960, 650, 160)):
        cloud(s, cx, cy, w, op=0.6)
    return s


for _i, _fn in enumerate((skin_web, skin_scroll, skin_mono, skin_sky)):
    PICTURES[f'taza_skin{_i}'] = _fn


@picture('taza_complete')
def taza_complete():
    W, H = 480, 300
    s = Svg(W, H, grain=5)
    s.rect(0, 0, W, H, NAVY_D, rx=10)
    parchment(s, 3, 3, W - 6, H - 6, seed=51, blotches=25, vignette=0.3)
    gold_frame(s, 8, 8, W - 16, H - 16, r=6)
    corner_flourish(s, 8, 8, W - 16, H - 16, GOLD, size=16, inset=10)
    icon(s, 'laurel', W / 2, 44, 40, GOLD, sw=1.6)
    s.ctext(W / 2, 84, '축하합니다!', 24, BURG, SERIF, 'bold')
    # plate for the book's name (Label14 at 40, 104, 400, 50)
    s.rect(40, 104, 400, 50, s.lin([(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0.3)]), rx=6)
    s.line(60, 102.5, 420, 102.5, GOLD, 1)
    s.line(60, 155.5, 420, 155.5, GOLD, 1)
    diamond(s, 60, 102.5, 3, GOLD)
    diamond(s, 420, 102.5, 3, GOLD)
    diamond(s, 60, 155.5, 3, GOLD)
    diamond(s, 420, 155.5, 3, GOLD)
    s.ctext(W / 2, 180, '한 권의 필사를 모두 마치셨습니다', 15, NAVY, SANS, 'bold')
    s.ctext(W / 2, 202, '말씀이 마음에 새겨지기를 기도합니다', 12, '#7A6545', SANS)
    button(s, 167, 228, 146, 44, '확 인', 'navy', size=16)
    return s


@picture('taza_allcomplete')
def taza_allcomplete():
    W, H = 520, 340
    s = Svg(W, H, grain=3)
    s.rect(0, 0, W, H, s.lin([(0, '#2B4276'), (1, NAVY_D)]), rx=12)
    rays(s, W / 2, 92, 40, 330, 28, '#FFE9A0', 0.07)
    s.ellipse(W / 2, 92, 140, 80, s.rad([(0, '#FFE9A0', 0.35), (1, '#FFE9A0', 0)]))
    s.rect(6.5, 6.5, W - 13, H - 13, None, rx=9, stroke=GOLD, sw=1.5)
    s.rect(11.5, 11.5, W - 23, H - 23, None, rx=7, stroke=GOLD_L, sw=0.6, opacity=0.7)
    corner_flourish(s, 6, 6, W - 12, H - 12, GOLD_L, size=18, inset=12)
    open_book(s, W / 2, 104, 150, page=CREAM, edge=GOLD_D, glow=True)
    cross(s, W / 2, 44, 30, GOLD_L)
    for x, y, r in ((150, 60, 7), (372, 52, 9), (110, 118, 5), (410, 120, 6), (200, 30, 4), (330, 28, 5)):
        sparkle(s, x, y, r)
    s.etext(W / 2, 170, '성경 전체 필사 완료', 28, GOLD_L, SERIF, 'bold', dark='#000000')
    s.ctext(W / 2, 206, '66권 모든 말씀을 손으로 새기셨습니다', 14.5, '#F3E9D2', SANS, 'bold')
    s.ctext(W / 2, 230, '주님의 은혜와 평강이 함께하시기를 바랍니다', 12, '#C9D3EA', SANS)
    button(s, 187, 268, 146, 44, '확 인', 'gold', size=16)
    return s


# ==== dictionary window ========================================================================

@picture('dic_bg')
def dic_bg():
    W, H = 670, 412
    s = Svg(W, H, grain=5)
    parchment(s, 0, 0, W, H, seed=61, blotches=35, vignette=0.3)
    s.rect(0, 0, W, 40, s.lin([(0, NAVY_L), (1, NAVY)]))
    s.rect(0, 40, W, 1.5, GOLD)
    icon(s, 'dictionary', 26, 20, 22, GOLD_L, sw=1.6)
    s.text(46, 27, '성경사전', 18, GOLD_L, SERIF, 'bold', anchor='start')
    s.text(132, 26, '말씀 속 낱말의 뜻을 찾아보세요', 11.5, '#C9D3EA', SANS, anchor='start')
    for (x, y, w, h) in ((26, 98, 143, 245), (172, 100, 465, 252)):
        shadow(s, x - 4, y - 4, w + 8, h + 8, 5, depth=3, op=0.2)
        s.rect(x - 4, y - 4, w + 8, h + 8, '#FFFFFF', rx=5, stroke=GOLD, sw=1.2)
        s.rect(x - 1.5, y - 1.5, w + 3, h + 3, None, rx=2, stroke=GOLD, sw=0.5, opacity=0.6)
    s.ctext(W / 2, 370, '찾을 낱말을 넣고 Enter 키나 [검색]을 누르세요', 11, '#7A6545', SANS)
    return s


@picture('dic_search_band')
def dic_search_band():
    s = Svg(538, 38)
    s.rect(0.5, 0.5, 537, 37, s.lin([(0, NAVY_L), (1, NAVY)]), rx=7, stroke='#0C1429', sw=1)
    s.rect(1, 1, 536, 16, '#FFFFFF', rx=6, opacity=0.12)
    icon(s, 'magnifier', 22, 19, 20, GOLD_L, sw=1.8)
    s.text(40, 24.5, '성경사전 검색', 14, GOLD_L, SANS, 'bold', anchor='start')
    s.rect(176, 3.5, 358, 31, '#FFFFFF', rx=4, stroke=GOLD, sw=1.2)
    return s


@picture('dic_search_button')
def dic_search_button():
    s = Svg(49, 38)
    button(s, 1, 1, 47, 36, None, 'burg', r=7)
    icon(s, 'magnifier', 24.5, 13, 14, GOLD_L, sw=1.8)
    s.ctext(24.5, 27.5, '검색', 10.5, '#FFF3DA', SANS, 'bold')
    return s


# ==== typed-text viewer ========================================================================

@picture('txt_bg')
def txt_bg():
    W, H = 796, 616
    s = Svg(W, H, grain=5)
    parchment(s, 0, 0, W, H, seed=71, blotches=45, vignette=0.3)
    s.rect(0, 0, W, 44, s.lin([(0, '#2E5A9C'), (1, '#1C3A6E')]))
    s.rect(0, 44, W, 1.5, GOLD)
    s.rect(0, 45.5, W, 1, '#0B1328', opacity=0.5)
    icon(s, 'document', 24, 22, 22, GOLD_L, sw=1.6)
    s.text(44, 29, '성경통독 내용보기', 18, '#FFF7E6', SERIF, 'bold', anchor='start')
    s.rect(570, 9, 210, 26, '#000000', rx=5, opacity=0.18)
    icon(s, 'folders', 34, 100, 18, NAVY, sw=1.6)
    s.text(48, 105, '필사 파일 목록', 13, NAVY, SANS, 'bold', anchor='start')
    for (x, y, w, h) in ((22, 119, 197, 482), (229, 123, 544, 470)):
        shadow(s, x - 4, y - 4, w + 8, h + 8, 5, depth=3, op=0.2)
        s.rect(x - 4, y - 4, w + 8, h + 8, '#FFFFFF', rx=5, stroke=GOLD, sw=1.2)
        s.rect(x - 1.5, y - 1.5, w + 3, h + 3, None, rx=2, stroke=GOLD, sw=0.5, opacity=0.6)
    return s


def txt_button(label, ic, style, w=150, h=40):
    s = Svg(w, h)
    button(s, 1, 1, w - 2, h - 2, None, style, r=8)
    col = GOLD_L if style == 'navy' else ('#FFF3DA' if style == 'burg' else NAVY)
    icon(s, ic, 26, h / 2 - 1, min(22, h * 0.55), col, sw=1.7, fill_color='#F3E9D2' if style != 'cream' else None)
    s.ctext(w / 2 + 12, h / 2 - 1, label, 14, '#FFF3DA' if style != 'cream' else NAVY, SANS, 'bold')
    return s


@picture('txt_own')
def txt_own():
    return txt_button('내 파일', 'person', 'navy')


@picture('txt_all')
def txt_all():
    return txt_button('전체 파일', 'folders', 'cream')


@picture('txt_print')
def txt_print():
    return txt_button('인쇄하기', 'printer', 'burg', h=60)


# ==== updater ==================================================================================

@picture('updater_banner')
def updater_banner():
    W, H = 690, 110
    s = Svg(W, H, grain=3)
    s.rect(0, 0, W, H, s.lin([(0, '#2E4577'), (1, NAVY_D)], 0, 0, 0.3, 1))
    rays(s, 95, 58, 30, 260, 24, '#FFE9A0', 0.06)
    s.rect(0, 0, W, 2, GOLD)
    s.rect(0, 106, W, 2, GOLD)
    s.rect(4.5, 6.5, W - 9, H - 13, None, rx=4, stroke=GOLD_L, sw=0.6, opacity=0.6)
    open_book(s, 95, 64, 120, page=CREAM, edge=GOLD_D, glow=True)
    cross(s, 95, 24, 18, GOLD_L)
    s.etext(190, 46, 'Versalune', 36, '#FFF7E6', LATIN_SERIF, 'bold', anchor='start', dark='#000000')
    s.text(192, 84, '성경필사 프로그램 업데이트', 17, GOLD_L, SERIF, 'bold', anchor='start')
    s.text(670, 90, '말씀을 손으로 새기는 시간', 11, '#C9D3EA', SANS, anchor='end')
    return s


def main():
    out = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'art')
    if len(sys.argv) > 1:
        out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith('.svg') and old[:-4] not in PICTURES:
            os.remove(os.path.join(out, old))
    for name, fn in sorted(PICTURES.items()):
        with open(os.path.join(out, name + '.svg'), 'w', encoding='utf-8') as fh:
            fh.write(fn().render())
    print(f'{len(PICTURES)} pictures written to {out}')


if __name__ == '__main__':
    main()
