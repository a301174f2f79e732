#!/usr/bin/env bash
# Time from launch to the first painted document window of the built program, headless, for a
# document with a 262 KB name of combining accents and one with an 8 MB plain name, beside a small
# document of one short task in the same run. Builds nothing:
#   bench/compare_first_paint.sh BUILD_DIR [RUNS]     e.g. bench/compare_first_paint.sh build/ci
# Every figure is the median of RUNS launches (default 7); each launch has a home of its own.
set -euo pipefail
build=${1:?usage: bench/compare_first_paint.sh BUILD_DIR [RUNS]}
runs=${2:-7}
program="$build/trevance/trevance"
[ -x "$program" ] || { echo "no $program: build $build first" >&2; exit 1; }

PYTHONPATH="$(dirname "$0")/support" python3 - "$program" "$runs" <<'PY'
import os, statistics, sys, tempfile

from first_paint import first_paint

program, runs = sys.argv[1], int(sys.argv[2])
header = (b'<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>'
          b'<key>MajorVerion</key><integer>1</integer><key>Tasks</key><array>')
def document(name):
    return (header + b'<dict><key>Name</key><string>' + name + b'</string><key>StartDate</key>'
            b'<date>2026-12-01T00:00:00Z</date><key>DayData</key><data></data></dict></array></dict>\n</plist>\n')

files = {
    "small document": document(b"Walk the dog"),
    "262 KB accent name": document(b"e" + "\u0301".encode() * 131072),
    "8 MB plain name": document(b"n" * 8_000_000),
}

def launch(path):
    return first_paint([program, path], b"document window painted")


with tempfile.TemporaryDirectory() as folder:
    medians = {}
    for label, data in files.items():
        path = os.path.join(folder, label.replace(" ", "_") + ".trevance")
        with open(path, "wb") as f:
            f.write(data)
        launch(path)  # warm the caches
        medians[label] = statistics.median(launch(path) for _ in range(runs))
    base = medians["small document"]
    print(f"{'document':<22} {'file':>10} {'first paint':>12} {'vs small':>9}")
    for label, seconds in medians.items():
        size = len(files[label])
        print(f"{label:<22} {size:>10} {seconds * 1000:>9.0f} ms {seconds / base:>8.2f}x")
PY
