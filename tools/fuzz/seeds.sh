#!/usr/bin/env bash
# Makes the fuzzers' seeds (tools/fuzz/build.sh says how they are run): build-fuzz/picture-seeds
# with the program's own pictures and a camera's JPEG and BMP (PictureSeeds.cpp),
# build-fuzz/zip-seeds with small archives of Info-ZIP's zip in the forms other programs write
# (deflated, stored, streamed with data descriptors, zip64 records, a comment, a name that is not
# ASCII, a folder, an encrypted entry), build-fuzz/profile-seeds with the program's own small
# settings files, some of them as UTF-16LE with its mark and as UTF-8 with its mark, and a register
# whose list names its clients' records.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build-fuzz/picture-seeds build-fuzz/zip-seeds build-fuzz/profile-seeds
find resources -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.bmp' \) \
    -exec cp {} build-fuzz/picture-seeds/ \;
# shellcheck disable=SC2046
clang++ -std=c++20 -fPIC $(pkg-config --cflags Qt6Gui) tools/fuzz/PictureSeeds.cpp \
    $(pkg-config --libs Qt6Gui) -o build-fuzz/picture-seeds-maker
QT_QPA_PLATFORM=offscreen build-fuzz/picture-seeds-maker build-fuzz/picture-seeds

profiles=build-fuzz/profile-seeds
n=0
while read -r file; do
    n=$((n + 1))
    cp "$file" "$profiles/$n.ini"
    case $((n % 3)) in
    1) { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$file"; } >"$profiles/$n-utf16.ini" ;;
    2) { printf '\xef\xbb\xbf'; cat "$file"; } >"$profiles/$n-mark.ini" ;;
    esac
done < <(find data -name '*.ini' -size -4k | sort)
{
    printf '\xff\xfe'
    printf '%s\r\n' '[Name]' 'Anna Berg=1' ' lena = 2 ' 'Ole|Sand=003' 'lost=9' \
        '[1]' 'Name=Anna Berg' 'Year=12' 'Month=3' 'SortedID=00001' '; kept' \
        '[2]' 'name=lena' 'year=0x1F' '[003]' 'NAME=Ole|Sand' 'YEAR=-4' 'Year=5' \
        | iconv -f UTF-8 -t UTF-16LE
} >"$profiles/register.ini"

seeds=$(realpath build-fuzz/zip-seeds)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/001/003/iris"
printf '[Name]\r\nanna=001\r\n' >"$work/User.ini"
head -c 1000 /dev/urandom >"$work/001/003/iris/R1.jpg"
printf 'report %.0s' $(seq 100) >"$work/001/003/보고서.txt"
: >"$work/empty.dat"
cd "$work"
export LC_ALL=C.UTF-8
zip -q -r "$seeds/deflated.zip" User.ini 001 empty.dat
zip -q -0 "$seeds/stored.zip" User.ini empty.dat
zip -q -fz "$seeds/zip64.zip" User.ini 001/003/iris/R1.jpg
zip -q -P secret "$seeds/encrypted.zip" User.ini
zip -q - User.ini <User.ini >"$seeds/streamed.zip"
zip -q "$seeds/comment.zip" User.ini
echo "a comment" | zip -q -z "$seeds/comment.zip"
echo "$seeds"
