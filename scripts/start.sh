#!/usr/bin/env bash
# Installs what the suite needs, builds the programs it starts (Kiv3D and the font installer) and starts Kiv3D.
# Tests and benchmarks are not built here: ./scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
KIV_BUILD_TARGETS="Kiv3D Glyphin" ./scripts/build.sh
# Whenever the suite's fonts are not all in place, as the build carries them, the font installer runs.
./scripts/install-fonts.sh ./build/apps/glyphin/Glyphin
exec ./build/apps/kiv3d/Kiv3D "$@"
