"""scripts/web's arguments: answered, or refused in one line, before anything is built.

The script runs from a scratch copy of the project that holds only it, with stand-ins for the
dependency installer and cmake that note being called, so that no test builds the web version.
"""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[3] / "scripts" / "web"

STAND_IN = """#!/bin/sh
echo "$0 $*" >> "{log}"
mkdir -p build/web && echo velmarin > build/web/index.html
"""


class WebScript(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="velmarin-web-script-"))
        (self.folder / "scripts").mkdir()
        (self.folder / "scripts" / "web").write_bytes(SCRIPT.read_bytes())
        (self.folder / "scripts" / "web").chmod(0o755)
        self.log = self.folder / "called"
        bin_folder = self.folder / "bin"
        bin_folder.mkdir()
        for stand_in in (self.folder / "scripts" / "install-dependencies", bin_folder / "cmake"):
            stand_in.write_text(STAND_IN.format(log=self.log))
            stand_in.chmod(0o755)
        self.env = dict(os.environ, PATH=f"{bin_folder}:{os.environ['PATH']}")

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.folder)], check=True)

    def run_script(self, *args):
        return subprocess.run([str(self.folder / "scripts" / "web"), *args], env=self.env,
                              capture_output=True, text=True, timeout=30)

    def built(self):
        return self.log.exists()

    def test_help_answers_without_building(self):
        for flag in ("--help", "-h"):
            with self.subTest(flag=flag):
                result = self.run_script("build", flag)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith("Usage: scripts/web"))
                self.assertIn("--port PORT", result.stdout)
                self.assertEqual(result.stderr, "")
                self.assertFalse(self.built())

    def test_bad_arguments_are_refused_in_one_line(self):
        cases = [
            (["--port", "99999"], "web: bad port '99999' (a number from 1 to 65535)"),
            (["--port", "65536"], "web: bad port '65536' (a number from 1 to 65535)"),
            (["--port", "0"], "web: bad port '0' (a number from 1 to 65535)"),
            (["--port", "00000"], "web: bad port '00000' (a number from 1 to 65535)"),
            (["--port", "-1"], "web: bad port '-1' (a number from 1 to 65535)"),
            (["--port", "80a"], "web: bad port '80a' (a number from 1 to 65535)"),
            (["--port", "123456789012345678901"],
             "web: bad port '123456789012345678901' (a number from 1 to 65535)"),
            (["--port="], "web: bad port '' (a number from 1 to 65535)"),
            (["--port"], "web: --port needs a port (a number from 1 to 65535)"),
            (["--serve"], "web: unknown argument '--serve' (usage: scripts/web [build] "
                          "[--port PORT])"),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                result = self.run_script(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr, line + "\n")
                self.assertFalse(self.built())

    def test_a_port_in_use_is_said_in_one_line_before_the_build(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            result = self.run_script("--port", str(port))
        self.assertEqual(result.returncode, 3)
        self.assertEqual(result.stderr,
                         f"web: port {port} is in use (choose another with --port)\n")
        self.assertFalse(self.built())

    def test_a_good_port_is_served_as_given(self):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        server = subprocess.Popen([str(self.folder / "scripts" / "web"), f"--port=0{port}"],
                                  env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  text=True)
        try:
            line = ""
            while "Play it at" not in line:
                line = server.stdout.readline()
                self.assertTrue(line, "the script ended without serving")
            self.assertIn(f"http://127.0.0.1:{port}/", line)
            deadline = time.monotonic() + 10
            while True:
                try:
                    with urllib.request.urlopen(f"http://127.0.0.1:{port}/index.html") as page:
                        self.assertEqual(page.read(), b"velmarin\n")
                    break
                except OSError:
                    self.assertLess(time.monotonic(), deadline)
                    time.sleep(0.1)
        finally:
            server.terminate()
            server.communicate(timeout=10)
        self.assertTrue(self.built())


if __name__ == "__main__":
    program = unittest.main(exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
