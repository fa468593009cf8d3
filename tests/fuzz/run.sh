#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, AddressSanitizer and UBSan
# (float-to-int conversions included) and runs them side by side, one core each.
#   bash tests/fuzz/run.sh [SECONDS] [TARGET...]   (default 60 seconds; every target)
# Targets: record_fuzz (the record reader), journal_fuzz (a start's purchase journal),
# product_fuzz (product and item files), replay_fuzz (a daily replay: its header, its claims
# and its input read through). Findings go to build-fuzz/findings/. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(record_fuzz journal_fuzz product_fuzz replay_fuzz)
out="${FUZZ_DIR:-build-fuzz}"
bash scripts/setup.sh clang libclang-rt-14-dev
CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRUITBOX_WERROR=ON \
  -DFRUITBOX_FUZZ=ON -DFRUITBOX_SANITIZE=ON -DFRUITBOX_TESTS=OFF -DFRUITBOX_BENCH=OFF \
  -DFRUITBOX_EXAMPLES=OFF >/dev/null
cmake --build "$out" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Seeds: the committed ones; for the record reader also the shipped records and two too large
# to commit (a value nested 50,000 deep, an unclosed string just over the size limit).
mkdir -p "$out/findings"
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus-$t"
  case "$t" in
    record_fuzz)
      cp tests/fuzz/corpus/* "$out/corpus-$t/"
      for f in assets/data/*.json; do cp "$f" "$out/corpus-$t/shipped-$(basename "$f")"; done
      python3 - "$out/corpus-$t" <<'PY'
import sys
d = sys.argv[1]
open(d + "/deep-50000.json", "w").write('{"Money":' + "[" * 50000 + "]" * 50000 + "}")
open(d + "/huge-string.json", "w").write('{"Money":"' + "x" * (1 << 20))
PY
      ;;
    journal_fuzz) cp tests/fuzz/journal_corpus/* "$out/corpus-$t/" ;;
    product_fuzz) cp tests/fuzz/product_corpus/* "$out/corpus-$t/" ;;
    replay_fuzz) cp tests/fuzz/replay_corpus/* "$out/corpus-$t/" ;;
  esac
done

# A busy machine slows a 1 MB input to seconds, so the hang limit is generous.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  "$out/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$t-" "$out/corpus-$t" >"$out/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -E '^Done [0-9]+ runs' "$out/${targets[$i]}.log" | tail -1)"
  else
    echo "${targets[$i]}: FAILED, see $out/${targets[$i]}.log" >&2
    status=1
  fi
done
exit $status
