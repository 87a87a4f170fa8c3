#!/usr/bin/env bash
# What opening pictures costs, an older build's driver (OLD, a bench_PictureCost built from an
# older tree) against this build's, in turn, each place in a process of its own:
#     bash bench/picturecost.sh build/bench/bench_PictureCost OLD [rounds] [folder] [only]
# Prints each place's seconds and peak megabytes, old then new, for every round; only, when
# given, is an extended regular expression that picks the places to run.
set -euo pipefail
new=$(realpath "$1") old=$(realpath "$2") rounds=${3:-2} folder=${4:-${TMPDIR:-/tmp}/picturecost}
only=${5:-.}
if [ ! -e "$folder/bombs" ]; then
    "$new" make "$folder"
fi
[ -e "$folder/mb-baseline.jpg" ] || "$new" makeclaims "$folder"
[ -e "$folder/endless.jpg" ] || "$new" makelying "$folder"
[ -e "$folder/photos" ] || "$new" makephotos "$folder"
[ -e "$folder/sparse10.png" ] || "$new" makefloods "$folder"
[ -e "$folder/crafted/listfloods" ] || "$new" makecrafted "$folder/crafted"
cd "$folder"
places=(
    "whole big.jpg" "image big.jpg" "fitted big.jpg" "image big.png"
    "whole claim.jpg" "whole mb-baseline.jpg" "whole mb-progressive.jpg"
    "thumbs claims" "thumbs bombs/iris" "compare stills" "compare bombs"
    "image sparse.jpg" "fitted sparse.jpg" "image still.bmp" "image half.bmp" "image 100.bmp"
    "image claim.bmp" "image twelve.jpg" "image endless.jpg"
)
# Ordinary photos: whole (the import, the client photo), in a pane, as a thumbnail.
for photo in photos/*/; do
    places+=("whole ${photo}photo.jpg" "fitted ${photo}photo.jpg" "thumbs ${photo%/}")
done
# Floods: of scans (the import, a thumbnail, the comparison) and of compressed data (the logo).
places+=("whole flood28k.jpg" "thumbs floods" "compare floodclient" "whole flood2600.jpg"
    "image logo.png" "image sparse1.png" "image sparse10.png")
# Crafted files that cost what a place makes of them: each at the places the program meets it.
places+=("whole crafted/flood8160.jpg" "twin crafted/twin-flood" "twin crafted/twin-floor"
    "photo crafted/floor12247.jpg" "photosave crafted/floor12247.jpg" "whole crafted/arith-tail.jpg"
    "twin crafted/twin-photo36" "compare crafted/twin-photo36" "list crafted/listfloods"
    "listall crafted/listfloods")
for png in zero-rgb zero-rgba zero-adam7 zero-rgb16 grey1; do
    places+=("logo crafted/$png.png" "report crafted/$png.png")
done
places+=("pdf crafted/grey1.png" "image crafted/png24.png")
printf '%-26s %8s %8s   %8s %8s\n' place old_s old_MB new_s new_MB
for ((round = 0; round < rounds; ++round)); do
    for place in "${places[@]}"; do
        [[ $place =~ $only ]] || continue
        read -r _ old_s old_mb < <("$old" $place 2>/dev/null)
        read -r _ new_s new_mb < <("$new" $place 2>/dev/null)
        printf '%-26s %8s %8s   %8s %8s\n' "$place" "$old_s" "$old_mb" "$new_s" "$new_mb"
    done
done
