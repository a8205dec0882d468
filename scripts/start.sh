#!/usr/bin/env bash
# Installs what the suite needs, builds the programs it starts (Kiv3D and the font installer) and starts Kiv3D.
# Tests and benchmarks are not built here: ./scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
KIV_BUILD_TARGETS="Kiv3D Glyphin" ./scripts/build.sh
# On first start the suite's fonts are installed for the user (the font installer's mode "1": no window).
fonts_folder="${XDG_DATA_HOME:-$HOME/.local/share}/fonts"
if [ ! -f "$fonts_folder/Courkiv.ttf" ] && [ -x ./build/apps/glyphin/Glyphin ]; then
  ./build/apps/glyphin/Glyphin 1 || echo "The suite's fonts could not be installed; reports use substitute fonts."
fi
exec ./build/apps/kiv3d/Kiv3D "$@"
