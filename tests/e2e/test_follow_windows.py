"""Follow windows: a run presses in the window each press was recorded in, wherever that window is
now; it waits for a window that opens late, and a window that never comes stops the run with a
message (and an exit code of its own from the command line). Real Notepad windows, moved and
resized by dragging them as a person does."""

import struct
import time

import harness
from harness import NOTEPAD, NOTEPAD_EDIT, PELLARA, TEVALO, DesktopTestCase, InputEvent

NOTEPAD_TITLE = "Untitled - Notepad"
STOP_WINDOW = "QuorvaneStopWindow"
SAVE_DIALOG = "Save Record"
PROGRESS_WINDOW = ""  # a dialog without caption
PROGRESS_STATUS = 1001
PAUSE_BETWEEN_ACTIONS_S = 0.4
RUN_TIMEOUT_MS = 30000
EXIT_TIMEOUT_S = 30
NOTEPAD_LATE_S = 2
EXIT_WINDOW_MISSING = 6
CHUNK_WINDOWS = 5
# The run's own input does not count as a hand on the mouse, but under Wine a cursor placed in
# another program's window is at times put back, which would: the tests keep the run going.
SETTINGS = "[Option]\r\nMoveNoStop=1\r\nUserCtrlTip=0\r\n"
FOLLOWING = SETTINGS + "FollowWnd=1\r\n"

# A click in the middle of Notepad, recorded while it was at (100, 100), 400 x 300, and the keys
# h and i typed into it.
RECORDED_RECT = (100, 100, 400, 300)
CLICK_AND_TYPE = (
    InputEvent(harness.EV_MOUSE_MOVE, 300, 260, delay=100),
    InputEvent(harness.EV_LBUTTON_DOWN, 300, 260, delay=50),
    InputEvent(harness.EV_LBUTTON_UP, 300, 260, delay=200),
    InputEvent(harness.EV_KEY_DOWN, 0x48, delay=50),
    InputEvent(harness.EV_KEY_UP, 0x48, delay=50),
    InputEvent(harness.EV_KEY_DOWN, 0x49, delay=50),
    InputEvent(harness.EV_KEY_UP, 0x49),
)


