#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs every test
# there. Not part of CI (it takes long); run it after changing code that reads files or indexes tables.
# Out-of-range indexes into std::array, std::string and std::vector are checked too (_GLIBCXX_ASSERTIONS), since
# the sanitizers do not see an index that stays inside the object. Any finding fails its test. Leaks inside the
# system libraries Qt loads (font configuration, D-Bus, Mesa's OpenGL) are suppressed (lsan-suppressions.txt);
# leaks in our own code are not.
# Extra arguments go to ctest, e.g. ./scripts/sanitize.sh -R robustness
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers="-fsanitize=address,undefined,float-cast-overflow"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
cmake --build build-asan -j "${JOBS:-2}"
cd build-asan
export ASAN_OPTIONS="detect_leaks=1"
# The summary of suppressed leaks would land in the programs' own output, which tests compare.
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "${JOBS:-2}" "$@"
