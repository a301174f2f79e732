#!/usr/bin/env bash
# Compares base64_encode and base64_decode of bench_base64_codec with coreutils' base64 on the
# same 64 MiB of random bytes. Builds nothing:
#   bench/compare_base64.sh BUILD_DIR [RUNS]     e.g. bench/compare_base64.sh build/rel
# Every figure is the best of RUNS runs (default 5), in MiB of binary data per second; "whole"
# codes the 64 MiB in one call, "streamed" in 48 KiB pieces as coreutils does. coreutils
# runs as a process reading a file in the page cache and writing to /dev/null, so its figure
# holds the process start and the file read; the same file's encoding is checked against ours
# byte for byte first.
set -euo pipefail
build=${1:?usage: bench/compare_base64.sh BUILD_DIR [RUNS]}
runs=${2:-5}
bin="$build/bench/bench_base64_codec"
if [ ! -x "$bin" ]; then
  echo "no $bin: build the benchmarks in $build first" >&2
  exit 1
fi
command -v base64 >/dev/null || { echo "base64 (coreutils) is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin" --dump="$tmp/bytes"
base64 -w0 "$tmp/bytes" >"$tmp/coreutils.b64"
cmp -s "$tmp/bytes.b64" "$tmp/coreutils.b64" || { echo "our encoding differs from coreutils'" >&2; exit 1; }
base64 -d "$tmp/bytes.b64" | cmp -s - "$tmp/bytes" || { echo "coreutils does not decode our text" >&2; exit 1; }
"$bin" --benchmark_format=json --benchmark_repetitions="$runs" >"$tmp/ours.json"
# The same with malloc asking for transparent huge pages for its large blocks, which leaves
# few page faults to the fresh result of a whole call.
GLIBC_TUNABLES=glibc.malloc.hugetlb=1 "$bin" --benchmark_format=json --benchmark_repetitions="$runs" \
  --benchmark_filter='BM_(Encode|Decode)$' >"$tmp/huge.json"

python3 - "$tmp" "$runs" <<'PY'
import json, math, os, subprocess, sys, time

tmp, runs = sys.argv[1], int(sys.argv[2])
mib = os.path.getsize(os.path.join(tmp, "bytes")) / 2**20

scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def best_times(file):
    times = {}
    for bench in json.load(open(os.path.join(tmp, file)))["benchmarks"]:
        if bench.get("run_type") == "aggregate":
            continue
        name = bench.get("run_name", bench["name"])
        seconds = bench["real_time"] * scale[bench.get("time_unit", "ns")]
        times[name] = min(times.get(name, math.inf), seconds)
    return times

ours = best_times("ours.json")
huge = best_times("huge.json")

def process(arguments):
    best = math.inf
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - start)
    return best

rows = [
    ("ours: base64_encode, whole", ours["BM_Encode"]),
    ("ours: base64_encode, whole, huge pages", huge["BM_Encode"]),
    ("ours: base64_encode, streamed", ours["BM_EncodeStreamed"]),
    ("coreutils: base64 -w0", process(["base64", "-w0", os.path.join(tmp, "bytes")])),
    ("ours: base64_decode, whole", ours["BM_Decode"]),
    ("ours: base64_decode, whole, huge pages", huge["BM_Decode"]),
    ("ours: base64_decode, streamed", ours["BM_DecodeStreamed"]),
    ("coreutils: base64 -d", process(["base64", "-d", os.path.join(tmp, "bytes.b64")])),
]
print(f"{mib:.0f} MiB of random bytes; best of {runs} runs")
print(f"{'operation':<40} {'ms':>9} {'MiB/s':>9}")
for label, seconds in rows:
    print(f"{label:<40} {seconds * 1e3:9.1f} {mib / seconds:9.0f}")
PY
