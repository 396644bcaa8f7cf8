#!/usr/bin/env python3
"""Builds a small source tree with the asset build and checks what it makes and what it rebuilds."""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.environ.get("BUILD_ASSETS") or os.path.join(HERE, "..", "..", "tools", "build_assets.py")

PALETTE = '{"colours": {"outline": "#7a4652", "pink": "#ffb3c7", "mint": "#97dfbd", "sky": "#94cbf2"}}'
BOX_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="12">'
           '<rect width="20" height="12" fill="{pink}" stroke="{outline}"/></svg>')
DOT_SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle cx="4" cy="4" r="3" fill="{sky}"/></svg>'
SWATCH_TEMPLATE = ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="24">'
                   '<rect width="16" height="{height}" fill="{colour}" stroke="{outline}"/></svg>')
SWATCH_TABLE = "output,colour,height\nicon/1,{pink},24\nicon/2,{mint},12\nicon/3,#336699,18\n"
CLICK = '{"parts": [["synth", "0.05", "sine", "900-500", "fade", "q", "0", "0.05", "0.04"]]}'
TUNE = '{"bpm": 120, "repeat": 2, "tracks": [{"wave": "pluck", "notes": "C4+E4+G4:1 r:0.5 A3:0.5"}]}'
SAY = "pitch: 70\nHello!\n"
TABLE_CSV = b"id,name\r1,one\r2,two\r"
LAYOUT = '{"root": {"name": "layer", "children": []}}'
PLIST = '<?xml version="1.0"?><plist version="1.0"><dict><key>a</key><real>1</real></dict></plist>'

SUMMARY = re.compile(r"assets: (\d+) built, (\d+) up to date, (\d+) removed, (\d+) failed")


def png_size(path):
    with open(path, "rb") as handle:
        head = handle.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def read(path):
    with open(path, "rb") as handle:
        return handle.read()


def is_mp3(path):
    with open(path, "rb") as handle:
        head = handle.read(3)
    return head == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)


class AssetBuildTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="asset-build-test-")
        self.src = os.path.join(self.root, "src")
        self.out = os.path.join(self.root, "out")
        self.font = os.path.join(self.root, "system-font.ttc")
        with open(self.font, "wb") as handle:
            handle.write(b"ttcf" + bytes(range(64)))
        self.write("palette.json", PALETTE)
        self.write("res/box.svg", BOX_SVG)
        self.write("res/dot.svg", DOT_SVG)
        self.write("content/lip/swatch.template.svg", SWATCH_TEMPLATE)
        self.write("content/lip/swatch.table.csv", SWATCH_TABLE)
        self.write("sounds/ui/click.sfx", CLICK)
        self.write("sounds/bgm/Slow Tune.music", TUNE)
        self.write("sounds/voice/hello.say", SAY)
        self.write("fonts/game.ttf.from", self.font + "\n")
        self.write("configs/Table.csv", TABLE_CSV)
        self.write("res/screen.csb.json", LAYOUT)
        self.write("particle/stars.plist", PLIST)
        self.write("README.md", "not an asset")

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def write(self, rel, content):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(content if isinstance(content, bytes) else content.encode("utf-8"))
        return path

    def output(self, rel):
        return os.path.join(self.out, rel)

    def build(self, expect_success=True):
        result = subprocess.run([sys.executable, TOOL, self.src, self.out, "-v"], capture_output=True, text=True)
        if expect_success:
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        else:
            self.assertNotEqual(result.returncode, 0, result.stdout + result.stderr)
        match = SUMMARY.search(result.stdout)
        self.assertIsNotNone(match, result.stdout)
        counts = dict(zip(("built", "current", "removed", "failed"), map(int, match.groups())))
        counts["names"] = sorted(line[len("built "):] for line in result.stdout.splitlines()
                                 if line.startswith("built "))
        counts["stderr"] = result.stderr
        return counts

    def test_first_build_makes_every_kind_and_each_decodes(self):
        counts = self.build()
        self.assertEqual(counts["built"], 12)
        self.assertEqual(png_size(self.output("res/box.png")), (20, 12))
        self.assertEqual(png_size(self.output("res/dot.png")), (8, 8))
        swatches = [self.output(f"content/lip/icon/{n}.png") for n in (1, 2, 3)]
        for path in swatches:
            self.assertEqual(png_size(path), (16, 24))
        contents = [read(path) for path in swatches]
        self.assertEqual(len(set(contents)), 3, "table rows must give different images")
        for rel in ("sounds/ui/click.mp3", "sounds/bgm/Slow Tune.mp3", "sounds/voice/hello.mp3"):
            path = self.output(rel)
            self.assertGreater(os.path.getsize(path), 200, rel)
            self.assertTrue(is_mp3(path), rel)
        self.assertEqual(read(self.output("configs/Table.csv")), TABLE_CSV)
        self.assertEqual(read(self.output("fonts/game.ttf")), read(self.font))
        self.assertEqual(read(self.output("res/screen.csb")), LAYOUT.encode("utf-8"))
        self.assertTrue(os.path.isfile(self.output("particle/stars.plist")))
        for stray in ("palette.json", "README.md", "content/lip/swatch.template.svg", "content/lip/swatch.table.csv"):
            self.assertFalse(os.path.exists(self.output(stray)), stray)

    def test_rebuilds_only_what_changed(self):
        self.build()
        again = self.build()
        self.assertEqual((again["built"], again["current"]), (0, 12))

        cases = [
            ("edited svg", lambda: self.write("res/box.svg", BOX_SVG.replace('width="20"', 'width="21"', 1)),
             ["res/box.png"]),
            ("touched recipe", lambda: os.utime(os.path.join(self.src, "sounds/ui/click.sfx"),
                                                ns=(time.time_ns(), time.time_ns() + 10**9)),
             ["sounds/ui/click.mp3"]),
            # Only the drawings whose colours change are redrawn: dot uses sky, box and swatch 1 use pink.
            ("palette colour", lambda: self.write("palette.json", PALETTE.replace("#ffb3c7", "#ff0000")),
             ["content/lip/icon/1.png", "res/box.png"]),
            ("one table row", lambda: self.write("content/lip/swatch.table.csv",
                                                 SWATCH_TABLE.replace("#336699", "#996633")),
             ["content/lip/icon/1.png", "content/lip/icon/2.png", "content/lip/icon/3.png"]),
            ("voice setting", lambda: self.write("sounds/voice/hello.say", "pitch: 90\nHello!\n"),
             ["sounds/voice/hello.mp3"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                change()
                counts = self.build()
                self.assertEqual(counts["names"], expected)
                self.assertEqual(counts["current"], 12 - len(expected))

    def test_a_changed_table_row_redraws_that_row(self):
        self.build()
        before = read(self.output("content/lip/icon/3.png"))
        self.write("content/lip/swatch.table.csv", SWATCH_TABLE.replace("#336699", "#996633"))
        self.build()
        self.assertNotEqual(read(self.output("content/lip/icon/3.png")), before)

    def test_outputs_of_deleted_sources_are_removed(self):
        self.build()
        os.remove(os.path.join(self.src, "res/dot.svg"))
        shutil.rmtree(os.path.join(self.src, "particle"))
        self.write("content/lip/swatch.table.csv", "output,colour,height\nicon/1,{pink},24\n")
        counts = self.build()
        self.assertEqual(counts["removed"], 4)
        for gone in ("res/dot.png", "particle/stars.plist", "particle", "content/lip/icon/2.png"):
            self.assertFalse(os.path.exists(self.output(gone)), gone)
        self.assertTrue(os.path.isfile(self.output("content/lip/icon/1.png")))

    def test_a_deleted_output_is_made_again(self):
        self.build()
        os.remove(self.output("res/box.png"))
        self.assertEqual(self.build()["names"], ["res/box.png"])

    def test_failures_name_the_source_and_the_reason_and_fail_the_build(self):
        cases = [
            ("res/broken.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect></svg>',
             "malformed SVG"),
            ("res/typo.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" fill="{pinkk}"/>',
             "unknown palette colour: pinkk"),
            ("res/sizeless.svg", '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>', "width in pixels"),
            ("sounds/bad.sfx", '{"parts": [["synth", "0.1", "nosuchwave"]]}', "sox part 1 failed"),
            ("sounds/bad.music", '{"tracks": [{"notes": "H4:1"}]}', "bad note"),
            ("sounds/silent.say", "pitch: 50\n", "nothing to say"),
            ("res/bad.csb.json", '{"root": ', "malformed JSON"),
            ("fonts/missing.ttf.from", "/no/such/font.ttf", "does not exist"),
            ("res/lone.template.svg", BOX_SVG, "template without a table"),
        ]
        for rel, content, reason in cases:
            with self.subTest(rel):
                path = self.write(rel, content)
                counts = self.build(expect_success=False)
                self.assertIn(f"error: {path}", counts["stderr"])
                self.assertIn(reason, counts["stderr"])
                self.assertEqual(counts["failed"], 1)
                os.remove(path)
        # The good sources were built all the same, and nothing is left to do once the bad ones are gone.
        self.assertTrue(os.path.isfile(self.output("res/box.png")))
        self.assertEqual(self.build()["built"], 0)

    def test_a_bad_row_names_its_line(self):
        self.write("content/lip/swatch.table.csv", SWATCH_TABLE + "icon/4,{nope},10\n")
        counts = self.build(expect_success=False)
        self.assertIn("swatch.table.csv: row 5: unknown palette colour: nope", counts["stderr"])
        self.write("content/lip/swatch.table.csv", SWATCH_TABLE + "../../escape,{pink},10\n")
        counts = self.build(expect_success=False)
        self.assertIn("must be a plain path", counts["stderr"])
        self.assertFalse(os.path.exists(os.path.join(self.root, "escape.png")))

    def test_two_sources_for_one_output_fail(self):
        self.write("res/box.png.svg", BOX_SVG)
        counts = self.build(expect_success=False)
        self.assertIn("res/box.png is also made from", counts["stderr"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
