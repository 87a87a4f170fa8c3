#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its folder in the build tree.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
if [ ! -x build/bin/Qelovan-512 ]; then
    echo "run.sh: the program is not built yet: its main window has not landed." >&2
    exit 1
fi
exec build/bin/Qelovan-512 "$@"
