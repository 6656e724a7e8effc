"""Pellara, the mouse-only program: recording and repeating with its fixed Shift hotkeys, a hand on
the mouse, records of Tevalo, a record path on the command line, its version, and Tevalo's Tools
menu starting it."""

import time

import harness
from harness import (EXIT_ALREADY_RUNNING, EXIT_DONE, EXIT_RECORD_EMPTY, EXIT_RECORD_MISSING, EXIT_RECORD_UNREADABLE,
                     EXIT_STOPPED_BY_USER, NOTEPAD, NOTEPAD_EDIT, PELLARA, TEVALO, DesktopTestCase, InputEvent)

STOP_WINDOW = "QuorvaneStopWindow"
SAVE_DIALOG = "Save Record"
SAVE_NAME = 1004
RECORD_LIST = 1020
PROGRESS_WINDOW = ""  # a dialog without caption
PROGRESS_STATUS = 1001
STOP_TIP = "Pellara"
STOP_TIP_TEXT, STOP_TIP_OK, STOP_TIP_DONT_SHOW_AGAIN = -1, 1, 1034
STOP_TIP_MESSAGE = ("Pellara detected you are trying to control the mouse, so it stopped the Repeating. If this is "
                    "not what you want, please do not move the mouse by your hand when repeating.")
ABOUT_DIALOG, ABOUT_VERSION = "About Pellara", 1024
IDM_EXIT, IDM_ABOUT = 32778, 32784

WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP = 0x201, 0x202, 0x207, 0x208
MOUSE_TYPES = range(harness.EV_MOUSE_MOVE, harness.EV_WHEEL + 1)
PAUSE_BETWEEN_ACTIONS_S = 0.4
# The run has no warm-up and presses the left button 0.3 s in; the hand test starts at 0.3 s.
RUN_UNDER_WAY_S = 1.0
RUN_TIMEOUT_MS = 20000
EXIT_TIMEOUT_S = 20
HAND_POINT = (900, 100)
NO_DIALOG_WAIT_MS = 1500

# About five seconds, four of them with the left button held at 300,200: time to step in.
HELD_CLICK = (
    InputEvent(harness.EV_MOUSE_MOVE, 300, 200, delay=300),
    InputEvent(harness.EV_LBUTTON_DOWN, 300, 200, delay=4000),
    InputEvent(harness.EV_LBUTTON_UP, 300, 200, delay=300),
    InputEvent(harness.EV_MBUTTON_DOWN, 400, 300, delay=50),
    InputEvent(harness.EV_MBUTTON_UP, 400, 300),
)
HELD_CLICK_SEEN = [(WM_LBUTTONDOWN, 300, 200), (WM_LBUTTONUP, 300, 200),
                   (WM_MBUTTONDOWN, 400, 300), (WM_MBUTTONUP, 400, 300)]
# A Tevalo record whose key events wait a minute each: played with their waits, the run would
# outlast every timeout of these tests.
MOUSE_AND_KEYS = (
    InputEvent(harness.EV_MOUSE_MOVE, 300, 200, delay=100),
    InputEvent(harness.EV_LBUTTON_DOWN, 300, 200, delay=50),
    InputEvent(harness.EV_LBUTTON_UP, 300, 200, delay=1000),
    InputEvent(harness.EV_KEY_DOWN, 0x41, delay=60000),
    InputEvent(harness.EV_KEY_UP, 0x41, delay=60000),
    InputEvent(harness.EV_MBUTTON_DOWN, 400, 300, delay=30),
    InputEvent(harness.EV_MBUTTON_UP, 400, 300),
)
MOUSE_AND_KEYS_SEEN = [(WM_LBUTTONDOWN, 300, 200), (WM_LBUTTONUP, 300, 200),
                       (WM_MBUTTONDOWN, 400, 300), (WM_MBUTTONUP, 400, 300)]
# Settings a command-line run must replace with the window's initial options.
STORED_OPTIONS = "[PLOpt]\r\nRepeatType=Times\r\nRepeatTimes=3\r\nSpeed=9\r\nDelay=1\r\nDelaySec=4\r\n"
INITIAL_OPTIONS = {"RepeatType": "Once", "RepeatTimes": "1", "RepeatTime": "1", "RepeatTimeType": "2",
                   "Shutdown": "0", "Delay": "0", "DelayHour": "0", "DelayMin": "0", "DelaySec": "0",
                   "RandDelay": "0", "Speed": "5"}


