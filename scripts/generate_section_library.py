#!/usr/bin/env python3
"""Writes the section library of the program folder (data/):

  KIV3D.PRO  the space-frame library: one line per profile,
             "NAME        ",Type,H,B,Tw,Tf,R1,R2,Slope,Diameter,W1,Weight,Reserved
  KIV1.PRO   the plane-frame library: per profile a name line (12 characters,
             unquoted) and a line Type,H,B,Tw,Tf,R1,R2,Slope,Diameter,W1,Weight,Extra
  GRUP.PRO   built-up sections read by both programs: a name line, four part
             lines "PART NAME   ",PartX,PartY,PartAngle and a line Weight,Type,TieSpacing

and, for the tests, tests/spaceframe/model/testdata/published_section_values.csv
with the table values of area and second moments that the computed section
properties are checked against.

Dimensions, radii, weights, areas and second moments are those of the published
European tables (EN 10365 for IPE, HEA, HEB and UPN; EN 10056-1 for equal
angles; EN 10210-2 for circular hollow sections).  The library record holds
depth, width and radii as whole millimetres: radii such as 8.5 mm and pipe
diameters such as 48.3 mm are rounded to the nearest whole millimetre (halves to
the even neighbour); thicknesses, slopes and weights keep their decimals.
Bolt diameter and gauge (the Diameter and W1 items) are not carried: 0.

Run from the repository root:  python3 scripts/generate_section_library.py
"""

import math
import os
import sys

I_SECTION, CHANNEL, ANGLE, PIPE = 1, 2, 3, 4
STEEL_KG_PER_M_PER_CM2 = 0.785  # 7850 kg/m3

# name, h, b, tw, tf, r, G kg/m, A cm2, Iy cm4, Iz cm4
IPE = [
    ("IPE80", 80, 46, 3.8, 5.2, 5, 6.0, 7.64, 80.14, 8.49),
    ("IPE100", 100, 55, 4.1, 5.7, 7, 8.1, 10.32, 171.0, 15.92),
    ("IPE120", 120, 64, 4.4, 6.3, 7, 10.4, 13.21, 317.8, 27.67),
    ("IPE140", 140, 73, 4.7, 6.9, 7, 12.9, 16.43, 541.2, 44.92),
    ("IPE160", 160, 82, 5.0, 7.4, 9, 15.8, 20.09, 869.3, 68.31),
    ("IPE180", 180, 91, 5.3, 8.0, 9, 18.8, 23.95, 1317, 100.9),
    ("IPE200", 200, 100, 5.6, 8.5, 12, 22.4, 28.48, 1943, 142.4),
    ("IPE220", 220, 110, 5.9, 9.2, 12, 26.2, 33.37, 2772, 204.9),
    ("IPE240", 240, 120, 6.2, 9.8, 15, 30.7, 39.12, 3892, 283.6),
    ("IPE270", 270, 135, 6.6, 10.2, 15, 36.1, 45.95, 5790, 419.9),
    ("IPE300", 300, 150, 7.1, 10.7, 15, 42.2, 53.81, 8356, 603.8),
    ("IPE330", 330, 160, 7.5, 11.5, 18, 49.1, 62.61, 11770, 788.1),
    ("IPE360", 360, 170, 8.0, 12.7, 18, 57.1, 72.73, 16270, 1043),
    ("IPE400", 400, 180, 8.6, 13.5, 21, 66.3, 84.46, 23130, 1318),
    ("IPE450", 450, 190, 9.4, 14.6, 21, 77.6, 98.82, 33740, 1676),
    ("IPE500", 500, 200, 10.2, 16.0, 21, 90.7, 115.5, 48200, 2142),
    ("IPE550", 550, 210, 11.1, 17.2, 24, 106, 134.4, 67120, 2668),
    ("IPE600", 600, 220, 12.0, 19.0, 24, 122, 156.0, 92080, 3387),
]

