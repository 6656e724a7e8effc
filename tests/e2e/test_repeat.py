"""Repeating in Tevalo: a record played into the desktop, as another program's low-level hook sees
it; stopping and pausing a run; and unattended runs from the command line."""

import time

import harness
from harness import (EXIT_ALREADY_RUNNING, EXIT_RECORD_EMPTY, EXIT_RECORD_MISSING, EXIT_STOPPED_BY_USER,
                     DesktopTestCase, InputEvent, TEVALO)

PROGRESS_WINDOW = ""  # a dialog without caption
PROGRESS_STATUS = 1001
RECORD_LIST = 1020
STOP_TIP = "Tevalo"
STOP_TIP_DONT_SHOW_AGAIN = 1038
STOP_TIP_TEXT = -1
STOP_TIP_OK = 1
STOP_TIP_MESSAGE = ("Tevalo detected you are trying to control the mouse, so it stopped the Repeating. If this is not "
                    "what you want, please do not move the mouse by your hand when repeating.")
# Wine's X11 keyboard calls the Ctrl key "Control".
PAUSED = "Paused, Press Control + P to Continue"

WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MOUSEWHEEL = 0x201, 0x202, 0x207, 0x208, 0x20A

# A short record of clicks and a wheel turn on the empty desktop.
SHORT_RECORD = (
    InputEvent(harness.EV_MOUSE_MOVE, 300, 200, delay=100),
    InputEvent(harness.EV_LBUTTON_DOWN, 300, 200, delay=50),
    InputEvent(harness.EV_LBUTTON_UP, 300, 200, delay=200),
    InputEvent(harness.EV_MOUSE_MOVE, 500, 350, delay=100),
    InputEvent(harness.EV_MBUTTON_DOWN, 500, 350, delay=30),
    InputEvent(harness.EV_MBUTTON_UP, 500, 350, delay=150),
    InputEvent(harness.EV_WHEEL, 600, 450, wheel=120, delay=300),
    InputEvent(harness.EV_MOUSE_MOVE, 700, 500),
)
# What a hook in another program sees of one pass: the buttons and the wheel where they were
# recorded (the witness leaves the moves out).
SHORT_RECORD_SEEN = (
    (WM_LBUTTONDOWN, 300, 200),
    (WM_LBUTTONUP, 300, 200),
    (WM_MBUTTONDOWN, 500, 350),
    (WM_MBUTTONUP, 500, 350),
    (WM_MOUSEWHEEL, 600, 450),
)
# A record of about five seconds that holds the left button down for four of them: time enough
# to step in while the button is down.
LONG_RECORD = (
    InputEvent(harness.EV_MOUSE_MOVE, 300, 200, delay=300),
    InputEvent(harness.EV_LBUTTON_DOWN, 300, 200, delay=4000),
    InputEvent(harness.EV_LBUTTON_UP, 300, 200, delay=300),
    InputEvent(harness.EV_MBUTTON_DOWN, 400, 300, delay=50),
    InputEvent(harness.EV_MBUTTON_UP, 400, 300),
)
LONG_RECORD_SEEN = (
    (WM_LBUTTONDOWN, 300, 200),
    (WM_LBUTTONUP, 300, 200),
    (WM_MBUTTONDOWN, 400, 300),
    (WM_MBUTTONUP, 400, 300),
)
# A pause lets go of the held button and presses it again where it was on resume.
LONG_RECORD_PAUSED_SEEN = LONG_RECORD_SEEN[:2] + LONG_RECORD_SEEN
# A run stopped while the left button is down lets go of it and plays nothing more.
STOPPED_WHILE_PRESSED = [WM_LBUTTONDOWN, WM_LBUTTONUP]

# A hand on the mouse: far more than the 5 pixels a run tolerates from where it put the cursor.
HAND_POINT = (900, 100)
# Waited after the progress window shows before stepping in: the run warms up for 0.3 s, does not
# look for a hand on the mouse in its first 0.3 s, and presses the left button 0.3 s into the pass.
RUN_UNDER_WAY_S = 1.0
PAUSE_S = 1
RUN_TIMEOUT_MS = 20000
EXIT_TIMEOUT_S = 20
NO_DIALOG_WAIT_MS = 1500


