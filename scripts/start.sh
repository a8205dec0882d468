#!/usr/bin/env bash
# Installs what the suite needs, builds the program it starts and the font installer, and starts the program:
# ./scripts/start.sh [kiv3d|kiv1] [arguments for the program]; Kiv3D when no program is named.
# Tests and benchmarks are not built here: ./scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
program=Kiv3D
case "${1:-}" in
  [Kk][Ii][Vv]3[Dd]) program=Kiv3D; shift ;;
  [Kk][Ii][Vv]1) program=Kiv1; shift ;;
esac
program_path="./build/apps/$(echo "$program" | tr '[:upper:]' '[:lower:]')/$program"
./scripts/install-deps.sh
KIV_BUILD_TARGETS="$program Glyphin" ./scripts/build.sh
# Whenever the suite's fonts are not all in place, as the build carries them, the font installer runs.
./scripts/install-fonts.sh ./build/apps/glyphin/Glyphin
exec "$program_path" "$@"
