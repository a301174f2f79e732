#!/usr/bin/env bash
# Time from launch to the first painted window, headless: Trevance with an untitled document
# against a bare Qt Widgets program that shows one window (bench/bare_window.cc, built here with
# the same compiler flags into a temporary folder), and that program again showing one label, for
# the font set-up that any window with text pays. When the benchmarks are built, also Trevance
# opening the document of `bench_document_io --dump` (500 tasks, 20 years), against the bare time
# plus the same run's BM_Load (the in-process load of that document). Builds nothing of the project:
#   bench/compare_launch_to_window.sh BUILD_DIR [RUNS]     e.g. bench/compare_launch_to_window.sh build/dev
# Every figure is the median of RUNS launches (default 11) after one warm-up, the programs taking
# turns so that a change in the machine's load falls on all of them; each launch has a home of
# its own, with the help offer already answered. Goals: Trevance under 1.3x the bare one, and the
# document under 1.3x the bare one plus BM_Load.
set -euo pipefail
build=${1:?usage: bench/compare_launch_to_window.sh BUILD_DIR [RUNS]}
runs=${2:-11}
program="$build/trevance/trevance"
[ -x "$program" ] || { echo "no $program: build $build first" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC -o "$work/bare_window" "$here/bare_window.cc" $(pkg-config --cflags --libs Qt6Widgets)

document=""
io="$build/bench/bench_document_io"
if [ -x "$io" ]; then
  document="$work/generated.trevance"
  "$io" --dump="$document"
  "$io" --benchmark_filter='^BM_Load$' --benchmark_repetitions=5 --benchmark_format=json >"$work/load.json"
else
  echo "no $io: the document row needs the benchmarks built (-DKELMORA_BUILD_BENCH=ON)" >&2
fi

PYTHONPATH="$here/support" python3 - "$program" "$work/bare_window" "$runs" "$document" "$work/load.json" <<'PY'
import json, statistics, sys

from first_paint import first_paint

trevance, bare, runs, document, load_json = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
preferences = b"""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
\t<key>HelpOffered</key>
\t<true/>
</dict>
</plist>
"""

programs = {
    "bare Qt window": ([bare], b"Bare: window painted"),
    "bare, one label": ([bare, "--text"], b"Bare: window painted"),
    "Trevance": ([trevance], b"Trevance: document window painted: Untitled"),
}
if document:
    programs["20-year document"] = ([trevance, document], b"Trevance: document window painted: generated.trevance")
times = {label: [] for label in programs}
for argv, marker in programs.values():
    first_paint(argv, marker, preferences, 60)  # warm the caches
for _ in range(runs):
    for label, (argv, marker) in programs.items():
        times[label].append(first_paint(argv, marker, preferences, 60))
medians = {label: statistics.median(values) for label, values in times.items()}
base = medians["bare Qt window"]
print(f"{'program':<18} {'first paint':>12} {'vs bare':>8}")
for label, seconds in medians.items():
    print(f"{label:<18} {seconds * 1000:>9.0f} ms {seconds / base:>7.2f}x")

if document:
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    load = None
    for bench in json.load(open(load_json))["benchmarks"]:
        if bench.get("aggregate_name") == "median":
            load = bench["real_time"] * scale[bench.get("time_unit", "ns")]
    opened = medians["20-year document"]
    print(f"BM_Load (median of 5): {load * 1000:.0f} ms; goal 1.3 x bare + BM_Load = {(1.3 * base + load) * 1000:.0f} ms;"
          f" the document took {opened / (base + load):.2f}x (bare + BM_Load)")
PY