def in_order(expected, seen):
    """Whether every expected item appears in seen, in this order (others may lie between)."""
    remaining = iter(seen)
    return all(any(item == candidate for candidate in remaining) for item in expected)


class RepeatTest(DesktopTestCase):

    def setUp(self):
        self.records = self.empty_record_directory()

    def save_record(self, name, events):
        path = self.records / f"{name}.teva"
        path.write_bytes(harness.record_file_bytes("", events))
        return path

    @staticmethod
    def messages(seen):
        return [message for message, _, _ in seen]

    def start_run(self):
        """Alt+F3, as a person starts the selected record, until the progress window shows."""
        self.key("alt+F3")
        self.wait_hidden(TEVALO.window_class)
        self.wait_dialog(PROGRESS_WINDOW)

    def wait_run_over(self):
        """Until the main window is back, which comes after the progress window has gone."""
        self.wait_window(TEVALO.window_class, timeout_ms=RUN_TIMEOUT_MS)
        self.assertFalse(self.dialog_appears(PROGRESS_WINDOW, timeout_ms=0), "the progress window is still there")

    def wait_status(self, text, timeout_s=5):
        deadline = time.monotonic() + timeout_s
        while self.dialog_text(PROGRESS_WINDOW, PROGRESS_STATUS) != text:
            self.assertLess(time.monotonic(), deadline, f"the progress window never said {text!r}")

    def test_alt_f3_plays_the_selected_record_the_set_number_of_times(self):
        clicks = self.save_record("Clicks", SHORT_RECORD)
        self.save_record("Slow", LONG_RECORD)
        self.write_settings(TEVALO, "[TVLOpt]\r\nRepeatType=Times\r\nRepeatTimes=2\r\n"
                                    f"Record={self.windows_path(clicks)}\r\n")
        with self.start_program(TEVALO), self.hook_witness() as seen:
            self.wait_window(TEVALO.window_class)
            self.assertEqual([name for name, _, selected in self.list_rows(TEVALO.window_class, RECORD_LIST)
                              if selected], ["Clicks"])
            status = self.watch_dialog_text(PROGRESS_WINDOW, PROGRESS_STATUS, RUN_TIMEOUT_MS)

            self.start_run()

            self.wait_foreground(TEVALO.window_class)
            self.assertTrue(in_order(["Repeat 2 times, current 1", "Repeat 2 times, current 2"],
                                     status.texts(RUN_TIMEOUT_MS / 1000)))
        self.assertEqual(seen, list(SHORT_RECORD_SEEN * 2))

    def test_runs_stop_on_alt_f2_pause_on_ctrl_p_and_stop_on_a_hand_on_the_mouse(self):
        self.write_settings(TEVALO, "")
        self.save_record("Slow", LONG_RECORD)
        with self.start_program(TEVALO):
            self.wait_window(TEVALO.window_class)

            with self.subTest("Alt+F2 stops the run"), self.hook_witness() as seen:
                self.start_run()
                time.sleep(RUN_UNDER_WAY_S)
                self.key("alt+F2")
                self.wait_run_over()
                self.assertFalse(self.dialog_appears(STOP_TIP, NO_DIALOG_WAIT_MS))
            self.assertEqual(seen, list(LONG_RECORD_SEEN[:2]))  # the button let go where it went down

            with self.subTest("Ctrl+P pauses and resumes"), self.hook_witness() as seen:
                self.start_run()
                time.sleep(RUN_UNDER_WAY_S)
                self.key("ctrl+p")
                self.wait_status(PAUSED)
                self.xdotool("mousemove", *HAND_POINT)  # while paused, the mouse is the user's
                time.sleep(PAUSE_S)
                self.assertEqual(self.dialog_text(PROGRESS_WINDOW, PROGRESS_STATUS), PAUSED)
                self.key("ctrl+p")
                self.wait_status("Repeat 1 times, current 1")
                self.wait_run_over()
                self.assertFalse(self.dialog_appears(STOP_TIP, NO_DIALOG_WAIT_MS))
            self.assertEqual(seen, list(LONG_RECORD_PAUSED_SEEN))

            with self.subTest("a hand on the mouse stops the run and the tip explains it"):
                # The witness ends with the run: a click on a button makes Wine inject a mouse
                # move of its own.
                with self.hook_witness() as seen:
                    self.start_run()
                    time.sleep(RUN_UNDER_WAY_S)
                    self.xdotool("mousemove", *HAND_POINT)
                    self.wait_dialog(STOP_TIP)
                self.assertEqual(self.messages(seen), STOPPED_WHILE_PRESSED)
                self.assertEqual(self.dialog_text(STOP_TIP, STOP_TIP_TEXT), STOP_TIP_MESSAGE)
                self.assertEqual(self.dialog_text(STOP_TIP, STOP_TIP_DONT_SHOW_AGAIN), "Don't show this message again")
                self.click(self.dialog_control_centre(STOP_TIP, STOP_TIP_DONT_SHOW_AGAIN))
                self.click(self.dialog_control_centre(STOP_TIP, STOP_TIP_OK))
                self.wait_run_over()
                self.assertEqual(self.setting(TEVALO, "Option", "UserCtrlTip"), "0")

            with self.subTest("after Don't show this message again"), self.hook_witness() as seen:
                self.start_run()
                time.sleep(RUN_UNDER_WAY_S)
                self.xdotool("mousemove", *HAND_POINT)
                self.wait_run_over()
                self.assertFalse(self.dialog_appears(STOP_TIP, NO_DIALOG_WAIT_MS))
            self.assertEqual(self.messages(seen), STOPPED_WHILE_PRESSED)

    def test_unattended_runs_from_the_command_line(self):
        settings = "[Option]\r\nUserCtrlTip=0\r\n[TVLOpt]\r\nRepeatType=Once\r\nRepeatTimes=7\r\n"
        self.write_settings(TEVALO, settings)  # no stop tip: it would wait for a person
        settings_before = self.settings_file(TEVALO).read_bytes()
        clicks = self.windows_path(self.save_record("Clicks", SHORT_RECORD))
        slow = self.windows_path(self.save_record("Slow", LONG_RECORD))
        missing = self.windows_path(self.records / "Missing.teva")

        with self.subTest("r 2 plays twice and ends"), self.hook_witness() as seen:
            run = self.start_program(TEVALO, "<r", "2>", clicks)
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), 0)
        self.assertEqual(seen, list(SHORT_RECORD_SEEN * 2))

        with self.subTest("the block quoted with the path, as a command prompt needs it"), self.hook_witness() as seen:
            run = self.start_program(TEVALO, f"<r 2>{clicks}")  # one argument with a space: Wine quotes it
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), 0)
        self.assertEqual(seen, list(SHORT_RECORD_SEEN * 2))

        with self.subTest("a hand on the mouse ends it with -2"), self.hook_witness() as seen:
            run = self.start_program(TEVALO, slow)
            self.wait_dialog(PROGRESS_WINDOW)
            time.sleep(RUN_UNDER_WAY_S)
            self.xdotool("mousemove", *HAND_POINT)
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_STOPPED_BY_USER)
        self.assertEqual(self.messages(seen), STOPPED_WHILE_PRESSED)

        with self.subTest("a missing record is reported and the program ends with its code"):
            run = self.start_program(TEVALO, "<r", "2>", missing)
            self.assertEqual(self.take_message_box(TEVALO), f"Can not open file: '{missing}'")
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_RECORD_MISSING)

        with self.subTest("an empty record is reported and the program ends with its code"):
            empty = self.windows_path(self.save_record("Empty", ()))
            run = self.start_program(TEVALO, empty)
            self.assertEqual(self.take_message_box(TEVALO), f"Record: '{empty}' is empty!")
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_RECORD_EMPTY)

        with self.subTest("a second start while the program is open plays nothing and says so"):
            with self.start_program(TEVALO), self.hook_witness() as seen:
                self.wait_window(TEVALO.window_class)
                second = self.start_program(TEVALO, clicks)
                self.assertEqual(second.exit_code(EXIT_TIMEOUT_S), EXIT_ALREADY_RUNNING)
            self.assertEqual(seen, [])

        self.assertEqual(self.settings_file(TEVALO).read_bytes(), settings_before)
