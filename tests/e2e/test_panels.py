"""The stop window of a recording, as a person meets it: it opens in the bottom-right corner, names
its hotkey, and steps aside to the other bottom corner when the mouse rests on it, and back."""

import time

import harness
from harness import DesktopTestCase, PELLARA, TEVALO

STOP_WINDOW_CLASS = "QuorvaneStopWindow"
STOP_BUTTON = 1002
SAVE_DIALOG = "Save Record"
# The jump comes at the third one-second tick with the cursor on the panel.
JUMP_DEADLINE_S = 15
POLL_S = 0.2

START_RECORDING = {TEVALO: "alt+F1", PELLARA: "shift+F1"}
STOP_RECORDING = "shift+F2"


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


class PanelsTest(DesktopTestCase):

    def start_recording(self, program):
        self.remove_settings(program)  # the default hotkeys
        running = self.start_program(program)
        self.give_keyboard(program.window_class)
        self.key(START_RECORDING[program])
        return running

    def stop_recording(self, program):
        self.key(STOP_RECORDING)
        self.wait_gone(STOP_WINDOW_CLASS)
        self.wait_dialog(SAVE_DIALOG)
        self.key("Escape")
        self.wait_window(program.window_class)

    def rest_cursor_until_panel_moves(self, rect):
        """Rests the cursor on the panel until it stands somewhere else; its new rectangle."""
        self.xdotool("mousemove", *centre(rect))
        deadline = time.monotonic() + JUMP_DEADLINE_S
        while True:
            now = self.wait_window(STOP_WINDOW_CLASS).rect
            if now != rect or time.monotonic() > deadline:
                return now
            time.sleep(POLL_S)

    def test_stop_window_opens_bottom_right_and_dodges_a_resting_cursor_to_the_other_corner_and_back(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_recording(program):
                panel = self.wait_window(STOP_WINDOW_CLASS)
                left, top, right, bottom = panel.rect
                self.assertTrue(panel.visible)
                self.assertFalse(panel.foreground, "the stop window took the keyboard")
                self.assertEqual((right - left, bottom - top), (120, 50))
                self.assertEqual((right, bottom), (harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT))
                self.assertEqual(self.control_text(STOP_WINDOW_CLASS, STOP_BUTTON), "Stop (Shift + F2)")
                self.screenshot(program.name + ".stop-window")

                at_left = self.rest_cursor_until_panel_moves(panel.rect)
                self.assertEqual(at_left, (0, top, 120, bottom))

                back = self.rest_cursor_until_panel_moves(at_left)
                self.assertEqual(back, panel.rect)

                self.stop_recording(program)
