#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps
bash tools/check-format
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
