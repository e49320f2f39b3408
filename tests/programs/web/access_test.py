"""The page for people who use a keyboard, a screen reader or a phone, and links to a moment:
axe-core's WCAG 2.2 AA rules, a walk through every control with the keyboard alone, the player's
keys, ?t= links and the address that follows the picture, the first picture before the map, and
the signs that stay when the bar hides. Run one case as
  access_test.py PageAccess.test_axe_finds_no_violation_with_the_bar_shown_or_hidden
"""
import base64
import math
import shutil
import sys
import tempfile
import urllib.parse
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from page_test import SITE, PageTest, StaticSite, main, recorded_frames, rgba_of  # noqa: E402

AXE = Path(__file__).parent / "node_modules" / "axe-core" / "axe.min.js"
RETRACES_PER_SECOND = Fraction(125875, 1796)
# What axe-core checks: WCAG 2.0, 2.1 and 2.2 at levels A and AA.
WCAG_AA = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]

# Key presses as the keyboard gives them (a keyDown that types, then keyUp), so that Enter and
# Space press a focused button: {name: (code, key, windowsVirtualKeyCode, text)}.
KEYS = {
    "Tab": ("Tab", "Tab", 9, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Space": ("Space", " ", 32, " "),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "Escape": ("Escape", "Escape", 27, ""),
    "K": ("KeyK", "k", 75, "k"),
    "P": ("KeyP", "p", 80, "p"),
    "J": ("KeyJ", "j", 74, "j"),
    "L": ("KeyL", "l", 76, "l"),
    "Comma": ("Comma", ",", 188, ","),
    "Period": ("Period", ".", 190, "."),
    "Digit5": ("Digit5", "5", 53, "5"),
    "F": ("KeyF", "f", 70, "f"),
}

FOCUSED = """(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    const bar = document.getElementById('controls');
    return {id: element.id || element.textContent.trim().slice(0, 30), tag: element.tagName,
            outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
            barShown: getComputedStyle(bar).opacity === '1'}; })()"""


def retrace_at_seconds(seconds):
    return max(0, math.floor(seconds * RETRACES_PER_SECOND))


class PageAccess(PageTest):
    def key(self, name, shift=False):
        code, key, key_code, text = KEYS[name]
        down = {"type": "keyDown" if text else "rawKeyDown", "code": code, "key": key,
                "windowsVirtualKeyCode": key_code, "modifiers": 8 if shift else 0}
        if text:
            down["text"] = text
        self.browser.call("Input.dispatchKeyEvent", down)
        self.browser.call("Input.dispatchKeyEvent",
                          {"type": "keyUp", "code": code, "key": key,
                           "windowsVirtualKeyCode": key_code, "modifiers": 8 if shift else 0})

    def settle(self, ms=150):
        self.browser.evaluate(f"new Promise((done) => setTimeout(done, {ms}))")

    def axe_violations(self):
        self.browser.evaluate(AXE.read_text() + "\n;0")
        return self.browser.evaluate(f"""axe.run(document, {{runOnly: {WCAG_AA}}}).then((r) =>
            r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))""")

    def open_mapped(self, site, query):
        self.open(site, query)
        self.wait_mapped()

    def test_axe_finds_no_violation_with_the_bar_shown_or_hidden(self):
        if not AXE.is_file():
            self.fail(f"axe-core is not installed: npm ci --prefix {AXE.parents[2]}")
        with StaticSite(SITE) as site:
            self.open_mapped(site, "?t=4:31&paused")
            # The checker itself: a control without a name and grey on grey are found.
            self.browser.evaluate("""(() => { const probe = document.createElement('div');
                probe.id = 'probe';
                probe.innerHTML = '<button></button><p style="position:fixed;top:0;left:0;z-index:9;' +
                  'color:#777;background:#666;font-size:16px">Grey on grey</p>';
                document.body.appendChild(probe); })()""")
            found = " ".join(self.axe_violations())
            self.assertIn("button-name", found)
            self.assertIn("color-contrast", found)
            self.browser.evaluate("document.getElementById('probe').remove()")
            states = [
                # (what, how the page is brought there)
                ("the bar shown", lambda: self.browser.call(
                    "Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 500, "y": 300})),
                ("the chapters open", lambda: self.browser.evaluate(
                    "document.getElementById('chapters').click()")),
                ("the bar hidden", lambda: (
                    self.browser.evaluate("document.getElementById('chapters').click()"),
                    self.browser.evaluate("document.activeElement.blur()"),
                    self.browser.call("Input.dispatchMouseEvent",
                                      {"type": "mouseMoved", "x": 500, "y": 100}),
                    self.browser.wait_for("document.getElementById('controls')"
                                          ".classList.contains('bar-hidden')", 6))),
            ]
            for what, bring in states:
                with self.subTest(what):
                    bring()
                    self.settle(300)
                    self.assertEqual(self.axe_violations(), [])
            # Hidden from sight, the bar is still there for a screen reader, and so is its time.
            tree = self.browser.call("Accessibility.getFullAXTree")["nodes"]
            names = {(node.get("role", {}).get("value"), node.get("name", {}).get("value"))
                     for node in tree if not node.get("ignored")}
            for role, name in [("button", "Play"), ("slider", "Time"), ("button", "Chapters"),
                               ("button", "Copy link"), ("button", "Fullscreen")]:
                self.assertIn((role, name), names)
            self.assertEqual(self.browser.evaluate(
                "document.getElementById('timeline').getAttribute('aria-valuetext')"),
                "4:31 of 7:32, The television")
            # The ended page too: its text screen and Play again.
            self.open(site, "?start=quit")
            self.assertEqual(self.wait_done(20), "velmarin: done")
            self.assertEqual(self.axe_violations(), [])

    def test_a_keyboard_walk_reaches_every_control_and_works_it(self):
        with StaticSite(SITE) as site:
            self.open_mapped(site, "?start=television&paused")
            look = self.browser.evaluate("!document.getElementById('look').hidden")
            order = ["skip-to-transcript", "timeline", "pause", "chapters", "copy-link"] + \
                (["look"] if look else []) + ["end-demo", "fullscreen", "the transcript", "The keys"]
            walk = []
            for _ in order:
                self.key("Tab")
                focused = self.browser.evaluate(FOCUSED)
                walk.append(focused["id"])
                with self.subTest(focused=focused["id"]):
                    self.assertTrue(focused["outline"], "no visible focus")
                    if self.browser.evaluate(
                            "document.getElementById('controls').contains(document.activeElement)"):
                        self.assertTrue(self.browser.wait_for(
                            "getComputedStyle(document.getElementById('controls')).opacity === '1'",
                            2), "the bar did not show with the focus")
            self.assertEqual(walk, order)
            # Shift+Tab goes back.
            self.key("Tab", shift=True)
            self.assertEqual(self.browser.evaluate(FOCUSED)["id"], order[-2])
            self.assertEqual(self.browser.evaluate("window.velmarin.state"), "playing")

            def focus(element):
                self.browser.evaluate(f"document.getElementById('{element}').focus()")

            # Pause: Space and Enter press it, and the demo hears neither.
            focus("pause")
            for key, paused in (("Space", False), ("Enter", True)):
                with self.subTest(key=key):
                    self.key(key)
                    self.assertTrue(self.browser.wait_for(
                        f"window.velmarin.paused === {str(paused).lower()}", 2))
                    self.assertEqual(self.browser.evaluate(
                        "document.getElementById('pause').textContent"),
                        "Play" if paused else "Pause")
            # The timeline: the arrows move it, and its value says where.
            focus("timeline")
            self.settle(100)
            here = self.browser.evaluate("window.velmarin.retrace")
            self.key("ArrowRight")
            wanted = retrace_at_seconds(Fraction(here) / RETRACES_PER_SECOND + 5)
            self.assertTrue(self.browser.wait_for(f"window.velmarin.retrace === {wanted}", 10))
            self.assertEqual(self.browser.evaluate(
                "document.getElementById('timeline').getAttribute('aria-valuenow')"), str(wanted))
            # Chapters: Enter opens the list on the chapter under way, the arrows go down it,
            # Enter seeks there and closes it, Escape closes it without reaching the demo.
            focus("chapters")
            self.key("Enter")
            self.assertTrue(self.browser.wait_for(
                "!document.getElementById('chapter-list').hidden", 2))
            self.assertEqual(self.browser.evaluate(
                "document.activeElement.getAttribute('aria-current')"), "true")
            self.key("ArrowDown")
            target = int(self.browser.evaluate("document.activeElement.dataset.frame"))
            self.key("Enter")
            self.assertTrue(self.browser.wait_for(f"window.velmarin.retrace === {target}", 10))
            self.assertTrue(self.browser.evaluate(
                "document.getElementById('chapter-list').hidden && "
                "document.activeElement.id === 'chapters'"))
            self.assert_shows_the_recorders_frame(target)
            self.key("Enter")
            self.key("Escape")
            self.assertTrue(self.browser.wait_for(
                "document.getElementById('chapter-list').hidden", 2))
            self.assertEqual(self.browser.evaluate("document.activeElement.id"), "chapters")
            # Copy link: the link to this picture.
            focus("copy-link")
            self.key("Enter")
            link = self.browser.wait_for("window.velmarin.copiedLink", 5)
            self.assertEqual(urllib.parse.urlparse(link).path, "/index.html")
            self.assert_link_lands_on(site, link, target)
            # Fullscreen, on and off.
            self.open_mapped(site, "?start=television&paused")
            focus("fullscreen")
            self.key("Enter")
            self.assertEqual(self.browser.wait_for(
                "document.fullscreenElement && document.fullscreenElement.id", 5), "stage")
            self.key("Enter")
            self.assertTrue(self.browser.wait_for("!document.fullscreenElement", 5))
            # End: the demo's Escape, and after the end, focus on Play again.
            focus("end-demo")
            self.key("Enter")
            self.assertEqual(self.wait_done(20), "velmarin: done")
            self.assertEqual(self.browser.evaluate("document.activeElement.id"), "again")
            self.key("Enter")
            self.assertTrue(self.browser.wait_for(
                "window.velmarin.state === 'playing' && window.velmarin.start === 0", 10))

    def assert_shows_the_recorders_frame(self, frame):
        shown = self.browser.evaluate("""(async () => {
            const pixels = document.getElementById('screen').getContext('2d')
              .getImageData(0, 0, 320, 200).data;
            return btoa(String.fromCharCode.apply(null, pixels.subarray(0, 320 * 4 * 40))); })()""")
        frames, _ = recorded_frames(str(frame))
        self.assertEqual(base64.b64decode(shown), rgba_of(frames[frame])[:320 * 4 * 40],
                         f"retrace {frame} is not the recorder's picture")

    def assert_link_lands_on(self, site, link, frame):
        query = urllib.parse.urlparse(link).query
        self.open(site, "?" + query + "&paused")
        self.assertTrue(self.browser.wait_for(
            f"window.velmarin && window.velmarin.retrace === {frame}", 20),
            f"{link} did not land on retrace {frame}")

    def test_the_players_keys_are_the_key_maps_and_never_the_demos(self):
        def seconds_on(seconds):
            return lambda here: retrace_at_seconds(Fraction(here) / RETRACES_PER_SECOND + seconds)

        with StaticSite(SITE) as site:
            # The ball scroller ends on any key of the demo's: none of the player's may be one.
            self.open_mapped(site, "?start=ball-scroller+1500")
            start = self.browser.evaluate("window.velmarin.start")
            self.assertTrue(self.browser.wait_for(f"window.velmarin.retrace > {start + 10}", 5))
            for key in ("K", "K", "P", "P", "J", "L", "Period", "Comma", "ArrowRight", "Tab"):
                self.key(key)
                self.settle(100)
            self.settle(300)
            self.assertEqual(self.browser.evaluate("[window.velmarin.scene, document.title]"),
                             ["ball-scroller", "Velmarin"])
            length = int(self.browser.evaluate(
                "document.getElementById('timeline').getAttribute('aria-valuemax')"))
            cases = [
                # (key, paused after it, where it goes from the retrace shown, or None)
                ("P", True, None),
                ("Period", True, lambda here: here + 1),
                ("Comma", True, lambda here: here - 1),
                ("J", True, seconds_on(-10)),
                ("L", True, seconds_on(10)),
                ("Digit5", True, lambda here: length * 5 // 10),
                ("K", False, None),
            ]
            for key, paused, goes_to in cases:
                with self.subTest(key=key):
                    here = self.browser.evaluate("window.velmarin.retrace")
                    self.key(key)
                    self.assertTrue(self.browser.wait_for(
                        f"window.velmarin.paused === {str(paused).lower()}", 3))
                    if goes_to:
                        wanted = goes_to(here)
                        self.assertTrue(self.browser.wait_for(
                            f"window.velmarin.retrace === {wanted}", 10), f"{key}: not {wanted}")
                    # The address follows the moment.
                    self.assertTrue(self.browser.wait_for(
                        "location.search.startsWith('?t=') && "
                        f"location.search.includes('&paused') === {str(paused).lower()}", 3))
            # Played, the comma and full stop step nothing.
            start = self.browser.evaluate("window.velmarin.start")
            self.key("Period")
            self.key("Comma")
            self.settle(300)
            self.assertEqual(self.browser.evaluate("window.velmarin.start"), start)
            # The page lists the keys it takes, with their sentences, and not the window's own.
            rows = self.browser.evaluate("""Array.from(document.querySelectorAll('#key-table tbody tr'),
                (row) => [row.cells[0].textContent, row.cells[1].textContent])""")
            keys = [keys for keys, _ in rows]
            self.assertIn("Space, K, P, Pause", keys)
            self.assertIn("←", keys)
            self.assertNotIn("F12", " ".join(keys))

    def test_a_link_by_its_time_lands_on_the_recorders_frame_and_the_address_follows(self):
        cases = [
            # (t=, the retrace it means: the last begun by then)
            ("4:31", retrace_at_seconds(271)),
            ("271s", retrace_at_seconds(271)),
            ("4m31s", retrace_at_seconds(271)),
            ("271.5", retrace_at_seconds(Fraction(2715, 10))),
            ("0", 0),
        ]
        with StaticSite(SITE) as site:
            for t, frame in cases:
                with self.subTest(t=t):
                    self.open(site, f"?t={t}&paused")
                    self.assertTrue(self.browser.wait_for(
                        f"window.velmarin && window.velmarin.retrace === {frame}", 20))
                    if frame:
                        self.assert_shows_the_recorders_frame(frame)
            # Paused and played, the address says where: a link that opens on the same picture.
            self.open_mapped(site, "?t=1:00")
            self.key("Space")
            self.assertTrue(self.browser.wait_for("window.velmarin.paused", 2))
            self.settle(300)
            here = self.browser.evaluate("window.velmarin.retrace")
            search = self.browser.wait_for("location.search.endsWith('&paused') && location.search", 3)
            self.assertEqual(search, self.browser.evaluate("location.search"))
            self.assertTrue(search.startswith("?t="), search)
            self.open(site, search)
            self.assertTrue(self.browser.wait_for(
                f"window.velmarin && window.velmarin.retrace === {here}", 20))
            self.assertTrue(self.browser.evaluate("window.velmarin.paused"))

    def test_the_first_picture_comes_before_the_map(self):
        with StaticSite(SITE) as site:
            self.open(site)
            # The first picture is drawn before the map is made; the map follows while the demo
            # plays, and the bar with it.
            self.wait_mapped()
            first, mapped = self.browser.evaluate(
                "[window.velmarin.firstPictureAt, window.velmarin.mappedAt]")
            self.assertGreater(first, 0)
            self.assertLess(first, mapped)
            self.assertTrue(self.browser.wait_for(
                "!document.getElementById('controls').hidden", 2))
            # A start that names a state needs the map first: the bar is there with the picture.
            self.open(site, "?start=television")
            self.wait_mapped()
            first, mapped = self.browser.evaluate(
                "[window.velmarin.firstPictureAt, window.velmarin.mappedAt]")
            self.assertLess(mapped, first)

    def test_signs_stay_when_the_bar_hides_paused_and_an_escape_that_waits(self):
        with StaticSite(SITE) as site:
            # Three seconds before the scroller, during the logo.
            self.open_mapped(site, "?start=stage-b")
            scroller = self.browser.evaluate("window.velmarin.start")
            self.open_mapped(site, f"?start={scroller - 210}")
            # During the logo the demo does not listen for Escape: the page says it waits.
            self.key("Escape")
            self.assertTrue(self.browser.wait_for(
                "!document.getElementById('escape-sign').hidden", 2))
            self.assertIn("Escape", self.text("escape-sign"))
            # Paused with the bar away: the picture says it is paused.
            self.key("K")
            self.browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 500, "y": 50})
            self.assertTrue(self.browser.wait_for(
                "document.getElementById('controls').classList.contains('bar-hidden')", 6))
            self.assertTrue(self.visible("paused-sign"))
            self.assertIn("play on", self.text("escape-sign"))
            # Played on, the demo takes the Escape when the scroller begins.
            self.key("K")
            self.assertTrue(self.browser.wait_for("document.getElementById('escape-sign').hidden", 20))
            self.assertEqual(self.wait_done(20), "velmarin: done")

    def test_less_motion_or_flashing_waits_on_the_first_picture_for_play(self):
        with tempfile.TemporaryDirectory() as flashing:
            shutil.copytree(SITE, flashing, dirs_exist_ok=True)
            (Path(flashing) / "flashes.js").write_text(
                "window.velmarinFlashes = { secondsOverThreshold: 2 };\n")
            cases = [
                # (site, the viewer's motion setting, the warning the page gives, or None)
                (SITE, "reduce", None),
                (flashing, "no-preference", "In 2 seconds of its run this demo flashes more than "
                                            "three times a second"),
            ]
            for folder, motion, warning in cases:
                with self.subTest(motion=motion, warning=warning), StaticSite(folder) as site:
                    self.browser.call("Emulation.setEmulatedMedia", {
                        "features": [{"name": "prefers-reduced-motion", "value": motion}]})
                    try:
                        self.open(site)
                        self.assertTrue(self.browser.wait_for(
                            "window.velmarin && window.velmarin.paused", 20))
                        self.assertTrue(self.visible("first-play"))
                        self.assertEqual(self.browser.evaluate("document.activeElement.id"),
                                         "first-play-button")
                        self.assertEqual(self.visible("flash-warning"), warning is not None)
                        if warning:
                            self.assertIn(warning, self.text("flash-warning"))
                        self.settle(500)
                        # On the first picture that is not black, and staying there.
                        still = self.browser.evaluate("window.velmarin.retrace")
                        self.assertLess(still, 10)
                        self.assertGreater(self.browser.evaluate("""(() => {
                            const pixels = document.getElementById('screen').getContext('2d')
                              .getImageData(0, 0, 320, 200).data;
                            let lit = 0;
                            for (let i = 0; i < pixels.length; i += 4)
                              lit += pixels[i] || pixels[i + 1] || pixels[i + 2] ? 1 : 0;
                            return lit; })()"""), 0)
                        self.assertEqual(self.browser.evaluate("window.velmarin.retrace"), still)
                        self.key("Enter")
                        self.assertTrue(self.browser.wait_for(
                            f"window.velmarin.retrace > {still + 30}", 5))
                        self.assertFalse(self.visible("first-play"))
                    finally:
                        self.browser.call("Emulation.setEmulatedMedia", {"features": []})
            # Without either, the page plays at once.
            with StaticSite(SITE) as site:
                self.open(site)
                self.assertTrue(self.browser.wait_for(
                    "window.velmarin && window.velmarin.retrace > 30", 10))
                self.assertFalse(self.visible("first-play"))

    def test_on_a_phone_every_target_is_44_px_and_the_picture_fills_a_landscape_screen(self):
        sizes = [
            # (width, height of the viewport in CSS px)
            (360, 740),
            (740, 360),
            (1024, 768),
        ]
        targets = """Array.from(document.querySelectorAll(
                '#bar-row button:not([hidden]), #timeline, #help a, #keys summary'),
            (e) => { const r = e.getBoundingClientRect();
                     return [e.id || e.textContent.trim(), r.width, r.height]; })"""
        with StaticSite(SITE) as site:
            try:
                for width, height in sizes:
                    with self.subTest(width=width, height=height):
                        self.browser.call("Emulation.setDeviceMetricsOverride", {
                            "width": width, "height": height, "deviceScaleFactor": 3,
                            "mobile": width < 1000})
                        self.open_mapped(site, "?t=4:31&paused")
                        self.browser.evaluate("document.getElementById('controls')"
                                              ".classList.remove('bar-hidden')")
                        for name, w, h in self.browser.evaluate(targets):
                            self.assertGreaterEqual(min(w, h), 44, f"{name}: {w} x {h}")
                        picture = self.browser.evaluate(
                            "document.getElementById('screen').getBoundingClientRect().height")
                        if width > height:
                            # 4:3 in the screen's height, less what a whole multiple leaves.
                            self.assertGreater(picture, height * 0.75)
                        if width < 640:
                            # The farewell in the page's type below the text screen, readable.
                            self.open(site, "?start=quit")
                            self.assertEqual(self.wait_done(20), "velmarin: done")
                            farewell = self.browser.wait_for("""(() => {
                                const f = document.getElementById('farewell');
                                return f.textContent.includes('VELMARIN WANTS YOU') &&
                                  [getComputedStyle(f).display,
                                   parseFloat(getComputedStyle(f.querySelector('p')).fontSize)];
                              })()""", 5)
                            self.assertTrue(farewell, "no farewell below the text screen")
                            display, size = farewell
                            self.assertEqual(display, "block")
                            self.assertGreaterEqual(size, 14)
            finally:
                self.browser.call("Emulation.clearDeviceMetricsOverride")

    def test_the_transcript_is_linked_and_tells_the_bars_chapters_in_order(self):
        with StaticSite(SITE) as site:
            self.open_mapped(site, "")
            chapters = self.browser.evaluate("""Array.from(
                document.querySelectorAll('#chapter-items button'),
                (b) => b.textContent.replace(/^\\S+ /, ''))""")
            links = self.browser.evaluate(
                "Array.from(document.querySelectorAll('a[href=\"transcript.html\"]'), (a) => a.href)")
            self.assertEqual(len(links), 2)  # first in the Tab order, and below the picture
            self.open(site, "")  # any page of the site will do to read the transcript from
            self.browser.navigate(links[0])
            self.assertTrue(self.browser.wait_for(
                "document.readyState === 'complete' && document.title", 10))
            headings = self.browser.evaluate(
                "Array.from(document.querySelectorAll('h2'), (h) => h.textContent)")
            self.assertEqual([h for h in headings if h in chapters], chapters)
            self.assertEqual(headings[-1], "The farewell")
            self.assertEqual(self.axe_violations(), [])


if __name__ == "__main__":
    main()
