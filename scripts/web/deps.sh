#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_ttf, FreeType, Box2D, and
# the JSON headers) from Debian's own source packages, as static WebAssembly libraries in
# DEPS/prefix. Emscripten's ports download from the internet, so they are not used. Sources,
# apt's lists and the built libraries stay in DEPS (inside the build folder, never in the
# repository); a library whose stamp is there is not built again.
#   usage: deps.sh DEPS FLOAT_FLAGS
set -euo pipefail
deps=$(realpath -m "$1")
float_flags=$2
prefix=$deps/prefix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
mkdir -p "$deps/src" "$deps/build" "$prefix"

# apt gets a deb-src entry for these calls only; the machine's own lists stay as they are.
apt_options() {
  # As root apt would fall back to its unprivileged user, who cannot write into DEPS.
  [ "$(id -u)" -eq 0 ] && echo -o APT::Sandbox::User=root
  echo -o "Dir::Etc::SourceList=$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache"
}
fetched_lists=0
# Our own changes to a package's source, scripts/web/patches/PACKAGE/*.patch, each a reason
# in its header; their digest names the unpacked source and the built library.
patches_dir=$(cd "$(dirname "$0")" && pwd)/patches
patches_of() {  # patches_of PACKAGE -> the digest of its patches, or nothing
  local list=("$patches_dir/$1"/*.patch)
  [ -e "${list[0]}" ] || return 0
  cat "${list[@]}" | sha256sum | cut -c1-16
}
options_of() {  # options_of PACKAGE [options...] -> what its library's stamp holds
  local patched
  patched=$(patches_of "$1")
  echo "$* $float_flags${patched:+ $patched}"
}
# up_to_date NAME OPTIONS: the library NAME was built with OPTIONS (its stamp holds them).
up_to_date() {
  [ -f "$prefix/.$1.done" ] && [ "$(cat "$prefix/.$1.done")" = "$2" ]
}
fetch_source() {  # fetch_source PACKAGE -> unpacked (and patched) in src/PACKAGE
  local package=$1
  local patched
  patched=$(patches_of "$package")
  [ -d "$deps/src/$package" ] && [ "$(cat "$deps/src/$package.patches" 2>/dev/null)" = "$patched" ] && return 0
  rm -rf "$deps/src/$package"
  if [ "$fetched_lists" = 0 ]; then
    local uri
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${uri:-http://deb.debian.org/debian} bookworm main" \
      >"$deps/apt/sources.list"
    # shellcheck disable=SC2046
    apt-get $(apt_options) update -qq
    fetched_lists=1
  fi
  local download=$deps/download/$package
  rm -rf "$download" && mkdir -p "$download"
  # shellcheck disable=SC2046
  (cd "$download" && apt-get $(apt_options) source --download-only -qq "$package")
  local dsc
  dsc=$(ls "$download"/*.dsc | head -n 1)
  rm -rf "$deps/src/$package.tmp"
  dpkg-source --no-check -x "$dsc" "$deps/src/$package.tmp" >/dev/null
  local patch
  for patch in "$patches_dir/$package"/*.patch; do
    [ -e "$patch" ] && patch -s -p1 -d "$deps/src/$package.tmp" <"$patch"
  done
  mv "$deps/src/$package.tmp" "$deps/src/$package"
  echo "$patched" >"$deps/src/$package.patches"
  rm -rf "$download"
}

# build PACKAGE NAME [cmake options...]: configures with emcmake, builds, installs in prefix.
build() {
  local package=$1 name=$2
  shift 2
  # The stamp holds the options it was built with: other options build it again.
  local stamp="$prefix/.$name.done" options
  options=$(options_of "$package" "$@")
  up_to_date "$name" "$options" && return 0
  fetch_source "$package"
  echo "web deps: building $name"
  local started=$SECONDS
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$deps/src/$package" -B "$deps/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.configure.log" 2>&1 ||
    { tail -n 40 "$deps/build/$name.configure.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >"$deps/build/$name.build.log" 2>&1 ||
    { tail -n 40 "$deps/build/$name.build.log"; exit 1; }
  cmake --install "$deps/build/$name" >/dev/null
  echo "$options" >"$stamp"
  echo "web deps: $name in $((SECONDS - started)) s"
}

build nlohmann-json3 json -DJSON_BuildTests=OFF -DJSON_Install=ON
# Replays larger than 64 KB are stored compressed. zlib's own CMake build wants files that
# Debian's source leaves out, so its library sources are compiled directly.
build_zlib() {
  local stamp="$prefix/.zlib.done" options
  options=$(options_of zlib)
  up_to_date zlib "$options" && return 0
  fetch_source zlib
  echo "web deps: building zlib"
  local src="$deps/src/zlib" out="$deps/build/zlib"
  rm -rf "$out"
  mkdir -p "$out" "$prefix/lib" "$prefix/include"
  cp "$src/zconf.h.in" "$out/zconf.h"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite inflate infback \
    inftrees inffast trees uncompr zutil; do
    emcc -O2 $float_flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$out" -c "$src/$c.c" -o "$out/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$out/zconf.h" "$prefix/include/"
  echo "$options" >"$stamp"
}
build_zlib
build freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DCMAKE_CXX_FLAGS="$float_flags" -DCMAKE_C_FLAGS="$float_flags"
# SDL's configure (some three hundred checks, each a compile and link with emcc) is most of the
# time. Its checks need the link: compiled only, they find libraries that are not there.
build libsdl2 sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build libsdl2-image sdl2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-ttf sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The board's device key signs with libsodium (Ed25519), as on the desktop. Debian's source
# has no configure script (autotools would make it), so its sources are compiled directly, as
# zlib's are: without assembly or threads, which WebAssembly lacks; random bytes come from the
# browser's crypto.getRandomValues (libsodium's own code for Emscripten).
build_libsodium() {
  local stamp="$prefix/.libsodium.done" options
  options=$(options_of libsodium)
  up_to_date libsodium "$options" && return 0
  fetch_source libsodium
  echo "web deps: building libsodium"
  local started=$SECONDS src="$deps/src/libsodium/src/libsodium" out="$deps/build/libsodium"
  rm -rf "$out"
  mkdir -p "$out/sodium" "$prefix/lib" "$prefix/include"
  local version
  version=$(sed -n 's/^AC_INIT(\[libsodium\],\[\([0-9.]*\)\].*/\1/p' "$deps/src/libsodium/configure.ac")
  sed -e "s/@VERSION@/$version/" -e 's/@SODIUM_LIBRARY_VERSION_MAJOR@/10/' \
    -e 's/@SODIUM_LIBRARY_VERSION_MINOR@/3/' -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' \
    "$src/include/sodium/version.h.in" >"$out/sodium/version.h"
  local c n=0
  while IFS= read -r c; do
    n=$((n + 1))
    emcc -O2 $float_flags -DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 -DHAVE_STDINT_H=1 \
      -I"$out" -I"$out/sodium" -I"$src/include" -I"$src/include/sodium" -c "$c" -o "$out/$n.o"
  done < <(find "$src" -name '*.c' | sort)
  emar rcs "$prefix/lib/libsodium.a" "$out"/*.o
  cp -r "$src/include/sodium.h" "$src/include/sodium" "$prefix/include/"
  cp "$out/sodium/version.h" "$prefix/include/sodium/"
  echo "$options" >"$stamp"
  echo "web deps: libsodium in $((SECONDS - started)) s"
}
build_libsodium
