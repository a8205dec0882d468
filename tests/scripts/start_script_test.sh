#!/usr/bin/env bash
# scripts/start.sh in a scratch copy of the repository whose installer, build and programs are stand-ins that
# write down how they were called: the program word chooses what is built and started, and a word or argument
# the script does not take is refused before anything is installed, built or started.
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# A stand-in writing its name and arguments to calls.log.
stand_in() {
  mkdir -p "$(dirname "$scratch/repo/$1")"
  printf '#!/usr/bin/env bash\necho "%s $*${KIV_BUILD_TARGETS:+ [targets: $KIV_BUILD_TARGETS]}" >> "%s/calls.log"\n' \
    "$1" "$scratch" > "$scratch/repo/$1"
  chmod +x "$scratch/repo/$1"
}
mkdir -p "$scratch/repo/scripts"
cp "$source_dir/scripts/start.sh" "$scratch/repo/scripts/start.sh"
for part in scripts/install-deps.sh scripts/build.sh scripts/install-fonts.sh build/apps/kiv3d/Kiv3D build/apps/kiv1/Kiv1 build/apps/glyphin/Glyphin; do
  stand_in "$part"
done

# Runs start.sh with the arguments after the expected exit status and checks that the calls written down are
# the expected ones (one a line, the font step's left out).
expect() {
  local status="$1" calls="$2"
  shift 2
  rm -f "$scratch/calls.log"
  touch "$scratch/calls.log"
  local got=0
  (cd "$scratch" && XDG_DATA_HOME="$scratch/data" "$scratch/repo/scripts/start.sh" "$@") > "$scratch/out.txt" 2>&1 || got=$?
  local made
  made="$(grep -v -e '^build/apps/glyphin/Glyphin' -e '^scripts/install-fonts.sh' "$scratch/calls.log" || true)"
  if [ "$got" != "$status" ] || [ "$made" != "$calls" ]; then
    echo "FAILED: start.sh $*: exit $got (expected $status)"
    echo "  calls:    $(echo "$made" | tr '\n' '|')"
    echo "  expected: $(echo "$calls" | tr '\n' '|')"
    sed 's/^/  output: /' "$scratch/out.txt"
    failures=$((failures + 1))
  fi
  if [ "$status" = 2 ] && ! grep -q "kiv3d|kiv1" "$scratch/out.txt"; then
    echo "FAILED: start.sh $*: the refusal does not name the programs it starts"
    failures=$((failures + 1))
  fi
}

kiv3d_run=$'scripts/install-deps.sh \nscripts/build.sh  [targets: Kiv3D Glyphin]\nbuild/apps/kiv3d/Kiv3D '
kiv1_run=$'scripts/install-deps.sh \nscripts/build.sh  [targets: Kiv1 Glyphin]\nbuild/apps/kiv1/Kiv1 '
expect 0 "$kiv3d_run"
expect 0 "$kiv3d_run" kiv3d
expect 0 "$kiv3d_run" Kiv3D
expect 0 "$kiv1_run" kiv1
expect 0 "$kiv1_run" KIV1
# Words it does not take: a misspelt program, another program of the suite, a model file (the programs take no
# arguments; a model is opened with their open button), and anything after the program word.
expect 2 "" kiv2
expect 2 "" glyphin
expect 2 "" PORTAL.KV1
expect 2 "" kiv1 PORTAL.KV1
expect 2 "" kiv3d --help
expect 2 "" ""

# A font step that fails (a pipe where fontconfig scans would hold the program as well) ends the start before the
# program is started, with the step's failure.
printf '#!/usr/bin/env bash\necho "scripts/install-fonts.sh $*" >> "%s/calls.log"\nexit 1\n' "$scratch" \
  > "$scratch/repo/scripts/install-fonts.sh"
expect 1 $'scripts/install-deps.sh \nscripts/build.sh  [targets: Kiv3D Glyphin]'
expect 1 $'scripts/install-deps.sh \nscripts/build.sh  [targets: Kiv1 Glyphin]' kiv1
# A font step that failed without holding anything (3: the cache not refreshed, say) is said by the step, and
# the program is started all the same.
printf '#!/usr/bin/env bash\necho "scripts/install-fonts.sh $*" >> "%s/calls.log"\nexit 3\n' "$scratch" \
  > "$scratch/repo/scripts/install-fonts.sh"
expect 0 "$kiv3d_run"
stand_in scripts/install-fonts.sh
expect 0 "$kiv3d_run"

# The font step and the program's start are said as they come, after the build's own lines, so that the screen
# does not stand still between the build and the window; a font step that fails is said and nothing started.
said_lines() {
  (cd "$scratch" && XDG_DATA_HOME="$scratch/data" "$scratch/repo/scripts/start.sh" "$@") 2>&1 |
    grep -e "^Checking fontconfig and the suite's fonts" -e "^Starting " || true
}
font_step_said="Checking fontconfig and the suite's fonts, installing the fonts where needed."
if [ "$(said_lines kiv1)" != "$font_step_said"$'\nStarting Kiv1.' ]; then
  echo "FAILED: start.sh kiv1 does not say the font step and then the start of Kiv1:"
  said_lines kiv1 | sed 's/^/  output: /'
  failures=$((failures + 1))
fi
printf '#!/usr/bin/env bash\nexit 1\n' > "$scratch/repo/scripts/install-fonts.sh"
if [ "$(said_lines)" != "$font_step_said" ]; then
  echo "FAILED: start.sh with a font step that fails says more than the font step, or not that:"
  said_lines | sed 's/^/  output: /'
  failures=$((failures + 1))
fi
stand_in scripts/install-fonts.sh

# The first start (no program built yet) says that it builds from source and about how long that takes, before
# the installer's and the build's own lines; a later start says nothing of it.
first_start_notice() {
  (cd "$scratch" && XDG_DATA_HOME="$scratch/data" "$scratch/repo/scripts/start.sh" kiv1) > "$scratch/out.txt" 2>&1 || true
  grep -q "^First start: .*building it from source" "$scratch/out.txt" && grep -q "minutes" "$scratch/out.txt"
}
if first_start_notice; then
  echo "FAILED: start.sh kiv1 with Kiv1 built speaks of a first start"
  failures=$((failures + 1))
fi
mv "$scratch/repo/build/apps/kiv1/Kiv1" "$scratch/Kiv1.built"
if ! first_start_notice; then
  echo "FAILED: start.sh kiv1 before Kiv1 is built does not say that the first start builds it and how long"
  sed 's/^/  output: /' "$scratch/out.txt"
  failures=$((failures + 1))
fi
mv "$scratch/Kiv1.built" "$scratch/repo/build/apps/kiv1/Kiv1"

if [ "$failures" != 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "start.sh: every case passed"
