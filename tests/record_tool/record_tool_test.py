#!/usr/bin/env python3
"""tevalo-record over the fixture records: each command's output and exit code, the SVG as XML,
and a convert round trip. Usage: record_tool_test.py TOOL [RUNNER]; RUNNER (e.g. wine-run.sh)
runs a cross-built TOOL. The tool runs in a scratch folder with relative paths, which name the
same files on Linux and under Wine."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

FIXTURES = Path(__file__).resolve().parent / "fixtures"
TOOL = None
RUNNER = []

TEVALO_VERSION_TEXT = ("Can not load this version of Pellara Record File. "
                       "You may need to update Tevalo to the latest version.")

# (what, arguments, exit code, texts in standard output, texts in the error output)
CASES = [
    ("info of a Tevalo record", ["info", "mouse_keys.teva"], 0,
     ["kind: Tevalo record (TEVA)\n", "version: 2\n", "description: abc\n", "events: 10\n",
      "duration: 285 ms\n", "bounds: x 10 to 200, y -40 to 300\n", "move: 2\n", "left-down: 1\n",
      "right-up: 1\n", "wheel: 1\n", "key-down: 2\n", "key-up: 1\n"], []),
    ("info of a Pellara record", ["info", "mouse.pela"], 0,
     ["kind: Pellara record (PELA)\n", "description: Kreis \u00fc\n", "events: 3\n", "duration: 20 ms\n",
      "bounds: x 0 to 5, y 0 to 5\n", "middle-down: 1\n"], []),
    ("info of version 3", ["info", "version3.teva"], 1, [], [TEVALO_VERSION_TEXT]),
    ("info of a truncated record", ["info", "truncated.teva"], 1, [], ["Invalid file format.\n"]),
    ("dump as text", ["dump", "mouse_keys.teva"], 0,
     ["0 move x=10 y=20 delay=100\n", "2 left-up x=10 y=20 delay=30\n", "3 key-down vk=0x41 delay=20\n",
      "6 right-down x=200 y=300 delay=5\n", "8 wheel x=150 y=-40 delta=120 delay=25\n",
      "9 key-down vk=0x10 delay=0\n"], []),
    ("dump of a Pellara record", ["dump", "mouse.pela"], 0, ["1 middle-down x=5 y=5 delay=10\n"], []),
    ("dump of an odd events chunk", ["dump", "odd_events.teva"], 1, [], ["Invalid file format.\n"]),
    ("dump of version 3", ["dump", "--json", "version3.teva"], 1, [], [TEVALO_VERSION_TEXT]),
    ("check of a valid Tevalo record", ["check", "mouse_keys.teva"], 0, ["mouse_keys.teva: valid, 10 events\n"], []),
    ("check of a valid Pellara record", ["check", "mouse.pela"], 0, ["mouse.pela: valid, 3 events\n"], []),
    ("check of version 3", ["check", "version3.teva"], 1, [], [TEVALO_VERSION_TEXT]),
    ("check of version 3 named as a Pellara record", ["check", "version3.pela"], 1, [],
     ["You may need to update Pellara to the latest version."]),
    ("check of a truncated record", ["check", "truncated.teva"], 1, [], ["Invalid file format.\n"]),
    ("check of an odd events chunk", ["check", "odd_events.teva"], 1, [], ["Invalid file format.\n"]),
    ("check of an empty file", ["check", "empty.teva"], 1, [], ["Can not open file: 'empty.teva'\n"]),
    ("check of a missing file", ["check", "missing.teva"], 1, [], ["Can not open file: 'missing.teva'\n"]),
    ("convert of a truncated record", ["convert", "truncated.teva", "out.pela"], 1, [], ["Invalid file format.\n"]),
    ("convert of version 3", ["convert", "version3.teva", "out.pela"], 1, [], [TEVALO_VERSION_TEXT]),
    ("convert to an unknown extension", ["convert", "mouse_keys.teva", "out.txt"], 2, [],
     ["the output must end in .teva or .pela"]),
    ("convert with one file", ["convert", "mouse_keys.teva"], 2, [], ["expected 2 files"]),
    ("plot of an odd events chunk", ["plot", "odd_events.teva"], 1, [], ["Invalid file format.\n"]),
    ("no command", [], 2, [], ["usage: tevalo-record <command>"]),
    ("unknown command", ["frobnicate", "mouse.pela"], 2, [], ["unknown command 'frobnicate'"]),
    ("command without its file", ["info"], 2, [], ["expected 1 file", "usage: tevalo-record info"]),
    ("unknown option", ["dump", "--xml", "mouse.pela"], 2, [], ["unknown option '--xml'"]),
    ("--json on a command without it", ["check", "--json", "mouse.pela"], 2, [], ["unknown option '--json'"]),
    ("help of the tool", ["--help"], 0, ["commands:\n", "  convert <input> <output>"], []),
] + [(f"help of {command}", [command, "--help"], 0, [f"usage: tevalo-record {command}"], [])
     for command in ("info", "dump", "check", "convert", "plot")]


class RecordToolTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tevalo-record-"))
        for fixture in FIXTURES.glob("*.*"):
            shutil.copy(fixture, self.folder)
        shutil.copy(FIXTURES / "version3.teva", self.folder / "version3.pela")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_tool(self, *arguments):
        result = subprocess.run(RUNNER + [TOOL, *arguments], cwd=self.folder, capture_output=True, timeout=120)
        # A Windows program writes its standard streams in text mode.
        return (result.returncode, result.stdout.decode().replace("\r\n", "\n"),
                result.stderr.decode().replace("\r\n", "\n"))

    def dump_json(self, name):
        status, output, errors = self.run_tool("dump", "--json", name)
        self.assertEqual(status, 0, errors)
        return json.loads(output)

    def test_commands(self):
        for what, arguments, status, outputs, errors in CASES:
            with self.subTest(what):
                actual_status, actual_output, actual_errors = self.run_tool(*arguments)
                self.assertEqual(actual_status, status, actual_output + actual_errors)
                for text in outputs:
                    self.assertIn(text, actual_output)
                for text in errors:
                    self.assertIn(text, actual_errors)
                self.assertEqual(actual_errors == "", not errors)

    def test_json_dump_holds_every_field(self):
        record = self.dump_json("mouse_keys.teva")
        self.assertEqual(record["description"], "abc")
        self.assertEqual(len(record["events"]), 10)
        self.assertEqual(record["events"][8],
                         {"type": "wheel", "code": 7, "x": 150, "y": -40, "wheelDelta": 120, "delay": 25})
        self.assertEqual(self.dump_json("mouse.pela")["description"], "Kreis \u00fc")

    def test_plot_is_an_svg_of_the_mouse_path(self):
        status, output, errors = self.run_tool("plot", "mouse_keys.teva")
        self.assertEqual(status, 0, errors)
        svg = ElementTree.fromstring(output.encode())
        namespace = "{http://www.w3.org/2000/svg}"
        self.assertEqual(svg.tag, namespace + "svg")
        left, top, width, height = (int(value) for value in svg.get("viewBox").split())
        self.assertTrue(left <= 10 and top <= -40 and left + width >= 200 and top + height >= 300)
        points = svg.find(namespace + "polyline").get("points").split()
        self.assertEqual(points, ["10,20", "10,20", "10,20", "200,300", "200,300", "200,300", "150,-40"])
        clicks = [circle.get("class") for circle in svg.iter(namespace + "circle")]
        self.assertEqual(clicks, ["click left", "click right"])
        self.assertEqual(len(svg.findall(namespace + "polygon")), 1)

    def test_convert_round_trip_keeps_mouse_events_and_duration(self):
        original = self.dump_json("mouse_keys.teva")["events"]
        for source, target in (("mouse_keys.teva", "converted.pela"), ("converted.pela", "back.teva")):
            status, output, errors = self.run_tool("convert", source, target)
            self.assertEqual((status, output, errors), (0, "", ""))
        self.assertEqual((self.folder / "converted.pela").read_bytes()[:4], b"PELA")
        self.assertEqual((self.folder / "back.teva").read_bytes()[:4], b"TEVA")
        mouse_only = self.dump_json("converted.pela")
        back = self.dump_json("back.teva")
        self.assertEqual(back, mouse_only)
        self.assertEqual(mouse_only["description"], "abc")

        def without_delay(event):
            return {key: value for key, value in event.items() if key != "delay"}
        self.assertEqual([without_delay(event) for event in mouse_only["events"]],
                         [without_delay(event) for event in original if event["code"] <= 7])
        self.assertEqual(sum(event["delay"] for event in mouse_only["events"]),
                         sum(event["delay"] for event in original))
        # The key presses' 60 ms follow the left release, the event before them.
        self.assertEqual(mouse_only["events"][2]["delay"], 90)


if __name__ == "__main__":
    # Absolute: the tool runs in the scratch folder.
    TOOL = str(Path(sys.argv[1]).resolve())
    RUNNER = [str(Path(runner).resolve()) for runner in sys.argv[2:3]]
    unittest.main(argv=sys.argv[:1], verbosity=2)
