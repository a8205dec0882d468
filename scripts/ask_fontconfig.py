#!/usr/bin/env python3
"""Asks fontconfig as a program listing fonts does, and names what holds it when it does not answer.

fontconfig opens every file of its configuration and of its fonts folders; one of them a pipe (or, among the
configuration files it reads to their end, a device but /dev/null) holds it, and every program that lists fonts,
for ever. A socket cannot be opened, and of a font it reads the size first: neither holds it. scripts/install-fonts.sh therefore runs

  ask_fontconfig.py ask FONTS_FOLDER
      under `timeout`: reads the configuration (says "configuration", then "folder <path>" for each fonts folder
      it names) and lists the fonts of those folders and of FONTS_FOLDER (says "fonts", then "taken <name>" for
      each file of FONTS_FOLDER itself that it took: a font its configuration rejects is not), through the
      fontconfig library; ends with 3 without the library.
  ask_fontconfig.py hint SECONDS FONTS_FOLDER
      when that did not end in time, with what it said on its input: prints how far fontconfig got and the
      first pipe (or, among the configuration files, device but /dev/null) found there by a look that opens none
      of them, or that it was slow and where it read.

The look follows the configuration as fontconfig reads it: from its main file ($FONTCONFIG_FILE, "~" standing for
the home folder, else fonts.conf), through each file and folder a file includes, in order. A relative name is
looked for in each folder of $FONTCONFIG_PATH, then in /etc/fonts (under $FONTCONFIG_SYSROOT); "xdg" names lie in
$XDG_CONFIG_HOME as it stands, else ~/.config. Of a folder, the names that begin with a digit and end in ".conf"
are read. In the fonts folders, links are followed (each folder once) and hidden names passed over. fontconfig's
cache folders (<cachedir>, ~/.cache/fontconfig, /var/cache/fontconfig) are looked through after the fonts folders:
it opens the cache file of each fonts folder there.
"""
import ctypes
import os
import re
import stat
import sys


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def ask(fonts_folder):
    try:
        fc = ctypes.CDLL("libfontconfig.so.1")
    except OSError:
        return 3
    fc.FcInitLoadConfig.restype = ctypes.c_void_p
    fc.FcConfigGetFontDirs.restype = ctypes.c_void_p
    fc.FcConfigGetFontDirs.argtypes = [ctypes.c_void_p]
    fc.FcStrListNext.restype = ctypes.c_char_p
    fc.FcStrListNext.argtypes = [ctypes.c_void_p]
    fc.FcStrListDone.argtypes = [ctypes.c_void_p]
    fc.FcConfigBuildFonts.argtypes = [ctypes.c_void_p]
    fc.FcConfigAppFontAddDir.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    config = fc.FcInitLoadConfig()
    if not config:
        return 3
    say("configuration")
    folder_list = fc.FcConfigGetFontDirs(config)
    if folder_list:
        while True:
            folder = fc.FcStrListNext(folder_list)
            if folder is None:
                break
            say("folder " + os.fsdecode(folder))
        fc.FcStrListDone(folder_list)
    if not fc.FcConfigBuildFonts(config):
        return 4
    fc.FcConfigAppFontAddDir(config, os.fsencode(fonts_folder))
    say("fonts")
    for name in sorted(taken_in(fc, config, fonts_folder)):
        say("taken " + name)
    return 0


class FontSet(ctypes.Structure):
    _fields_ = [("nfont", ctypes.c_int), ("sfont", ctypes.c_int), ("fonts", ctypes.POINTER(ctypes.c_void_p))]


def taken_in(fc, config, fonts_folder):
    """The names of the files directly in the fonts folder of which fontconfig's sets hold a face."""
    fc.FcConfigGetFonts.restype = ctypes.POINTER(FontSet)
    fc.FcConfigGetFonts.argtypes = [ctypes.c_void_p, ctypes.c_int]
    fc.FcPatternGetString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_char_p)]
    folder = os.path.realpath(fonts_folder)
    names = set()
    for which in (0, 1):  # the system's fonts, the program's own
        fonts = fc.FcConfigGetFonts(config, which)
        if not fonts:
            continue
        for i in range(fonts.contents.nfont):
            file = ctypes.c_char_p()
            if fc.FcPatternGetString(fonts.contents.fonts[i], b"file", 0, ctypes.byref(file)) != 0 or not file.value:
                continue
            path = os.fsdecode(file.value)
            if os.path.realpath(os.path.dirname(path)) == folder:
                names.add(os.path.basename(path))
    return names


def holds_in_a_folder(st):
    """What holds fontconfig where it opens a font or a cache file by its name: a pipe, whose open waits for a
    writer. It reads a font's size first and nothing of a file without one, so a device there does not hold it; a
    socket cannot be opened at all."""
    return stat.S_ISFIFO(st.st_mode)


