#!/usr/bin/env bash
# Builds the picture-opening fuzzer (tools/fuzz/PictureFuzz.cpp) with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, into build-fuzz/picture-fuzz. Not part of the
# project's build or tests. Run it for example as
#   nice build-fuzz/picture-fuzz -max_total_time=3600 -timeout=30 -rss_limit_mb=4096 \
#       build-fuzz/corpus tools/fuzz/seeds
# (build-fuzz/corpus is the growing corpus; seeds come from tests/support's table of pictures from
# outside and the program's own pictures: tools/fuzz/seeds.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps fuzz
mkdir -p build-fuzz/corpus
sources=(
    tools/fuzz/PictureFuzz.cpp
    platform/image/PictureFile.cpp platform/image/JpegWithoutMetadata.cpp
    platform/image/FreeImageBitmap.cpp platform/image/ImageConversion.cpp
    platform/image/DisplayCopy.cpp platform/image/FreeImageLibrary.cpp
    platform/loader/LateLibrary.cpp
)
# shellcheck disable=SC2046
clang++ -std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I. $(pkg-config --cflags Qt6Gui) \
    "${sources[@]}" \
    $(pkg-config --libs Qt6Gui) -ldl -o build-fuzz/picture-fuzz
echo "build-fuzz/picture-fuzz"
