"""The web version in a real browser against the recorder: the played page, the check mode and
what the page refuses. Run one case as
  browser_test.py PageCheckRun.test_frames_and_trace_match_the_recorder
"""
import base64
import hashlib
import json
import os
import shutil
import sys
import tempfile
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from page_test import (  # noqa: E402
    FAREWELL, SITE, Browser, PageTest, StaticSite, farewell_screen, main, record,
    recorded_frames, rgba_of)

# Frames in every scene: the logo, the scroller and its writer pages, the curtain taken away, the
# television and its channels, the fade, the finale page, the slide-ins, the ball scroller and
# the final fade, and the run's last frame.
SCENE_FRAMES = "1,60,700,1501,2000,5163,13445,17500,17600,17731,19000,22000,25600,25663,25850," \
    "25900,26221,26750,29000,31650,last"



class PagePlay(PageTest):
    def test_the_canvas_shows_the_recorders_frame_for_its_retrace(self):
        with StaticSite(SITE) as site:
            self.open(site)
            # A few seconds in: the wave logo over the curtain.
            self.assertTrue(self.browser.wait_for("window.velmarin && window.velmarin.retrace >= 200", 20),
                            "the page did not play 200 retraces")
            shown = self.browser.evaluate("""(() => {
                const canvas = document.getElementById('screen');
                const pixels = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
                let text = '';
                for (let i = 0; i < pixels.length; i += 8192)
                  text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
                const box = canvas.getBoundingClientRect();
                return {retrace: window.velmarin.retrace, frame: window.velmarin.demoFrame,
                        scene: window.velmarin.scene,
                        pixels: btoa(text), width: box.width, height: box.height,
                        hidden: canvas.hidden, canvasWidth: canvas.width};
              })()""")
        self.assertEqual(shown["scene"], "stage-a")
        self.assertFalse(shown["hidden"])
        self.assertEqual(shown["canvasWidth"], 320)
        # 4:3 at a whole multiple of 320 x 240.
        self.assertEqual(shown["width"] * 3, shown["height"] * 4)
        self.assertEqual(shown["width"] % 320, 0)
        # The demo's own frame is the retrace unless the machine gave retraces up (the browser
        # stalled for more than a few frames), which a busy test machine may make it do.
        frame = shown["frame"]
        self.assertLessEqual(frame, shown["retrace"])
        self.assertGreater(frame, 0)
        frames, _ = recorded_frames(str(frame))
        expected = rgba_of(frames[frame])
        pixels = base64.b64decode(shown["pixels"])
        differing = sum(1 for i in range(0, len(expected), 4)
                        if pixels[i:i + 4] != expected[i:i + 4])
        self.assertEqual(differing, 0,
                         f"retrace {shown['retrace']}, frame {frame}: {differing} pixels differ")

    def test_escape_during_the_scroller_ends_with_the_farewell_text(self):
        with StaticSite(SITE) as site:
            # From the scroller's start: what Escape does there does not hang on the logo before.
            self.open(site, "?start=stage-b")
            self.assertTrue(self.browser.wait_for("window.velmarin && window.velmarin.scene === 'stage-b'", 20),
                            "the page did not reach the scroller")
            start = self.browser.evaluate("window.velmarin.retrace")
            self.assertTrue(self.browser.wait_for(f"window.velmarin.retrace > {start + 35}", 5))
            self.browser.press_key("Escape", "Escape", 27)
            self.assertEqual(self.wait_done(10), "velmarin: done")
            self.assertEqual(self.text_screen_rows(), farewell_screen())
            self.assertTrue(self.visible("text-screen"))
            self.assertFalse(self.visible("screen"))
            self.assertFalse(self.browser.evaluate("window.velmarin.scene") == "stage-b")

    def test_f11_alt_enter_and_a_double_click_toggle_fullscreen(self):
        fullscreen = "document.fullscreenElement ? document.fullscreenElement.id : ''"
        box = """(() => { const r = document.getElementById('screen').getBoundingClientRect();
                         return [r.width, r.height, innerWidth, innerHeight]; })()"""
        toggles = [
            ("F11", lambda: self.browser.press_key("F11", "F11", 122)),
            ("Alt+Enter", lambda: self.browser.press_key("Enter", "Enter", 13, Browser.ALT)),
            ("double-click", lambda: self.browser.double_click(500, 300)),
        ]
        with StaticSite(SITE) as site:
            self.open(site)
            self.assertTrue(self.browser.wait_for("window.velmarin && window.velmarin.retrace > 10",
                                                  20))
            for name, toggle in toggles:
                with self.subTest(name):
                    toggle()
                    self.assertEqual(self.browser.wait_for(fullscreen, 5), "stage")
                    width, height, screen_width, screen_height = self.browser.evaluate(box)
                    self.assertEqual(width * 3, height * 4)
                    self.assertGreater(width + 320, min(screen_width, screen_height * 4 / 3))
                    toggle()
                    self.assertTrue(self.browser.wait_for(f"({fullscreen}) === ''", 5))
            # The shortcuts are the page's: the demo plays on.
            self.assertEqual(self.browser.evaluate("window.velmarin.state"), "playing")

    def test_the_icon_is_the_logo_and_firefox_hears_about_its_escape(self):
        logo = (FAREWELL.parent / "pictures" / "velmarin-001-logo.png").read_bytes()
        firefox = "Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0"
        own = self.browser.evaluate("navigator.userAgent")
        with StaticSite(SITE) as site:
            for agent, note_shown in ((None, False), (firefox, True)):
                with self.subTest(agent=agent):
                    if agent:
                        self.browser.call("Emulation.setUserAgentOverride", {"userAgent": agent})
                    self.open(site)
                    self.assertTrue(self.browser.wait_for(
                        "window.velmarin && window.velmarin.state === 'playing'", 20))
                    icon = self.browser.evaluate("document.querySelector('link[rel=icon]').href")
                    with urllib.request.urlopen(icon) as response:
                        self.assertEqual(response.read(), logo)
                    note = self.browser.evaluate(
                        "!document.querySelector('.firefox-only').hidden")
                    self.assertEqual(note, note_shown)
            self.browser.call("Emulation.setUserAgentOverride", {"userAgent": own})

    def test_a_missing_picture_shows_the_reason_and_no_demo(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(SITE, folder, dirs_exist_ok=True)
            os.remove(Path(folder) / "velmarin.007")
            code, out, err = record(directory=folder)
            self.assertEqual(code, 1)
            reason = err.strip()
            with StaticSite(folder) as site:
                self.open(site)
                title = self.wait_done(20)
                message = self.text("message")
                presented = self.browser.evaluate("window.velmarin.presented")
                canvas_shown = self.visible("screen")
                self.open(site, "?clock=virtual&frames=1")
                check_title = self.wait_done(20)
        self.assertEqual(out, "")
        self.assertEqual(check_title, title)
        self.assertEqual(reason, "velmarin: velmarin.007: cannot open: No such file or directory")
        # The demo's own line, as the recorder gives it, then where the page looked and why.
        first, fetched = message.split("\n")
        self.assertEqual(first, reason)
        self.assertRegex(fetched, r"^velmarin: cannot fetch velmarin\.007 from "
                                  r"http://127\.0\.0\.1:\d+/velmarin\.007: the server answered 404")
        self.assertEqual(title, "velmarin: failed: " + reason.removeprefix("velmarin: "))
        self.assertEqual(presented, 0)
        self.assertFalse(canvas_shown)


class PageCheckRun(PageTest):
    def check(self, site, query):
        self.open(site, "?clock=virtual&" + query)
        title = self.wait_done(60)
        return title, self.text("frames"), self.text("trace")

    def assert_matches_recorder(self, site, frames, *keys, limit=None):
        query = "frames=" + frames + "".join("&key=" + key for key in keys)
        more = ()
        if limit:
            query += f"&max-frames={limit}"
            more = ("--max-frames", str(limit))
        title, lines, trace = self.check(site, query)
        dumps, recorded_trace = recorded_frames(frames, *keys, more=more,
                                                exit_code=3 if limit else 0)
        expected = "".join(
            f"{frame} {hashlib.sha256(dumps[frame]).hexdigest()}\n" for frame in sorted(dumps)
        )
        self.assertEqual(lines, expected)
        self.assertEqual(trace, recorded_trace)
        return title

    def test_frames_and_trace_match_the_recorder(self):
        with StaticSite(SITE) as site:
            self.assertEqual(self.assert_matches_recorder(site, SCENE_FRAMES), "velmarin: done")
            self.assertEqual(self.text_screen_rows(), farewell_screen())

    def test_keys_mean_what_the_recorders_do(self):
        # Escape in the scroller ends the run early; a space before it changes nothing.
        with StaticSite(SITE) as site:
            title = self.assert_matches_recorder(site, "1495-1505,2100,every:500,last",
                                                 "30:space", "2000:esc")
            self.assertEqual(title, "velmarin: done")
            self.assertEqual(self.text_screen_rows(), farewell_screen())

    def test_the_frame_limit_ends_the_run_as_the_recorders_does(self):
        # The frames up to the limit are reported; the run ends without a farewell.
        with StaticSite(SITE) as site:
            title = self.assert_matches_recorder(site, "99-101,last", limit=100)
            self.assertEqual(title, "velmarin: failed: stopped at the frame limit of 100 retraces")
            self.assertEqual(self.text("frames").count("\n"), 2)
            self.assertFalse(self.visible("text-screen"))

    def test_bad_addresses_fail_with_the_recorders_reasons(self):
        cases = [
            # (page query, recorder arguments with the same meaning or None, reason)
            ("frames=7-3", ["--dump", "x", "--frames", "7-3"], None),
            ("frames=1&key=12:nokey", ["--key", "12:nokey"], None),
            ("frames=1&key=12", ["--key", "12"], None),
            ("max-frames=0", ["--max-frames", "0"], None),
            ("frames=1&frames=2", None, "frames given twice"),
            ("frames=1&size=2", None, "unknown parameter 'size'"),
        ]
        with StaticSite(SITE) as site:
            for query, recorder_args, reason in cases:
                with self.subTest(query=query):
                    if recorder_args:
                        code, _, err = record(*recorder_args)
                        self.assertEqual(code, 2)
                        reason = err.splitlines()[0].removeprefix("velmarin-record: ")
                        # The recorder's line ends in a hint at its own --help.
                        reason = reason.removesuffix("; try 'velmarin-record --help'")
                    title, lines, _ = self.check(site, query)
                    self.assertEqual(title, "velmarin: failed: " + reason)
                    self.assertEqual(lines, "")
            self.open(site, "?clock=real&frames=1")
            self.assertEqual(self.wait_done(20),
                             "velmarin: failed: frames, key and max-frames need clock=virtual")


class PageRefusals(PageTest):
    """Addresses and sites a hostile or careless visitor gives the page."""

    def open_long(self, site, query):
        """Opens the page with an address longer than the test's server takes (64 KiB): the
        address is put in place before the page's scripts run, as a server that took it would
        have left it."""
        script = self.browser.call("Page.addScriptToEvaluateOnNewDocument", {
            "source": f"history.replaceState(null, '', {json.dumps(query)});"})["identifier"]
        try:
            self.open(site)
            self.browser.wait_for("document.readyState !== 'loading'", 10)
        finally:
            self.browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})

    def test_a_nul_byte_or_an_over_long_parameter_is_refused_with_a_reason(self):
        too_long = "is too long: an address's parameters hold at most 262144 bytes"
        cases = [
            ("clock=virtual&frames=1%00abc", "parameter 'frames' holds a NUL byte (%00)"),
            ("clock=virtual&frames=1&key=1600:esc%00zzz",
             "parameter 'key' holds a NUL byte (%00)"),
            ("clock=virtual&max-frames=10%00junk",
             "parameter 'max-frames' holds a NUL byte (%00)"),
            ("start=television%00", "parameter 'start' holds a NUL byte (%00)"),
            # Longer than the stack a string argument used to be copied onto.
            ("clock=virtual&frames=" + "1" * 1_400_000, "parameter 'frames' " + too_long),
            ("clock=virtual&frames=1&key=1:" + "a" * 1_900_000, "parameter 'key' " + too_long),
            ("start=" + "9" * 300_000, "parameter 'start' " + too_long),
        ]
        with StaticSite(SITE) as site:
            for query, reason in cases:
                with self.subTest(query=query[:60]):
                    self.open_long(site, "?" + query)
                    self.assertEqual(self.wait_done(30), "velmarin: failed: " + reason)
                    self.assertEqual(self.text("frames"), "")

    def test_frames_past_the_runs_end_are_named_as_the_recorder_names_them(self):
        with StaticSite(SITE) as site, tempfile.TemporaryDirectory() as out:
            for frames in ("5,99999999", "5,40000-40010"):
                with self.subTest(frames=frames):
                    self.open(site, "?clock=virtual&frames=" + frames)
                    self.assertEqual(self.wait_done(60), "velmarin: done")
                    code, _, err = record("--dump", out, "--frames", frames)
                    self.assertEqual(code, 0)
                    remark = err.strip().removeprefix("velmarin-record: ")
                    self.assertIn("were not written", remark)
                    self.assertEqual(self.text("remark"), remark)
                    self.assertEqual(self.text("frames").count("\n"), 1)

    def test_a_site_without_its_loader_fails_with_a_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(SITE, folder, dirs_exist_ok=True)
            os.remove(Path(folder) / "velmarin.js")
            with StaticSite(folder) as site:
                for query in ("", "?clock=virtual&frames=1"):
                    with self.subTest(query=query):
                        self.open(site, query)
                        self.assertEqual(self.wait_done(20), "velmarin: failed: velmarin.js did "
                                         "not load: it is missing from the folder or broken")

    def test_a_page_opened_from_disk_says_to_serve_the_folder(self):
        self.browser.navigate((SITE / "index.html").resolve().as_uri())
        title = self.wait_done(20)
        self.assertEqual(title, "velmarin: failed: opened from disk: serve the folder over HTTP "
                                "(scripts/web does) and open its address")
        self.assertIn("scripts/web", self.text("message"))
        self.assertNotIn("Failed to fetch", self.text("message"))


if __name__ == "__main__":
    main()