def with_notepad_press(record, event_index, rect):
    """The record with the window of one press: Notepad, as the programs write it after the events."""

    def text(value):
        units = value.encode("utf-16-le")
        return struct.pack("<H", len(units) // 2) + units

    payload = (struct.pack("<IIiiII", 1, event_index, *rect) + text(NOTEPAD) + text(NOTEPAD_TITLE) +
               text("notepad.exe"))
    chunk = struct.pack("<II", 8 + len(payload), CHUNK_WINDOWS) + payload
    end = len(record) - 8
    data = bytearray(record[:end] + chunk + record[end:])
    struct.pack_into("<I", data, 8, len(data))
    struct.pack_into("<I", data, 16, 5)
    return bytes(data)


class FollowWindowsTest(DesktopTestCase):

    def setUp(self):
        self.records = self.empty_record_directory()

    def close_notepad(self, notepad):
        notepad.end()
        self.wait_gone(NOTEPAD)

    def drag(self, start, end):
        """Presses the left button at start, moves in steps to end and lets go, as a hand does."""
        self.xdotool("mousemove", *start, "mousedown", "1")
        for step in (1, 2, 3):
            time.sleep(0.2)
            self.xdotool("mousemove", *(a + (b - a) * step // 3 for a, b in zip(start, end)))
        time.sleep(0.2)
        self.xdotool("mouseup", "1")
        time.sleep(0.3)

    def move_and_resize_notepad(self, left, top, width, height):
        """Drags Notepad's bottom-right corner until it has the size, then its title bar until its
        top-left corner is at the place; its rectangle then, (left, top, right, bottom)."""
        before = self.wait_window(NOTEPAD).rect
        corner = (before[2] - 3, before[3] - 3)
        self.drag(corner, (before[0] + width - 3, before[1] + height - 3))
        resized = self.wait_window(NOTEPAD)
        self.drag(resized.title_bar,
                  (resized.title_bar[0] + left - resized.rect[0], resized.title_bar[1] + top - resized.rect[1]))
        after = self.wait_window(NOTEPAD).rect
        self.assertEqual(after, (left, top, left + width, top + height), "Notepad was not dragged there")
        return after

    def repeat_with_alt_f3(self):
        self.key("alt+F3")
        self.wait_hidden(TEVALO.window_class)
        self.wait_window(TEVALO.window_class, timeout_ms=RUN_TIMEOUT_MS)

    def test_a_click_recorded_in_notepad_lands_in_it_moved_and_resized_only_when_following(self):
        self.write_settings(TEVALO, SETTINGS)
        notepad = self.start_notepad()
        with self.start_program(TEVALO):
            self.wait_window(TEVALO.window_class)
            self.key("alt+F1")
            self.wait_hidden(TEVALO.window_class)
            self.wait_window(STOP_WINDOW)
            typing_point = self.control_centre(NOTEPAD, NOTEPAD_EDIT)
            for action in (("mousemove", *typing_point), ("click", 1), ("type", "hi"), ("mousemove", 900, 900)):
                time.sleep(PAUSE_BETWEEN_ACTIONS_S)
                self.xdotool(*action)
            time.sleep(PAUSE_BETWEEN_ACTIONS_S)
            self.key("shift+F2")
            self.wait_dialog(SAVE_DIALOG)
            self.key("Return")
            self.wait_window(TEVALO.window_class)
            self.assertEqual(self.control_text(NOTEPAD, NOTEPAD_EDIT), "hi")
            path = self.records / "NewRecord1.teva"
            info = self.record_tool("info", self.windows_path(path)).stdout.replace("\r", "")
            self.assertIn(f"windows: 1\n  '{NOTEPAD_TITLE}' ({NOTEPAD}, notepad.exe): 1 press\n", info)
            self.close_notepad(notepad)

            for follow in (False, True):
                with self.subTest(follow=follow):
                    self.write_settings(TEVALO, FOLLOWING if follow else SETTINGS)
                    notepad = self.start_notepad()
                    rect = self.move_and_resize_notepad(left=720, top=600, width=420, height=300)
                    self.assertFalse(rect[0] <= typing_point[0] < rect[2] and rect[1] <= typing_point[1] < rect[3],
                                     "the recorded click would land in Notepad anyway")
                    # Back to Tevalo to start the run, so that Notepad has not the keyboard.
                    self.give_keyboard(TEVALO.window_class)
                    self.repeat_with_alt_f3()
                    text = self.control_text(NOTEPAD, NOTEPAD_EDIT)
                    self.screenshot(f"follow-{follow}")
                    self.close_notepad(notepad)
                    self.assertEqual(text, "hi" if follow else "")

    def test_a_run_waits_for_a_window_that_opens_late_and_plays_into_it(self):
        self.write_settings(TEVALO, SETTINGS)
        path = self.records / "Late.teva"
        path.write_bytes(with_notepad_press(harness.record_file_bytes("", CLICK_AND_TYPE), 1, RECORDED_RECT))
        status = self.watch_dialog_text(PROGRESS_WINDOW, PROGRESS_STATUS, RUN_TIMEOUT_MS)
        run = self.start_program(TEVALO, "<w>", self.windows_path(path))
        self.wait_dialog(PROGRESS_WINDOW)
        time.sleep(NOTEPAD_LATE_S)
        self.start_notepad()
        self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), 0)
        self.assertEqual(self.control_text(NOTEPAD, NOTEPAD_EDIT), "hi")
        self.assertIn(f"Waiting for '{NOTEPAD_TITLE}'...", status.texts(RUN_TIMEOUT_MS / 1000))

    def test_a_window_that_never_comes_stops_the_run_with_a_message_and_its_exit_code(self):
        self.write_settings(TEVALO, SETTINGS + "FollowWait=2\r\n")
        path = self.records / "Never.teva"
        path.write_bytes(with_notepad_press(harness.record_file_bytes("", CLICK_AND_TYPE), 1, RECORDED_RECT))
        run = self.start_program(TEVALO, "<w>", self.windows_path(path))
        self.assertEqual(self.take_message_box(TEVALO, has_keyboard=False),
                         f"The window '{NOTEPAD_TITLE}' did not appear. The repeat stops.")
        self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_WINDOW_MISSING)

    def test_pellara_follows_a_moved_window_when_its_box_is_ticked(self):
        # Pellara records only the mouse: a double click selects the word typed before the run.
        self.write_settings(PELLARA, "[Option]\r\nFollowWnd=1\r\n")
        record = with_notepad_press(harness.record_file_bytes("", CLICK_AND_TYPE[:3], magic=b"PELA"), 1,
                                    RECORDED_RECT)
        path = self.records / "Click.pela"
        path.write_bytes(record)
        notepad = self.start_notepad()
        rect = self.move_and_resize_notepad(left=600, top=500, width=460, height=320)
        with self.hook_witness() as seen:
            run = self.start_program(PELLARA, self.windows_path(path))
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), 0)
        presses = [(x, y) for message, x, y in seen if message == 0x201]
        self.assertEqual(len(presses), 1)
        x, y = presses[0]
        self.assertTrue(rect[0] < x < rect[2] and rect[1] < y < rect[3], f"{presses} outside {rect}")
        self.close_notepad(notepad)
