#!/usr/bin/env python3
"""Draws the pictures of the structure library's four type buttons and writes
them as PNG files beside this script: a frame grid on fixed supports, the two
pitched trusses (diagonals falling towards the middle, diagonals rising to the
apex) and the truss standing on end verticals.
Uses the picture writer of the shared controls: python3 draw_structure_pictures.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'controls', 'images'))
import draw_pictures as controls_pictures  # noqa: E402

Picture = controls_pictures.Picture
controls_pictures.HERE = HERE

WIDTH, HEIGHT = 72, 50
BACK = (192, 192, 192)
CHORD = (0, 0, 160)
WEB = (0, 110, 0)
COLUMN = (128, 0, 0)
HIDDEN = (110, 110, 150)
SUPPORT = (200, 0, 0)


def line(p, x1, y1, x2, y2, colour, thick=1):
    """A straight line with both end points (Bresenham), `thick` pixels wide."""
    x1, y1, x2, y2 = int(round(x1)), int(round(y1)), int(round(x2)), int(round(y2))
    dx, dy = abs(x2 - x1), -abs(y2 - y1)
    sx = 1 if x1 < x2 else -1
    sy = 1 if y1 < y2 else -1
    err = dx + dy
    while True:
        for t in range(thick):
            if dx >= -dy:
                p.set(x1, y1 + t, colour)
            else:
                p.set(x1 + t, y1, colour)
        if x1 == x2 and y1 == y2:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x1 += sx
        if e2 <= dx:
            err += dx
            y1 += sy


def fixed_support(p, x, y):
    """A fixed support: a bar under the joint with hatching below it."""
    p.fill(x - 3, y, x + 4, y + 2, SUPPORT)
    for k in range(-3, 4, 2):
        line(p, x + k, y + 2, x + k - 2, y + 4, SUPPORT)


def frame_grid():
    """Two bays by two bays, two storeys, drawn in an oblique view."""
    p = Picture(WIDTH, HEIGHT, BACK)
    bay, depth_x, depth_y, storey = 18, 10, -6, 16
    left, bottom = 8, 42

    def at(i, j, k):
        return (left + i * bay + j * depth_x, bottom + j * depth_y - k * storey)

    for k in range(3):
        for j in range(3):
            for i in range(3):
                x, y = at(i, j, k)
                if k < 2:
                    x2, y2 = at(i, j, k + 1)
                    line(p, x, y, x2, y2, COLUMN if j == 0 else HIDDEN)
                if k == 0:
                    continue
                if i < 2:
                    x2, y2 = at(i + 1, j, k)
                    line(p, x, y, x2, y2, CHORD if j == 0 else HIDDEN)
                if j < 2:
                    x2, y2 = at(i, j + 1, k)
                    line(p, x, y, x2, y2, CHORD if i == 2 else HIDDEN)
    # The front columns again, over the hidden lines.
    for i in range(3):
        x, y = at(i, 0, 0)
        x2, y2 = at(i, 0, 2)
        line(p, x, y, x2, y2, COLUMN, 2)
        fixed_support(p, x, y + 1)
    for k in (1, 2):
        x, y = at(0, 0, k)
        x2, y2 = at(2, 0, k)
        line(p, x, y, x2, y2, CHORD, 2)
    return p


def truss(kind):
    """Kind 1: diagonals fall towards the middle; 2: they rise to the apex; 3: on end verticals."""
    p = Picture(WIDTH, HEIGHT, BACK)
    n = 6
    left, right, base = 4, 67, 40
    rise = 26 if kind != 3 else 18
    side = 0 if kind != 3 else 10
    span = right - left

    def top(i):
        x = left + span * i / n
        to_middle = min(i, n - i) / (n / 2)
        return x, base - side - rise * to_middle

    def bottom(i):
        return left + span * i / n, base

    # Web members first, then the chords over them.
    first, last = (0, n) if kind == 3 else (1, n - 1)
    for i in range(first, last + 1):
        line(p, *bottom(i), *top(i), WEB)
    if kind == 3:
        pairs = [(top(i - 1), bottom(i)) if i <= n / 2 else (bottom(i - 1), top(i)) for i in range(1, n + 1)]
    elif kind == 1:
        pairs = [(top(i - 1), bottom(i)) if i <= n / 2 else (bottom(i - 1), top(i)) for i in range(2, n)]
    else:
        pairs = [(bottom(i), top(i + 1)) if i < n / 2 else (top(i - 1), bottom(i))
                 for i in range(1, n) if i != n / 2]
    for a, b in pairs:
        line(p, *a, *b, WEB)
    line(p, *bottom(0), *bottom(n), CHORD, 2)
    start, end = (top(0), top(n)) if kind == 3 else (bottom(0), bottom(n))
    line(p, *start, *top(n // 2), CHORD, 2)
    line(p, *top(n // 2), *end, CHORD, 2)
    return p


if __name__ == '__main__':
    frame_grid().save('structure_type_0.png')
    for kind in (1, 2, 3):
        truss(kind).save('structure_type_%d.png' % kind)
