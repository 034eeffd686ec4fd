#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the normal build,
# once built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, where each fuzz
# target also runs briefly from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release
ctest --test-dir build/release --output-on-failure --timeout 600

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DBROLK_SANITIZE=ON -DBROLK_FUZZ=ON -DBROLK_BENCHMARKS=OFF
cmake --build build/sanitize
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir build/sanitize --output-on-failure --timeout 900
