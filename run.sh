#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its folder in the build tree.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
exec build/bin/Qelovan-512 "$@"