HEA = [
    ("HEA100", 96, 100, 5.0, 8.0, 12, 16.7, 21.24, 349.2, 133.8),
    ("HEA120", 114, 120, 5.0, 8.0, 12, 19.9, 25.34, 606.2, 230.9),
    ("HEA140", 133, 140, 5.5, 8.5, 12, 24.7, 31.42, 1033, 389.3),
    ("HEA160", 152, 160, 6.0, 9.0, 15, 30.4, 38.77, 1673, 615.6),
    ("HEA180", 171, 180, 6.0, 9.5, 15, 35.5, 45.25, 2510, 924.6),
    ("HEA200", 190, 200, 6.5, 10.0, 18, 42.3, 53.83, 3692, 1336),
    ("HEA220", 210, 220, 7.0, 11.0, 18, 50.5, 64.34, 5410, 1955),
    ("HEA240", 230, 240, 7.5, 12.0, 21, 60.3, 76.84, 7763, 2769),
    ("HEA260", 250, 260, 7.5, 12.5, 24, 68.2, 86.82, 10450, 3668),
    ("HEA280", 270, 280, 8.0, 13.0, 24, 76.4, 97.26, 13670, 4763),
    ("HEA300", 290, 300, 8.5, 14.0, 27, 88.3, 112.5, 18260, 6310),
    ("HEA320", 310, 300, 9.0, 15.5, 27, 97.6, 124.4, 22930, 6985),
    ("HEA340", 330, 300, 9.5, 16.5, 27, 105, 133.5, 27690, 7436),
    ("HEA360", 350, 300, 10.0, 17.5, 27, 112, 142.8, 33090, 7887),
    ("HEA400", 390, 300, 11.0, 19.0, 27, 125, 159.0, 45070, 8564),
    ("HEA450", 440, 300, 11.5, 21.0, 27, 140, 178.0, 63720, 9465),
    ("HEA500", 490, 300, 12.0, 23.0, 27, 155, 197.5, 86970, 10370),
    ("HEA550", 540, 300, 12.5, 24.0, 27, 166, 211.8, 111900, 10820),
    ("HEA600", 590, 300, 13.0, 25.0, 27, 178, 226.5, 141200, 11270),
]

HEB = [
    ("HEB100", 100, 100, 6.0, 10.0, 12, 20.4, 26.04, 449.5, 167.3),
    ("HEB120", 120, 120, 6.5, 11.0, 12, 26.7, 34.01, 864.4, 317.5),
    ("HEB140", 140, 140, 7.0, 12.0, 12, 33.7, 42.96, 1509, 549.7),
    ("HEB160", 160, 160, 8.0, 13.0, 15, 42.6, 54.25, 2492, 889.2),
    ("HEB180", 180, 180, 8.5, 14.0, 15, 51.2, 65.25, 3831, 1363),
    ("HEB200", 200, 200, 9.0, 15.0, 18, 61.3, 78.08, 5696, 2003),
    ("HEB220", 220, 220, 9.5, 16.0, 18, 71.5, 91.04, 8091, 2843),
    ("HEB240", 240, 240, 10.0, 17.0, 21, 83.2, 106.0, 11260, 3923),
    ("HEB260", 260, 260, 10.0, 17.5, 24, 93.0, 118.4, 14920, 5135),
    ("HEB280", 280, 280, 10.5, 18.0, 24, 103, 131.4, 19270, 6595),
    ("HEB300", 300, 300, 11.0, 19.0, 27, 117, 149.1, 25170, 8563),
    ("HEB320", 320, 300, 11.5, 20.5, 27, 127, 161.3, 30820, 9239),
    ("HEB340", 340, 300, 12.0, 21.5, 27, 134, 170.9, 36660, 9690),
    ("HEB360", 360, 300, 12.5, 22.5, 27, 142, 180.6, 43190, 10140),
    ("HEB400", 400, 300, 13.5, 24.0, 27, 155, 197.8, 57680, 10820),
    ("HEB450", 450, 300, 14.0, 26.0, 27, 171, 218.0, 79890, 11720),
    ("HEB500", 500, 300, 14.5, 28.0, 27, 187, 238.6, 107200, 12620),
    ("HEB550", 550, 300, 15.0, 29.0, 27, 199, 254.1, 136700, 13080),
    ("HEB600", 600, 300, 15.5, 30.0, 27, 212, 270.0, 171000, 13530),
]

