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
# 540 pixels wide, in a palette, as tools/screens/make_screens.sh shrinks its own. Needs Pillow
# (Debian: python3-pil).
/usr/bin/python3 - "$work" docs/screens <<'PY'
import pathlib, sys
from PIL import Image
work, out = (pathlib.Path(p) for p in sys.argv[1:])
for name in ["guide", "start", "run", "offer", "pause", "shop"]:
    image = Image.open(work / f"web_{name}.png").convert("RGB")
    image = image.resize((540, round(image.height * 540 / image.width)), Image.LANCZOS)
    image.quantize(colors=256, method=Image.Quantize.MEDIANCUT).save(out / f"web_{name}.png", optimize=True)
    print(out / f"web_{name}.png")
PY
