#!/usr/bin/env bash
# Times our backup against Info-ZIP's `zip -8 -r` and our restore against `unzip`, on a program
# folder of about MB megabytes (default 1000) of clients with JPEG pictures and register files,
# made in a temporary folder and removed at the end.
#   bench/backup.sh [MB]        (the build folder is $BUILD_DIR, default build/)
# Each side runs three times, alternating; the best time of each counts. The last line is
#   backup_time_ratio=R1 backup_size_ratio=R2 restore_time_ratio=R3   (ours / theirs)
set -euo pipefail
cd "$(dirname "$0")/.."

mb=${1:-1000}
build=${BUILD_DIR:-build}
driver="$build/bench/bench_BackupDriver"
runs=3

# Info-ZIP's programs, from Debian.
missing=()
for tool in zip unzip; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ ! -x "$driver" ]; then
    cmake --build "$build" --target bench_BackupDriver >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/backup-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
app="$work/app"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$driver" make-folder "$app" "$mb"
# Read once, so that every run starts from the same warm cache.
find "$app" -type f -exec cat {} + >/dev/null

now() { date +%s.%N; }
best() { # best <current best> <start> <end> -> the smaller of the best and end - start
    awk -v a="$1" -v s="$2" -v e="$3" 'BEGIN { b = e - s; print (a == "" || b < a) ? b : a }'
}

ours_backup="" theirs_backup="" ours_restore="" theirs_restore=""
for _ in $(seq "$runs"); do
    rm -f "$work/ours.iri" "$work/theirs.zip"
    t0=$(now); "$driver" backup "$app" "$work/ours.iri"; t1=$(now)
    ours_backup=$(best "$ours_backup" "$t0" "$t1")
    t0=$(now); (cd "$app" && zip -8 -r -q "$work/theirs.zip" .); t1=$(now)
    theirs_backup=$(best "$theirs_backup" "$t0" "$t1")

    rm -rf "$work/ours-out" "$work/theirs-out"
    t0=$(now); "$driver" restore "$work/ours-out" "$work/ours.iri"; t1=$(now)
    ours_restore=$(best "$ours_restore" "$t0" "$t1")
    t0=$(now); unzip -q -o "$work/theirs.zip" -d "$work/theirs-out"; t1=$(now)
    theirs_restore=$(best "$theirs_restore" "$t0" "$t1")
done
# Folders get no entries of their own, so the files are compared.
sums() { (cd "$1" && find . -type f -exec md5sum {} + | sort); }
[ "$(sums "$app")" = "$(sums "$work/ours-out")" ] || { echo "restore differs from the folder" >&2; exit 1; }

ours_size=$(stat -c %s "$work/ours.iri")
theirs_size=$(stat -c %s "$work/theirs.zip")
printf 'backup: ours %.2f s, zip -8 %.2f s; archive: ours %d bytes, zip %d bytes\n' \
    "$ours_backup" "$theirs_backup" "$ours_size" "$theirs_size"
printf 'restore: ours %.2f s, unzip %.2f s\n' "$ours_restore" "$theirs_restore"
awk -v ob="$ours_backup" -v tb="$theirs_backup" -v os="$ours_size" -v ts="$theirs_size" \
    -v orr="$ours_restore" -v tr="$theirs_restore" \
    'BEGIN { printf "backup_time_ratio=%.3f backup_size_ratio=%.3f restore_time_ratio=%.3f\n", ob / tb, os / ts, orr / tr }'
