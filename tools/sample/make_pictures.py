#!/usr/bin/env python3
"""Draws the sample lesson's pictures (background, buttons, translation panel, hot cursor, icon).

Standard library only, so it runs anywhere; the files it writes are committed with the lesson.
Usage: make_pictures.py LESSON_FOLDER ICON_PNG
"""
import math
import os
import struct
import sys
import zlib


class Canvas:
    """A 24-bit RGB raster with the few shapes the lesson needs."""

    def __init__(self, width, height, color=(255, 255, 255)):
        self.width, self.height = width, height
        self.px = [list(color) for _ in range(width * height)]

    def put(self, x, y, color, alpha=1.0):
        if 0 <= x < self.width and 0 <= y < self.height:
            p = self.px[y * self.width + x]
            for i in range(3):
                p[i] = int(round(p[i] * (1 - alpha) + color[i] * alpha))

    def rect(self, x0, y0, x1, y1, color, alpha=1.0):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.put(x, y, color, alpha)

    def frame(self, x0, y0, x1, y1, color, width=1):
        self.rect(x0, y0, x1, y0 + width, color)
        self.rect(x0, y1 - width, x1, y1, color)
        self.rect(x0, y0, x0 + width, y1, color)
        self.rect(x1 - width, y0, x1, y1, color)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
            self.rect(x0, y, x1, y + 1, c)

    def disc(self, cx, cy, r, color):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r - 0.5:
                    self.put(x, y, color)
                elif d < r + 0.5:
                    self.put(x, y, color, r + 0.5 - d)

    def polygon(self, points, color):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya <= y + 0.5 < yb) or (yb <= y + 0.5 < ya):
                    xs.append(xa + (y + 0.5 - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.put(x, y, color)

    def rows_bottom_up(self):
        for y in range(self.height - 1, -1, -1):
            yield self.px[y * self.width:(y + 1) * self.width]


def write_bmp(canvas, path):
    row = (canvas.width * 3 + 3) & ~3
    data = bytearray()
    for line in canvas.rows_bottom_up():
        raw = bytearray()
        for r, g, b in line:
            raw += bytes((b, g, r))
        raw += b"\0" * (row - len(raw))
        data += raw
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(canvas, path):
    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)
        for r, g, b in canvas.px[y * canvas.width:(y + 1) * canvas.width]:
            raw += bytes((r, g, b))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def write_cur(path):
    """A 32x32 pointing-hand cursor, hot spot at the fingertip (monochrome AND mask + 32-bit colour)."""
    size = 32
    shape = [
        "      XX        ",
        "     X..X       ",
        "     X..X       ",
        "     X..X       ",
        "     X..XXX     ",
        "     X..X..XXX  ",
        "  XX X..X..X..XX",
        " X..XX..X..X..X.X",
        " X...X........X.X",
        "  X...........X.X",
        "   X.............X",
        "   X............X",
        "    X...........X",
        "    X..........X ",
        "     X.........X ",
        "     XXXXXXXXXXX ",
    ]
    pixels = [[None] * size for _ in range(size)]
    for y, line in enumerate(shape):
        for x, ch in enumerate(line[:16]):
            for dy in (0, 1):
                for dx in (0, 1):
                    if ch == "X":
                        pixels[2 * y + dy][2 * x + dx] = (0, 0, 0, 255)
                    elif ch == ".":
                        pixels[2 * y + dy][2 * x + dx] = (255, 255, 255, 255)
    xor = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            p = pixels[y][x]
            if p is None:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (31 - x)
            else:
                xor += bytes((p[2], p[1], p[0], p[3]))
        mask += struct.pack(">I", bits)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    hot_x, hot_y = 13, 1
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hot_x, hot_y, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


NAVY = (31, 58, 104)
SKY = (226, 238, 250)
CREAM = (255, 251, 238)
ORANGE = (236, 128, 44)
GREEN = (60, 150, 90)
RED = (200, 60, 50)
WHITE = (255, 255, 255)
GREY = (120, 130, 145)


def background():
    c = Canvas(640, 420)
    c.vgradient(0, 0, 640, 420, (244, 248, 253), (214, 228, 244))
    c.vgradient(0, 0, 640, 40, (44, 82, 140), NAVY)
    c.rect(0, 40, 640, 43, ORANGE)
    # Panes: item list, sentences, translation, buttons and speech panel sit on light cards.
    for x0, y0, x1, y1 in ((84, 52, 424, 312), (84, 322, 424, 408), (432, 52, 630, 176),
                           (432, 186, 630, 290), (432, 300, 630, 408), (6, 52, 78, 408)):
        c.rect(x0 + 3, y0 + 3, x1 + 3, y1 + 3, (170, 185, 205), 0.5)
        c.rect(x0, y0, x1, y1, CREAM if x0 == 84 else WHITE)
        c.frame(x0, y0, x1, y1, (160, 176, 200))
    return c


def button(symbol, color):
    c = Canvas(32, 32, WHITE)
    c.disc(16, 16, 15, color)
    c.disc(16, 14, 12, tuple(min(255, v + 30) for v in color))
    symbol(c)
    return c


def play_symbol(times):
    def draw(c):
        c.polygon([(10, 8), (10, 24), (23, 16)], WHITE)
        for i in range(times):
            c.disc(9 + 7 * i if times > 1 else 16, 28, 1.6, WHITE)
    return draw


def stop_symbol(c):
    c.rect(10, 10, 22, 22, WHITE)


def print_symbol(c):
    c.rect(10, 7, 22, 13, WHITE)
    c.rect(7, 13, 25, 21, WHITE)
    c.rect(10, 19, 22, 26, WHITE)
    c.rect(11, 21, 21, 22, GREY)
    c.rect(11, 23, 21, 24, GREY)


def letter_t(c):
    c.rect(9, 8, 23, 11, WHITE)
    c.rect(14, 8, 18, 25, WHITE)


def trans_on(c):
    letter_t(c)
    c.disc(24, 24, 4, GREEN)


def trans_off(c):
    letter_t(c)
    c.rect(6, 15, 26, 18, RED)


def arrow(direction):
    def draw(c):
        if direction > 0:
            c.polygon([(9, 9), (9, 23), (23, 16)], WHITE)
        else:
            c.polygon([(23, 9), (23, 23), (9, 16)], WHITE)
    return draw


def home_symbol(c):
    c.polygon([(16, 7), (6, 16), (26, 16)], WHITE)
    c.rect(9, 16, 23, 25, WHITE)
    c.rect(14, 19, 18, 25, GREY)


def question_symbol(c):
    c.disc(16, 12, 6, WHITE)
    c.disc(16, 12, 3, ORANGE)
    c.rect(10, 12, 16, 16, ORANGE)
    c.rect(14, 16, 18, 21, WHITE)
    c.disc(16, 25, 2, WHITE)


def globe_symbol(c):
    c.disc(16, 16, 9, WHITE)
    c.disc(16, 16, 7, GREEN)
    c.rect(7, 15, 25, 17, WHITE)
    c.rect(15, 7, 17, 25, WHITE)


def bulb_symbol(c):
    c.disc(16, 13, 7, (255, 230, 120))
    c.rect(13, 19, 19, 25, WHITE)


def book_symbol(c):
    c.rect(8, 9, 15, 24, WHITE)
    c.rect(17, 9, 24, 24, WHITE)
    c.rect(15, 10, 17, 24, GREY)


def translation_panel():
    c = Canvas(190, 120)
    c.vgradient(0, 0, 190, 120, (255, 248, 226), (250, 232, 196))
    c.rect(0, 0, 190, 26, (250, 214, 160))
    c.frame(0, 0, 190, 120, (214, 160, 90))
    return c


def main():
    lesson, icon = sys.argv[1], sys.argv[2]
    tool = os.path.join(lesson, "tool")
    interface = os.path.join(lesson, "interface")
    os.makedirs(tool, exist_ok=True)
    os.makedirs(interface, exist_ok=True)
    write_bmp(background(), os.path.join(tool, "back.bmp"))
    write_bmp(translation_panel(), os.path.join(tool, "trans.bmp"))
    buttons = {
        "play1.bmp": button(play_symbol(1), GREEN),
        "play2.bmp": button(play_symbol(2), GREEN),
        "play3.bmp": button(play_symbol(3), GREEN),
        "stop.bmp": button(stop_symbol, RED),
        "transon.bmp": button(trans_on, NAVY),
        "transoff.bmp": button(trans_off, NAVY),
        "print.bmp": button(print_symbol, GREY),
    }
    for name, canvas in buttons.items():
        write_bmp(canvas, os.path.join(tool, name))
    panel_buttons = {
        "previous.bmp": button(arrow(-1), NAVY),
        "next.bmp": button(arrow(1), NAVY),
        "back.bmp": button(home_symbol, NAVY),
        "help.bmp": button(question_symbol, ORANGE),
        "tips.bmp": button(globe_symbol, ORANGE),
        "strategies.bmp": button(bulb_symbol, ORANGE),
        "glossary.bmp": button(book_symbol, ORANGE),
    }
    for name, canvas in panel_buttons.items():
        write_bmp(canvas, os.path.join(interface, name))
    write_cur(os.path.join(tool, "hand.cur"))
    big = Canvas(64, 64, WHITE)
    big.disc(32, 32, 31, NAVY)
    big.rect(16, 18, 48, 24, WHITE)
    big.rect(29, 18, 35, 48, WHITE)
    big.disc(46, 46, 8, ORANGE)
    write_png(big, icon)


if __name__ == "__main__":
    main()