def holds_in_the_configuration(st):
    """What holds fontconfig where it reads a configuration file to its end: a pipe, and a device but /dev/null,
    whose read ends at once (a terminal's waits for a line, /dev/zero's never ends, a disk's is as long as the
    disk)."""
    null = stat.S_ISCHR(st.st_mode) and os.major(st.st_rdev) == 1 and os.minor(st.st_rdev) == 3
    return stat.S_ISFIFO(st.st_mode) or stat.S_ISBLK(st.st_mode) or (stat.S_ISCHR(st.st_mode) and not null)


def read_regular(path):
    """The text of a regular file, read without waiting; None for anything else."""
    try:
        if not stat.S_ISREG(os.stat(path).st_mode):
            return None
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY)
    except OSError:
        return None
    try:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            return None
        chunks = []
        while True:
            chunk = os.read(fd, 65536)
            if not chunk:
                break
            chunks.append(chunk)
        return b"".join(chunks).decode("utf-8", "replace")
    except OSError:
        return None
    finally:
        os.close(fd)


ELEMENT = re.compile(r"<(include|dir|cachedir)(\s[^>]*)?>([^<]*)</\1>")
PREFIX = re.compile(r"""prefix\s*=\s*["']([^"']*)["']""")


def xdg_folder(name):
    """A folder setting of the desktop's as fontconfig takes it: a "~" at its start is the home folder."""
    value = os.environ.get(name, "")
    home = os.environ.get("HOME", "")
    if home and (value == "~" or value.startswith("~/")):
        return home + value[1:]
    return value


class ConfigurationWalk:
    def __init__(self):
        env = os.environ
        self.sysroot = env.get("FONTCONFIG_SYSROOT", "")
        self.home = env.get("HOME", "")
        self.search = [part for part in env.get("FONTCONFIG_PATH", "").split(":") if part]
        self.search.append(self.sysroot + "/etc/fonts")
        self.xdg_config = xdg_folder("XDG_CONFIG_HOME") or (self.home + "/.config" if self.home else "")
        self.xdg_data = xdg_folder("XDG_DATA_HOME") or (self.home + "/.local/share" if self.home else "")
        self.xdg_cache = xdg_folder("XDG_CACHE_HOME") or (self.home + "/.cache" if self.home else "")
        self.seen = set()
        self.main_file = None
        self.blocking = None
        self.font_folders = []
        self.cache_folders = []

    def resolve(self, name):
        if name.startswith("~"):
            return self.home + name[1:] if self.home else None
        if name.startswith("/"):
            return self.sysroot + name
        for folder in self.search:
            if os.path.exists(os.path.join(folder, name)):
                return os.path.join(folder, name)
        return None

    def folder_of(self, prefix, text, path, base):
        if prefix == "xdg":
            return os.path.join(base, text) if base else None
        if text.startswith("~"):
            return self.home + text[1:] if self.home else None
        if text.startswith("/"):
            return self.sysroot + text
        if prefix == "relative":
            return os.path.join(os.path.dirname(path), text)
        return text

    def visit(self, path):
        """True once a pipe or a device that would hold fontconfig is found (in self.blocking)."""
        try:
            st = os.stat(path)  # through links, as fontconfig opens them
        except OSError:
            return False
        if holds_in_the_configuration(st):
            self.blocking = path
            return True
        if (st.st_dev, st.st_ino) in self.seen:
            return False
        self.seen.add((st.st_dev, st.st_ino))
        if stat.S_ISDIR(st.st_mode):
            try:
                names = sorted(n for n in os.listdir(path) if len(n) > 5 and n[0].isdigit() and n.endswith(".conf"))
            except OSError:
                return False
            return any(self.visit(os.path.join(path, name)) for name in names)
        text = read_regular(path)
        if text is None:
            return False
        text = re.sub(r"<!--.*?(-->|$)", "", text, flags=re.S)
        for match in ELEMENT.finditer(text):
            kind, attributes, content = match.group(1), match.group(2) or "", match.group(3).strip()
            prefix_match = PREFIX.search(attributes)
            prefix = prefix_match.group(1) if prefix_match else ""
            if not content:
                continue
            if kind == "dir":
                folder = self.folder_of(prefix, content, path, self.xdg_data)
                if folder:
                    self.font_folders.append(folder)
                continue
            if kind == "cachedir":
                folder = self.folder_of(prefix, content, path, self.xdg_cache)
                if folder:
                    self.cache_folders.append(folder)
                continue
            if prefix == "xdg":
                if not self.xdg_config:
                    continue
                content = self.xdg_config + "/" + content
            target = self.resolve(content)
            if target and self.visit(target):
                return True
        return False

    def run(self):
        self.main_file = self.resolve(os.environ.get("FONTCONFIG_FILE") or "fonts.conf")
        if self.main_file:
            self.visit(self.main_file)
        return self


