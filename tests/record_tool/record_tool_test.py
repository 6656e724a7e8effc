#!/usr/bin/env python3
"""tevalo-record over the fixture records: each command's output and exit code, the plot's SVG as
XML, converts and edits read back with dump. Usage: record_tool_test.py TOOL [RUNNER]; RUNNER
(e.g. wine-run.sh) runs a cross-built TOOL. The tool runs in a scratch folder with relative paths, which name the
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

NAMESPACE = "{http://www.w3.org/2000/svg}"

# (what, arguments, exit code, texts in standard output, texts in the error output)
CASES = [
    ("info of a Tevalo record", ["info", "mouse_keys.teva"], 0,
     ["kind: Tevalo record (TEVA)\n", "version: 2\n", "description: abc\n", "events: 10\n",
      "duration: 285 ms\n", "bounds: x 10 to 200, y -40 to 300\n", "move: 2\n", "left-down: 1\n",
      "right-up: 1\n", "wheel: 1\n", "key-down: 2\n", "key-up: 1\n"], []),
    ("info of a Pellara record", ["info", "mouse.pela"], 0,
     ["kind: Pellara record (PELA)\n", "description: Kreis \u00fc\n", "events: 3\n", "duration: 20 ms\n",
      "bounds: x 0 to 5, y 0 to 5\n", "middle-down: 1\n"], []),
    ("info of version 3", ["info", "version3.teva"], 1, [],
     ["tevalo-record: 'version3.teva' is a record of version 3; the programs and this tool read versions up to 2\n"]),
    ("info of a truncated record", ["info", "truncated.teva"], 1, [],
     ["tevalo-record: 'truncated.teva' is not a record the programs can read: its chunks are missing or damaged\n"]),
    ("info of a record without press windows", ["info", "mouse_keys.teva"], 0, ["windows: none\n"], []),
    ("info lists the windows pressed in", ["info", "windows.teva"], 0,
     ["windows: 2\n  'Untitled - Notepad' (Notepad, notepad.exe): 1 press\n  'Save As' (#32770, notepad.exe): 1 press\n"],
     []),
    ("check of a record with press windows", ["check", "windows.teva"], 0,
     ["windows.teva: valid, 10 events, the windows of 2 presses\n"], []),
    ("check of damaged press windows", ["check", "damaged_windows.teva"], 1, [],
     ["tevalo-record: 'damaged_windows.teva' has damaged press windows: "
      "the programs play it without following windows\n"]),
    ("info of damaged press windows", ["info", "damaged_windows.teva"], 0, ["events: 10\n", "windows: none\n"], []),
    ("dump as text", ["dump", "mouse_keys.teva"], 0,
     ["0 move x=10 y=20 delay=100\n", "2 left-up x=10 y=20 delay=30\n", "3 key-down vk=0x41 delay=20\n",
      "6 right-down x=200 y=300 delay=5\n", "8 wheel x=150 y=-40 delta=120 delay=25\n",
      "9 key-down vk=0x10 delay=0\n"], []),
    ("dump of a Pellara record", ["dump", "mouse.pela"], 0, ["1 middle-down x=5 y=5 delay=10\n"], []),
    ("dump of an odd events chunk", ["dump", "odd_events.teva"], 1, [], ["'odd_events.teva' is not a record"]),
    ("dump of version 3", ["dump", "--json", "version3.teva"], 1, [], ["'version3.teva' is a record of version 3"]),
    ("check of a valid Tevalo record", ["check", "mouse_keys.teva"], 0, ["mouse_keys.teva: valid, 10 events\n"], []),
    ("check of a valid Pellara record", ["check", "mouse.pela"], 0, ["mouse.pela: valid, 3 events\n"], []),
    ("check of a record without events", ["check", "no_events.teva"], 0, ["no_events.teva: valid, 0 events\n"], []),
    ("check of version 3", ["check", "version3.teva"], 1, [], ["'version3.teva' is a record of version 3"]),
    ("check of a truncated record", ["check", "truncated.teva"], 1, [], ["'truncated.teva' is not a record"]),
    ("check of an odd events chunk", ["check", "odd_events.teva"], 1, [], ["'odd_events.teva' is not a record"]),
    ("check of an empty file", ["check", "empty.teva"], 1, [], ["tevalo-record: cannot read 'empty.teva': it is empty\n"]),
    ("check of a missing file", ["check", "missing.teva"], 1, [],
     ["tevalo-record: cannot read 'missing.teva': there is no such file\n"]),
    ("check of a folder", ["check", "."], 1, [], ["tevalo-record: cannot read '.': it is a folder\n"]),
    ("convert of a truncated record", ["convert", "truncated.teva", "out.pela"], 1, [], ["'truncated.teva' is not a record"]),
    ("convert of version 3", ["convert", "version3.teva", "out.pela"], 1, [], ["'version3.teva' is a record of version 3"]),
    ("convert of a record without mouse events", ["convert", "keys_only.teva", "out.pela"], 1, [],
     ["tevalo-record: 'keys_only.teva' has no mouse events: 'out.pela' was not written\n"]),
    ("convert of a record without events", ["convert", "no_events.teva", "out.teva"], 1, [],
     ["tevalo-record: 'no_events.teva' has no events: 'out.teva' was not written\n"]),
    ("convert into a missing folder", ["convert", "mouse_keys.teva", "missing/out.pela"], 1, [],
     ["tevalo-record: cannot write 'missing/out.pela'; nothing was changed there\n"]),
    ("convert to an unknown extension", ["convert", "mouse_keys.teva", "out.txt"], 2, [],
     ["the output must end in .teva or .pela"]),
    ("convert with one file", ["convert", "mouse_keys.teva"], 2, [], ["expected 2 files"]),
    ("edit to an unknown extension", ["edit", "strokes.teva", "out.txt", "--scale", "2"], 2, [],
     ["the output must end in .teva or .pela"]),
    ("edit deleting past the end", ["edit", "strokes.teva", "out.teva", "--delete", "40-47"], 2, [],
     ["tevalo-record edit: --delete 40-47: the record has 47 events at that point, numbered 0 to 46\n"]),
    ("edit deleting past the end the edits before made", ["edit", "strokes.teva", "out.teva", "--delete", "0-9",
                                                          "--delete", "40"], 2, [],
     ["--delete 40: the record has 37 events at that point"]),
    ("edit leaving nothing", ["edit", "strokes.teva", "out.teva", "--delete", "0-"], 1, [],
     ["tevalo-record: the edits leave no events of 'strokes.teva': 'out.teva' was not written\n"]),
    ("edit leaving no mouse events", ["edit", "strokes.teva", "out.pela", "--delete", "0-44"], 1, [],
     ["tevalo-record: the edits leave no mouse events of 'strokes.teva': 'out.pela' was not written\n"]),
    ("edit of an unreadable record", ["edit", "truncated.teva", "out.teva", "--scale", "2"], 1, [],
     ["'truncated.teva' is not a record"]),
    ("edit option without its value", ["edit", "strokes.teva", "out.teva", "--scale"], 2, [],
     ["--scale needs a value: give a factor of 0 or more, such as 0.5\n"]),
    ("edit with a wrong time", ["edit", "strokes.teva", "out.teva", "--max-idle", "2"], 2, [],
     ["--max-idle 2: give a time such as 2s or 500ms\n"]),
    ("edit with a wrong factor", ["edit", "strokes.teva", "out.teva", "--scale=-1"], 2, [],
     ["--scale -1: give a factor of 0 or more"]),
    ("edit with a wrong distance", ["edit", "strokes.teva", "out.teva", "--simplify", "2 px"], 2, [],
     ["--simplify 2 px: give a distance such as 2px\n"]),
    ("edit with backward events", ["edit", "strokes.teva", "out.teva", "--delete", "20-10"], 2, [],
     ["--delete 20-10: give event numbers as dump prints them"]),
    ("edit with a wrong hotkey", ["edit", "strokes.teva", "out.teva", "--trim-stop-keys=meta+F2"], 2, [],
     ["--trim-stop-keys meta+F2: give the hotkey after =, such as --trim-stop-keys=ctrl+alt+F10\n"]),
    ("edit with an unknown edit", ["edit", "strokes.teva", "out.teva", "--trim"], 2, [], ["unknown option '--trim'"]),
    ("plot of an odd events chunk", ["plot", "odd_events.teva"], 1, [], ["'odd_events.teva' is not a record"]),
    ("no command", [], 2, [], ["usage: tevalo-record <command>"]),
    ("unknown command", ["frobnicate", "mouse.pela"], 2, [], ["unknown command 'frobnicate'"]),
    ("command without its file", ["info"], 2, [], ["expected 1 file", "usage: tevalo-record info"]),
    ("unknown option", ["dump", "--xml", "mouse.pela"], 2, [], ["unknown option '--xml'"]),
    ("--json on a command without it", ["check", "--json", "mouse.pela"], 2, [], ["unknown option '--json'"]),
    ("an edit on a command without edits", ["convert", "--scale", "2", "a.teva", "b.teva"], 2, [],
     ["unknown option '--scale'"]),
    ("help of the tool", ["--help"], 0, ["commands:\n", "  convert <input> <output>", "  edit <input> <output>"], []),
] + [(f"help of {command}", [command, "--help"], 0, [f"usage: tevalo-record {command}"], [])
     for command in ("info", "dump", "check", "convert", "edit", "plot")]


def without_delay(event):
    return {key: value for key, value in event.items() if key != "delay"}


class RecordToolTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tevalo-record-"))
        for fixture in FIXTURES.glob("*.*"):
            shutil.copy(fixture, self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_tool(self, *arguments):
        result = subprocess.run(RUNNER + [TOOL, *arguments], cwd=self.folder, capture_output=True, timeout=120)
        # A Windows program writes its standard streams in text mode.
        return (result.returncode, result.stdout.decode().replace("\r\n", "\n"),
                result.stderr.decode().replace("\r\n", "\n"))

    def run_ok(self, *arguments):
        status, output, errors = self.run_tool(*arguments)
        self.assertEqual((status, errors), (0, ""), output)
        return output

    def dump_json(self, name):
        return json.loads(self.run_ok("dump", "--json", name))

    def events(self, name):
        return self.dump_json(name)["events"]

    def plot(self, name):
        return ElementTree.fromstring(self.run_ok("plot", name).encode())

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
                # The tool's own words: none of the programs' advice.
                self.assertNotIn("You may need", actual_errors)
                self.assertFalse(list(self.folder.glob("out.*")), "nothing written on a failure")

    def test_json_dump_holds_every_field(self):
        record = self.dump_json("mouse_keys.teva")
        self.assertEqual(record["description"], "abc")
        self.assertEqual(len(record["events"]), 10)
        self.assertEqual(record["events"][8],
                         {"type": "wheel", "code": 7, "x": 150, "y": -40, "wheelDelta": 120, "delay": 25})
        self.assertEqual(self.dump_json("mouse.pela")["description"], "Kreis \u00fc")

    def test_json_dump_carries_the_window_of_each_press(self):
        events = self.events("windows.teva")
        self.assertEqual(events[1]["window"],
                         {"class": "Notepad", "title": "Untitled - Notepad", "program": "notepad.exe",
                          "left": 0, "top": 0, "width": 640, "height": 480, "offsetX": 10, "offsetY": 20})
        self.assertEqual(events[6]["window"]["offsetX"], 100)
        self.assertEqual([i for i, event in enumerate(events) if "window" in event], [1, 6])

    def test_convert_keeps_the_press_windows_and_an_edit_that_cuts_a_press_drops_them(self):
        windows = [event["window"] for event in self.events("windows.teva") if "window" in event]
        self.run_ok("convert", "windows.teva", "out.pela")
        self.run_ok("convert", "out.pela", "out.teva")
        for name in ("out.pela", "out.teva"):
            events = self.events(name)
            self.assertEqual([event["window"] for event in events if "window" in event], windows)
            self.assertEqual(events[4]["type"], "right-down", "the key events are gone before it")
            self.assertIn("window", events[4])
        self.assertIn("windows: 2\n", self.run_ok("info", "out.pela"))

        output = self.run_ok("edit", "windows.teva", "cut.teva", "--delete", "1-2")
        self.assertIn("leave out button presses of 'windows.teva': 'cut.teva' does not follow windows", output)
        self.assertIn("windows: none\n", self.run_ok("info", "cut.teva"))
        self.run_ok("edit", "windows.teva", "fast.teva", "--scale", "0.5")
        self.assertIn("windows: 2\n", self.run_ok("info", "fast.teva"))

    def test_plot_shows_the_path_on_the_screen_with_its_ends_marks_and_legend(self):
        svg = self.plot("mouse_keys.teva")
        self.assertEqual(svg.tag, NAMESPACE + "svg")
        background = svg.find(NAMESPACE + "rect")
        self.assertEqual((background.get("class"), background.get("fill")), ("background", "white"))
        screen = svg.find(f"{NAMESPACE}rect[@class='screen']")
        self.assertAlmostEqual(float(screen.get("width")) / float(screen.get("height")), 1024 / 768, places=2)
        self.assertTrue(any("screen 1024 \u00d7 768" in (text.text or "") for text in svg.iter(NAMESPACE + "text")))

        points = [tuple(map(float, point.split(","))) for point in
                  svg.find(f"{NAMESPACE}polyline[@class='path']").get("points").split()]
        self.assertEqual(len(points), 7)  # the mouse events; the key events have no position
        marks = {element.get("class"): element for element in svg.iter() if element.find(NAMESPACE + "title") is not None}
        start, end = marks["start"], marks["end"]
        self.assertEqual(start.find(NAMESPACE + "title").text, "start at (10, 20), event 0")
        self.assertEqual((float(start.get("cx")), float(start.get("cy"))), points[0])
        self.assertEqual(end.find(NAMESPACE + "title").text, "end at (150, -40), event 8")
        self.assertEqual((float(end.get("x")) + float(end.get("width")) / 2,
                          float(end.get("y")) + float(end.get("height")) / 2), points[-1])
        self.assertEqual(marks["press left"].find(NAMESPACE + "title").text, "left press at (10, 20), event 1")
        self.assertEqual(marks["press right"].find(NAMESPACE + "title").text, "right press at (200, 300), event 6")
        self.assertEqual(marks["wheel up"].find(NAMESPACE + "title").text, "wheel up at (150, -40), event 8")

        legend = [text.text for text in svg.find(f"{NAMESPACE}g[@class='legend']").iter(NAMESPACE + "text")]
        self.assertEqual(legend, ["mouse path", "start", "end", "left press", "right press", "wheel up"])
        caption = svg.find(f"{NAMESPACE}text[@class='caption']").text
        self.assertEqual(caption, "abc \u00b7 10 events, 285 ms \u00b7 3 key events, not drawn")

    def test_plot_of_a_click_in_a_corner_keeps_its_mark_small(self):
        svg = self.plot("mouse.pela")
        self.assertGreaterEqual(float(svg.get("width")), 600)
        press = svg.find(f"{NAMESPACE}circle[@class='press middle']")
        self.assertLessEqual(float(press.get("r")), 5)

    def test_plot_of_a_record_without_mouse_events_says_so(self):
        svg = self.plot("keys_only.teva")
        self.assertEqual(svg.find(NAMESPACE + "rect").get("fill"), "white")
        self.assertIsNone(svg.find(NAMESPACE + "polyline"))
        self.assertEqual(svg.find(f"{NAMESPACE}text[@class='note']").text,
                         "No mouse events in this record: there is no path to draw.")

    def test_convert_round_trip_keeps_mouse_events_and_duration(self):
        original = self.dump_json("mouse_keys.teva")["events"]
        for source, target in (("mouse_keys.teva", "converted.pela"), ("converted.pela", "back.teva")):
            self.assertEqual(self.run_ok("convert", source, target), "")
        self.assertEqual((self.folder / "converted.pela").read_bytes()[:4], b"PELA")
        self.assertEqual((self.folder / "back.teva").read_bytes()[:4], b"TEVA")
        mouse_only = self.dump_json("converted.pela")
        back = self.dump_json("back.teva")
        self.assertEqual(back, mouse_only)
        self.assertEqual(mouse_only["description"], "abc")

        self.assertEqual([without_delay(event) for event in mouse_only["events"]],
                         [without_delay(event) for event in original if event["code"] <= 7])
        self.assertEqual(sum(event["delay"] for event in mouse_only["events"]),
                         sum(event["delay"] for event in original))
        # The key presses' 60 ms follow the left release, the event before them.
        self.assertEqual(mouse_only["events"][2]["delay"], 90)

    def test_convert_keeps_the_time_of_key_events_before_the_first_mouse_event(self):
        self.run_ok("convert", "keys_first.teva", "out.pela")
        events = self.events("out.pela")
        self.assertEqual([event["type"] for event in events], ["move", "left-down", "left-up"])
        # The keys' 277 ms come after the last event, before the next pass: a pass keeps its 477 ms.
        self.assertEqual([event["delay"] for event in events], [100, 100, 277])

    def test_failed_convert_leaves_an_existing_output_as_it_was(self):
        shutil.copy(self.folder / "mouse.pela", self.folder / "kept.pela")
        status, _, _ = self.run_tool("convert", "keys_only.teva", "kept.pela")
        self.assertEqual(status, 1)
        self.assertEqual((self.folder / "kept.pela").read_bytes(), (FIXTURES / "mouse.pela").read_bytes())

    def test_edit_makes_the_edits_in_the_order_given(self):
        # strokes.teva: moves 0-19, a left click 20-21 then 2500 ms idle, moves 22-41, a right click
        # 42-43, a wheel turn 44 then 3000 ms idle, the key F2 45-46; 6070 ms in all.
        cases = [
            (["--max-idle", "1s", "--scale", "0.5"], 21, 500),
            (["--scale", "0.5", "--max-idle", "1s"], 21, 1000),
            (["--scale=0.25"], 44, 750),
            (["--max-idle", "2500ms"], 44, 2500),
        ]
        for edits, index, delay in cases:
            with self.subTest(edits):
                self.run_ok("edit", "strokes.teva", "out.teva", *edits)
                self.assertEqual(self.events("out.teva")[index]["delay"], delay)

    def test_edit_deletes_at_both_ends(self):
        output = self.run_ok("edit", "strokes.teva", "out.teva", "--delete", "0-4,45-")
        self.assertEqual(output, "out.teva: 40 events, 3000 ms (strokes.teva: 47 events, 6070 ms)\n")
        events = self.events("out.teva")
        self.assertEqual((events[0]["x"], events[0]["y"]), (150, 150))
        # The wheel turn ends the record now, with the delay the record ended with.
        self.assertEqual((events[-1]["type"], events[-1]["delay"]), ("wheel", 0))
        self.assertEqual(self.dump_json("out.teva")["description"], "strokes")

    def test_edit_trims_the_stop_hotkeys_keys_at_the_end(self):
        # strokes.teva ends with F2 pressed and released: the keys of Shift+F2, the default.
        output = self.run_ok("edit", "strokes.teva", "out.teva", "--trim-stop-keys")
        self.assertEqual(output, "out.teva: 45 events, 3040 ms (strokes.teva: 47 events, 6070 ms)\n")
        self.assertEqual(self.events("out.teva")[-1]["type"], "wheel")
        output = self.run_ok("edit", "strokes.teva", "other.teva", "--trim-stop-keys=ctrl+alt+F3")
        self.assertEqual(output, "other.teva: 47 events, 6070 ms (strokes.teva: 47 events, 6070 ms)\n")

    def test_edit_simplify_keeps_every_press_and_the_time_and_plot_draws_the_result(self):
        original = self.events("strokes.teva")
        output = self.run_ok("edit", "strokes.teva", "simple.pela", "--simplify", "2px")
        events = self.events("simple.pela")
        self.assertTrue(output.startswith(f"simple.pela: {len(events)} events, 6070 ms"), output)
        self.assertLess(len(events), 20)
        self.assertEqual([without_delay(event) for event in events if event["type"] != "move"],
                         [without_delay(event) for event in original if event["code"] in range(1, 8)])
        self.assertEqual([event["type"] for event in events[:2]], ["move", "move"])  # the line's two ends
        path = self.plot("simple.pela").find(f"{NAMESPACE}polyline[@class='path']").get("points").split()
        self.assertEqual(len(path), len(events))


if __name__ == "__main__":
    # Absolute: the tool runs in the scratch folder.
    TOOL = str(Path(sys.argv[1]).resolve())
    RUNNER = [str(Path(runner).resolve()) for runner in sys.argv[2:3]]
    unittest.main(argv=sys.argv[:1], verbosity=2)
