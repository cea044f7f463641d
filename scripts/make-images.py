#!/usr/bin/env python3
"""Draws the editor's built-in pictures and writes them as XPM files into
editor/kit/images/. Each picture is drawn with soft edges, then reduced by
median cut to exactly the number of colours it is meant to have; transparent
pixels take the colour "None", which counts as one of them.

Run from the repository root: python3 scripts/make-images.py"""

import math
import os

OUT = os.path.join("editor", "kit", "images")

# ---------------------------------------------------------------- drawing


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


class Canvas:
    """A float RGBA picture of w by h, drawn with s by s samples per pixel."""

    def __init__(self, w, h, samples=4, background=(0, 0, 0, 0)):
        self.w, self.h, self.s = w, h, samples
        self.layers = []
        self.background = background

    def add(self, shape, paint):
        """shape(x, y) -> bool inside; paint(x, y) -> (r, g, b) or (r, g, b, a) in 0..255."""
        self.layers.append((shape, paint))

    def render(self):
        pixels = []
        s = self.s
        for py in range(self.h):
            row = []
            for px in range(self.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(s):
                    for sx in range(s):
                        x = px + (sx + 0.5) / s
                        y = py + (sy + 0.5) / s
                        c = self.background
                        for shape, paint in self.layers:
                            if shape(x, y):
                                p = paint(x, y)
                                a = p[3] / 255.0 if len(p) > 3 else 1.0
                                ca = c[3] / 255.0
                                oa = a + ca * (1 - a)
                                if oa <= 0:
                                    c = (0, 0, 0, 0)
                                else:
                                    c = tuple((p[i] * a + c[i] * ca * (1 - a)) / oa for i in range(3)) + (oa * 255,)
                        for i in range(4):
                            acc[i] += c[i]
                n = s * s
                row.append(tuple(v / n for v in acc))
            pixels.append(row)
        return pixels


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0=-math.pi, a1=math.pi):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r0 <= d <= r1):
            return False
        a = math.atan2(y - cy, x - cx)
        return a0 <= a <= a1
    return inside


def polygon(points):
    def inside(x, y):
        n = len(points)
        c = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def line(points, width):
    half = width / 2.0

    def inside(x, y):
        for i in range(len(points) - 1):
            if segment_distance(x, y, *points[i], *points[i + 1]) <= half:
                return True
        return False
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def solid(c):
    return lambda x, y: c


def vgrad(c0, c1, y0, y1):
    return lambda x, y: mix(c0, c1, clamp01((y - y0) / ((y1 - y0) or 1)))


def dgrad(c0, c1, size):
    return lambda x, y: mix(c0, c1, clamp01((x + y) / (2.0 * size)))


def textured(paint, amount):
    """Adds the grain of cardboard or paper to a paint."""
    def grain(x, y):
        c = paint(x, y)
        n = ((int(x * 4) * 73856093) ^ (int(y * 4) * 19349663)) % 97 / 96.0 - 0.5
        return tuple(min(255, max(0, v + n * amount)) for v in c[:3]) + tuple(c[3:])
    return grain


def radial(c0, c1, cx, cy, r):
    return lambda x, y: mix(c0, c1, clamp01(math.hypot(x - cx, y - cy) / r))

# ---------------------------------------------------------------- reduction


def median_cut(colours, target):
    """colours: {rgb: count}; returns [box], each a list of rgb, exactly target boxes."""
    boxes = [list(colours)]
    while len(boxes) < target:
        best, best_range, best_axis = None, -1, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for axis in range(3):
                values = [c[axis] for c in box]
                r = max(values) - min(values)
                if r > best_range:
                    best, best_range, best_axis = i, r, axis
        if best is None:
            raise SystemExit("not enough distinct colours for %d" % target)
        box = sorted(boxes.pop(best), key=lambda c: c[best_axis])
        values = [c[best_axis] for c in box]
        # Split between two different values, near the weighted middle.
        total = sum(colours[c] for c in box)
        run, cut = 0, 1
        for k, c in enumerate(box[:-1]):
            run += colours[c]
            if run * 2 >= total:
                cut = k + 1
                break
        while cut < len(box) and values[cut] == values[cut - 1]:
            cut += 1
        if cut >= len(box):
            cut = next(k for k in range(len(box) - 1, 0, -1) if values[k] != values[k - 1])
        boxes.append(box[:cut])
        boxes.append(box[cut:])
    return boxes


CHARS1 = " .+@#$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`?"


