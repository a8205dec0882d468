#!/usr/bin/env bash
# Installs what the suite needs, builds it and runs every test.
# Tests run under a virtual X server so that the OpenGL tests have a display;
# widget tests choose Qt's offscreen platform themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd build
run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" "$@"
}
failed_list=Testing/Temporary/LastTestsFailed.log
rm -f "$failed_list"
if run_tests; then
  exit 0
fi
# A test that fails is run once more: a window test can lose its connection to the virtual X server on a
# loaded machine (seen once as "could not connect to display"); a test failing twice fails the run.
first_failures=$(mktemp)
trap 'rm -f "$first_failures"' EXIT
cp "$failed_list" "$first_failures"
second_status=0
run_tests --rerun-failed || second_status=$?
# Every test that passed only at its second try is named, so that a flaky test stays visible.
passed_second=()
while IFS= read -r line; do
  [ -n "$line" ] || continue
  if [ "$second_status" -eq 0 ] || ! grep -qxF "$line" "$failed_list" 2>/dev/null; then
    passed_second+=("${line#*:}")
  fi
done < "$first_failures"
if [ ${#passed_second[@]} -gt 0 ]; then
  echo
  echo "Tests that passed only at their second try (flaky, to be mended):"
  printf '  %s\n' "${passed_second[@]}"
fi
exit "$second_status"
