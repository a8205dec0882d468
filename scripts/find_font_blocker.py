#!/usr/bin/env python3
"""Names the first pipe, socket or device in a folder fontconfig scans, where fontconfig would open it.

fontconfig reads its configuration files first, then opens every file it finds in its font folders and below
them (through links to folders too, passing over hidden names); a pipe in either place holds it, and every program
that lists fonts, for ever. The folders are those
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


def holds(mode):
    return stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode) or stat.S_ISBLK(mode) or stat.S_ISCHR(mode)


def first_blocker(folder, seen):
    """The first pipe, socket or device in the folder or below it, or None; each folder is looked through once.
    A folder name that is itself a pipe, a socket or a device is that name: fontconfig opens it as a font file."""
    try:
        st = os.stat(folder)
    except OSError:
        return None
    if holds(st.st_mode):
        return folder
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
        elif holds(mode):
            return path
    return None


def configuration_blocker():
    """The first pipe, socket or device among the configuration files fontconfig reads before it looks at any
    font folder (reading one would hold it, and the look for the configured folders, for ever), or None: its main
    file, the user's fontconfig/fonts.conf and ~/.fonts.conf, and the "*.conf" files of the conf.d folders beside
    the main file and in the system folder, of the user's fontconfig/conf.d and of ~/.fonts.conf.d."""
    home = os.environ.get("HOME", "")
    search_path = os.environ.get("FONTCONFIG_PATH", "")
    system_folder = search_path.split(":")[0] if search_path else "/etc/fonts"
    main_file = os.path.join(system_folder, os.environ.get("FONTCONFIG_FILE") or "fonts.conf")
    files = [main_file]
    folders = [os.path.join(os.path.dirname(main_file), "conf.d"), os.path.join(system_folder, "conf.d")]
    config_home = os.environ.get("XDG_CONFIG_HOME", "")
    if not config_home.startswith("/"):
        config_home = os.path.join(home, ".config") if home else ""
    if config_home:
        files.append(os.path.join(config_home, "fontconfig", "fonts.conf"))
        folders.append(os.path.join(config_home, "fontconfig", "conf.d"))
    if home:
        files.append(os.path.join(home, ".fonts.conf"))
        folders.append(os.path.join(home, ".fonts.conf.d"))

    def blocks(path):
        try:
            return holds(os.stat(path).st_mode)  # through links, as fontconfig opens them
        except OSError:
            return False

    for path in files:
        if blocks(path):
            return path
    for folder in folders:
        if blocks(folder):
            return folder
        try:
            names = sorted(name for name in os.listdir(folder) if name.endswith(".conf"))
        except OSError:
            continue
        for name in names:
            if blocks(os.path.join(folder, name)):
                return os.path.join(folder, name)
    return None


def main():
    found = configuration_blocker()
    if found:
        print(found)
        return 1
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
