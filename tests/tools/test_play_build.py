"""./play builds what the game needs and nothing else: it is run with a stand-in cmake that records what it
is asked, then the configuration it asked for is made for real in a scratch folder, and ninja lists every
command of the build it asked for, without running them."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("GAME_SOURCE_DIR", "")
RECORDING_CMAKE = """#!/bin/sh
printf '%s\\n' "$*" >> "$CMAKE_CALLS"
"""


class PlayBuild(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="play-build-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def play_cmake_calls(self):
        bin_dir = os.path.join(self.scratch, "bin")
        os.mkdir(bin_dir)
        with open(os.path.join(bin_dir, "cmake"), "w") as fake:
            fake.write(RECORDING_CMAKE)
        os.chmod(os.path.join(bin_dir, "cmake"), 0o755)
        calls = os.path.join(self.scratch, "calls")
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], CMAKE_CALLS=calls)
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)  # the game that ./play starts at the end stops at once
        subprocess.run([os.path.join(SOURCE, "play"), "--help"], env=env, capture_output=True, timeout=120)
        with open(calls) as recorded:
            return [line.split() for line in recorded.read().splitlines()]

    def test_play_builds_the_game_and_no_test_or_benchmark(self):
        calls = self.play_cmake_calls()
        configure = [c for c in calls if c[:1] == ["--preset"]]
        build = [c for c in calls if c[:1] == ["--build"]]
        self.assertEqual(len(configure), 1, calls)
        self.assertEqual(len(build), 1, calls)
        configure_preset = configure[0][1]
        build_args = build[0]
        self.assertEqual(build_args[1], "--preset", build_args)
        with open(os.path.join(SOURCE, "CMakePresets.json")) as presets:
            build_presets = {p["name"]: p for p in json.load(presets)["buildPresets"]}
        preset = build_presets[build_args[2]]
        self.assertEqual(preset["configurePreset"], configure_preset)
        targets = list(preset.get("targets", []))
        if "--target" in build_args:
            targets += build_args[build_args.index("--target") + 1:]
        if not targets:
            targets = ["all"]

        tree = os.path.join(self.scratch, "tree")
        subprocess.run(["cmake", "--preset", configure_preset, "-S", SOURCE, "-B", tree], check=True,
                       capture_output=True, timeout=240)
        commands = subprocess.run(["ninja", "-C", tree, "-t", "commands"] + targets, check=True,
                                  capture_output=True, text=True, timeout=120).stdout
        for needed in ("makeover-game", "libgame.so", "game.jar", "build_assets.py"):
            self.assertIn(needed, commands)
        for unwanted in ("/tests/", "/bench/", "gtest", "benchmark"):
            extra = [line for line in commands.splitlines() if unwanted in line]
            self.assertEqual(extra, [], "./play runs %d build steps for %s, such as: %s"
                             % (len(extra), unwanted, extra[0][-160:] if extra else ""))


if __name__ == "__main__":
    if not SOURCE:
        print("set GAME_SOURCE_DIR to the source folder", file=sys.stderr)
        sys.exit(2)
    unittest.main(verbosity=2)
