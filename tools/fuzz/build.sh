#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tools/fuzz with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, into build-fuzz/: picture-fuzz (PictureFuzz.cpp: the opening of
# picture files), zip-fuzz (ZipFuzz.cpp: the zip reader) and profile-fuzz (ProfileFuzz.cpp: the
# settings files' reader and writer). Not part of the project's build or tests. Run one for
# example as
#   nice build-fuzz/zip-fuzz -max_total_time=1800 -timeout=30 -rss_limit_mb=4096 \
#       build-fuzz/zip-corpus build-fuzz/zip-seeds
# (the first folder is the growing corpus, the second the seeds that tools/fuzz/seeds.sh makes:
# build-fuzz/picture-seeds from the program's own pictures, build-fuzz/zip-seeds from archives of
# Info-ZIP's zip, build-fuzz/profile-seeds from the program's own settings files).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps fuzz
mkdir -p build-fuzz/picture-corpus build-fuzz/zip-corpus build-fuzz/profile-corpus
flags=(-std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.)

picture_sources=(
    tools/fuzz/PictureFuzz.cpp
    platform/image/PictureFile.cpp platform/image/JpegWithoutMetadata.cpp
    platform/image/PngWithoutMetadata.cpp
    platform/image/FreeImageBitmap.cpp platform/image/ImageConversion.cpp
    platform/image/DisplayCopy.cpp platform/image/FreeImageLibrary.cpp
    platform/loader/LateLibrary.cpp
)
# FreeImage is opened at the first picture by the name the build finds it under, as the
# program's build does (CMakeLists.txt: qelovan_soname).
freeimage=$(LC_ALL=C readelf -d "$(clang++ -print-file-name=libfreeimage.so)" \
    | sed -n 's/.*Library soname: \[\([^]]*\)\].*/\1/p')
[ -n "$freeimage" ] || { echo "build.sh: no SONAME of libfreeimage.so" >&2; exit 1; }
# shellcheck disable=SC2046
clang++ "${flags[@]}" -DQELOVAN_FREEIMAGE_SONAME="\"$freeimage\"" $(pkg-config --cflags Qt6Gui) \
    "${picture_sources[@]}" \
    $(pkg-config --libs Qt6Gui zlib) -ldl -o build-fuzz/picture-fuzz
echo "build-fuzz/picture-fuzz"

zip_sources=(
    tools/fuzz/ZipFuzz.cpp
    platform/zip/ZipReader.cpp platform/zip/ZipFormat.cpp
    platform/files/FileDescriptor.cpp
)
# shellcheck disable=SC2046
clang++ "${flags[@]}" $(pkg-config --cflags Qt6Core zlib) \
    "${zip_sources[@]}" \
    $(pkg-config --libs Qt6Core zlib) -o build-fuzz/zip-fuzz
echo "build-fuzz/zip-fuzz"

profile_sources=(
    tools/fuzz/ProfileFuzz.cpp
    core/CIni.cpp platform/profile/*.cpp
    platform/files/FileSearch.cpp platform/files/TemporaryNames.cpp
)
# shellcheck disable=SC2046
clang++ "${flags[@]}" $(pkg-config --cflags Qt6Core zlib) \
    "${profile_sources[@]}" \
    $(pkg-config --libs Qt6Core zlib) -o build-fuzz/profile-fuzz
echo "build-fuzz/profile-fuzz"