# Channels with sloped inner flange faces: 8 % up to UPN300, 5 % above.
# name, h, b, tw, tf, r1, r2, G, A, Iy, Iz
UPN = [
    ("UPN80", 80, 45, 6.0, 8.0, 8, 4, 8.64, 11.0, 106, 19.4),
    ("UPN100", 100, 50, 6.0, 8.5, 8.5, 4.5, 10.6, 13.5, 206, 29.3),
    ("UPN120", 120, 55, 7.0, 9.0, 9, 4.5, 13.4, 17.0, 364, 43.2),
    ("UPN140", 140, 60, 7.0, 10.0, 10, 5, 16.0, 20.4, 605, 62.7),
    ("UPN160", 160, 65, 7.5, 10.5, 10.5, 5.5, 18.8, 24.0, 925, 85.3),
    ("UPN180", 180, 70, 8.0, 11.0, 11, 5.5, 22.0, 28.0, 1350, 114),
    ("UPN200", 200, 75, 8.5, 11.5, 11.5, 6, 25.3, 32.2, 1910, 148),
    ("UPN220", 220, 80, 9.0, 12.5, 12.5, 6.5, 29.4, 37.4, 2690, 197),
    ("UPN240", 240, 85, 9.5, 13.0, 13, 6.5, 33.2, 42.3, 3600, 248),
    ("UPN260", 260, 90, 10.0, 14.0, 14, 7, 37.9, 48.3, 4820, 317),
    ("UPN280", 280, 95, 10.0, 15.0, 15, 7.5, 41.8, 53.3, 6280, 399),
    ("UPN300", 300, 100, 10.0, 16.0, 16, 8, 46.2, 58.8, 8030, 495),
    ("UPN320", 320, 100, 14.0, 17.5, 17.5, 8.75, 59.5, 75.8, 10870, 597),
    ("UPN350", 350, 100, 14.0, 16.0, 16, 8, 60.6, 77.3, 12840, 570),
    ("UPN380", 380, 102, 13.5, 16.0, 16, 8, 63.1, 80.4, 15760, 615),
    ("UPN400", 400, 110, 14.0, 18.0, 18, 9, 71.8, 91.5, 20350, 846),
]


def upn_slope_percent(h):
    return 8 if h <= 300 else 5


# Equal leg angles: leg a, thickness t, r1, r2, G, A, I (about an axis parallel to a leg)
ANGLES = [
    (20, 3, 3.5, 2, 0.882, 1.12, 0.39),
    (25, 3, 3.5, 2, 1.12, 1.42, 0.80),
    (25, 4, 3.5, 2, 1.45, 1.85, 1.02),
    (30, 3, 5, 2.5, 1.36, 1.74, 1.40),
    (30, 4, 5, 2.5, 1.78, 2.27, 1.80),
    (35, 4, 5, 2.5, 2.09, 2.67, 2.95),
    (40, 4, 6, 3, 2.42, 3.08, 4.47),
    (40, 5, 6, 3, 2.97, 3.79, 5.43),
    (45, 4.5, 7, 3.5, 3.06, 3.90, 7.14),
    (50, 4, 7, 3.5, 3.06, 3.89, 8.97),
    (50, 5, 7, 3.5, 3.77, 4.80, 11.0),
    (50, 6, 7, 3.5, 4.47, 5.69, 12.8),
    (60, 5, 8, 4, 4.57, 5.82, 19.4),
    (60, 6, 8, 4, 5.42, 6.91, 22.8),
    (60, 8, 8, 4, 7.09, 9.03, 29.2),
    (65, 7, 9, 4.5, 6.83, 8.70, 33.4),
    (70, 6, 9, 4.5, 6.38, 8.13, 36.9),
    (70, 7, 9, 4.5, 7.38, 9.40, 42.3),
    (75, 6, 9, 4.5, 6.85, 8.73, 45.8),
    (75, 8, 9, 4.5, 8.99, 11.4, 59.1),
    (80, 8, 10, 5, 9.63, 12.3, 72.2),
    (80, 10, 10, 5, 11.9, 15.1, 87.5),
    (90, 7, 11, 5.5, 9.61, 12.2, 92.6),
    (90, 8, 11, 5.5, 10.9, 13.9, 104),
    (90, 9, 11, 5.5, 12.2, 15.5, 116),
    (90, 10, 11, 5.5, 13.4, 17.1, 127),
    (100, 8, 12, 6, 12.2, 15.5, 145),
    (100, 10, 12, 6, 15.0, 19.2, 177),
    (100, 12, 12, 6, 17.8, 22.7, 207),
    (120, 10, 13, 6.5, 18.2, 23.2, 313),
    (120, 12, 13, 6.5, 21.6, 27.5, 368),
    (130, 12, 14, 7, 23.6, 30.0, 472),
    (150, 10, 16, 8, 23.0, 29.3, 624),
    (150, 12, 16, 8, 27.3, 34.8, 737),
    (150, 15, 16, 8, 33.8, 43.0, 898),
    (160, 15, 17, 8.5, 36.2, 46.1, 1100),
    (180, 16, 18, 9, 43.5, 55.4, 1680),
    (180, 18, 18, 9, 48.6, 61.9, 1870),
    (200, 16, 18, 9, 48.5, 61.8, 2340),
    (200, 18, 18, 9, 54.3, 69.1, 2600),
    (200, 20, 18, 9, 59.9, 76.3, 2850),
    (200, 24, 18, 9, 71.1, 90.6, 3330),
]

