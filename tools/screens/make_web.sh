#!/usr/bin/env bash
# Takes the browser's pictures (docs/screens/web_*.png: the guide, the start menu, a run, a
# level-up offer, the pause menu and the shop on a phone's screen in headless Chromium) with
# the browser test (tests/web/browser_test.mjs, after scripts/web.sh builds the web build).
# Export WEB_DEPS_DIR as for scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${WEB_BUILD_DIR:-build-web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash scripts/web.sh
node tests/web/browser_test.mjs "$build" "$work"
mkdir -p docs/screens
# 540 pixels wide (a narrower one widened), in a palette, as tools/screens/make_screens.sh
# shrinks its own. Needs Pillow (Debian: python3-pil).
/usr/bin/python3 tools/screens/shrink.py --widen 540 docs/screens \
  "$work"/web_{guide,start,run,offer,pause,shop}.png
