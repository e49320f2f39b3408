#!/usr/bin/env python3
"""Measures the web version in headless chromium: a minute of play and a check run's speed.

Prints, for SECONDS of real time (default 60): the retraces begun (70.086 a second from the page
clock), how many of them were drawn and how many were passed over because a newer one was due
by the same animation frame, the animation frames the demo waited for, the CPU time chromium's
processes used and the page's own script and task time (Performance.getMetrics). Then the check
mode's speed: a whole run on the virtual clock without frames, and with every seventh frame
digested. Then the first picture: when, after the page's address was opened, the canvas first
drew the demo's picture, and when the run's map was there (median and range of a few loads).
Then seeks: how long the page takes from the click on the timeline to showing the
retrace asked for, at the start of every scene and at the run's end, playing and paused. Not a
test: numbers for a person to read.

Usage: measure_page.py SITE [SECONDS]
"""
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from devtools import Browser, StaticSite  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def process_tree_cpu_seconds(root):
    """User and system CPU seconds of `root` and every process below it, now."""
    parents = {}
    times = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry.name)] = int(fields[1])
        times[int(entry.name)] = (int(fields[11]) + int(fields[12])) / TICKS
    total = 0.0
    for pid, cpu in times.items():
        ancestor = pid
        while ancestor not in (0, 1, root):
            ancestor = parents.get(ancestor, 0)
        if ancestor == root:
            total += cpu
    return total


def main():
    site = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    with StaticSite(site) as server, Browser(os.environ.get("CHROMIUM", "chromium")) as browser:
        browser.navigate(server.url + "index.html")
        browser.wait_for("window.velmarin && window.velmarin.retrace > 70", 30)
        status = "window.velmarin"
        before = browser.evaluate(status)
        metrics_before = browser.metrics()
        cpu_before = process_tree_cpu_seconds(browser.pid)
        start = time.monotonic()
        time.sleep(seconds)
        after = browser.evaluate(status)
        elapsed = time.monotonic() - start
        cpu = process_tree_cpu_seconds(browser.pid) - cpu_before
        metrics_after = browser.metrics()
        retraces = after["retrace"] - before["retrace"]
        drawn = after["presented"] - before["presented"]
        waited = after["animationFrames"] - before["animationFrames"]
        print(f"played {elapsed:.1f} s: {retraces} retraces ({retraces / elapsed:.3f} a second), "
              f"{drawn} drawn, {retraces - drawn} passed over; {waited} animation frames "
              f"({waited / elapsed:.2f} a second)")
        print(f"chromium's processes: {cpu:.2f} s of CPU ({100 * cpu / elapsed:.1f} % of one core)")
        for name in ("ScriptDuration", "TaskDuration"):
            spent = metrics_after[name] - metrics_before[name]
            print(f"page {name}: {spent:.2f} s ({100 * spent / elapsed:.1f} %)")

        for query in ("?clock=virtual", "?clock=virtual&frames=every:7,last"):
            browser.navigate("about:blank")
            browser.navigate(server.url + "index.html" + query)
            browser.wait_for("window.velmarin && window.velmarin.state === 'checking'", 30,
                             poll=0.005)
            start = time.monotonic()
            title = browser.wait_for("document.title.startsWith('velmarin: ') && document.title",
                                     300, poll=0.005)
            elapsed = time.monotonic() - start
            frames = browser.evaluate("window.velmarin.digests")
            print(f"{query}: {title} in {elapsed:.2f} s, {31720 / elapsed:,.0f} retraces a "
                  f"second, {frames} frames digested")

        measure_first_picture(browser, server)
        measure_seeks(browser, server)


# Notes the first picture put on any canvas, in the page's time (from the address's opening).
FIRST_PICTURE_HOOK = """
(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (!window.firstPictureMs) window.firstPictureMs = performance.now();
    return put.apply(this, args);
  };
})();
"""


def measure_first_picture(browser, server, loads=7):
    """Loads the page a few times; prints when the first picture and the map came."""
    hook = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_PICTURE_HOOK})
    firsts, maps = [], []
    for _ in range(loads):
        browser.navigate("about:blank")
        browser.navigate(server.url + "index.html")
        shown = browser.wait_for("window.firstPictureMs && window.velmarin && "
                                 "window.velmarin.state === 'playing' && "
                                 "(window.velmarin.mapped !== false) && "
                                 "[window.firstPictureMs, window.velmarin.mappedAt || 0, "
                                 "window.velmarin.mapMs]", 30, poll=0.01)
        first, mapped_at, map_ms = shown
        firsts.append(first)
        maps.append(mapped_at or map_ms)
    browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": hook["identifier"]})
    firsts.sort()
    maps.sort()
    print(f"first picture, {loads} loads: median {firsts[loads // 2]:.0f} ms "
          f"({firsts[0]:.0f}-{firsts[-1]:.0f}) after the address was opened; the map there at "
          f"median {maps[loads // 2]:.0f} ms ({maps[0]:.0f}-{maps[-1]:.0f}) (a page without "
          f"mappedAt gives the map's own time, taken before its first picture)")


def measure_seeks(browser, server):
    """Seeks on the timeline of a paused and of a playing page; prints each and the slowest."""
    browser.navigate("about:blank")
    browser.navigate(server.url + "index.html?paused")
    browser.wait_for("window.velmarin && window.velmarin.state === 'playing' && "
                     "window.velmarin.mapMs", 30)
    print(f"the plain run's map: {browser.evaluate('window.velmarin.mapMs'):.0f} ms")
    length = int(browser.evaluate(
        "document.getElementById('timeline').getAttribute('aria-valuemax')"))
    times = []
    for paused in (True, False):
        if not paused:
            browser.evaluate("document.getElementById('pause').click()")
        for fraction in (0.999, 0.02, 0.5, 0.98, 0.2, 0.75, 0.01):
            browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 400, "y": 200})
            left, top, width, height = browser.evaluate("""(() => {
                const r = document.getElementById('timeline').getBoundingClientRect();
                return [r.left, r.top, r.width, r.height]; })()""")
            x = left + fraction * width
            wanted = round((x - left) / width * length)
            browser.evaluate("window.velmarin.seekMs = 0")
            browser.drag([(x, top + height / 2)])
            took = browser.wait_for(
                f"window.velmarin.start === {wanted} && window.velmarin.seekMs", 10, poll=0.01)
            times.append(took)
            print(f"seek to retrace {wanted} ({'paused' if paused else 'playing'}): {took:.0f} ms")
    print(f"slowest seek: {max(times):.0f} ms")


if __name__ == "__main__":
    main()
