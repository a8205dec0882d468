#!/usr/bin/env bash
# Runs the font installer given (its mode "1": no window) whenever the suite's fonts in the user's fonts folder
# are not all byte for byte the ones the build carries (data/fonts); it also repairs what an installation
# ended half-way left.
# A pipe, socket or device in a folder fontconfig scans would hold fontconfig, and with it the installer and
# every program that lists fonts (the suite's too), for ever: the step names it and ends with 1 instead.
set -euo pipefail
glyphin="$1"
blocker_status=0
blocker="$(python3 "$(dirname "$0")/find_font_blocker.py")" || blocker_status=$?
if [ "$blocker_status" -eq 1 ]; then
  echo "A pipe, socket or device in a folder fontconfig scans would hold every program that lists fonts: $blocker" >&2
  echo "Remove it from there, then start again." >&2
  exit 1
fi
data_fonts="$(dirname "$0")/../data/fonts"
fonts_folder="${XDG_DATA_HOME:-$HOME/.local/share}/fonts"
fonts_in_place=yes
for font in Courkiv.ttf Courkivbd.ttf RomanKIV.ttf KIVlight.ttf HandyKIV.ttf; do
  # Only a file is compared: cmp would wait for ever on a pipe, and a device is no font.
  if [ ! -f "$fonts_folder/$font" ] || ! cmp -s "$data_fonts/$font" "$fonts_folder/$font"; then
    fonts_in_place=no
  fi
done
if [ "$fonts_in_place" = no ] && [ -x "$glyphin" ]; then
  status=0
  "$glyphin" 1 || status=$?
  # 2: another copy of the installer is at work and this one did nothing; that is no failure.
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    echo "The suite's fonts could not be installed; reports use substitute fonts."
  fi
fi
