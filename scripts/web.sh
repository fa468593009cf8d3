#!/usr/bin/env bash
# Builds the game for browsers (WebAssembly) into build-web/: index.html (the page),
# fruitbox.js, fruitbox.wasm and fruitbox.data (the assets, the Ogg sounds and the cut font,
# packed), manifest.webmanifest and icons/ (installing), sw.js (the offline copy), every file
# also as NAME.br and NAME.gz, and the physics side-by-side page in bench/. With --serve it then serves build-web/ on 127.0.0.1
# and prints the address. Installs what is missing with apt-get (Debian's emscripten and
# chromium); the libraries are built once from Debian's source packages (scripts/web/deps.sh)
# and kept in build-web/deps/ (or WEB_DEPS_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${WEB_BUILD_DIR:-build-web}
serve=0
stop_after=""
for arg in "$@"; do
  case $arg in
    --serve) serve=1 ;;
    # CI installs first, then builds the libraries beside the desktop builds.
    --install-only) stop_after=install ;;
    --deps-only) stop_after=deps ;;
    *) echo "usage: bash scripts/web.sh [--serve | --install-only | --deps-only]" >&2; exit 2 ;;
  esac
done

# Besides the compilers: the sound encoder, the sounds' decoder and the font's subsetter.
packages=(build-essential cmake ninja-build dpkg-dev emscripten chromium vorbis-tools libstb-dev
  python3-fonttools)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "$stop_after" = install ] && exit 0

# Debian's emcc runs its JavaScript tools with node, which finds Debian's node modules (acorn)
# there only when it is Debian's own node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The game and Box2D are compiled with the same floating-point flags, so that a pile falls the
# same in both halves of every step: no fused multiply-adds.
float_flags="-ffp-contract=off"
mkdir -p "$out"
out=$(realpath "$out")
# WEB_DEPS_DIR keeps the libraries elsewhere, for instance in a cache that outlives the clone.
deps=${WEB_DEPS_DIR:-$out/deps}
bash scripts/web/deps.sh "$deps" "$float_flags"
[ "$stop_after" = deps ] && exit 0
prefix=$(realpath "$deps")/prefix

emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFRUITBOX_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$float_flags" >/dev/null
cmake --build "$out/game"

# The page's npm packages (Matter.js for the side-by-side page, the browser test's driver),
# pinned by tests/web/package-lock.json and kept out of the repository.
mkdir -p "$out/npm"
if ! cmp -s tests/web/package-lock.json "$out/npm/package-lock.json"; then
  cp tests/web/package.json tests/web/package-lock.json "$out/npm/"
  (cd "$out/npm" && npm ci --no-audit --no-fund --loglevel=error)
fi

for f in fruitbox.js fruitbox.wasm fruitbox.data; do cp "$out/game/$f" "$out/$f"; done
cp "$out/game/fruitbox.html" "$out/index.html"
cp app/web/manifest.webmanifest "$out/"
mkdir -p "$out/icons"
cp app/web/icons/*.png "$out/icons/"
# The build's name (the game's build id, then the hash of the built files), its service worker
# and every file precompressed (brotli, gzip).
build_id=$(sed -n 's/^#define FRUITBOX_BUILD "\(.*\)"$/\1/p' "$out/game/generated/build_id/fruitbox_build_id.h")
build=$(node scripts/web/finish.mjs "$out" "$build_id")
mkdir -p "$out/bench"
cp "$out/game/physics_pile.js" "$out/game/physics_pile.wasm" bench/web/physics.html \
  bench/web/physics.js "$out/npm/node_modules/matter-js/build/matter.min.js" "$out/bench/"
echo "web build $build: $out/index.html (bytes as they are, and as brotli sends them)"
for f in index.html fruitbox.js fruitbox.wasm fruitbox.data; do
  printf "  %-14s %9d  %9d\n" "$f" "$(stat -c %s "$out/$f")" "$(stat -c %s "$out/$f.br")"
done

if [ "$serve" = 1 ]; then
  exec node scripts/web/serve.mjs "$out"
fi
