#!/usr/bin/env bash
# The README's commands as written, in a fresh copy of the repository (its files as a clone has them, no build):
# the set-up's first start, then the commands the README gives to run one test by name. Installing packages
# and fonts, compiling and starting a program are stand-ins that write down how they were called (a build
# makes stand-ins of the programs it names, and of the tests only when it builds everything); ctest's stand-in
# finds a test only once the tests are built, as ctest does with the test programs that list their tests when
# they run. The test name the README uses must name tests of the real build tree.
set -euo pipefail
source_dir="$1"
build_dir="$2"
readme="$source_dir/README.md"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The lines of the first ```sh block after the first README line holding $1, without comments and blank lines.
block_after() {
  awk -v mark="$1" '
    !found && index($0, mark) { found = 1; next }
    found && !inside && /^```sh/ { inside = 1; next }
    inside && /^```/ { exit }
    inside { print }' "$readme" | sed -e 's/[[:space:]]*#.*$//' -e '/^[[:space:]]*$/d'
}
setup_start="$(block_after "## Set-up" | head -n 1)"
one_test="$(block_after "To run one test")"
if [ "$setup_start" != "./scripts/start.sh" ]; then
  fail "the README's set-up does not begin with ./scripts/start.sh (it begins with \"$setup_start\")"
fi
if [ -z "$one_test" ]; then
  fail "the README gives no commands (a sh block after \"To run one test\") to run one test"
fi

# A fresh copy: the repository's files, tracked or new, as they stand; nothing built.
repo="$scratch/repo"
mkdir -p "$repo"
if git -C "$source_dir" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2> /dev/null) | tar -C "$repo" -xf -
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -C "$repo" -xf -
fi
[ -x "$repo/scripts/start.sh" ] && [ -x "$repo/scripts/build.sh" ] || fail "the copy has no start.sh or build.sh"
[ ! -e "$repo/build" ] || fail "the fresh copy holds a build folder"

calls="$scratch/calls.log"
: > "$calls"
stand_in_script() {
  printf '#!/usr/bin/env bash\necho "%s $*" >> "%s"\n' "$2" "$calls" > "$1"
  chmod +x "$1"
}
stand_in_script "$repo/scripts/install-deps.sh" "install-deps"
stand_in_script "$repo/scripts/install-fonts.sh" "install-fonts"
bin="$scratch/bin"
mkdir -p "$bin"
# cmake: the configure step makes the build folder; a build makes stand-ins of the programs it names (all of
# them, and the tests, when it names none).
cat > "$bin/cmake" <<STANDIN
#!/usr/bin/env bash
set -euo pipefail
if [ "\${1:-}" = "--build" ]; then
  dir="\$2"; shift 2
  targets=()
  if [ "\${1:-}" = "--target" ]; then shift; targets=("\$@"); fi
  if [ \${#targets[@]} -eq 0 ]; then
    echo "build everything" >> "$calls"
    touch "\$dir/.tests-built"
    targets=(Kiv3D Kiv1 Glyphin)
  else
    echo "build \${targets[*]}" >> "$calls"
  fi
  for target in "\${targets[@]}"; do
    lower="\$(echo "\$target" | tr '[:upper:]' '[:lower:]')"
    mkdir -p "\$dir/apps/\$lower"
    printf '#!/usr/bin/env bash\necho "started %s" >> "%s"\n' "\$target" "$calls" > "\$dir/apps/\$lower/\$target"
    chmod +x "\$dir/apps/\$lower/\$target"
  done
else
  echo "configure \$*" >> "$calls"
  while [ \$# -gt 0 ]; do
    if [ "\$1" = "-B" ]; then mkdir -p "\$2"; fi
    shift
  done
fi
STANDIN
# ctest: finds the tests only in a build folder whose tests are built.
cat > "$bin/ctest" <<STANDIN
#!/usr/bin/env bash
echo "ctest in \$(basename "\$PWD"): \$*" >> "$calls"
if [ -f .tests-built ]; then
  echo "100% tests passed, 0 tests failed out of 1"
else
  echo "No tests were found!!!"
fi
STANDIN
# xvfb-run: runs the command after its options.
cat > "$bin/xvfb-run" <<'STANDIN'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
  case "$1" in
    -a | --auto-servernum) shift ;;
    -s | --server-args | -n | --server-num | -e | --error-file | -f | --auth-file | -p | --xauth-protocol) shift 2 ;;
    *) break ;;
  esac
done
exec "$@"
STANDIN
chmod +x "$bin/cmake" "$bin/ctest" "$bin/xvfb-run"

# The set-up's first start, then the one-test commands, each as a user types them in the repository's folder.
run() {
  (cd "$repo" && PATH="$bin:$PATH" XDG_DATA_HOME="$scratch/data" bash -e -c "$1") >> "$scratch/out.txt" 2>&1
}
run "$setup_start" || fail "\"$setup_start\" ended with $?"
grep -q "^started Kiv3D" "$calls" || fail "\"$setup_start\" started no program"
if [ -n "$one_test" ]; then
  run "$one_test" || fail "the one-test commands ended with $?"
  grep -q "^ctest in build: .*-R " "$calls" || fail "the one-test commands ran no ctest -R in build/"
  if grep -q "No tests were found" "$scratch/out.txt"; then
    fail "the one-test commands, run after \"$setup_start\", found no test"
  fi
fi
if [ "$failures" != 0 ]; then
  sed 's/^/  called: /' "$calls"
  sed 's/^/  output: /' "$scratch/out.txt"
fi

# The name the README's ctest line gives names tests of the real build tree.
name="$(echo "$one_test" | sed -n 's/.*ctest.* -R \([^ ]*\).*/\1/p' | head -n 1)"
if [ -z "$name" ]; then
  fail "the README's one-test commands name no test (-R Name)"
elif ! (cd "$build_dir" && ctest -N -R "$name" | grep -q "Total Tests: [1-9]"); then
  fail "\"ctest -R $name\" names no test of the build tree"
fi

if [ "$failures" != 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "README: the set-up's start and the one-test commands work as written"
