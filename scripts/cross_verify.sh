#!/usr/bin/env bash
# A daily replay recorded by one build verifies in every other build of the same version:
#   bash scripts/cross_verify.sh RECORDING_BINARY VERIFYING_BINARY...
# CI records with the Release build and verifies with the default and the sanitizer builds,
# whose optimisation levels differ; all are compiled without floating-point contraction.
# CROSS_VERIFY_REPLAYS names more replays (space-separated) that every binary, the recording
# one too, must verify: the web test's daily run recorded by touch in Chromium
# (build-web/daily_touch.replay).
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 RECORDING_BINARY VERIFYING_BINARY..." >&2
  exit 2
fi
recorder=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A daily run through the start menu, played with keys and touches, the offers taken; it ends
# by itself or, at the latest, by the pause menu's quit.
{
  echo "frames 5"
  echo "click KnowButton"
  echo "frames 5"
  echo "click DailyButton"
  echo "wait 1.5"
  for i in $(seq 0 299); do
    echo "press Return"
    echo "frames 2"
    case $((i % 4)) in
      0) echo "hold Left 0.3" ;;
      1) echo "swipe 100 480 $((140 + i % 90)) 480 0.3" ;;
      2) echo "hold Right 0.25" ;;
    esac
    echo "press Space"
    echo "wait 0.55"
  done
  echo "press Escape"
  echo "frames 3"
  echo "click QuitButton"
  echo "frames 5"
  echo "quit"
} >"$work/play.txt"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$recorder" --headless --data-dir "$work/data" \
  --date 2026-12-25 --script "$work/play.txt"
replay="$work/data/replays/best-2026-12-25.replay"
if [ ! -f "$replay" ]; then
  echo "$recorder left no daily replay"
  echo "0 passed, $# failed"
  exit 1
fi
echo "recorded by $recorder: $(grep -a -m1 '^# score' "$replay" || echo compressed)"

passed=0
failed=0
check() {
  if "$1" --verify "$2"; then
    passed=$((passed + 1))
  else
    echo "$1 does not verify $2"
    failed=$((failed + 1))
  fi
}
for binary in "$@"; do
  check "$binary" "$replay"
done
for extra in ${CROSS_VERIFY_REPLAYS:-}; do
  for binary in "$recorder" "$@"; do
    check "$binary" "$extra"
  done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
