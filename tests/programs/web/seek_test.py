"""Moments of the plain run in a real browser: a start in the page's address and the control
bar's timeline land on the recorder's frames, and End finishes the demo on a touch screen. Run one
case as
  seek_test.py PageSeek.test_a_start_in_the_address_lands_on_the_recorders_frame
"""
import hashlib
import math
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from page_test import (  # noqa: E402
    SITE, PageTest, StaticSite, farewell_screen, main, recorded_frames, rgba_of)

# The canvas as it stands, in one look: the retrace and demo frame it shows and the SHA-256 of
# its RGBA pixels.
SHOWN = """(async () => {
    const pixels = document.getElementById('screen').getContext('2d')
      .getImageData(0, 0, 320, 200).data;
    const shown = {retrace: window.velmarin.retrace, frame: window.velmarin.demoFrame,
                   scene: window.velmarin.scene, start: window.velmarin.start};
    const digest = await crypto.subtle.digest('SHA-256', pixels);
    shown.digest = Array.from(new Uint8Array(digest),
                              (b) => b.toString(16).padStart(2, '0')).join('');
    return shown;
  })()"""


RETRACES_PER_SECOND = Fraction(125875, 1796)


def retrace_at_seconds(seconds):
    """The last retrace begun by `seconds` into the run."""
    return max(0, math.floor(seconds * RETRACES_PER_SECOND))


def seconds_of(retrace):
    """When retrace `retrace` begins."""
    return Fraction(retrace) / RETRACES_PER_SECOND


def recorded_trace():
    return recorded_frames("1")[1]


def state_at(trace, frame):
    """The state under way at `frame` in a trace's [frame, state] lines."""
    under = trace[0][1]
    for f, state in trace:
        if int(f) > frame:
            break
        under = state
    return under


