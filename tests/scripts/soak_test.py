"""scripts/soak's verdict on recorded runs (made here from a clock with a fault put in), its
command line, and its stop: SIGTERM or Ctrl+C to its group closes the window and its X server."""
import contextlib
import io
import os
import shutil
import signal
import subprocess
import sys
import time
import types
import unittest
import uuid
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "soak"
BIN = Path(os.environ.get("VELMARIN_BIN", ""))


def load_soak():
    """The script as a module (it has no .py ending to import it by)."""
    module = types.ModuleType("soak")
    module.__file__ = str(SCRIPT)
    exec(compile(SCRIPT.read_text(), str(SCRIPT), "exec"), module.__dict__)
    return module


soak = load_soak()
RATE = soak.RETRACES_PER_SECOND


class NoStalls:
    def between(self, start, end):
        return []


def run_of(minutes, interval=10.0, leak_kib_per_min=0.0, drift_per_min=0.0, slack=0.0,
           jitter=None, gap_at=None, base_kib=50_000, wave_kib=0):
    """Samples of a run of `minutes`: memory growing by `leak_kib_per_min`, the retrace count
    off the clock by `drift_per_min`; `jitter` maps a sample's index to retraces added to it
    alone, the longest gap between presents becomes gap_at[1] ms at sample gap_at[0]; memory swings by `wave_kib` from one sample to the next; each sample's round trip is
    2 x `slack` seconds."""
    samples = []
    for index in range(int(minutes * 60 / interval) + 1):
        when = 100.0 + index * interval
        minute = index * interval / 60
        retrace = round((when - 100.0) * RATE + drift_per_min * minute
                        + (jitter or {}).get(index, 0))
        memory = base_kib + leak_kib_per_min * minute + wave_kib * (index % 2)
        samples.append(soak.Sample(when, retrace, int(memory),
                                   shown=int((when - 100.0) * 60),
                                   gap_ms=gap_at[1] if gap_at and index >= gap_at[0] else 20.0,
                                   slack=slack))
    return samples


def verdict(samples, window=True):
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        result = soak.judge("window" if window else "page", samples, NoStalls(), window)
    return result, printed.getvalue()


class Verdict(unittest.TestCase):
    def test_recorded_runs(self):
        # (what, samples, verdict, words the verdict must say)
        cases = [
            ("a steady hour", run_of(60), soak.HELD, ["memory flat", "retraces keep"]),
            ("a leak of 100 KiB a minute", run_of(60, leak_kib_per_min=100), soak.FAILED,
             ["memory GROWS"]),
            ("a collector's ups and downs of 5 MiB", run_of(60, wave_kib=5000), soak.HELD,
             ["memory flat"]),
            ("a clock that loses 0.1 retrace a minute", run_of(60, drift_per_min=-0.1),
             soak.FAILED, ["DRIFT from"]),
            # Two retraces off in one sample, answered within 30 ms either side: under what the
            # two samples' round trips allow (1 + 2 x 0.03 s x 70), and no trend.
            ("one late answer within its round trip", run_of(60, slack=0.03, jitter={180: 3}),
             soak.HELD, ["retraces keep"]),
            ("one sample off by more than its round trip", run_of(60, slack=0.001,
                                                                  jitter={180: 3}),
             soak.FAILED, ["NOT within"]),
            ("a one-minute run: memory never judged", run_of(1), soak.UNJUDGED,
             ["memory NOT JUDGED"]),
            ("two samples", run_of(0.2), soak.UNJUDGED, ["NOT JUDGED: 2 sample(s)"]),
            ("a long gap with no machine stall", run_of(10, gap_at=(30, 250)), soak.FAILED,
             ["with no machine stall"]),
        ]
        for what, samples, expected, words in cases:
            result, printed = verdict(samples)
            self.assertEqual(result, expected, f"{what}:\n{printed}")
            for word in words:
                self.assertIn(word, printed, what)

    def test_a_leak_in_the_page_is_judged_as_in_the_window(self):
        samples = run_of(60, leak_kib_per_min=100)
        for sample in samples:
            sample.heap = 1_000_000
        result, printed = verdict(samples, window=False)
        self.assertEqual(result, soak.FAILED, printed)
        self.assertIn("JavaScript heap", printed)


class CommandLine(unittest.TestCase):
    def test_numbers_must_be_positive_and_finite(self):
        for option, value in [("--minutes", "nan"), ("--minutes", "inf"), ("--minutes", "0"),
                              ("--minutes", "-1"), ("--interval", "nan"),
                              ("--interval", "-inf"), ("--interval", "0.5"),
                              ("--minutes", "ten")]:
            result = subprocess.run([sys.executable, str(SCRIPT), option, value, "--only",
                                     "window", "--bin", "/nonexistent"],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 2, (option, value, result.stderr))
            self.assertIn(option, result.stderr)


def marked_processes(mark):
    """Processes whose environment carries `mark`: what the soak started, wherever it went."""
    found = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit() and int(entry.name) != os.getpid():
            try:
                if mark.encode() in (entry / "environ").read_bytes():
                    found.append(int(entry.name))
            except OSError:
                pass
    return found


@unittest.skipUnless((BIN / "velmarin").is_file() and shutil.which("Xvfb"),
                     "needs the window (VELMARIN_BIN) and Xvfb")
class Stop(unittest.TestCase):
    def test_a_stop_closes_the_window_and_its_x_server(self):
        for name, how, code in [("SIGTERM", lambda p: p.terminate(), 143),
                                ("Ctrl+C", lambda p: os.killpg(p.pid, signal.SIGINT), 130)]:
            mark = f"SOAK_TEST_MARK={uuid.uuid4()}"
            process = subprocess.Popen(
                [sys.executable, str(SCRIPT), "--only", "window", "--bin", str(BIN),
                 "--minutes", "5", "--interval", "1"],
                env=dict(os.environ, SOAK_TEST_MARK=mark.split("=", 1)[1]),
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                start_new_session=True)
            try:
                deadline = time.monotonic() + 120
                # Running once the window and its X server are up.
                while time.monotonic() < deadline:
                    names = []
                    for pid in marked_processes(mark):
                        with contextlib.suppress(OSError):
                            names.append(Path(f"/proc/{pid}/comm").read_text().strip())
                    if "velmarin" in names and "Xvfb" in names:
                        break
                    time.sleep(0.2)
                else:
                    self.fail(f"{name}: the window did not start")
                time.sleep(1)
                how(process)
                out, err = process.communicate(timeout=60)
            finally:
                if process.poll() is None:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
            self.assertEqual(process.returncode, code, f"{name}: {err}")
            self.assertNotIn("Traceback", err, name)
            self.assertIn("no verdict", err, name)
            deadline = time.monotonic() + 10
            while marked_processes(mark) and time.monotonic() < deadline:
                time.sleep(0.2)
            left = []
            for pid in marked_processes(mark):
                with contextlib.suppress(OSError):
                    left.append(Path(f"/proc/{pid}/cmdline").read_text().replace("\0", " "))
                    os.kill(pid, signal.SIGKILL)
            self.assertEqual(left, [], f"{name}: left running")


if __name__ == "__main__":
    unittest.main()