# Circular hollow sections: outside diameter D, wall t, G, A, I
CHS = [
    (33.7, 3.2, 2.41, 3.07, 3.60),
    (42.4, 3.2, 3.09, 3.94, 7.62),
    (48.3, 3.2, 3.56, 4.53, 11.6),
    (60.3, 3.2, 4.51, 5.74, 23.5),
    (76.1, 3.2, 5.75, 7.33, 48.8),
    (88.9, 3.2, 6.76, 8.62, 79.2),
    (88.9, 4.0, 8.38, 10.7, 96.3),
    (114.3, 3.6, 9.83, 12.5, 192),
    (114.3, 5.0, 13.5, 17.2, 257),
    (139.7, 5.0, 16.6, 21.2, 481),
    (168.3, 5.0, 20.1, 25.7, 856),
    (168.3, 6.3, 25.2, 32.1, 1053),
    (193.7, 6.3, 29.1, 37.1, 1630),
    (219.1, 6.3, 33.1, 42.1, 2386),
    (219.1, 8.0, 41.6, 53.1, 2960),
    (273.0, 8.0, 52.3, 66.6, 5852),
    (323.9, 8.0, 62.3, 79.4, 9910),
    (355.6, 8.0, 68.6, 87.4, 13200),
    (406.4, 10.0, 97.8, 125.0, 24480),
    (457.0, 10.0, 110.0, 140.0, 35090),
    (508.0, 10.0, 123.0, 156.0, 48520),
]


def whole_mm(value):
    """Nearest whole millimetre, halves to the even neighbour."""
    return int(round(value))


def number_text(value):
    """Invariant notation: '.' as decimal point, shortest digits, no 0 before it."""
    if float(value) == int(value):
        return str(int(value))
    text = repr(float(value))
    if text.startswith("0."):
        text = text[1:]
    elif text.startswith("-0."):
        text = "-" + text[2:]
    return text


def fixed_name(name):
    if len(name) > 12:
        raise ValueError(f"name longer than 12 characters: {name!r}")
    return name.ljust(12)


class Profile:
    def __init__(self, name, kind, h, b, tw, tf, r1, r2, slope, weight, area, ix, iy):
        self.name = fixed_name(name)
        self.kind = kind
        self.h, self.b = whole_mm(h), whole_mm(b)
        self.tw, self.tf = tw, tf
        self.r1, self.r2 = whole_mm(r1), whole_mm(r2)
        self.slope = slope
        self.weight = weight
        self.area, self.ix, self.iy = area, ix, iy  # published, for the tests

    def values(self):
        return [self.kind, self.h, self.b, self.tw, self.tf, self.r1, self.r2,
                self.slope, 0, 0, self.weight, 0]


def library():
    rows = []
    for name, h, b, tw, tf, r, g, a, iy, iz in IPE + HEA + HEB:
        rows.append(Profile(name, I_SECTION, h, b, tw, tf, r, 0, 0, g, a, iy, iz))
    for name, h, b, tw, tf, r1, r2, g, a, iy, iz in UPN:
        rows.append(Profile(name, CHANNEL, h, b, tw, tf, r1, r2, upn_slope_percent(h), g, a, iy, iz))
    for leg, t, r1, r2, g, a, i in ANGLES:
        name = f"L{leg}x{leg}x{number_text(t)}"
        rows.append(Profile(name, ANGLE, leg, leg, t, t, r1, r2, 0, g, a, i, i))
    for d, t, g, a, i in CHS:
        name = f"CHS{number_text(d) if d != int(d) else int(d)}x{number_text(t)}"
        rows.append(Profile(name, PIPE, d, d, t, t, 0, 0, 0, g, a, i, i))
    return rows