class PageSeek(PageTest):
    """Moments of the plain run: a start in the address and the control bar's timeline."""

    def shown(self):
        return self.browser.evaluate(SHOWN)

    def assert_shows_the_recorders_frame(self, shown):
        frames, _ = recorded_frames(str(shown["frame"]))
        expected = hashlib.sha256(rgba_of(frames[shown["frame"]])).hexdigest()
        self.assertEqual(shown["digest"], expected,
                         f"retrace {shown['retrace']} shows another picture than the recorder's")

    def element_centre(self, element):
        return self.browser.evaluate(f"""(() => {{
            const r = document.getElementById('{element}').getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")

    def timeline_point(self, fraction):
        # The pointer moving over the picture brings the control bar up.
        self.browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 400, "y": 200})
        self.assertTrue(self.browser.wait_for("getComputedStyle(document.getElementById('controls'))"
                                              ".opacity === '1'", 2))
        left, top, width, height = self.browser.evaluate("""(() => {
            const r = document.getElementById('timeline').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height]; })()""")
        return left + fraction * width, top + height / 2

    def test_a_start_in_the_address_lands_on_the_recorders_frame(self):
        trace = [line.split() for line in recorded_trace().splitlines()]
        starts = {state: int(frame) for frame, state in trace}
        cases = [
            # (start, the retrace it means)
            ("television", starts["television"]),
            ("ball-scroller", starts["ball-scroller"]),
            ("5163", 5163),
            ("17600", 17600),  # the curtain erase: the scroller's last letters still up
            ("31650", 31650),  # the final fade after the plain run's automatic Escape
        ]
        with StaticSite(SITE) as site:
            for start, frame in cases:
                with self.subTest(start=start):
                    self.open(site, f"?start={start}&paused")
                    self.assertTrue(self.browser.wait_for(
                        f"window.velmarin && window.velmarin.retrace === {frame}", 20))
                    shown = self.shown()
                    self.assertEqual((shown["start"], shown["frame"]), (frame, frame))
                    self.assertEqual(shown["scene"], state_at(trace, frame))
                    self.assert_shows_the_recorders_frame(shown)
                    # The run so far is the plain run's: its trace up to the start.
                    self.assertEqual(self.text("trace"), "".join(
                        f"{f} {state}\n" for f, state in trace if int(f) <= frame))

    def test_a_click_or_a_drag_on_the_timeline_lands_on_the_plain_runs_frame(self):
        with StaticSite(SITE) as site:
            self.open(site, "?paused")
            self.wait_mapped()
            length = int(self.browser.evaluate(
                "document.getElementById('timeline').getAttribute('aria-valuemax')"))
            self.assertEqual(length, int(recorded_trace().split()[-2]))
            moves = [
                # (pointer path as fractions of the timeline)
                [0.25],
                [0.8, 0.6, 0.55],  # dragged back
                [0.1, 0.3, 0.7],  # dragged on
            ]
            for path in moves:
                with self.subTest(path=path):
                    points = [self.timeline_point(fraction) for fraction in path]
                    self.browser.drag(points)
                    x, _ = points[-1]
                    left, width = self.browser.evaluate("""(() => {
                        const r = document.getElementById('timeline').getBoundingClientRect();
                        return [r.left, r.width]; })()""")
                    wanted = round((x - left) / width * length)
                    self.assertTrue(self.browser.wait_for(
                        f"window.velmarin.retrace === {wanted}", 10),
                        f"the page did not go to retrace {wanted}")
                    shown = self.shown()
                    self.assertEqual(shown["frame"], wanted)
                    self.assert_shows_the_recorders_frame(shown)
            # Playing on from a moment, the demo's frames are the plain run's.
            self.browser.click(*self.element_centre("pause"))
            self.assertTrue(self.browser.wait_for(f"window.velmarin.retrace > {wanted + 70}", 10))
            self.assert_shows_the_recorders_frame(self.shown())

    def test_keys_on_the_focused_timeline_go_by_seconds_and_chapters(self):
        trace = [(int(frame), state) for frame, state in
                 (line.split() for line in recorded_trace().splitlines())]
        with StaticSite(SITE) as site:
            self.open(site, "?start=television&paused")
            television = dict((s, f) for f, s in trace)["television"]
            self.assertTrue(self.browser.wait_for(
                f"window.velmarin && window.velmarin.retrace === {television}", 20))
            chapters = self.browser.evaluate("""Array.from(
                document.querySelectorAll('#chapter-items button'), (b) => Number(b.dataset.frame))""")
            self.browser.evaluate("document.getElementById('timeline').focus()")
            here = self.browser.evaluate("window.velmarin.retrace")
            # Focused from the keyboard, the bar stays however long no pointer moves.
            self.browser.press_key("ShiftLeft", "Shift", 16)
            self.browser.evaluate("new Promise((done) => setTimeout(done, 3000))")
            self.assertTrue(self.bar_shown())
            keys = [
                # (key, its windowsVirtualKeyCode, where it goes from `here`)
                ("PageDown", 34, lambda here: min(f for f in chapters if f > here)),
                ("ArrowRight", 39, lambda here: retrace_at_seconds(seconds_of(here) + 5)),
                ("ArrowUp", 38, lambda here: retrace_at_seconds(seconds_of(here) + 5)),
                ("ArrowLeft", 37, lambda here: retrace_at_seconds(seconds_of(here) - 5)),
                ("ArrowDown", 40, lambda here: retrace_at_seconds(seconds_of(here) - 5)),
                # Past a chapter's first seconds Page Up goes to its start, as players do.
                ("PageUp", 33, lambda here: max(f for f in chapters if f <= here)),
                ("End", 35, lambda here: trace[-1][0]),
                ("Home", 36, lambda here: 0),
            ]
            for key, code, goes_to in keys:
                with self.subTest(key=key):
                    wanted = goes_to(here)
                    self.browser.press_key(key, key, code)
                    self.assertTrue(self.browser.wait_for(
                        f"window.velmarin.start === {wanted}", 10), f"{key} from {here}")
                    if key == "End":
                        # The run's end: the farewell, and the bar's time is the run's length.
                        self.assertEqual(self.wait_done(10), "velmarin: done")
                        length = self.browser.evaluate(
                            "document.getElementById('clock').textContent")
                        self.assertRegex(length, r"^(\d+:\d\d) / \1$")
                        self.assertEqual(self.browser.evaluate(
                            "document.getElementById('timeline').getAttribute('aria-valuenow')"),
                            str(wanted))
                    elif wanted:
                        self.assertTrue(self.browser.wait_for(
                            f"window.velmarin.retrace === {wanted}", 10))
                        self.assert_shows_the_recorders_frame(self.shown())
                    here = wanted
            # None of them reached the demo, which would have ended the scroller or the run.
            self.assertEqual(self.browser.evaluate("window.velmarin.state"), "playing")

    def test_a_click_after_the_end_seeks_once_by_the_layout_it_was_pressed_on(self):
        # The ended page's bar has no Pause button; the seek brings it back and narrows the
        # timeline before the button is let go.
        with StaticSite(SITE) as site:
            self.open(site, "?start=quit")
            self.assertEqual(self.wait_done(20), "velmarin: done")
            length = int(self.browser.evaluate(
                "document.getElementById('timeline').getAttribute('aria-valuemax')"))
            x, y = self.timeline_point(0.75)
            left, width = self.browser.evaluate("""(() => {
                const r = document.getElementById('timeline').getBoundingClientRect();
                return [r.left, r.width]; })()""")
            wanted = round((x - left) / width * length)
            # Pressed, held until the run plays again with its Pause button back, the layout
            # changed under the pointer (here the window narrowed), let go.
            mouse = {"x": x, "y": y, "button": "left", "clickCount": 1}
            self.browser.call("Input.dispatchMouseEvent", {"type": "mousePressed", **mouse})
            self.assertTrue(self.browser.wait_for("!document.getElementById('pause').hidden", 10),
                            "the press did not bring the Pause button back")
            self.browser.call("Emulation.setDeviceMetricsOverride", {
                "width": 800, "height": 768, "deviceScaleFactor": 1, "mobile": False})
            try:
                self.assertTrue(self.browser.wait_for(
                    "document.getElementById('timeline').getBoundingClientRect().width !== "
                    f"{width}", 5))
                self.browser.call("Input.dispatchMouseEvent", {"type": "mouseReleased", **mouse})
            finally:
                self.browser.call("Emulation.clearDeviceMetricsOverride")
            self.assertTrue(self.browser.wait_for(f"window.velmarin.start === {wanted}", 10),
                            f"the click did not go to retrace {wanted}")
            self.browser.evaluate("new Promise((done) => setTimeout(done, 500))")
            self.assertEqual(self.browser.evaluate("window.velmarin.start"), wanted)

    def test_the_end_control_ends_the_demo_with_the_farewell_and_it_plays_again(self):
        with StaticSite(SITE) as site:
            self.open(site, "?start=ball-scroller")
            self.assertTrue(self.browser.wait_for(
                "window.velmarin && window.velmarin.scene === 'ball-scroller' && "
                "window.velmarin.retrace > 26300", 20))
            # A tap shows the controls; a tap on End is the Escape a phone has not got.
            self.browser.tap(500, 300)
            self.assertTrue(self.bar_shown())
            self.browser.tap(*self.element_centre("end-demo"))
            self.assertEqual(self.wait_done(10), "velmarin: done")
            self.assertEqual(self.text_screen_rows(), farewell_screen())
            self.assertEqual(self.browser.evaluate("window.velmarin.scene"), "quit")
            # The hint has no Escape to offer any more; the page offers to play again.
            self.assertFalse(self.visible("playing-hint"))
            self.assertTrue(self.visible("ended-hint"))
            self.browser.tap(*self.element_centre("again"))
            self.assertTrue(self.browser.wait_for(
                "window.velmarin.start === 0 && window.velmarin.retrace > 10", 10))
            self.assertEqual(self.browser.evaluate("[window.velmarin.start, window.velmarin.scene,"
                                                   " document.title]"), [0, "stage-a", "Velmarin"])
            self.assertFalse(self.visible("text-screen"))

    def test_a_bad_start_is_refused_with_a_reason(self):
        trace = [line.split() for line in recorded_trace().splitlines()]
        length = trace[-1][0]
        names = ", ".join(dict.fromkeys(state for _, state in trace))
        seconds = int(length) * 1796 // 125875  # where the last retrace begins, as m:ss
        end = f"{seconds // 60}:{seconds % 60:02}"
        cases = [
            ("start=nowhere", f"unknown moment 'nowhere': a retrace number (0-{length}), a time "
                              f"(4:31, 271s, 4m31s) or a state: {names}"),
            ("start=99999999", f"moment '99999999' is past the run's end (retrace {length}, {end})"),
            ("start=", f"unknown moment '': a retrace number (0-{length}), a time (4:31, 271s, "
                       f"4m31s) or a state: {names}"),
            ("start=%20", f"unknown moment ' ': a retrace number (0-{length}), a time (4:31, 271s, "
                          f"4m31s) or a state: {names}"),
            ("t=9:00", f"moment '9:00' is past the run's end (retrace {length}, {end})"),
            ("t=4:3", f"bad time '4:3' (4:31, 271s, 4m31s or seconds such as 271.5; up to {end})"),
            ("paused=1", "paused takes no value (write &paused)"),
            ("clock=virtual&start=television",
             "start, t and paused need the page clock: a check run plays from retrace 0 to its "
             "end"),
        ]
        with StaticSite(SITE) as site:
            for query, reason in cases:
                with self.subTest(query=query):
                    self.open(site, "?" + query)
                    self.assertEqual(self.wait_done(20), "velmarin: failed: " + reason)
                    self.assertEqual(self.text("message"), "velmarin: " + reason)


if __name__ == "__main__":
    main()