def first_blocker(folder, seen):
    """The first pipe in the folder or below it, or None; each folder is looked through once. A folder name that
    is itself a pipe is that name."""
    try:
        st = os.stat(folder)
    except OSError:
        return None
    if holds_in_a_folder(st):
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
            st = os.stat(path)  # through links, as fontconfig goes
        except OSError:
            continue  # a dangling link is nothing to open
        if stat.S_ISDIR(st.st_mode):
            found = first_blocker(path, seen)
            if found:
                return found
        elif holds_in_a_folder(st):
            return path
    return None


CACHE_FILE = re.compile(r"\.cache-[0-9]+$")


def first_blocking_cache_file(folder):
    """The first pipe in a cache folder at a name fontconfig opens there, or None: it opens only the cache files
    of the folder itself ("<hash>-<arch>.cache-<version>"), never another name nor a folder below it."""
    try:
        names = sorted(os.listdir(folder))
    except OSError:
        return None
    for name in names:
        if not CACHE_FILE.search(name):
            continue
        path = os.path.join(folder, name)
        try:
            st = os.stat(path)  # through links, as fontconfig opens them
        except OSError:
            continue
        if holds_in_a_folder(st):
            return path
    return None


def usual_font_folders():
    home = os.environ.get("HOME", "")
    data_home = xdg_folder("XDG_DATA_HOME") or (os.path.join(home, ".local", "share") if home else "")
    folders = [os.path.join(data_home, "fonts")] if data_home else []
    if home:
        folders.append(os.path.join(home, ".fonts"))
    return folders + ["/usr/local/share/fonts", "/usr/share/fonts"]


def cache_folders(walk):
    """The folders of fontconfig's caches, whose files it opens while it goes through the fonts folders: the
    configuration's, then the usual ones, each once."""
    home = os.environ.get("HOME", "")
    cache_home = xdg_folder("XDG_CACHE_HOME") or (os.path.join(home, ".cache") if home else "")
    folders = []
    usual = [os.path.join(cache_home, "fontconfig")] if cache_home else []
    if home:
        usual.append(os.path.join(home, ".fontconfig"))
    for folder in walk.cache_folders + usual + ["/var/cache/fontconfig"]:
        if folder not in folders:
            folders.append(folder)
    return folders


def path_text(path):
    if os.path.islink(path):
        return path + ", a link to " + os.path.realpath(path)
    return path


def hint(seconds, fonts_folder):
    said = sys.stdin.read().splitlines()
    named_folders = [line[len("folder "):] for line in said if line.startswith("folder ")]
    opening = "fontconfig did not answer within " + seconds + " s"
    configuration_read = "configuration" in said
    # The configuration is looked through unless fontconfig said it had read it; the fonts folders and the cache
    # folders whenever nothing was found before them: a child slow to start (a loaded machine) may have got past
    # its configuration without saying so in time.
    walk = ConfigurationWalk().run()
    if not configuration_read and walk.blocking:
        print(opening + "; a pipe or device among its configuration files holds it: " + path_text(walk.blocking))
        return 0
    folders = []
    for folder in [fonts_folder] + named_folders + walk.font_folders + usual_font_folders():
        if folder not in folders:
            folders.append(folder)
    for folder in folders:
        found = first_blocker(folder, set())
        if found:
            print(opening + "; a pipe or device in a fonts folder holds it: " + path_text(found))
            return 0
    caches = cache_folders(walk)
    for folder in caches:
        found = first_blocking_cache_file(folder)
        if found:
            print(opening + "; a pipe or device in fontconfig's cache folder holds it: " + path_text(found))
            return 0
    # Nothing that would hold it is there (now): it was slow, and no pipe or device is named.
    if not configuration_read:
        print(opening + " while reading its configuration, and no pipe or device that would hold it is among its "
              "files: it was slow (a busy machine, a slow disk), or what held it has gone. Its files: " +
              (walk.main_file or "/etc/fonts/fonts.conf") +
              ", the files it includes (~/.config/fontconfig among them) and any file named in an <include>")
        return 0
    places = []
    for folder in [fonts_folder] + named_folders + caches:
        if folder not in places:
            places.append(folder)
    print(opening + " while reading its fonts folders, and no pipe that would hold it is there or in its cache "
          "folders: it was slow (a fonts folder with a great many files, a link to a large folder, a slow disk or a "
          "busy machine), or what held it has gone. The folders: " + ", ".join(places))
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "ask":
        return ask(sys.argv[2])
    if len(sys.argv) == 4 and sys.argv[1] == "hint":
        return hint(sys.argv[2], sys.argv[3])
    print("usage: ask_fontconfig.py ask FONTS_FOLDER | hint SECONDS FONTS_FOLDER", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
