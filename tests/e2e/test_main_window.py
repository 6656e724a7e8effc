"""Each program starts with its main window and ends when a person closes that window."""

import harness
from harness import DesktopTestCase

CLOSE_TIMEOUT_S = 10
# How long the program gets to (wrongly) end after a key that must not close it.
SETTLE_TIME_S = 1.5


def click_close_box(test, window_class):
    window = test.wait_window(window_class)
    test.assertIsNotNone(window.close_button, "the main window has no close box")
    test.click(window.close_button)


def press_alt_f4(test, window_class):
    test.give_keyboard(window_class)
    test.key("alt+F4")


CLOSERS = {"close box": click_close_box, "alt+F4": press_alt_f4}


class MainWindowTest(DesktopTestCase):

    def test_main_window_shows_program_name_and_class(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_program(program):
                window = self.wait_window(program.window_class)

                self.assertEqual(window.caption, program.name)
                self.assertTrue(window.visible)
                self.assertGreater(self.colour_count(self.screenshot(program.name)), 1,
                                   "the screen shows a single colour")

    def test_closing_main_window_ends_program_with_exit_code_0(self):
        for program in harness.PROGRAMS:
            for how, close in CLOSERS.items():
                with self.subTest(program.name, by=how), self.start_program(program) as running:
                    close(self, program.window_class)

                    self.assertEqual(running.exit_code(CLOSE_TIMEOUT_S), 0)
                    self.wait_gone(program.window_class)

    def test_enter_and_esc_do_not_close_main_window(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_program(program) as running:
                self.give_keyboard(program.window_class)

                self.key("Escape")

                self.assertIsNone(running.exit_code(SETTLE_TIME_S), "Esc ended the program")
                self.assertTrue(self.wait_window(program.window_class, timeout_ms=0).visible)

                # Enter clicks the default button, which may hide the window for a while, but it
                # never closes it.
                self.key("Return")

                self.assertIsNone(running.exit_code(SETTLE_TIME_S), "Enter ended the program")

    def test_tab_goes_through_the_controls_in_the_order_of_the_layout(self):
        # With "Repeat once" and no delay the count, time and delay fields are disabled and skipped.
        list_view, record, repeat, once, no_activate, delay, speed = 1020, 1000, 1002, 1005, 1037, 1012, 1019
        shutdown, pellara_shutdown = 1035, 1028
        orders = ((harness.TEVALO, (record, repeat, once, shutdown, no_activate, delay, speed, list_view)),
                  (harness.PELLARA, (record, repeat, once, pellara_shutdown, delay, speed, list_view)))
        for program, order in orders:
            self.remove_settings(program)
            with self.subTest(program.name), self.start_program(program):
                self.give_keyboard(program.window_class)
                self.wait_focus(program.window_class, list_view)
                for control in order:
                    self.key("Tab")
                    self.wait_focus(program.window_class, control)
