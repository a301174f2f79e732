#!/usr/bin/env bash
# Reads one 256 MiB file in the page cache three ways: kelmora::file_t::read_file (bench_read_file),
# Python's pathlib.Path.read_bytes() timed inside Python, and cat to /dev/null as the floor (a
# process: its time holds the process start, shown on its own as cat of an empty file). Builds
# nothing:
#   bench/compare_read_file.sh BUILD_DIR [RUNS]     e.g. bench/compare_read_file.sh build/rel
# Every figure is the best of RUNS runs (default 10).
set -euo pipefail
build=${1:?usage: bench/compare_read_file.sh BUILD_DIR [RUNS]}
runs=${2:-10}
bin="$build/bench/bench_read_file"
if [ ! -x "$bin" ]; then
  echo "no $bin: build the benchmarks in $build first" >&2
  exit 1
fi
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
file="$tmp/data"
head -c $((256 << 20)) /dev/urandom >"$file"
: >"$tmp/empty"
cat "$file" >/dev/null # into the page cache

"$bin" --file="$file" --benchmark_format=json --benchmark_repetitions="$runs" >"$tmp/ours.json"

python3 - "$tmp" "$runs" <<'PY'
import json, math, os, pathlib, subprocess, sys, time, timeit

tmp, runs = sys.argv[1], int(sys.argv[2])
path = pathlib.Path(tmp, "data")
size = path.stat().st_size

scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
ours = math.inf
for bench in json.load(open(os.path.join(tmp, "ours.json")))["benchmarks"]:
    if bench.get("run_type") != "aggregate":
        ours = min(ours, bench["real_time"] * scale[bench.get("time_unit", "ns")])

python = min(timeit.repeat(path.read_bytes, number=1, repeat=runs)) * 1e3

def process(arguments):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1e3)
    return min(times)

cat = process(["cat", str(path)])
cat_empty = process(["cat", os.path.join(tmp, "empty")])

rows = [
    ("ours: file_t::read_file", ours),
    ("python3 pathlib.Path.read_bytes()", python),
    ("cat to /dev/null (process, read, write)", cat),
    ("cat of an empty file (process start alone)", cat_empty),
]
print(f"file: {size:,} bytes in the page cache; best of {runs} runs")
print(f"{'operation':<46} {'ms':>9} {'GiB/s':>7} {'/ ours':>7}")
for label, ms in rows:
    rate = size / (ms / 1e3) / (1 << 30) if ms > 0 and label != rows[-1][0] else float("nan")
    print(f"{label:<46} {ms:9.2f} {rate:7.2f} {ms / ours:6.2f}x")
PY
