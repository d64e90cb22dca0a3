#!/usr/bin/env bash
# Cross-builds the third-party libraries into a prefix cached outside the
# source tree, from Debian's source packages. The prefix is keyed by a stamp of
# this script, the toolchain file, the compiler and the pinned versions, so it
# is rebuilt only when one of them changes. Prints the prefix on its last line.
set -euo pipefail

HERE=$(cd "$(dirname "$0")/.." && pwd)
TC="$HERE/cmake/mingw-w64-x86_64.cmake"
CACHE_ROOT=${PIXAVON_DEPS_CACHE:-${HOME:-/root}/.cache/pixavon-deps}
JOBS=${JOBS:-$(nproc)}
CROSS=x86_64-w64-mingw32
SUITE=bookworm

# Source packages and the versions built; when a pinned version has left the
# archive the suite's current one is taken instead.
PACKAGES=(
  "zlib=1:1.2.13.dfsg-1"
  "libjpeg-turbo=1:2.1.5-2"
  "libpng1.6=1.6.39-2+deb12u5"
  "libwebp=1.2.4-0.2+deb12u1"
  "minizip=1.1-8+deb12u1"
  "unrar-nonfree=1:6.2.6-1+deb12u1"
  "benchmark=1.7.1-1"
)
BENCHMARK_VERSION=1.7.1
# pixman is only the yardstick of the blending benchmark. Its Debian diff has
# left the archive, so the upstream tarball alone is fetched and unpacked.
PIXMAN=pixman/$SUITE

log() { echo "[deps] $*" >&2; }

gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none)
# The project's own patches change what is built, so they are part of the stamp.
PATCHES=("$HERE"/scripts/patches/*.patch)
key=$( { cat "$0" "$TC" "${PATCHES[@]}"; $CROSS-g++-posix --version | head -1; echo "$gtest_version"; } | sha256sum | cut -c1-16)
PREFIX="$CACHE_ROOT/mingw64-deps-$key"
if [ -f "$PREFIX/.complete" ]; then
  log "cached: $PREFIX"
  echo "$PREFIX"
  exit 0
fi

STAGE="$CACHE_ROOT/.stage-$key"
WORK="$CACHE_ROOT/.work-$key"
rm -rf "$STAGE" "$WORK"
mkdir -p "$STAGE/lib" "$STAGE/include" "$WORK/src"

# A deb-src entry derived from the machine's own apt sources, with non-free
# for UnRAR; no archive host is written here.
sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
srcfile=/etc/apt/sources.list.d/pixavon-src.sources
if [ ! -f "$srcfile" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' \
        -e 's/^Components: main$/Components: main non-free/' \
        /etc/apt/sources.list.d/debian.sources | $sudo tee "$srcfile" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' \
        -e 's/ main$/ main non-free/' | $sudo tee /etc/apt/sources.list.d/pixavon-src.list >/dev/null
    srcfile=/etc/apt/sources.list.d/pixavon-src.list
  fi
  log "apt-get update (source lists)"
  $sudo apt-get update -qq
fi

cd "$WORK/src"
for spec in "${PACKAGES[@]}"; do
  name=${spec%%=*}
  log "source $name"
  apt-get source -qq "$spec" >/dev/null 2>&1 || apt-get source -qq "$name/$SUITE" >/dev/null 2>&1 || {
    # The source lists may be stale on a machine that was set up earlier.
    $sudo apt-get update -qq; apt-get source -qq "$name/$SUITE" >/dev/null; }
done

log "source pixman"
apt-get source -qq --tar-only "$PIXMAN" >/dev/null 2>&1 || { $sudo apt-get update -qq; apt-get source -qq --tar-only "$PIXMAN" >/dev/null; }
tar xzf pixman_*.orig.tar.gz

srcdir() { find "$WORK/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

cmake_dep() {  # cmake_dep <name> <source dir> <options...>
  local name=$1 src=$2; shift 2
  log "build $name"
  cmake -S "$src" -B "$WORK/build-$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$TC" -DMINGW_DEPS_PREFIX="$STAGE" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$STAGE" "$@" >"$WORK/$name.log" 2>&1 \
  && cmake --build "$WORK/build-$name" -j"$JOBS" >>"$WORK/$name.log" 2>&1 \
  && cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 \
  || { tail -40 "$WORK/$name.log" >&2; log "FAILED: $name"; exit 1; }
}

# zlib: the dfsg tarball has no win32 makefile, but configure accepts a mingw CHOST.
log "build zlib"
( cd "$(srcdir 'zlib-*')" && CHOST=$CROSS CC=$CROSS-gcc-posix AR=$CROSS-ar RANLIB=$CROSS-ranlib CFLAGS=-O2 \
    ./configure --static --prefix="$STAGE" && make -j"$JOBS" libz.a && make install ) >"$WORK/zlib.log" 2>&1 \
  || { tail -40 "$WORK/zlib.log" >&2; log "FAILED: zlib"; exit 1; }

cmake_dep jpeg "$(srcdir 'libjpeg-turbo-*')" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
cmake_dep png "$(srcdir 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
cmake_dep webp "$(srcdir 'libwebp-*')" -DBUILD_SHARED_LIBS=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON
cmake_dep googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
# Debian's patch drops the git version probe, which leaves the version empty.
cmake_dep benchmark "$(srcdir 'benchmark-*')" -DGIT_VERSION=$BENCHMARK_VERSION \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_INSTALL=ON

# minizip: five C files; zip.c's z_crc_t warning is harmless on LLP64.
log "build minizip"
( cd "$(srcdir 'minizip-*')" && B="$WORK/build-minizip" && mkdir -p "$B" \
  && for f in ioapi unzip zip mztools iowin32; do
       $CROSS-gcc-posix -O2 -w -I"$STAGE/include" -c $f.c -o "$B/$f.o" || exit 1; done \
  && $CROSS-ar rcs "$STAGE/lib/libminizip.a" "$B"/*.o \
  && install -d "$STAGE/include/minizip" \
  && install -m644 ioapi.h unzip.h zip.h mztools.h iowin32.h crypt.h "$STAGE/include/minizip/" ) >"$WORK/minizip.log" 2>&1 \
  || { tail -40 "$WORK/minizip.log" >&2; log "FAILED: minizip"; exit 1; }

# pixman for the blending benchmark: the static library with its SSE2 and
# SSSE3 paths, nothing else (no tests, demos or GTK).
log "build pixman"
( cd "$(srcdir 'pixman-*')" && CC=$CROSS-gcc-posix AR=$CROSS-ar RANLIB=$CROSS-ranlib CFLAGS=-O2 \
    ./configure --host=$CROSS --prefix="$STAGE" --enable-static --disable-shared --enable-sse2 --enable-ssse3 \
      --disable-mmx --disable-gtk --disable-libpng --disable-openmp \
  && make -j"$JOBS" -C pixman && make -C pixman install ) >"$WORK/pixman.log" 2>&1 \
  || { tail -40 "$WORK/pixman.log" >&2; log "FAILED: pixman"; exit 1; }

# UnRAR as a static library. Its sources spell two Windows headers in mixed
# case, use comsupp's bstr_t from narrow literals (mingw has no comsupp), and
# leave isnt.o, which Windows builds need, out of the library objects. Our
# patch lets the archive be read through a caller's FileIO object.
log "build unrar"
( cd "$(srcdir 'unrar-nonfree-*')" \
  && patch -p1 --forward <"$HERE/scripts/patches/unrar-file-io.patch" \
  && sed -i 's/<PowrProf.h>/<powrprof.h>/' os.hpp \
  && sed -i 's/<Wbemidl.h>/<wbemidl.h>/; s/bstr_t("/bstr_t(L"/g' isnt.cpp \
  && make -j"$JOBS" static-lib CXX=$CROSS-g++-posix AR=$CROSS-ar CXXFLAGS="-O2 -w" DEFINES="-DRAR_SMP" \
       LIB_OBJ="filestr.o scantree.o dll.o qopen.o isnt.o" \
  && install -m644 libunrar.a "$STAGE/lib/" && install -d "$STAGE/include/unrar" \
  && install -m644 dll.hpp "$STAGE/include/unrar/" && install -m644 license.txt "$STAGE/include/unrar/" ) >"$WORK/unrar.log" 2>&1 \
  || { tail -40 "$WORK/unrar.log" >&2; log "FAILED: unrar"; exit 1; }

# Reference images shipped in the sources: the codec tests decode them.
log "test images"
TD="$STAGE/share/testdata"
install -d "$TD/pngsuite" "$TD/pngsuite/interlaced" "$TD/testpngs" "$TD/pngcrashers" "$TD/jpeg"
png_src=$(srcdir 'libpng1.6-*')/contrib
install -m644 "$png_src"/pngsuite/*.png "$TD/pngsuite/"
install -m644 "$png_src"/pngsuite/interlaced/*.png "$TD/pngsuite/interlaced/"
install -m644 "$png_src"/testpngs/*.png "$TD/testpngs/"
install -m644 "$png_src"/testpngs/crashers/*.png "$TD/pngcrashers/"
jpeg_src=$(srcdir 'libjpeg-turbo-*')/testimages
install -m644 "$jpeg_src"/*.jpg "$jpeg_src"/*.bmp "$jpeg_src"/*.ppm "$jpeg_src"/*.icc "$TD/jpeg/"
webp_src=$(srcdir 'libwebp-*')
install -d "$TD/webp"
install -m644 "$webp_src"/examples/test.webp "$webp_src"/examples/test_ref.ppm "$TD/webp/"
# UnRAR's own test archives: a small RAR 5 archive and a fuzzer's find.
unrar_src=$(srcdir 'unrar-nonfree-*')/debian/tests/data
install -d "$TD/unrar"
install -m644 "$unrar_src"/data.rar "$TD/unrar/"
install -m644 "$unrar_src"/clusterfuzz-testcase-minimized-unrar_fuzzer-5766983634124800 "$TD/unrar/fuzzed.rar"

rm -rf "$STAGE/bin" "$STAGE/share/man" "$STAGE/share/doc"
# The CMake packages and .pc files hold absolute paths: point them at the final prefix.
grep -rlI -- "$STAGE" "$STAGE" | xargs -r sed -i "s|$STAGE|$PREFIX|g"
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
touch "$PREFIX/.complete"
rm -rf "$WORK"
# Prefixes of earlier stamps are never used again.
find "$CACHE_ROOT" -maxdepth 1 -name 'mingw64-deps-*' ! -path "$PREFIX" -exec rm -rf {} +
log "built: $PREFIX"
echo "$PREFIX"
