#!/usr/bin/env bash
# Installs what the suite needs, builds the program it starts and the font installer, and starts the program:
# ./scripts/start.sh [kiv3d|kiv1]; Kiv3D when no program is named. The programs take no arguments (a model is
# opened with their open button): any other word is refused before anything is installed or built.
# Tests and benchmarks are not built here: ./scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
program=Kiv3D
if [ "$#" -gt 0 ]; then
  case "$1" in
    [Kk][Ii][Vv]3[Dd]) program=Kiv3D ;;
    [Kk][Ii][Vv]1) program=Kiv1 ;;
    *) program= ;;
  esac
  if [ -z "$program" ] || [ "$#" -gt 1 ]; then
    echo "Usage: ./scripts/start.sh [kiv3d|kiv1]   (Kiv3D when no program is named; the programs take no other" >&2
    echo "arguments: open a model with the program's open button)" >&2
    exit 2
  fi
  shift
fi
program_path="./build/apps/$(echo "$program" | tr '[:upper:]' '[:lower:]')/$program"
# The first start installs packages and compiles the program from source, which takes a while with nothing
# else on the screen but the build's own lines: say so before it begins.
if [ ! -x "$program_path" ]; then
  echo "First start: installing the packages $program needs and building it from source."
  echo "This takes some 5 minutes on an 8-core machine, up to half an hour on 2 cores or a busy machine;"
  echo "later starts rebuild only what changed."
fi
# Started without HOME (by a service, say), the account's home folder is the one home folder the font step,
# fontconfig, fc-cache and the program all use (the look-up has a deadline: the account database may be a network's).
if [ -z "${HOME:-}" ]; then
  account_home="$(timeout -k 2 60 getent passwd "$(id -u)" | cut -d: -f6 || true)"
  if [ -n "$account_home" ]; then
    export HOME="$account_home"
  fi
fi
./scripts/install-deps.sh
KIV_BUILD_TARGETS="$program Glyphin" ./scripts/build.sh
# The font step asks fontconfig (within a deadline) and, whenever the suite's fonts are not all in place as the
# build carries them, runs the font installer. A font step that fails (fontconfig not answering, held by a pipe
# where it reads, which would hold the program too) ends the start here. Each step says what it does, so that
# the screen does not stand still between the build's last line and the window.
echo "Checking fontconfig and the suite's fonts, installing the fonts where needed."
font_step=0
./scripts/install-fonts.sh ./build/apps/glyphin/Glyphin || font_step=$?
# 3: a font step failed, named above, that keeps nothing from running (the cache not refreshed, a font not in
# place): the program starts all the same, with substitute fonts where one is missing.
if [ "$font_step" -ne 0 ] && [ "$font_step" -ne 3 ]; then
  exit "$font_step"
fi
echo "Starting $program."
exec "$program_path"