def check(rows):
    """The weights agree with the areas, and the pipes with their closed forms."""
    problems = []
    for p in rows:
        if abs(p.weight - STEEL_KG_PER_M_PER_CM2 * p.area) > 0.015 * p.weight + 0.01:
            problems.append(f"{p.name}: weight {p.weight} against area {p.area}")
    for d, t, g, a, i in CHS:
        ring_area = math.pi * (d - t) * t / 100
        ring_i = math.pi / 64 * (d ** 4 - (d - 2 * t) ** 4) / 1e4
        if abs(ring_area - a) > 0.01 * a or abs(ring_i - i) > 0.01 * i:
            problems.append(f"CHS {d}x{t}: {ring_area:.3f} {ring_i:.1f} against {a} {i}")
    names = [p.name for p in rows]
    if len(set(names)) != len(names):
        problems.append("duplicate names")
    return problems


# Built-up sections.  Back-to-back channels stand 10 mm apart (gusset plate),
# the second channel turned by 180 degrees; double angles stand 10 mm apart with
# their horizontal legs on top, the second angle turned by 90 degrees.
# name, group type (1 double angles, 2 channels), tie spacing mm, parts
# (part name, x, y, angle)
GAP = 10
GROUPS = [
    ("DUPN100", 2, 1000, "UPN100"),
    ("DUPN160", 2, 1000, "UPN160"),
    ("DUPN200", 2, 1200, "UPN200"),
    ("DUPN300", 2, 1500, "UPN300"),
    ("DL50x50x5", 1, 600, "L50x50x5"),
    ("DL60x60x6", 1, 700, "L60x60x6"),
    ("DL80x80x8", 1, 900, "L80x80x8"),
    ("DL100x100x10", 1, 1100, "L100x100x10"),
    # The truss generator's default chords, verticals and diagonals.
    ("DL90x90x8", 1, 1000, "L90x90x8"),
    ("DL60x60x8", 1, 700, "L60x60x8"),
    ("DL70x70x7", 1, 800, "L70x70x7"),
]


def groups(rows):
    by_name = {p.name.rstrip(): p for p in rows}
    result = []
    for name, kind, ties, part in GROUPS:
        profile = by_name[part]
        second_angle = 180 if kind == 2 else 90
        parts = [(part, GAP // 2, 0, 0), (part, -(GAP // 2), 0, second_angle)]
        weight = round(2 * profile.weight, 3)
        result.append((fixed_name(name), kind, ties, parts, weight))
    return result


def write_lines(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            f.write(line.encode("cp1254") + b"\r\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rows = library()
    problems = check(rows)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    space = [f'"{p.name}",' + ",".join(number_text(v) for v in p.values()) for p in rows]
    write_lines(os.path.join(root, "data", "KIV3D.PRO"), space)

    plane = []
    for p in rows:
        plane.append(p.name)
        plane.append(",".join(number_text(v) for v in p.values()))
    write_lines(os.path.join(root, "data", "KIV1.PRO"), plane)

    grouped = []
    for name, kind, ties, parts, weight in groups(rows):
        grouped.append(name)
        for k in range(4):
            if k < len(parts):
                part, x, y, angle = parts[k]
                grouped.append(f'"{fixed_name(part)}",{x},{y},{angle}')
            else:
                grouped.append(f'"{fixed_name("")}",0,0,0')
        grouped.append(f"{number_text(weight)},{kind},{ties}")
    write_lines(os.path.join(root, "data", "GRUP.PRO"), grouped)

    testdata = os.path.join(root, "tests", "spaceframe", "model", "testdata")
    os.makedirs(testdata, exist_ok=True)
    published = ['"name",type,area_cm2,ix_cm4,iy_cm4']
    for p in rows:
        published.append(f'"{p.name.rstrip()}",{p.kind},{number_text(p.area)},'
                         f'{number_text(p.ix)},{number_text(p.iy)}')
    write_lines(os.path.join(testdata, "published_section_values.csv"), published)
    print(f"{len(rows)} profiles, {len(GROUPS)} grouped profiles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
