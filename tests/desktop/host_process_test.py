"""The desktop host as a user starts it: its command line, no display, and a real window under a private
X server that takes a click, a drag and the back key, then ends cleanly on SIGTERM."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import Xvfb  # noqa: E402

HOST = os.environ.get("MAKEOVER_HOST", "")
WINDOW_TITLE = "Makeover Game"
QUICK = 60  # seconds for a run that does not open a window (a sanitized start is slow)
WINDOW_WAIT = 60
EXIT_WAIT = 30
# Lines that a healthy run never prints.
BAD_OUTPUT = ("ERROR:", "runtime error:", "AddressSanitizer", "LeakSanitizer", "Assert failed",
              "Exception in thread")


def base_env():
    # Alerts go to the log only: a dialog window would wait for a click that no test gives.
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy",
               JAVA_TOOL_OPTIONS="-Dmakeover.alertDialogs=false")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    return env


def run_host(args, env=None):
    return subprocess.run([HOST] + args, env=env or base_env(), capture_output=True, text=True, timeout=QUICK,
                          stdin=subprocess.DEVNULL)


class CommandLine(unittest.TestCase):
    def test_help_prints_usage_and_succeeds(self):
        result = run_host(["--help"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Usage:", result.stdout)
        for option in ("--size", "--assets", "--data-dir", "--log-level", "MAKEOVER_LOG_LEVEL"):
            self.assertIn(option, result.stdout)

    def test_bad_options_print_the_reason_and_usage(self):
        for args in (["--bogus"], ["--size", "big"], ["--size"], ["--data-dir="]):
            with self.subTest(args=args):
                result = run_host(args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("Usage:", result.stderr)
                self.assertEqual(result.stdout, "")

    def test_without_a_display_it_says_so_and_fails(self):
        result = run_host([])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("display", result.stderr)

    def test_assets_folder_must_exist(self):
        with Xvfb() as server:
            env = dict(base_env(), DISPLAY=server.display)
            result = run_host(["--assets", "/nonexistent/assets"], env)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertIn("/nonexistent/assets", result.stderr)


class InAWindow(unittest.TestCase):
    def setUp(self):
        self.xvfb = Xvfb().__enter__()
        self.addCleanup(self.xvfb.__exit__, None, None, None)
        self.home = tempfile.mkdtemp(prefix="makeover-host-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.env = dict(base_env(), DISPLAY=self.xvfb.display, HOME=self.home)
        self.env.pop("XDG_DATA_HOME", None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True,
                              timeout=WINDOW_WAIT, check=True).stdout

    def start(self, args):
        log = open(os.path.join(self.home, "host.log"), "w+")
        self.addCleanup(log.close)
        host = subprocess.Popen([HOST] + args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)

        def stop():
            if host.poll() is None:
                host.kill()
                host.wait()
        self.addCleanup(stop)
        return host, log

    def wait_for_window(self, host, log):
        deadline = time.monotonic() + WINDOW_WAIT
        while time.monotonic() < deadline:
            if host.poll() is not None:
                self.fail("the host ended early with %d:\n%s" % (host.returncode, self.output(log)))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", WINDOW_TITLE], env=self.env,
                                   capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.2)
        self.fail("no window appeared:\n" + self.output(log))

    @staticmethod
    def output(log):
        log.flush()
        log.seek(0)
        return log.read()

    def test_window_takes_input_and_sigterm_ends_it_cleanly(self):
        if shutil.which("xdotool") is None:
            self.fail("xdotool is needed (apt-get install xdotool)")
        host, log = self.start(["--size", "360x540"])
        window = self.wait_for_window(host, log)
        self.assertEqual(self.xdotool("getwindowgeometry", "--shell", window).split()[3:5],
                         ["WIDTH=360", "HEIGHT=540"])
        self.xdotool("mousemove", "--sync", "--window", window, "180", "270", "click", "1")
        self.xdotool("mousedown", "1", "mousemove", "--sync", "--window", window, "60", "100", "mouseup", "1")
        self.xdotool("key", "Escape")
        time.sleep(0.5)  # a few frames with that input
        self.assertIsNone(host.poll(), "the host ended on input:\n" + self.output(log))

        host.send_signal(signal.SIGTERM)
        try:
            code = host.wait(timeout=EXIT_WAIT)
        except subprocess.TimeoutExpired:
            self.fail("the host did not end on SIGTERM:\n" + self.output(log))
        text = self.output(log)
        self.assertEqual(code, 0, text)
        self.assertIn("JNI_OnLoad", text, "the Java side did not load the game library")
        for bad in BAD_OUTPUT:
            self.assertNotIn(bad, text)
        # Info and above by default: the bridges' error lines, not the tracing lines (the back key's).
        self.assertIn("E/from jni: ", text)
        self.assertNotIn("D/", text)
        self.assertTrue(os.path.isdir(os.path.join(self.home, ".local", "share", "makeover-game")),
                        "the default data folder was not made")

    def wait_for_line(self, host, log, text, times=1):
        deadline = time.monotonic() + WINDOW_WAIT
        while time.monotonic() < deadline:
            if self.output(log).count(text) >= times:
                return
            if host.poll() is not None:
                self.fail("the host ended early with %d:\n%s" % (host.returncode, self.output(log)))
            time.sleep(0.2)
        self.fail("no line %r:\n%s" % (text, self.output(log)))

    def wait_for_named_window(self, name, present=True):
        deadline = time.monotonic() + WINDOW_WAIT
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=self.env,
                                   capture_output=True, text=True)
            if (found.returncode == 0 and found.stdout.split() != []) == present:
                return
            time.sleep(0.2)
        self.fail("the window %r %s" % (name, "never appeared" if present else "stayed"))

    def test_back_key_on_the_home_screen_asks_and_quits_cleanly(self):
        if shutil.which("xdotool") is None:
            self.fail("xdotool is needed (apt-get install xdotool)")
        # The dialogs are real here. The Java VM's blocks for the libraries that Swing loads are recorded
        # without the VM's frames by the fast unwinder, so they escape its suppression, and the full
        # unwinder makes the sanitized game too slow to play; this run does not check for leaks.
        self.env.pop("JAVA_TOOL_OPTIONS", None)
        self.env["ASAN_OPTIONS"] = "detect_leaks=0"
        data = os.path.join(self.home, "saves")
        host, log = self.start(["--size", "360x540", "--data-dir", data])
        window = self.wait_for_window(host, log)
        self.wait_for_line(host, log, 'interstitial "home"')  # the home screen has entered
        question = "确认退出游戏吗？"

        # The back key pressed again while the question is open asks no second question.
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "Escape")
        self.wait_for_named_window(question)
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "Escape")
        self.wait_for_line(host, log, 'alert: "%s"' % question, times=2)
        time.sleep(1)
        dialogs = self.xdotool("search", "--onlyvisible", "--name", question).split()
        self.assertEqual(len(dialogs), 1, "two questions are open")

        # Cancel (the second text, which has the focus) closes the dialog and the game goes on. A click
        # on the dialog's corner, away from its buttons, gives it the keyboard again.
        geometry = dict(line.split("=") for line in
                        self.xdotool("getwindowgeometry", "--shell", dialogs[0]).split())
        self.xdotool("mousemove", "--sync", str(int(geometry["X"]) + 6), str(int(geometry["Y"]) + 6),
                     "click", "1")
        time.sleep(0.5)
        self.xdotool("key", "space")
        self.wait_for_named_window(question, present=False)
        time.sleep(0.5)
        self.assertIsNone(host.poll(), "cancel ended the game:\n" + self.output(log))

        # The other button quits: the host ends as when its window closes, with the saves on disk.
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", "Escape")
        self.wait_for_named_window(question)
        self.xdotool("key", "Tab", "space")
        try:
            code = host.wait(timeout=EXIT_WAIT)
        except subprocess.TimeoutExpired:
            self.fail("quitting did not end the host:\n" + self.output(log))
        text = self.output(log)
        self.assertEqual(code, 0, text)
        self.assertIn("alert: quit", text)
        for bad in BAD_OUTPUT:
            self.assertNotIn(bad, text)
        with open(os.path.join(data, "settings.json"), encoding="utf-8") as saved:
            self.assertTrue(json.load(saved).get("firstInHome"), "the saved settings are not complete")

    def test_explicit_data_dir_is_made(self):
        data = os.path.join(self.home, "saves", "nested")
        host, log = self.start(["--size", "200x300", "--data-dir", data])
        self.wait_for_window(host, log)
        host.send_signal(signal.SIGINT)
        self.assertEqual(host.wait(timeout=EXIT_WAIT), 0, self.output(log))
        self.assertTrue(os.path.isdir(data))

    def test_debug_lines_are_shown_when_asked_for(self):
        for args, variable in ((["--log-level", "debug"], "error"), ([], "debug")):
            with self.subTest(args=args, variable=variable):
                self.env["MAKEOVER_LOG_LEVEL"] = variable
                host, log = self.start(["--size", "200x300"] + args)
                self.wait_for_window(host, log)
                self.wait_for_line(host, log, "D/engine: ")
                host.send_signal(signal.SIGTERM)
                self.assertEqual(host.wait(timeout=EXIT_WAIT), 0, self.output(log))


if __name__ == "__main__":
    if not HOST or not os.access(HOST, os.X_OK):
        print("set MAKEOVER_HOST to the host executable", file=sys.stderr)
        sys.exit(2)
    unittest.main(verbosity=2)
