"""The record tool's edits, played by the program: a record tidied with tevalo-record edit under
Wine repeats without what was cut, as another program's low-level hook sees it."""


import harness
from harness import DesktopTestCase, InputEvent, TEVALO

WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP = 0x201, 0x202, 0x207, 0x208

RAW_RECORD = harness.UNTIDY_RECORD  # a stray click, a long pause, a wavering line, two clicks
EDITS = ("--delete", "0-2", "--max-idle", "500ms", "--simplify", "2px")
# What a hook sees of the buttons (the witness leaves the moves out).
TIDY_SEEN = [(WM_LBUTTONDOWN, 490, 201), (WM_LBUTTONUP, 490, 201), (WM_MBUTTONDOWN, 600, 400),
             (WM_MBUTTONUP, 600, 400)]
EXIT_TIMEOUT_S = 20


class RecordToolTest(DesktopTestCase):

    def setUp(self):
        self.records = self.empty_record_directory()
        self.write_settings(TEVALO, "[Option]\r\nUserCtrlTip=0\r\n")  # no stop tip: it would wait for a person

    def test_an_edited_record_plays_without_what_was_cut(self):
        raw = self.records / "Raw.teva"
        raw.write_bytes(harness.record_file_bytes("raw", RAW_RECORD))
        tidy = self.windows_path(self.records / "Tidy.teva")
        result = self.record_tool("edit", self.windows_path(raw), tidy, *EDITS)
        self.assertEqual(result.returncode, 0, result.stderr)
        # 3 events cut, 18 of the line's 20 moves dropped; 7360 ms less the cut's 4100 and the
        # 2500 ms above the idle limit.
        self.assertRegex(result.stdout.replace("\r", ""),
                         r"Tidy\.teva: 6 events, 760 ms \(.*Raw\.teva: 27 events, 7360 ms\)\n$")

        with self.hook_witness() as seen:
            run = self.start_program(TEVALO, tidy)
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), 0)
        self.assertEqual(seen, TIDY_SEEN)
