#!/usr/bin/env bash
# Runs the font installer given (its mode "1": no window) whenever the suite's fonts in the user's fonts folder
# are not all byte for byte the ones the build carries (data/fonts), or fontconfig does not take one of them (the
# installer then names why); it also repairs what an installation ended half-way left.
# Before that, fontconfig is asked as every program that lists fonts asks it, within a deadline
# ($KIV_FONTCONFIG_SECONDS, else 60 s): a pipe among the files it reads (or a device among its configuration files)
# would hold it, and with it the installer and the suite's programs, for ever. When it does not answer in time, the
# step says what holds it (or that it was slow, and where it read) and ends with 1, so that nothing is started that
# would wait on it; so too when the installer fails because fontconfig stopped answering after that question.
# Any other failed step is named and ends with 3: the programs can start, the fonts or their cache not all in place.
set -euo pipefail
glyphin="$1"
here="$(dirname "$0")"
# The deadline as the installer takes it: figures with or without a decimal point (".5", "5." too), above 0 and at
# most a day, to the millisecond and at least one; else 60 s. It is named as the installer names it ("0.5 s").
typed="${KIV_FONTCONFIG_SECONDS:-}"
deadline=60
if [[ "$typed" =~ ^([0-9]+[.]?[0-9]*|[.][0-9]+)$ ]]; then
  deadline="$(awk -v d="$typed" 'BEGIN {
    if (!(d + 0 > 0) || d + 0 > 86400) { print 60; exit }
    ms = int(d * 1000 + 0.5); if (ms < 1) ms = 1
    text = sprintf("%d", int(ms / 1000)); part = ms % 1000
    if (part) { fraction = sprintf("%03d", part); sub(/0+$/, "", fraction); text = text "." fraction }
    print text }')"
fi
# The home folder as the installer takes it: $HOME when it is set and not empty, else the account's home folder
# from the password database (a start without HOME, by a service say); /tmp only for an account the system knows
# no home folder of. The look-up has a deadline, as the account database may be a network's.
home="${HOME:-}"
if [ -z "$home" ]; then
  home="$(timeout -k 2 "$deadline" getent passwd "$(id -u)" | cut -d: -f6 || true)"
fi
# fontconfig (asked below, and in the installer) takes "~" and the user's configuration from HOME alone: it is
# given the home folder in use, so that the question, the installer, fc-cache and the look for what holds
# fontconfig all read the same one.
if [ -n "$home" ]; then
  export HOME="$home"
fi
# A "~" at the start of XDG_DATA_HOME (written in quotes, the shell left it) is the home folder, as fontconfig and
# the installer take it.
data_home="${XDG_DATA_HOME:-${home:-/tmp}/.local/share}"
if [ -n "$home" ]; then
  case "$data_home" in
    "~" | "~/"*) data_home="$home${data_home#"~"}" ;;
  esac
fi
fonts_folder="$data_home/fonts"
answer_status=0
answer="$(timeout --foreground -k 2 "$deadline" python3 "$here/ask_fontconfig.py" ask "$fonts_folder" 2>/dev/null)" ||
  answer_status=$?
if [ "$answer_status" -eq 124 ] || [ "$answer_status" -eq 137 ]; then
  hint="$(printf '%s\n' "$answer" | timeout --foreground -k 2 60 python3 "$here/ask_fontconfig.py" hint "$deadline" "$fonts_folder")" ||
    hint="fontconfig did not answer within $deadline s."
  echo "$hint" >&2
  # Only what was found holding it is to be removed; a fontconfig that was merely slow names nothing to remove.
  if [[ "$hint" == *"holds it"* ]]; then
    echo "Every program that lists fonts would wait on it, the suite's too: remove it from there, then start again." >&2
  else
    echo "The programs would wait on it as long: start again once it answers (a longer wait: KIV_FONTCONFIG_SECONDS)." >&2
  fi
  exit 1
