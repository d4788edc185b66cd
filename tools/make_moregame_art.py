#!/usr/bin/env python3
"""Draws the pictures of the bundled more-games list into content/moregames/.

The three games are our own: Glacier Post (the featured one, with its full-screen picture),
Ember Hop and Moss Marble. Every picture is drawn here from shapes (signed distances, so the
edges are smooth), with the standard library only:

    python3 tools/make_moregame_art.py [OUT_DIR]
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: bytearray of width * height * 4 (RGBA)."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


# --- signed distances (negative inside), in pixels --------------------------------------------

def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ellipse(cx, cy, rx, ry):
    # A close enough distance for soft edges: the circle distance scaled by the smaller radius.
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def sd_round_rect(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def sd_segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width * 0.5
    return d


def sd_polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, shape, colour, box=None):
        """Paints colour (r, g, b, a or a function of (x, y)) where shape is negative."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                cover = 0.5 - shape(x + 0.5, y + 0.5)
                if cover <= 0.0:
                    continue
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                a = min(cover, 1.0) * c[3]
                p = self.px[y * self.w + x]
                for i in range(3):
                    p[i] = p[i] * (1 - a) + c[i] * a
                p[3] = p[3] + a * (1 - p[3])

    def save(self, path):
        out = bytearray()
        for p in self.px:
            # Stored straight (not premultiplied): the colour of a half-covered edge pixel is
            # the colour painted there.
            a = p[3]
            for i in range(3):
                v = p[i] / a if a > 0 else 0.0
                out.append(max(0, min(255, int(round(v * 255)))))
            out.append(max(0, min(255, int(round(a * 255)))))
        write_png(path, self.w, self.h, out)


def vertical(top, bottom, y0, y1):
    def c(_x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] * (1 - t) + bottom[i] * t for i in range(4))
    return c


def icon_base(canvas, top, bottom):
    s = canvas.w
    canvas.fill(sd_round_rect(s / 2, s / 2, s / 2 - 4, s / 2 - 4, s * 0.22),
                vertical(hex_colour(top), hex_colour(bottom), 0, s))


def glacier_post_icon(s=256):
    c = Canvas(s, s)
    icon_base(c, "#8fe0ff", "#2f7fd0")
    # Ice floe under the letter.
    c.fill(sd_ellipse(128, 196, 92, 22), hex_colour("#e8fbff", 0.9))
    # The envelope, a little tilted by its flap.
    c.fill(sd_round_rect(128, 128, 78, 54, 10), hex_colour("#24507f", 0.35), (40, 80, 220, 200))
    c.fill(sd_round_rect(128, 122, 76, 52, 10), hex_colour("#ffffff"))
    c.fill(sd_segment(58, 80, 128, 132, 9), hex_colour("#9cc8e8"))
    c.fill(sd_segment(198, 80, 128, 132, 9), hex_colour("#9cc8e8"))
    # The snowflake stamp.
    for k in range(3):
        a = math.pi * k / 3
        dx, dy = math.cos(a) * 22, math.sin(a) * 22
        c.fill(sd_segment(128 - dx, 148 - dy, 128 + dx, 148 + dy, 7), hex_colour("#3a8fd8"))
    c.fill(sd_circle(128, 148, 8), hex_colour("#ffffff"))
    return c


def ember_hop_icon(s=256):
    c = Canvas(s, s)
    icon_base(c, "#1d3b4f", "#0d1c2a")
    # Stars.
    for (x, y, r) in ((52, 50, 3), (190, 42, 4), (212, 96, 2.5), (70, 100, 2)):
        c.fill(sd_circle(x, y, r), hex_colour("#fff3c0"))
    # The lily pad with its notch.
    pad = subtract(sd_ellipse(128, 198, 84, 26), sd_polygon([(128, 198), (150, 168), (176, 172)]))
    c.fill(pad, hex_colour("#3fb06a"))
    c.fill(sd_ellipse(128, 194, 70, 18), hex_colour("#5fd08a", 0.6))
    # The flame: a round base under a pointed top, with a warm core.
    outer = union(sd_circle(128, 146, 42),
                  sd_polygon([(90, 138), (128, 40), (166, 138)]))
    c.fill(outer, vertical(hex_colour("#ffd23a"), hex_colour("#ff5a1f"), 40, 190))
    inner = union(sd_circle(128, 156, 22), sd_polygon([(108, 150), (128, 96), (148, 150)]))
    c.fill(inner, hex_colour("#fff6c8"))
    # Two eyes.
    c.fill(sd_circle(117, 150, 5), hex_colour("#4a1a08"))
    c.fill(sd_circle(139, 150, 5), hex_colour("#4a1a08"))
    return c


