#!/usr/bin/env bash
# Configures and builds the suite in build/ (Ninja, RelWithDebInfo): every target, or only those named in
# KIV_BUILD_TARGETS (separated by blanks). Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
if [ -n "${KIV_BUILD_TARGETS:-}" ]; then
  read -r -a named <<< "$KIV_BUILD_TARGETS"
  targets=(--target "${named[@]}")
fi
cmake --build build "${targets[@]}"
