"""Launch to first paint of a program, headless, in a home of its own.

first_paint(argv, marker) starts argv on the offscreen platform with fresh HOME and XDG folders
(and, when given, the Trevance preference file's bytes), waits until its standard error shows the
marker and returns the seconds since the start; the program is then killed.
"""
import os, select, signal, subprocess, tempfile, time


def first_paint(argv, marker, preferences=None, limit=120):
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(home, "config")
        if preferences is not None:
            os.makedirs(os.path.join(config, "trevance"))
            with open(os.path.join(config, "trevance", "com.zorvane.Trevance.plist"), "wb") as f:
                f.write(preferences)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        start = time.monotonic()
        child = subprocess.Popen(argv, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        log = b""
        try:
            while marker not in log:
                if time.monotonic() - start > limit:
                    raise SystemExit("no painted window in time: " + log.decode(errors="replace"))
                ready, _, _ = select.select([child.stderr], [], [], 1.0)
                if ready:
                    chunk = os.read(child.stderr.fileno(), 65536)
                    if not chunk:
                        raise SystemExit("the program ended: " + log.decode(errors="replace"))
                    log += chunk
            return time.monotonic() - start
        finally:
            child.send_signal(signal.SIGKILL)
            child.wait()
