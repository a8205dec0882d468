#!/usr/bin/env bash
# Installs what the suite needs, builds it and runs every test.
# Tests run under a virtual X server so that the OpenGL tests have a display;
# widget tests choose Qt's offscreen platform themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd build
# A test that fails is run once more: a window test can lose its connection to the virtual X server on a
# loaded machine (seen once as "could not connect to display"); a test failing twice fails the run.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2
