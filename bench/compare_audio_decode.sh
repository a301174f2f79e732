#!/usr/bin/env bash
# Decodes one generated Ogg Vorbis file (60 s of stereo at 44.1 kHz) three ways, in one run: whole
# into an audio buffer and refill by refill as a stream (bench_audio_decode), and with oggdec
# writing raw samples to /dev/null (a process: its figure holds the process start). Builds nothing:
#   bench/compare_audio_decode.sh BUILD_DIR     e.g. bench/compare_audio_decode.sh build/rel
set -euo pipefail
build=${1:?usage: bench/compare_audio_decode.sh BUILD_DIR}
bin="$build/bench/bench_audio_decode"
if [ ! -x "$bin" ]; then
  echo "no $bin: build the benchmarks in $build first" >&2
  exit 1
fi
command -v oggdec >/dev/null || { echo "oggdec is not installed (vorbis-tools)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
file="$tmp/60s.ogg"
"$bin" --write-file="$file"
cat "$file" >/dev/null # into the page cache

"$bin" --file="$file" --benchmark_format=json --benchmark_min_time=2 >"$tmp/ours.json"
start=$(date +%s.%N)
oggdec --quiet --raw --output=/dev/null "$file"
end=$(date +%s.%N)

python3 - "$tmp/ours.json" "$start" "$end" "$(stat -c %s "$file")" <<'PY'
import json, sys

ours, start, end, size = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
audio_seconds = 60.0
rows = []
worst = budget = None
for bench in json.load(open(ours))["benchmarks"]:
    rows.append((bench["name"].removeprefix("BM_"), bench["audio_s_per_s"]))
    if "worst_refill_s" in bench:
        worst, budget = bench["worst_refill_s"], bench["refill_budget_s"]
rows.append(("oggdec --raw to /dev/null", audio_seconds / (end - start)))
print(f"file: {size:,} bytes, {audio_seconds:.0f} s of stereo at 44.1 kHz")
print(f"{'decoder':<30} {'audio s/s':>10} {'/ oggdec':>9}")
for label, rate in rows:
    print(f"{label:<30} {rate:10.1f} {rate / rows[-1][1]:8.2f}x")
if worst is not None:
    print(f"worst stream refill: {worst * 1e3:.2f} ms against a budget of {budget * 1e3:.0f} ms")
PY
