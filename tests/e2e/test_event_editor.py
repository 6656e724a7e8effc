"""The event editor in the real program, driven by real X input: a record opened with Ctrl and a
double click, a stray start cut, the path simplified, the record saved, and the saved record
repeated as another program's low-level hook sees it."""

import time

import harness
from harness import DesktopTestCase, InputEvent, PELLARA, TEVALO

IDC_RECORD_LIST = 1020
IDC_EVENT_LIST = 1100
IDC_EVENT_PATH = 1101
IDC_EVENT_STATUS = 1102
WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP = 0x201, 0x202, 0x207, 0x208

RAW_RECORD = harness.UNTIDY_RECORD  # a stray click, a long pause, a wavering line, two clicks
# What a hook sees of the buttons (the witness leaves the moves out).
EDITED_SEEN = [(WM_LBUTTONDOWN, 490, 201), (WM_LBUTTONUP, 490, 201), (WM_MBUTTONDOWN, 600, 400),
               (WM_MBUTTONUP, 600, 400)]
EXIT_TIMEOUT_S = 20


class EventEditorTest(DesktopTestCase):

    def setUp(self):
        self.records = self.empty_record_directory()
        self.write_settings(TEVALO, "[Option]\r\nUserCtrlTip=0\r\n")  # no stop tip: it would wait for a person

    def wait_status(self, caption, expected, timeout_s=10):
        deadline = time.monotonic() + timeout_s
        while (shown := self.dialog_text(caption, IDC_EVENT_STATUS)) != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        return shown

    def open_editor_with_ctrl_double_click(self, program, name):
        """Ctrl and a double click on the first record of the list."""
        self.give_keyboard(program.window_class)
        left, _, right, bottom = harness.driver_numbers(
            self.driver_ok("list-header-rect", program.window_class, IDC_RECORD_LIST).stdout, "rect")
        self.xdotool("mousemove", left + (right - left) // 4, bottom + 8)
        self.xdotool("keydown", "ctrl", "click", "--repeat", "2", "--delay", "80", "1", "keyup", "ctrl")
        return self.wait_dialog("Edit Events - " + name)

    def test_an_edited_record_is_saved_and_repeats_without_what_was_cut(self):
        raw = self.records / "Raw.teva"
        raw.write_bytes(harness.record_file_bytes("raw", RAW_RECORD))
        with self.start_program(TEVALO):
            self.wait_window(TEVALO.window_class)
            self.open_editor_with_ctrl_double_click(TEVALO, "Raw")
            self.assertEqual(self.wait_status("Edit Events - Raw", "27 events, 7.360 s"), "27 events, 7.360 s")
            self.wait_focus("#32770", IDC_EVENT_LIST)

            self.key("Home", "shift+Down", "shift+Down", "Delete")  # the stray click and its pause
            self.assertEqual(self.wait_status("Edit Events - Raw *", "24 events, 3.260 s"), "24 events, 3.260 s")
            self.key("alt+e", "p")  # Simplify Path... of the whole record: nothing is selected
            self.wait_dialog("Edit Events")
            self.assertEqual(self.dialog_text("Edit Events", 1104), "2")
            self.key("Return")
            self.assertEqual(self.wait_status("Edit Events - Raw *", "6 events, 3.260 s"), "6 events, 3.260 s")
            self.screenshot("edited")
            self.key("ctrl+s")
            self.wait_dialog("Edit Events - Raw")
            self.key("Escape")  # nothing left unsaved: the editor closes without asking
            self.driver_ok("wait-dialog-gone", "Edit Events - Raw", 5000)

        description, events = harness.read_record_file(raw)
        self.assertEqual(description, "raw")
        self.assertEqual(len(events), 6)
        with self.hook_witness() as seen:
            run = self.start_program(TEVALO, self.windows_path(raw))
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), 0)
        self.assertEqual(seen, EDITED_SEEN)

    def test_closing_with_unsaved_changes_asks_and_cancel_keeps_the_editor(self):
        mouse = self.records / "Mouse.pela"
        mouse.write_bytes(harness.record_file_bytes("", RAW_RECORD[:3], magic=b"PELA"))
        with self.start_program(PELLARA):
            self.wait_window(PELLARA.window_class)
            self.open_editor_with_ctrl_double_click(PELLARA, "Mouse")
            self.wait_focus("#32770", IDC_EVENT_LIST)
            self.key("End", "Delete")
            self.assertEqual(self.wait_status("Edit Events - Mouse *", "2 events, 4.050 s"), "2 events, 4.050 s")
            self.key("Escape")
            self.assertEqual(self.take_message_box(PELLARA, key="Escape", wait_gone=True),
                             "Do you want to save the changes to the record 'Mouse'?")
            self.wait_dialog("Edit Events - Mouse *")
            self.key("ctrl+z")
            self.assertEqual(self.wait_status("Edit Events - Mouse", "3 events, 4.100 s"), "3 events, 4.100 s")
            self.key("Escape")
            self.driver_ok("wait-dialog-gone", "Edit Events - Mouse", 5000)
        self.assertEqual(len(harness.read_record_file(mouse)[1]), 3, "the record stays as it was")