def codes(count, cpp):
    if cpp == 1:
        assert count <= len(CHARS1)
        return list(CHARS1[:count])
    alphabet = CHARS1
    out = []
    for a in alphabet:
        for b in alphabet:
            out.append(a + b)
            if len(out) == count:
                return out
    raise SystemExit("too many colours")


def write_xpm(stem, pixels, ncolours, cpp, transparent):
    h, w = len(pixels), len(pixels[0])
    grid = []
    counts = {}
    for row in pixels:
        out = []
        for c in row:
            if transparent and c[3] < 128:
                out.append(None)
            else:
                rgb = tuple(int(round(min(255, max(0, v)))) for v in c[:3])
                counts[rgb] = counts.get(rgb, 0) + 1
                out.append(rgb)
        grid.append(out)
    opaque = ncolours - (1 if transparent else 0)
    boxes = median_cut(counts, opaque)
    mapping = {}
    palette = []
    for box in boxes:
        n = sum(counts[c] for c in box)
        mean = tuple(int(round(sum(c[i] * counts[c] for c in box) / n)) for i in range(3))
        palette.append(mean)
        for c in box:
            mapping[c] = len(palette) - 1
    assert len(set(palette)) == len(palette)
    names = codes(ncolours, cpp)
    lines = ['"%d %d %d %d"' % (w, h, ncolours, cpp)]
    offset = 0
    if transparent:
        lines.append('"%s c None"' % names[0])
        offset = 1
    for i, p in enumerate(palette):
        lines.append('"%s c #%02X%02X%02X"' % (names[i + offset], p[0], p[1], p[2]))
    used = set()
    for row in grid:
        text = ""
        for c in row:
            k = 0 if c is None else mapping[c] + offset
            used.add(k)
            text += names[k]
        lines.append('"%s"' % text)
    assert len(used) == ncolours, (stem, len(used), ncolours)
    with open(os.path.join(OUT, stem + ".xpm"), "w") as f:
        f.write("/* XPM */\n")
        f.write("static const char* const %s_xpm[] = {\n" % stem)
        f.write(",\n".join(lines))
        f.write("};\n")
    print(stem, w, h, ncolours)

# ---------------------------------------------------------------- pictures

GREY = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def check():
    c = Canvas(16, 16, background=(212, 208, 200, 255))
    c.add(rounded(0.5, 0.5, 15.5, 15.5, 2.5), vgrad((250, 250, 248), (168, 166, 160), 0, 16))
    c.add(rounded(1.5, 1.5, 14.5, 14.5, 2), vgrad((236, 236, 232), (196, 194, 188), 0, 16))
    c.add(line([(3.5, 8.5), (6.5, 11.8), (12.5, 4)], 2.6), vgrad((80, 200, 60), (20, 110, 20), 3, 13))
    return c.render()


def no_image():
    return [[(255, 255, 255, 255)] * 16 for _ in range(16)]


def interaction():
    c = Canvas(16, 16, background=(40, 150, 60, 255))
    c.add(rect(0, 0, 16, 16), dgrad((110, 205, 110), (20, 95, 35), 16))
    cable = line([(1, 13), (4, 10), (6, 10)], 1.6)
    cable2 = line([(15, 3), (12, 6), (10, 6)], 1.6)
    c.add(union(cable, cable2), solid((30, 30, 30)))
    c.add(rounded(5, 7.5, 8.5, 12.5, 1), vgrad((250, 250, 250), (150, 150, 150), 7, 13))
    c.add(rounded(7.5, 3.5, 11, 8.5, 1), vgrad((250, 250, 250), (150, 150, 150), 3, 9))
    c.add(union(rect(8.5, 9, 10.5, 9.8), rect(8.5, 10.8, 10.5, 11.6)), solid((220, 180, 60)))
    c.add(union(rect(5.5, 4.4, 7.5, 5.2), rect(5.5, 6.2, 7.5, 7)), solid((220, 180, 60)))
    return c.render()


def new_sheet():
    c = Canvas(16, 16, samples=1)
    sheet = polygon([(3, 1), (10, 1), (13, 4), (13, 15), (3, 15)])
    c.add(sheet, solid((0, 0, 0)))
    c.add(polygon([(4, 2), (10, 2), (10, 4), (12, 4), (12, 14), (4, 14)]), solid(WHITE))
    return c.render()


