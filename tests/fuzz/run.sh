#!/usr/bin/env bash
# Builds the record reader fuzz target with clang and libFuzzer and runs it.
#   bash tests/fuzz/run.sh [SECONDS] [extra libFuzzer flags]   (default 60 seconds)
# Needs clang++ with its fuzzer runtime (Debian: clang, libclang-rt-14-dev). Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true
out="${FUZZ_DIR:-build-fuzz}"
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found; install clang (and libclang-rt-14-dev) to fuzz" >&2
  exit 1
fi
mkdir -p "$out/corpus" "$out/findings"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. $(pkg-config --cflags nlohmann_json 2>/dev/null || true) \
  tests/fuzz/record_fuzz.cc engine/io/files.cpp engine/io/json.cpp engine/io/record_file.cpp \
  engine/core/decimal.cpp engine/core/log.cpp -o "$out/record_fuzz"

# The committed seeds, the shipped records, and two too large to commit: a value nested
# 50,000 deep and an unclosed string just over the size limit.
cp tests/fuzz/corpus/* "$out/corpus/"
for f in assets/data/*.json; do cp "$f" "$out/corpus/shipped-$(basename "$f")"; done
python3 - "$out/corpus" <<'PY'
import sys
d = sys.argv[1]
open(d + "/deep-50000.json", "w").write('{"Money":' + "[" * 50000 + "]" * 50000 + "}")
open(d + "/huge-string.json", "w").write('{"Money":"' + "x" * (1 << 20))
PY
# A busy machine slows a 1 MB input to seconds, so the hang limit is generous.
ASAN_OPTIONS=detect_leaks=1 "$out/record_fuzz" -max_total_time="$seconds" -timeout=30 \
  -rss_limit_mb=2048 -artifact_prefix="$out/findings/" "$@" "$out/corpus"
