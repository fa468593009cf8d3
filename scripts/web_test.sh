#!/usr/bin/env bash
# Builds the web build (scripts/web.sh) and plays it in headless Chromium with a phone's screen
# and touch (tests/web/browser_test.mjs). Screenshots go to build-web/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh
node tests/web/browser_test.mjs "${WEB_BUILD_DIR:-build-web}"
