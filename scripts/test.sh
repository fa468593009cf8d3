#!/usr/bin/env bash
# Installs what is missing, builds (warnings as errors, see build.sh), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
