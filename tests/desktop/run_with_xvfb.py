"""Runs a command with DISPLAY set to a private Xvfb server; exits with the command's exit code."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import Xvfb  # noqa: E402


def main():
    if len(sys.argv) < 2:
        print("usage: run_with_xvfb.py COMMAND [ARG...]", file=sys.stderr)
        return 2
    with Xvfb() as server:
        env = dict(os.environ, DISPLAY=server.display)
        env.pop("WAYLAND_DISPLAY", None)
        return subprocess.call(sys.argv[1:], env=env)


if __name__ == "__main__":
    sys.exit(main())