def open_folder():
    c = Canvas(16, 16)
    c.add(polygon([(1, 3), (6, 3), (7, 4.5), (14, 4.5), (14, 13.5), (1, 13.5)]), vgrad((120, 170, 230), (40, 80, 160), 3, 14))
    c.add(polygon([(3, 7), (15.5, 7), (13, 13.5), (0.8, 13.5)]), vgrad((170, 210, 250), (60, 110, 200), 7, 14))
    c.add(line([(9, 2), (12, 1.5), (14, 3)], 1), solid((30, 60, 130)))
    return c.render()


def diskette(plus=False):
    c = Canvas(16, 16)
    c.add(rounded(1, 1, 15, 15, 1), vgrad((70, 70, 90), (20, 20, 40), 1, 15))
    c.add(rect(4, 1.5, 12, 6.5), solid((210, 210, 215)))
    c.add(rect(9, 2.3, 11, 5.6), solid((60, 60, 80)))
    c.add(rect(3.5, 9, 12.5, 14.5), solid((245, 245, 240)))
    c.add(union(rect(4.5, 10.5, 11.5, 11.2), rect(4.5, 12.3, 11.5, 13)), solid((150, 160, 200)))
    if plus:
        c.add(union(rect(10, 7.5, 16, 10.5), rect(11.5, 6, 14.5, 12)), solid(WHITE))
        c.add(union(rect(10.5, 8.2, 15.5, 9.8), rect(12.2, 6.5, 13.8, 11.5)), solid((30, 90, 230)))
    return c.render()


def arrow(mirror):
    c = Canvas(16, 16)

    def m(shape):
        return (lambda x, y: shape(16 - x, y)) if mirror else shape
    body = ring(9, 9.5, 3, 6, -math.pi, 0.15)
    head = polygon([(0.5, 9), (6.5, 9), (3.5, 13.5)])
    c.add(m(union(body, head)), vgrad((200, 200, 200), (70, 70, 70), 3, 14))
    return c.render()


def runner(main, dark):
    c = Canvas(16, 16)
    figure = union(circle(10, 2.5, 1.9), line([(9.3, 5), (7.5, 9.5)], 2.4),
                   line([(7.5, 9.5), (10, 12), (9, 15)], 1.9), line([(7.5, 9.5), (5, 11.5), (2, 11.5)], 1.9),
                   line([(9, 5.5), (12, 7), (14, 5.5)], 1.6), line([(9, 5.5), (6, 6), (4.5, 8)], 1.6))
    c.add(figure, vgrad(main, dark, 0, 16))
    return c.render()


def triangle(bar):
    c = Canvas(16, 16)
    tri = polygon([(3, 2), (13, 8), (3, 14)]) if not bar else polygon([(2, 2), (10, 8), (2, 14)])
    c.add(tri, vgrad((210, 210, 210), (80, 80, 80), 2, 14))
    if bar:
        c.add(rect(11, 2, 14, 14), vgrad((170, 170, 170), (50, 50, 50), 2, 14))
    return c.render()


def pause():
    c = Canvas(16, 16)
    # Lit from the top left: every pixel of the bars has its own shade.
    def shade(x, y):
        return (10 + 4 * (16 - x) + 1.5 * (16 - y), 10 + 2.5 * (16 - x) + 3 * (16 - y), 25 + 2 * (16 - x) + 2.5 * (16 - y))
    c.add(rounded(3, 2, 7, 14.5, 1.2), shade)
    c.add(rounded(9, 2, 13, 14.5, 1.2), shade)
    return c.render()


def box():
    c = Canvas(16, 16)
    c.add(polygon([(1, 5), (8, 8), (8, 15.5), (1, 12.5)]), textured(vgrad((200, 150, 90), (140, 95, 45), 5, 15), 30))
    c.add(polygon([(8, 8), (15, 5), (15, 12.5), (8, 15.5)]), textured(vgrad((170, 120, 65), (105, 70, 30), 5, 15), 30))
    c.add(polygon([(1, 5), (8, 2), (15, 5), (8, 8)]), textured(dgrad((230, 190, 130), (180, 130, 75), 12), 30))
    c.add(line([(4.5, 3.5), (11.5, 6.5), (11.5, 10)], 1.2), solid((235, 220, 180)))
    return c.render()


def camera():
    c = Canvas(32, 32, samples=1, background=(192, 192, 192, 255))
    dark = (0, 0, 0)
    c.add(union(circle(9, 9, 6), circle(21, 8, 5), rect(4, 14, 23, 27),
                polygon([(23, 17), (30, 13), (30, 28), (23, 24)])), solid(dark))
    c.add(union(circle(9, 9, 2), circle(21, 8, 1.6)), solid((128, 128, 128)))
    c.add(rect(7, 17, 14, 20), solid((255, 255, 255)))
    return c.render()