fi
data_fonts="$here/../data/fonts"
# The suite's fonts that are not in the user's fonts folder byte for byte as the build carries them, one a line.
fonts_not_in_place() {
  for font in Courkiv.ttf Courkivbd.ttf RomanKIV.ttf KIVlight.ttf HandyKIV.ttf; do
    # Only a file is compared: cmp would wait for ever on a pipe, and a device is no font.
    if [ ! -f "$fonts_folder/$font" ] || ! cmp -s "$data_fonts/$font" "$fonts_folder/$font"; then
      echo "$font"
    fi
  done
}
# The suite's fonts in place that fontconfig did not take, one a line: a rule of the user's configuration
# (<rejectfont>) leaves them out of every program's fonts. Known only once fontconfig answered.
fonts_not_taken() {
  if ! printf '%s\n' "$answer" | grep -qx "fonts"; then
    return
  fi
  for font in Courkiv.ttf Courkivbd.ttf RomanKIV.ttf KIVlight.ttf HandyKIV.ttf; do
    if [ -f "$fonts_folder/$font" ] && ! printf '%s\n' "$answer" | grep -qxF "taken $font"; then
      echo "$font"
    fi
  done
}
if { [ -n "$(fonts_not_in_place)" ] || [ -n "$(fonts_not_taken)" ]; } && [ -x "$glyphin" ]; then
  status=0
  said="$(mktemp)"
  trap 'rm -f "$said"' EXIT
  # The installer keeps to the same deadline for fontconfig and for fc-cache; the outer limit only stops a
  # start from hanging should it not. In the foreground, so that Ctrl-C still reaches what runs. What it says
  # goes to the terminal once it has ended, and is read for why it failed.
  timeout --foreground -k 5 "$(awk -v d="$deadline" 'BEGIN { print 3 * d + 60 }')" "$glyphin" 1 2> "$said" || status=$?
  cat "$said" >&2
  # fontconfig stopped answering after the question above (a pipe it reads that answered once, one come into its
  # configuration or fonts folders since): the program started next would wait on it for ever, as would any.
  if [ "$status" -ne 0 ] && grep -q -e "fontconfig did not answer within" -e "fc-cache did not end within" "$said"; then
    if grep -q "holds it" "$said"; then
      echo "Every program that lists fonts would wait on it, the suite's too: remove it from there, then start again." >&2
    else
      echo "The programs would wait on it as long: start again once it answers (a longer wait: KIV_FONTCONFIG_SECONDS)." >&2
    fi
    exit 1
  fi
  # 2: another copy of the installer is at work and this one did nothing; that is no failure. Otherwise the
  # warning says what failed, as the installer named it above: the fonts that are not in place, or, with all
  # five in place, the step that failed after them (the font cache not refreshed, say). The step ends with 3: it
  # failed, but nothing would wait on fontconfig, so start.sh goes on to the program.
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    missing="$(fonts_not_in_place | paste -sd ' ' -)"
    if [ -n "$missing" ]; then
      echo "The suite's fonts could not be installed whole, not in place: $missing; reports use substitute fonts for them."
    elif grep -q "not installed, fontconfig's configuration rejects it: " "$said"; then
      # In place, but a rule of the user's fontconfig configuration (<rejectfont>) leaves them out of every
      # program's fonts.
      rejected="$(sed -n "s/^\([^ ]*\) not installed, fontconfig's configuration rejects it: .*/\1/p" "$said" | paste -sd ' ' -)"
      echo "The suite's fonts are in place, but fontconfig's configuration rejects: $rejected; reports use substitute fonts for them."
    elif grep -q "^Font cache not refreshed" "$said"; then
      echo "The suite's fonts are installed, but fontconfig's cache of them was not refreshed: $(grep -m 1 "^Font cache not refreshed" "$said")"
    else
      echo "The suite's fonts are installed, but a step of the installer failed: see its lines above."
    fi
    exit 3
  fi
fi
