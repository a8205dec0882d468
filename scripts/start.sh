#!/usr/bin/env bash
# Installs what the suite needs, builds the programs it starts (Kiv3D and the font installer) and starts Kiv3D.
# Tests and benchmarks are not built here: ./scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
KIV_BUILD_TARGETS="Kiv3D Glyphin" ./scripts/build.sh
# Whenever the suite's fonts are not all in place, as the build carries them, the font installer runs (its mode
# "1": no window); it also repairs what an installation ended half-way left.
fonts_folder="${XDG_DATA_HOME:-$HOME/.local/share}/fonts"
fonts_in_place=yes
for font in Courkiv.ttf Courkivbd.ttf RomanKIV.ttf KIVlight.ttf HandyKIV.ttf; do
  cmp -s "data/fonts/$font" "$fonts_folder/$font" || fonts_in_place=no
done
if [ "$fonts_in_place" = no ] && [ -x ./build/apps/glyphin/Glyphin ]; then
  ./build/apps/glyphin/Glyphin 1 || echo "The suite's fonts could not be installed; reports use substitute fonts."
fi
exec ./build/apps/kiv3d/Kiv3D "$@"
