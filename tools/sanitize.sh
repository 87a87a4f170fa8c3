#!/usr/bin/env bash
# Builds everything in build-san/ under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, and runs every test there. Extra arguments go to ctest (for example -R Backup).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-san -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The leak check's walk of dynamic thread-local storage misreads glibc's blocks of libraries opened
# at run time (the pictures' and passwords' libraries are) and crashes its tracer; without that
# walk the check only sees fewer roots, so it can report more, never less.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-san --output-on-failure -j"$(nproc)" "$@"
