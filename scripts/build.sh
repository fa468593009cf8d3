#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default: build), with warnings as errors. Extra
# arguments go to cmake (and may turn that off again).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DFRUITBOX_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir"
