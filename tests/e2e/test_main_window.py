"""Each program starts with its main window, where the user left it, and ends when a person
closes that window; its dialogs open centred on it."""

import harness
from harness import DesktopTestCase, PELLARA, TEVALO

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

# The virtual desktop has no task bar: its work area is the whole screen.
SCREEN = (0, 0, harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT)
ABOUT_COMMAND, OPTIONS_COMMAND = 32784, 32782
ABOUT_CAPTION = {TEVALO: "About Tevalo", PELLARA: "About Pellara"}


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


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

    def assert_centred_on(self, rect, area):
        for inner, outer in zip(centre(rect), centre(area)):
            self.assertAlmostEqual(inner, outer, delta=1, msg=f"{rect} is not centred on {area}")

    def stored_corner(self, program):
        return tuple(int(self.setting(program, "Option", key)) for key in ("MainWindowLeft", "MainWindowTop"))

    def drag_title_bar(self, window_class, dx, dy):
        x, y = self.wait_window(window_class).title_bar
        self.xdotool("mousemove", x, y)
        self.xdotool("mousedown", "1")
        for step in range(1, 5):
            self.xdotool("mousemove", x + dx * step // 4, y + dy * step // 4)
        self.xdotool("mouseup", "1")

    def test_main_window_opens_centred_then_where_it_was_left_unless_that_screen_is_gone(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name):
                self.remove_settings(program)
                with self.start_program(program):
                    first = self.wait_window(program.window_class).rect
                    self.assert_centred_on(first, SCREEN)
                    self.drag_title_bar(program.window_class, -200, -100)
                    moved = self.wait_window(program.window_class).rect
                    self.assertTrue(moved[0] < first[0] and moved[1] < first[1], f"not moved up and left: {moved}")
                    self.assertEqual(self.stored_corner(program), moved[:2])
                self.wait_gone(program.window_class)

                self.write_settings(program, "[Option]\r\nMainWindowLeft=40\r\nMainWindowTop=30\r\n")
                with self.start_program(program):
                    self.assertEqual(self.wait_window(program.window_class).rect[:2], (40, 30))
                self.wait_gone(program.window_class)

                # Left on a second screen, right of this one, that is no longer there.
                self.write_settings(program, "[Option]\r\nMainWindowLeft=1500\r\nMainWindowTop=200\r\n")
                with self.start_program(program):
                    self.assert_centred_on(self.wait_window(program.window_class).rect, SCREEN)
                self.wait_gone(program.window_class)

    def test_the_two_programs_open_apart_and_dialogs_open_centred_on_their_main_window(self):
        for program in harness.PROGRAMS:
            self.remove_settings(program)
        with self.start_program(TEVALO):
            tevalo = self.wait_window(TEVALO.window_class).rect
            self.start_program(PELLARA)
            pellara = self.wait_window(PELLARA.window_class).rect
            title_bar_height = 20
            self.assertTrue(abs(tevalo[0] - pellara[0]) >= title_bar_height or
                            abs(tevalo[1] - pellara[1]) >= title_bar_height,
                            f"Pellara {pellara} opened on top of Tevalo {tevalo}")

            for program, main in ((TEVALO, tevalo), (PELLARA, pellara)):
                for command, caption in ((ABOUT_COMMAND, ABOUT_CAPTION[program]), (OPTIONS_COMMAND, "Options")):
                    with self.subTest(program.name, dialog=caption):
                        self.driver_ok("post-command", program.window_class, command)
                        dialog = self.wait_dialog(caption)
                        self.assert_centred_on(dialog.rect, main)
                        self.click(dialog.close_button)
                        self.driver_ok("wait-dialog-gone", caption, 5000)
