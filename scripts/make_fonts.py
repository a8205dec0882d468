#!/usr/bin/python3
"""Makes the suite's five TrueType fonts from freely licensed fonts that Debian packages.

Each source font is renamed to the suite's family name (every naming record of families, full names,
PostScript names and unique ids is rewritten; typographic and Macintosh records are dropped) and gets the
suite's version text. The fonts and each source font's licence go to data/fonts/.
Needs python3-fonttools, fonts-liberation, fonts-dejavu-core and fonts-dejavu-extra.
"""
import os
import shutil
import sys

from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "fonts")

LIBERATION = "/usr/share/fonts/truetype/liberation"
DEJAVU = "/usr/share/fonts/truetype/dejavu"

# file, family, subfamily, full name, version text, source font, licence file of the source package
FONTS = [
    ("Courkiv.ttf", "Courier Kiv", "Regular", "Courier Kiv", "Version 1.00; 2007-04-12",
     f"{LIBERATION}/LiberationMono-Regular.ttf", "fonts-liberation"),
    ("Courkivbd.ttf", "Courier Kiv", "Bold", "Courier Kiv Bold", "Version 1.00; 2007-04-12",
     f"{LIBERATION}/LiberationMono-Bold.ttf", "fonts-liberation"),
    ("RomanKIV.ttf", "RomanKIV", "Regular", "RomanKIV", "Version 1.00; 2007-04-12",
     f"{LIBERATION}/LiberationSerif-Regular.ttf", "fonts-liberation"),
    ("KIVlight.ttf", "KIV Light", "Regular", "KIV Light", "Version 1.00; 2007-04-12",
     f"{DEJAVU}/DejaVuSans-ExtraLight.ttf", "fonts-dejavu-extra"),
    ("HandyKIV.ttf", "HandyKIV", "Regular", "HandyKIV", "Version 1.10; 2011-10-17",
     f"{DEJAVU}/DejaVuSansCondensed-Oblique.ttf", "fonts-dejavu-core"),
]


def rename(font, family, subfamily, full, version):
    name = font["name"]
    postscript = full.replace(" ", "")
    if subfamily != "Regular" and not postscript.endswith(subfamily):
        postscript += "-" + subfamily
    texts = {1: family, 2: subfamily, 3: f"{full}; {version}", 4: full, 5: version, 6: postscript}
    name.names = [r for r in name.names if r.platformID == 3 and r.nameID not in (16, 17, 21, 22)]
    for record in name.names:
        if record.nameID in texts:
            record.string = texts[record.nameID]
    for name_id, text in texts.items():
        name.setName(text, name_id, 3, 1, 0x409)


def main():
    os.makedirs(OUT, exist_ok=True)
    for file, family, subfamily, full, version, source, package in FONTS:
        font = TTFont(source)
        rename(font, family, subfamily, full, version)
        font.save(os.path.join(OUT, file))
        licence = os.path.join(OUT, f"{os.path.splitext(file)[0]}.LICENSE.txt")
        with open(licence, "w", encoding="utf-8") as out:
            out.write(f"{file} is made from {os.path.basename(source)} of the Debian package {package},\n"
                      f"renamed to the family \"{family}\". That font's licence follows.\n\n")
            with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as src:
                out.write(src.read())
        print(f"{file}: {family} {subfamily}, {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
