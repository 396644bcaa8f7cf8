"""A private X server for tests of the desktop host: Xvfb on a free display, found with -displayfd."""

import os
import select
import subprocess
import time

SCREEN = "1280x1024x24"
START_TIMEOUT = 15.0  # seconds


class Xvfb:
    def __init__(self):
        self.process = None
        self.display = None

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write_fd)
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        with os.fdopen(read_fd, "rb") as reader:
            while not number.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                if remaining <= 0 or not select.select([reader], [], [], remaining)[0]:
                    break
                chunk = os.read(reader.fileno(), 16)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.__exit__(None, None, None)
            raise RuntimeError("Xvfb did not start (is the xvfb package installed?)")
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return False