class PellaraTest(DesktopTestCase):

    def setUp(self):
        self.remove_settings(PELLARA)
        self.records = self.empty_record_directory()

    def save_record(self, file_name, data):
        path = self.records / file_name
        path.write_bytes(data)
        return path

    def start_run_with_shift_f3(self):
        self.key("shift+F3")
        self.wait_hidden(PELLARA.window_class)
        self.wait_dialog(PROGRESS_WINDOW)

    def wait_run_over(self):
        window = self.wait_window(PELLARA.window_class, timeout_ms=RUN_TIMEOUT_MS)
        self.assertFalse(self.dialog_appears(PROGRESS_WINDOW, timeout_ms=0), "the progress window is still there")
        return window

    def test_shift_f1_records_only_the_mouse_shift_f2_saves_a_pela_and_shift_f3_repeats_it(self):
        notepad = self.start_notepad()
        with self.start_program(PELLARA):
            self.wait_window(PELLARA.window_class)
            self.key("shift+F1")
            self.wait_hidden(PELLARA.window_class)
            self.wait_window(STOP_WINDOW)
            typing_point = self.control_centre(NOTEPAD, NOTEPAD_EDIT)
            for action in (("mousemove", *typing_point), ("click", 1), ("key", "a"), ("key", "b"),
                           ("mousemove", 500, 400)):
                time.sleep(PAUSE_BETWEEN_ACTIONS_S)
                self.xdotool(*action)
            time.sleep(PAUSE_BETWEEN_ACTIONS_S)
            self.key("shift+F2")

            self.wait_gone(STOP_WINDOW)
            self.wait_dialog(SAVE_DIALOG)
            self.assertEqual(self.dialog_text(SAVE_DIALOG, SAVE_NAME), "NewRecord1")
            self.key("Return")
            self.wait_window(PELLARA.window_class)
            path = self.records / "NewRecord1.pela"
            self.assertEqual(self.list_rows(PELLARA.window_class, RECORD_LIST),
                             [("NewRecord1", self.windows_path(path), True)])
            # The keys went on to the window that had the keyboard, and only the mouse was recorded.
            self.assertEqual(self.control_text(NOTEPAD, NOTEPAD_EDIT), "ab")
            self.assertEqual(path.read_bytes()[:4], b"PELA")
            _, events = harness.read_record_file(path)
            self.assertEqual([event for event in events if event.type not in MOUSE_TYPES], [])
            click = [(event.type, event.x, event.y) for event in events
                     if event.type in (harness.EV_LBUTTON_DOWN, harness.EV_LBUTTON_UP)]
            self.assertEqual(click, [(harness.EV_LBUTTON_DOWN, *typing_point), (harness.EV_LBUTTON_UP, *typing_point)])
            self.assertIn((harness.EV_MOUSE_MOVE, 500, 400), [(event.type, event.x, event.y) for event in events])

            # Under Wine a cursor placed into or out of another program's window is at times put
            # back where it was, which the run takes for a hand on the mouse: Notepad goes first.
            notepad.end()
            self.wait_gone(NOTEPAD)
            with self.hook_witness() as seen:
                self.start_run_with_shift_f3()
                self.assertTrue(self.wait_run_over().foreground)
            self.assertEqual([(message, x, y) for message, x, y in seen if message in (WM_LBUTTONDOWN, WM_LBUTTONUP)],
                             [(WM_LBUTTONDOWN, *typing_point), (WM_LBUTTONUP, *typing_point)])

    def test_a_hand_moving_the_mouse_more_than_five_pixels_stops_the_run_and_the_tip_explains_it(self):
        held = self.save_record("Held.pela", harness.record_file_bytes("", HELD_CLICK, magic=b"PELA"))
        self.write_settings(PELLARA, f"[PLOpt]\r\nRecord={self.windows_path(held)}\r\n")
        with self.start_program(PELLARA):
            self.wait_window(PELLARA.window_class)

            with self.subTest("5 pixels are no hand"), self.hook_witness() as seen:
                self.start_run_with_shift_f3()
                time.sleep(RUN_UNDER_WAY_S)
                self.xdotool("mousemove", 305, 200)
                self.wait_run_over()
                self.assertFalse(self.dialog_appears(STOP_TIP, NO_DIALOG_WAIT_MS))
            self.assertEqual(seen, HELD_CLICK_SEEN)

            with self.subTest("6 pixels stop the run"):
                with self.hook_witness() as seen:
                    self.start_run_with_shift_f3()
                    time.sleep(RUN_UNDER_WAY_S)
                    self.xdotool("mousemove", 300, 206)
                    self.wait_dialog(STOP_TIP)
                self.assertEqual([message for message, _, _ in seen], [WM_LBUTTONDOWN, WM_LBUTTONUP])
                self.assertEqual(self.dialog_text(STOP_TIP, STOP_TIP_TEXT), STOP_TIP_MESSAGE)
                self.assertEqual(self.dialog_text(STOP_TIP, STOP_TIP_DONT_SHOW_AGAIN), "Don't show this message again")
                self.click(self.dialog_control_centre(STOP_TIP, STOP_TIP_OK))
                self.assertTrue(self.wait_run_over().foreground)

    def test_record_path_on_the_command_line_is_repeated_once_with_the_initial_options_then_pellara_ends(self):
        tevalo_record = self.save_record("Mixed.teva", harness.record_file_bytes("", MOUSE_AND_KEYS))
        listed = self.save_record("Held.pela", harness.record_file_bytes("", HELD_CLICK, magic=b"PELA"))
        cases = (
            # A Tevalo record: its keys are skipped, their waits too.
            ("a record of Tevalo", tevalo_record, MOUSE_AND_KEYS_SEEN),
            ("a listed record", listed, HELD_CLICK_SEEN),
        )
        for label, record, expected_seen in cases:
            with self.subTest(label):
                self.write_settings(PELLARA, STORED_OPTIONS)
                with self.hook_witness() as seen:
                    progress = self.watch_dialog_text(PROGRESS_WINDOW, PROGRESS_STATUS, RUN_TIMEOUT_MS)
                    run = self.start_program(PELLARA, self.windows_path(record))
                    self.assertIn("Repeat 1 times, current 1", progress.texts(RUN_TIMEOUT_MS / 1000))
                    self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_DONE, "the program ends after the run")
                self.assertEqual(seen, expected_seen)
                stored = self.settings_section(PELLARA, "PLOpt")
                self.assertEqual({key: stored.get(key) for key in INITIAL_OPTIONS}, INITIAL_OPTIONS)
                self.assertEqual(stored.get("Record"), self.windows_path(record))
                self.assertNotIn("NoAct", stored)

    def test_a_command_line_run_that_cannot_play_or_is_stopped_ends_with_its_exit_code(self):
        self.write_settings(PELLARA, "[Option]\r\nUserCtrlTip=0\r\n")  # no stop tip: it would wait for a person
        unreadable = self.save_record("Bad.pela", b"not a record")
        empty = self.save_record("Empty.pela", harness.record_file_bytes("", (), magic=b"PELA"))
        held = self.save_record("Held.pela", harness.record_file_bytes("", HELD_CLICK, magic=b"PELA"))
        cases = (
            ("/?", "/?", "Can not open file: '/?'", EXIT_RECORD_MISSING),
            ("a missing record", self.windows_path(self.records / "Missing.pela"), "Can not open file", EXIT_RECORD_MISSING),
            ("an unreadable record", self.windows_path(unreadable), "Can not load this version", EXIT_RECORD_UNREADABLE),
            ("an empty record", self.windows_path(empty), None, EXIT_RECORD_EMPTY),
        )
        for label, argument, message, exit_code in cases:
            with self.subTest(label):
                run = self.start_program(PELLARA, argument)
                if message:
                    self.assertIn(message, self.take_message_box(PELLARA))
                self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), exit_code)
                # Only a record is kept as the last record.
                self.assertIn(self.setting(PELLARA, "PLOpt", "Record"), (None, self.windows_path(empty)))

        with self.subTest("a hand on the mouse"):
            run = self.start_program(PELLARA, self.windows_path(held))
            self.wait_dialog(PROGRESS_WINDOW)
            time.sleep(RUN_UNDER_WAY_S)
            self.xdotool("mousemove", *HAND_POINT)
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_STOPPED_BY_USER)

        with self.subTest("a second start while Pellara is open"):
            with self.start_program(PELLARA), self.hook_witness() as seen:
                self.wait_window(PELLARA.window_class)
                second = self.start_program(PELLARA, self.windows_path(held))
                self.assertEqual(second.exit_code(EXIT_TIMEOUT_S), EXIT_ALREADY_RUNNING)
            self.assertEqual(seen, [])

    def test_about_box_names_version_2_3_5_8(self):
        with self.start_program(PELLARA):
            self.wait_window(PELLARA.window_class)
            self.post_command(PELLARA, IDM_ABOUT)
            self.wait_dialog(ABOUT_DIALOG)
            self.assertEqual(self.dialog_text(ABOUT_DIALOG, ABOUT_VERSION), "Pellara, Version 2.3.5.8")
            self.key("Return")

    def test_tevalo_tools_menu_starts_pellara(self):
        with self.start_program(TEVALO):
            self.wait_window(TEVALO.window_class)
            self.wait_focus(TEVALO.window_class, RECORD_LIST)
            self.key("alt+t")  # the Tools menu opens with its first entry, Pellara, highlighted
            self.key("Return")
            self.assertEqual(self.wait_window(PELLARA.window_class).caption, "Pellara")
            # Started by Tevalo, not by the test: it is asked to close like a person would.
            self.post_command(PELLARA, IDM_EXIT)
            self.wait_gone(PELLARA.window_class)

    def post_command(self, program, command):
        self.driver_ok("post-command", program.window_class, command)
