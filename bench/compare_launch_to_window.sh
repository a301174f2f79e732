#!/usr/bin/env bash
# Time from launch to the first painted window, headless: Trevance with an untitled document
# against a bare Qt Widgets program that shows one window (bench/bare_window.cc, built here with
# the same compiler flags into a temporary folder). Builds nothing of the project:
#   bench/compare_launch_to_window.sh BUILD_DIR [RUNS]     e.g. bench/compare_launch_to_window.sh build/dev
# Every figure is the median of RUNS launches (default 11) after one warm-up; each launch has a
# home of its own, with the help offer already answered. Goal: Trevance under 1.3x the bare one.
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

PYTHONPATH="$here/support" python3 - "$program" "$work/bare_window" "$runs" <<'PY'
import statistics, sys

from first_paint import first_paint

trevance, bare, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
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
    "bare Qt window": (bare, b"Bare: window painted"),
    "Trevance": (trevance, b"Trevance: document window painted: Untitled"),
}
medians = {}
for label, (program, marker) in programs.items():
    first_paint([program], marker, preferences, 60)  # warm the caches
    medians[label] = statistics.median(first_paint([program], marker, preferences, 60) for _ in range(runs))
base = medians["bare Qt window"]
print(f"{'program':<16} {'first paint':>12} {'vs bare':>8}")
for label, seconds in medians.items():
    print(f"{label:<16} {seconds * 1000:>9.0f} ms {seconds / base:>7.2f}x")
PY
