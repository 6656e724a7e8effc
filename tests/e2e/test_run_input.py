"""Runs as the programs' users get them, under Windows 10 (and once under Windows 7): a run tells
the user's own hand and hotkeys from the input it plays itself, a stop at any moment is the
user's, and a recording made by hand repeats into another program."""

import time

import harness
from harness import (EXIT_DONE, EXIT_STOPPED_BY_USER, NOTEPAD, NOTEPAD_EDIT, PELLARA, PROGRAMS, TEVALO,
                     DesktopTestCase, InputEvent, RunningProgram)

PROGRESS_WINDOW = ""  # a dialog without caption
SHUTDOWN = "Shutdown Computer"
STOP_WINDOW = "QuorvaneStopWindow"
SAVE_DIALOG = "Save Record"
KEY_WINDOW, KEY_WINDOW_AT = "E2EKeyWindow", (100, 100)  # 300 x 200
EXIT_TIMEOUT_S = 40
NO_DIALOG_WAIT_MS = 1500
PAUSE_BETWEEN_ACTIONS_S = 0.4
WM_MOUSEMOVE = 0x200
VK_LCONTROL, VK_LMENU, VK_F2, VK_P, VK_A = 0xA2, 0xA4, 0x71, 0x50, 0x41
CTRL, ALT = 2, 4
# A record of 1,000 moves 8 ms apart, as a quick hand makes them: 8 s.
FAST_MOVES = tuple(InputEvent(harness.EV_MOUSE_MOVE, 200 + i % 800, 300 + i // 100 * 40, delay=8) for i in range(1000))
REPEATS_INTO_NOTEPAD = 10


def magic(program):
    return b"TEVA" if program is TEVALO else b"PELA"


def key_strokes(*keys):
    """Presses the keys in order, then lets go of them in reverse, 30 ms apart."""
    downs = [InputEvent(harness.EV_KEY_DOWN, key, delay=30) for key in keys]
    ups = [InputEvent(harness.EV_KEY_UP, key, delay=30) for key in reversed(keys)]
    return downs + ups


class RunInputTest(DesktopTestCase):

    def setUp(self):
        for program in PROGRAMS:
            self.remove_settings(program)
        self.records = self.empty_record_directory()

    def save_record(self, program, name, events):
        path = self.records / f"{name}.{program.exe[:4].lower()}"
        path.write_bytes(harness.record_file_bytes("", events, magic=magic(program)))
        return self.windows_path(path)

    def test_a_thousand_fast_moves_play_to_the_end_in_both_programs(self):
        for program in PROGRAMS:
            with self.subTest(program.name):
                record = self.save_record(program, "Moves", FAST_MOVES)
                with self.hook_witness(moves=True) as seen:
                    run = self.start_program(program, record)
                    self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_DONE, "stopped, or waits for a click")
                played = [(x, y) for message, x, y in seen if message == WM_MOUSEMOVE]
                expected = [(event.x, event.y) for event in FAST_MOVES]
                self.assertEqual([point for point in played if point in set(expected)], expected)

    def test_hotkeys_in_a_record_reach_the_window_and_neither_stop_nor_pause_the_run(self):
        centre = (KEY_WINDOW_AT[0] + 150, KEY_WINDOW_AT[1] + 100)
        record = self.save_record(TEVALO, "Keys", (
            InputEvent(harness.EV_MOUSE_MOVE, *centre, delay=100),
            InputEvent(harness.EV_LBUTTON_DOWN, *centre, delay=50),
            InputEvent(harness.EV_LBUTTON_UP, *centre, delay=300),
            *key_strokes(VK_LCONTROL, VK_P),  # the pause hotkey
            *key_strokes(VK_LMENU, VK_F2),  # the stop hotkey
            *key_strokes(VK_A),
        ))
        window = self.session.desktop.launch_piped(self.session.driver, "key-window", *KEY_WINDOW_AT, 15000)
        self.addCleanup(RunningProgram(None, window).end)
        self.assertEqual(window.stdout.readline().strip(), "ready")
        run = self.start_program(TEVALO, record)
        self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_DONE)
        self.driver_ok("wait-gone", KEY_WINDOW, 20000)
        keys = [line.split()[1:] for line in window.stdout.read().splitlines() if line.startswith("key ")]
        window.stdout.close()
        self.assertIn(["50", f"{CTRL:X}"], keys)
        self.assertIn(["71", f"{ALT:X}"], keys)
        self.assertEqual(keys[-1], ["41", "0"], "the run went on after its own Alt+F2")

    def test_a_stop_at_the_very_start_of_a_run_is_the_users(self):
        record = self.save_record(TEVALO, "Long", (InputEvent(harness.EV_LBUTTON_DOWN, 300, 200, delay=5000),
                                                   InputEvent(harness.EV_LBUTTON_UP, 300, 200)))
        with self.subTest("from the command line: -2"):
            run = self.start_program(TEVALO, record)
            self.wait_dialog(PROGRESS_WINDOW)
            self.key("alt+F2")
            self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_STOPPED_BY_USER)

        with self.subTest("by hand, with the Shutdown box ticked: no countdown"):
            self.write_settings(TEVALO, f"[TVLOpt]\r\nShutdown=1\r\nRecord={record}\r\n")
            with self.start_program(TEVALO):
                self.wait_window(TEVALO.window_class)
                self.key("alt+F3")
                self.wait_dialog(PROGRESS_WINDOW)
                self.key("alt+F2")
                self.wait_window(TEVALO.window_class)
                self.assertFalse(self.dialog_appears(SHUTDOWN, NO_DIALOG_WAIT_MS))

    def record_typing_into_notepad(self):
        """Records, with real input, a click into Notepad and two lines typed; returns the record."""
        notepad = self.start_notepad()
        with self.start_program(TEVALO):
            self.wait_window(TEVALO.window_class)
            typing_point = self.control_centre(NOTEPAD, NOTEPAD_EDIT)
            self.xdotool("mousemove", 900, 300)  # beside the main window, which hides beneath
            self.key("alt+F1")
            self.wait_window(STOP_WINDOW)
            for action in (("mousemove", *typing_point), ("click", 1), ("type", "hello"), ("key", "Return"),
                           ("type", "world"), ("mousemove", 900, 300)):
                time.sleep(PAUSE_BETWEEN_ACTIONS_S)
                self.xdotool(*action)
            time.sleep(PAUSE_BETWEEN_ACTIONS_S)
            self.click(self.control_centre(STOP_WINDOW, 1002))  # the Stop button
            self.wait_dialog(SAVE_DIALOG)
            self.key("Return")
            self.wait_window(TEVALO.window_class)
        self.assertEqual(self.control_text(NOTEPAD, NOTEPAD_EDIT), "hello\nworld")
        notepad.end()
        self.wait_gone(NOTEPAD)
        return self.records / "NewRecord1.teva"

    def repeat_into_fresh_notepads(self, record, times):
        for attempt in range(times):
            with self.subTest(attempt=attempt):
                notepad = self.start_notepad()
                run = self.start_program(TEVALO, self.windows_path(record))
                self.assertEqual(run.exit_code(EXIT_TIMEOUT_S), EXIT_DONE)
                self.assertEqual(self.control_text(NOTEPAD, NOTEPAD_EDIT), "hello\nworld")
                notepad.end()
                self.wait_gone(NOTEPAD)

    def test_a_recording_made_by_hand_repeats_into_notepad_every_time_under_windows_10_and_7(self):
        self.write_settings(TEVALO, "[Option]\r\nUserCtrlTip=0\r\n")  # a stop would show, not wait
        record = self.record_typing_into_notepad()
        _, events = harness.read_record_file(record)
        self.assertEqual(events[-1].delay, 0)
        self.assertNotIn(events[-1].type, (harness.EV_LBUTTON_DOWN, harness.EV_LBUTTON_UP),
                         "the click on the Stop button is not part of the record")
        self.repeat_into_fresh_notepads(record, REPEATS_INTO_NOTEPAD)
        with self.windows_version(TEVALO, "win7"):
            self.repeat_into_fresh_notepads(record, REPEATS_INTO_NOTEPAD)
