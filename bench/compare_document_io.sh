#!/usr/bin/env bash
# Compares the document load and save of bench_document_io with Python's plistlib and libplist's
# plistutil on the same generated document (500 tasks, 20 years of records each). Builds nothing:
#   bench/compare_document_io.sh BUILD_DIR [RUNS]     e.g. bench/compare_document_io.sh build/rel
# Every figure is the best of RUNS runs (default 10). plistutil runs as a process: its time holds
# the process start and the file read, shown on their own as the time of a tiny file; libplist's
# parse alone is timed in-process through its library (plist_from_xml). plistutil leaves an XML
# file converted to XML as it is, so only its conversion to the binary form is timed.
set -euo pipefail
build=${1:?usage: bench/compare_document_io.sh BUILD_DIR [RUNS]}
runs=${2:-10}
bin="$build/bench/bench_document_io"
if [ ! -x "$bin" ]; then
  echo "no $bin: build the benchmarks in $build first" >&2
  exit 1
fi
for tool in python3 plistutil; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin" --dump="$tmp/document.trevance"
"$bin" --benchmark_format=json --benchmark_repetitions="$runs" >"$tmp/ours.json"

python3 - "$tmp" "$runs" <<'PY'
import ctypes, ctypes.util, json, math, os, plistlib, subprocess, sys, time, timeit

tmp, runs = sys.argv[1], int(sys.argv[2])
path = os.path.join(tmp, "document.trevance")
data = open(path, "rb").read()

scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
ours = {}
for bench in json.load(open(os.path.join(tmp, "ours.json")))["benchmarks"]:
    if bench.get("run_type") == "aggregate":
        continue
    name = bench.get("run_name", bench["name"])
    ms = bench["real_time"] * scale[bench.get("time_unit", "ns")]
    ours[name] = min(ours.get(name, math.inf), ms)

def best(function):
    return min(timeit.repeat(function, number=1, repeat=runs)) * 1e3

plist = plistlib.loads(data)
load = best(lambda: plistlib.loads(data))
dump = best(lambda: plistlib.dumps(plist))
same = plistlib.dumps(plist) == data

tiny = os.path.join(tmp, "tiny.plist")
with open(tiny, "wb") as f:
    plistlib.dump({"a": 1}, f)

def process(arguments):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1e3)
    return min(times)

to_binary = process(["plistutil", "-i", path, "-o", os.devnull, "-f", "bin"])
start_up = process(["plistutil", "-i", tiny, "-o", os.devnull, "-f", "bin"])

libplist_parse = None
for name in ("libplist-2.0.so.3", "libplist.so.3", ctypes.util.find_library("plist-2.0")):
    try:
        libplist = ctypes.CDLL(name) if name else None
    except OSError:
        continue
    if libplist is None:
        continue
    libplist.plist_from_xml.argtypes = [ctypes.c_char_p, ctypes.c_uint32, ctypes.POINTER(ctypes.c_void_p)]
    libplist.plist_free.argtypes = [ctypes.c_void_p]
    parsed = []

    def parse():
        root = ctypes.c_void_p()
        libplist.plist_from_xml(data, len(data), ctypes.byref(root))
        parsed.append(root)

    times = []
    for _ in range(runs):
        start = time.perf_counter()
        parse()
        times.append((time.perf_counter() - start) * 1e3)
        if not parsed[-1].value:
            sys.exit("libplist does not parse the document")
        libplist.plist_free(parsed.pop())
    libplist_parse = min(times)
    break

our_load = ours["BM_Load"]
rows = [
    ("ours: full load (parse, model, walk, day update)", our_load),
    ("ours: property-list parse alone", ours["BM_Parse"]),
    ("ours: save", ours["BM_Save"]),
    ("python3 plistlib.loads", load),
    ("python3 plistlib.dumps", dump),
    ("plistutil XML -> binary (process, read, parse, write)", to_binary),
    ("plistutil on a tiny file (process start alone)", start_up),
]
if libplist_parse is not None:
    rows.append(("libplist plist_from_xml (parse alone, in-process)", libplist_parse))
print(f"document: {len(data):,} bytes, {len(plist['Tasks'])} tasks; best of {runs} runs")
print(f"{'operation':<56} {'ms':>9} {'/ our load':>11}")
for label, ms in rows:
    print(f"{label:<56} {ms:9.2f} {ms / our_load:10.2f}x")
print(f"plistlib.dumps writes the same bytes as our save: {'yes' if same else 'no'}")
PY