DIGITS = {
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
}


def text_shape(text, x0, y0, cell):
    blocks = []
    for k, ch in enumerate(text):
        if ch == " ":
            continue
        glyph = DIGITS[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    x = x0 + (k * 6 + gx) * cell
                    y = y0 + gy * cell
                    blocks.append((x, y))

    def inside(x, y):
        for bx, by in blocks:
            if bx <= x < bx + cell * 0.92 and by <= y < by + cell * 0.92:
                return True
        return False
    return inside


def die(cx, cy, size, angle, pips):
    ca, sa = math.cos(angle), math.sin(angle)

    def local(x, y):
        dx, dy = x - cx, y - cy
        return dx * ca + dy * sa, -dx * sa + dy * ca
    half = size / 2
    body = rounded(-half, -half, half, half, size * 0.18)
    spots = [circle(px * size * 0.28, py * size * 0.28, size * 0.09) for px, py in pips]
    return (lambda x, y: body(*local(x, y))), (lambda x, y: any(s(*local(x, y)) for s in spots))


def splash():
    c = Canvas(600, 343, samples=2)
    c.add(rect(0, 0, 600, 343), vgrad((18, 40, 95), (120, 40, 110), 0, 343))
    c.add(circle(470, 80, 140), radial((255, 200, 120, 160), (255, 120, 80, 0), 470, 80, 140))
    c.add(rect(0, 250, 600, 343), vgrad((30, 30, 60), (5, 5, 20), 250, 343))
    for k in range(12):
        c.add(rect(k * 50 + 10, 250 + (k % 3) * 6, k * 50 + 40, 343), solid((25 + k * 3, 25, 55)))
    d1, p1 = die(150, 150, 90, 0.35, [(-1, -1), (0, 0), (1, 1)])
    d2, p2 = die(250, 180, 80, -0.25, [(-1, -1), (1, -1), (-1, 1), (1, 1), (0, 0)])
    c.add(d1, radial((255, 255, 255), (190, 190, 210), 140, 130, 80))
    c.add(p1, solid((200, 30, 40)))
    c.add(d2, radial((255, 255, 255), (180, 180, 205), 240, 160, 70))
    c.add(p2, solid((30, 30, 40)))
    c.add(text_shape("TAVIK 2D", 322, 230, 5.2), vgrad((255, 240, 160), (240, 140, 40), 230, 270))
    return c.render()


def logo():
    c = Canvas(16, 16)
    d1, p1 = die(5.5, 6, 8, 0.3, [(-1, -1), (0, 0), (1, 1)])
    d2, p2 = die(10.5, 10.5, 8, -0.3, [(-1, -1), (1, 1)])
    c.add(d1, radial((255, 255, 255), (170, 170, 190), 4, 4, 7))
    c.add(p1, solid((200, 20, 30)))
    c.add(d2, radial((255, 250, 240), (190, 170, 160), 9, 9, 7))
    c.add(p2, solid((20, 20, 30)))
    return c.render()


PICTURES = [
    ("check", check, 21, 1, False),
    ("noImage", no_image, 1, 1, False),
    ("interaction", interaction, 28, 1, False),
    ("new", new_sheet, 3, 1, True),
    ("open", open_folder, 20, 1, True),
    ("save", lambda: diskette(False), 11, 1, True),
    ("saveAs", lambda: diskette(True), 12, 1, True),
    ("undo", lambda: arrow(False), 13, 1, True),
    ("redo", lambda: arrow(True), 11, 1, True),
    ("run", lambda: runner((90, 220, 90), (10, 110, 20)), 10, 1, True),
    ("debug", lambda: runner((240, 90, 80), (130, 10, 10)), 10, 1, True),
    ("go", lambda: triangle(False), 16, 1, True),
    ("pause", pause, 70, 1, True),
    ("step", lambda: triangle(True), 16, 1, True),
    ("distribute", box, 117, 2, True),
    ("camera", camera, 4, 1, False),
    ("splash", splash, 256, 2, False),
    ("logo", logo, 19, 1, True),
]

if __name__ == "__main__":
    import sys
    only = set(sys.argv[1:])
    os.makedirs(OUT, exist_ok=True)
    for stem, draw, ncolours, cpp, transparent in PICTURES:
        if only and stem not in only:
            continue
        write_xpm(stem, draw(), ncolours, cpp, transparent)
