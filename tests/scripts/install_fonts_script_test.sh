#!/usr/bin/env bash
# scripts/install-fonts.sh (the start script's font step) takes the home folder as the font installer does:
# $HOME when it is set and not empty, else the account's home folder. Started without HOME (by a service, say)
# it stopped with "HOME: unbound variable", and start.sh with it; with HOME empty it looked in
# /.local/share/fonts. The installer is a stand-in here, and fontconfig reads a configuration of the test's own
# (keeping its cache in the scratch folder), so that nothing is written into the account's folders. Nothing holds
# fontconfig here: it is given a deadline that no load of the machine reaches (it answers in a second or two on an
# idle one, and took over 30 s on one loaded to four times its cores), so that a start is judged by where it looked.
deadline=300
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
account_home="$(python3 -c 'import os, pwd; print(pwd.getpwuid(os.getuid()).pw_dir)')"

cat > "$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig>
<cachedir>$scratch/cache</cachedir>
</fontconfig>
CONF
printf '#!/bin/sh\necho "$@" >> "%s/glyphin.log"\n' "$scratch" > "$scratch/Glyphin"
chmod +x "$scratch/Glyphin"

# Runs the font step traced, with the settings given (-u NAME to leave one out, then NAME=value), and checks that it
# ends with 0 and looks for the fonts in `folder` and nowhere under /.local.
expect_looks_in() {
  local folder="$1"
  shift
  local got=0
  env "$@" FONTCONFIG_FILE="$scratch/fonts.conf" KIV_FONTCONFIG_SECONDS="$deadline" \
    bash -x "$source_dir/scripts/install-fonts.sh" "$scratch/Glyphin" > "$scratch/out.txt" 2>&1 || got=$?
  if [ "$got" != 0 ] || ! grep -qF -- "-f $folder/Courkiv.ttf" "$scratch/out.txt" ||
     grep -q -e "unbound variable" -e " /\.local/" "$scratch/out.txt"; then
    echo "FAILED: install-fonts.sh with $*: exit $got, expected 0 and the fonts looked for in $folder"
    { grep -v '^[+ ]' "$scratch/out.txt" || true; } | sed 's/^/  output: /'
    { grep -e '-f .*Courkiv.ttf' "$scratch/out.txt" || true; } | sed 's/^/  looked: /'
    failures=$((failures + 1))
  fi
}

expect_looks_in "$account_home/.local/share/fonts" -u HOME -u XDG_DATA_HOME
expect_looks_in "$account_home/.local/share/fonts" -u XDG_DATA_HOME HOME=
expect_looks_in "$account_home/.local/share/fonts" -u HOME XDG_DATA_HOME=
# A "~" in XDG_DATA_HOME is the home folder, the account's without HOME.
expect_looks_in "$account_home/data/fonts" -u HOME "XDG_DATA_HOME=~/data"
# With HOME set, its folder, as before.
expect_looks_in "$scratch/home/.local/share/fonts" -u XDG_DATA_HOME HOME="$scratch/home"
expect_looks_in "$scratch/data/fonts" -u HOME XDG_DATA_HOME="$scratch/data"

# start.sh without HOME goes through the font step to the program (installer, build and programs stand-ins), and
# the program gets the account's home folder as HOME: the one the font step, fontconfig and fc-cache used. It got
# none, and read another configuration than the one the font step had asked fontconfig about.
repo="$scratch/repo"
mkdir -p "$repo/scripts" "$repo/data" "$repo/build/apps/glyphin" "$repo/build/apps/kiv3d"
for script in start.sh install-fonts.sh ask_fontconfig.py; do
  cp "$source_dir/scripts/$script" "$repo/scripts/$script"
done
ln -s "$source_dir/data/fonts" "$repo/data/fonts"
printf '#!/bin/sh\nexit 0\n' > "$repo/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$repo/scripts/build.sh"
cp "$scratch/Glyphin" "$repo/build/apps/glyphin/Glyphin"
printf '#!/bin/sh\nprintf "%%s" "$HOME" > "%s/started"\n' "$scratch" > "$repo/build/apps/kiv3d/Kiv3D"
chmod +x "$repo/scripts/"*.sh "$repo/build/apps/kiv3d/Kiv3D"
for home_setting in "-u HOME" "HOME="; do
  rm -f "$scratch/started"
  got=0
  # shellcheck disable=SC2086
  env -u XDG_DATA_HOME $home_setting FONTCONFIG_FILE="$scratch/fonts.conf" KIV_FONTCONFIG_SECONDS="$deadline" \
    "$repo/scripts/start.sh" > "$scratch/out.txt" 2>&1 || got=$?
  if [ "$got" != 0 ] || [ ! -e "$scratch/started" ] || [ "$(cat "$scratch/started")" != "$account_home" ]; then
    echo "FAILED: start.sh with $home_setting: exit $got, expected 0 and Kiv3D started with HOME=$account_home" \
      "(it got: $(cat "$scratch/started" 2>/dev/null || echo "not started"))"
    sed 's/^/  output: /' "$scratch/out.txt"
    failures=$((failures + 1))
  fi
done

if [ "$failures" != 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "install-fonts.sh: every case passed"
