#!/usr/bin/env python3
"""Names the first pipe, socket or device in a folder fontconfig scans, where fontconfig would open it.

fontconfig opens every file it finds in its font folders and below them (through links to folders too, passing
over hidden names); a pipe there holds it, and every program that lists fonts, for ever. The folders are those
fontconfig's own configuration names, read through the library without scanning any of them; the user's fonts
folder and the usual ones are looked through as well. Prints the path and ends with 1 when one is found, ends
with 0 otherwise.
"""
import ctypes
import os
import stat
import sys


def configured_font_folders():
    """The font folders of fontconfig's configuration, as the library reads it (empty without the library)."""
    try:
        fc = ctypes.CDLL("libfontconfig.so.1")
    except OSError:
        return []
    fc.FcInitLoadConfig.restype = ctypes.c_void_p
    fc.FcConfigGetFontDirs.restype = ctypes.c_void_p
    fc.FcConfigGetFontDirs.argtypes = [ctypes.c_void_p]
    fc.FcStrListNext.restype = ctypes.c_char_p
    fc.FcStrListNext.argtypes = [ctypes.c_void_p]
    fc.FcStrListDone.argtypes = [ctypes.c_void_p]
    fc.FcConfigDestroy.argtypes = [ctypes.c_void_p]
    config = fc.FcInitLoadConfig()  # the configuration alone: no folder is scanned
    if not config:
        return []
    folders = []
    folder_list = fc.FcConfigGetFontDirs(config)
    if folder_list:
        while True:
            folder = fc.FcStrListNext(folder_list)
            if folder is None:
                break
            folders.append(os.fsdecode(folder))
        fc.FcStrListDone(folder_list)
    fc.FcConfigDestroy(config)
    return folders


def usual_font_folders():
    home = os.environ.get("HOME", "")
    data_home = os.environ.get("XDG_DATA_HOME") or os.path.join(home, ".local", "share")
    return [os.path.join(data_home, "fonts"), os.path.join(home, ".fonts"), "/usr/local/share/fonts",
            "/usr/share/fonts"]


def first_blocker(folder, seen):
    """The first pipe, socket or device in the folder or below it, or None; each folder is looked through once."""
    try:
        st = os.stat(folder)
    except OSError:
        return None
    if not stat.S_ISDIR(st.st_mode) or (st.st_dev, st.st_ino) in seen:
        return None
    seen.add((st.st_dev, st.st_ino))
    try:
        names = sorted(os.listdir(folder))
    except OSError:
        return None
    for name in names:
        if name.startswith("."):
            continue  # fontconfig passes over hidden names
        path = os.path.join(folder, name)
        try:
            mode = os.stat(path).st_mode  # through links, as fontconfig goes
        except OSError:
            continue  # a dangling link is nothing to open
        if stat.S_ISDIR(mode):
            found = first_blocker(path, seen)
            if found:
                return found
        elif stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode) or stat.S_ISBLK(mode) or stat.S_ISCHR(mode):
            return path
    return None


def main():
    seen = set()
    folders = []
    for folder in configured_font_folders() + usual_font_folders():
        if folder not in folders:
            folders.append(folder)
    for folder in folders:
        found = first_blocker(folder, seen)
        if found:
            print(found)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