def moss_marble_icon(s=256):
    c = Canvas(s, s)
    icon_base(c, "#cfe8a0", "#7bb04a")
    wall = hex_colour("#4f7a2f")
    for (x0, y0, x1, y1) in ((48, 56, 208, 56), (48, 56, 48, 200), (208, 56, 208, 150),
                             (96, 104, 208, 104), (48, 200, 170, 200), (96, 150, 96, 200),
                             (140, 150, 208, 150)):
        c.fill(sd_segment(x0, y0, x1, y1, 14), wall)
    # The marble, lit from the upper left.
    c.fill(sd_circle(150, 180, 30), hex_colour("#1f6b3a", 0.35))
    c.fill(sd_circle(146, 174, 28), vertical(hex_colour("#7ee08a"), hex_colour("#1f8a4a"), 146, 202))
    c.fill(sd_ellipse(136, 162, 10, 7), hex_colour("#ffffff", 0.85))
    return c


def glacier_post_full(w=1280, h=720):
    c = Canvas(w, h)
    c.fill(lambda x, y: -1.0, vertical(hex_colour("#b8ecff"), hex_colour("#3a86d8"), 0, h))
    # Far hills of snow and the frozen bay.
    c.fill(sd_ellipse(260, 470, 420, 140), hex_colour("#eaf8ff"), (0, 320, 690, 480))
    c.fill(sd_ellipse(1020, 480, 460, 160), hex_colour("#d8f2ff"), (550, 310, 1280, 480))
    c.fill(lambda x, y: 470 - y, vertical(hex_colour("#9fdcf5"), hex_colour("#5ab0e0"), 470, h), (0, 468, w, h))
    # Floes on the bay.
    for (x, y, rx, ry) in ((220, 600, 150, 34), (640, 560, 190, 40), (1060, 640, 170, 36)):
        c.fill(sd_ellipse(x, y + 8, rx, ry), hex_colour("#2f6fa8", 0.35), (x - rx - 2, y - ry, x + rx + 2, y + ry + 12))
        c.fill(sd_ellipse(x, y, rx, ry), hex_colour("#f4fdff"), (x - rx - 2, y - ry - 2, x + rx + 2, y + ry + 2))
    # The big letter sliding over the middle floe, with its speed lines.
    box = (420, 330, 860, 560)
    c.fill(sd_round_rect(642, 462, 170, 110, 18), hex_colour("#24507f", 0.3), box)
    c.fill(sd_round_rect(640, 450, 168, 108, 18), hex_colour("#ffffff"), box)
    c.fill(sd_segment(486, 356, 640, 470, 14), hex_colour("#9cc8e8"), box)
    c.fill(sd_segment(794, 356, 640, 470, 14), hex_colour("#9cc8e8"), box)
    c.fill(sd_circle(640, 500, 26), hex_colour("#ff6b4a"), box)
    for (y, x0) in ((400, 300), (450, 250), (500, 320)):
        c.fill(sd_segment(x0, y, x0 + 140, y, 10), hex_colour("#ffffff", 0.8), (x0 - 8, y - 8, x0 + 150, y + 8))
    # Falling snow.
    for i in range(60):
        x = (i * 211) % w
        y = (i * 97 + (i * i) % 53) % 430
        r = 3 + (i % 3)
        c.fill(sd_circle(x, y, r), hex_colour("#ffffff", 0.9), (x - r - 1, y - r - 1, x + r + 1, y + r + 1))
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "moregames")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("GlacierPost", glacier_post_icon), ("EmberHop", ember_hop_icon),
                       ("MossMarble", moss_marble_icon), ("GlacierPostFull", glacier_post_full)):
        draw().save(os.path.join(out, name + ".png"))
        print("wrote", os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
