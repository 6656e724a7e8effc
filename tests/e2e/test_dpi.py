"""Every window of both programs on screens of 96, 120, 144 and 192 DPI (Wine's LogPixels), as a person
meets them: the main window, About, Options, the stop window and the save dialog of a recording,
the progress window (paused, where the program can pause), the stop tip and the shutdown
countdown. Each caption a window shows must fit its control, measured in the control's own font
(the driver's text-fit); a screenshot of each window is kept. Windows whose owner is hidden (the
main window during a run) open centred on the screen."""

import time

import harness
from harness import DesktopTestCase, InputEvent, PELLARA, TEVALO

ABOUT_COMMAND, OPTIONS_COMMAND = 32784, 32782
RECORD_BUTTON, REPEAT_BUTTON = 1000, 1002
ABOUT_CAPTION = {TEVALO: "About Tevalo", PELLARA: "About Pellara"}
OPTIONS = "Options"
SAVE_RECORD = "Save Record"
SHUTDOWN = "Shutdown Computer"
STOP_WINDOW_CLASS = "QuorvaneStopWindow"
PROGRESS_WINDOW = ""  # a dialog without caption
PROGRESS_STATUS = 1001
STOP_TIP_OK = 1
SHUTDOWN_CANCEL = 2
STOP_RECORDING = "shift+F2"
STOP_REPEATING = {TEVALO: "alt+F2", PELLARA: "shift+F2"}
# Wine's X11 keyboard calls the Ctrl key "Control".
PAUSED = "Paused, Press Control + P to Continue"
RECORD_KIND = {TEVALO: ("TVLOpt", ".teva", b"TEVA"), PELLARA: ("PLOpt", ".pela", b"PELA")}
SCREEN = (0, 0, harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT)
# A record that keeps a run going for a while without touching anything.
LONG_RECORD = (InputEvent(harness.EV_MOUSE_MOVE, 300, 200, delay=8000), InputEvent(harness.EV_MOUSE_MOVE, 301, 200))
SHORT_RECORD = (InputEvent(harness.EV_MOUSE_MOVE, 300, 200, delay=10),)
HAND_POINT = (900, 100)
RUN_UNDER_WAY_S = 1.0
RUN_TIMEOUT_MS = 20000


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


class TextFitAt96Dpi(DesktopTestCase):
    dpi = 96

    def setUp(self):
        self.records = self.empty_record_directory()

    def assert_whole_texts(self, program, window, label, points=8):
        """points: the size of "MS Shell Dlg" the window's template names."""
        self.screenshot(f"{program.name}.{self.dpi}dpi.{label}")
        result = self.driver("text-fit", window, points)
        clipped = [line for line in result.stdout.replace("\r", "").splitlines() if line.startswith("clipped")]
        with self.subTest(window=label):  # the other windows are looked at all the same
            self.assertEqual(result.returncode, 0, f"{label} at {self.dpi} DPI cuts: {clipped} {result.stderr!r}")

    def scaled(self, pixels):
        return (pixels * self.dpi + 48) // 96

    def assert_centred_on_screen(self, rect):
        for inner, outer in zip(centre(rect), centre(SCREEN)):
            self.assertAlmostEqual(inner, outer, delta=1, msg=f"{rect} is not centred on the screen")

    def start(self, program, record=None, shutdown=False):
        section, extension, magic = RECORD_KIND[program]
        # Tevalo's Record button names a start hotkey of three keys.
        settings = "[Option]\r\nHK_StartRecord=75,5\r\n" if program is TEVALO else ""
        if record is not None:
            path = self.records / f"Record{extension}"
            path.write_bytes(harness.record_file_bytes("", record, magic))
            settings += f"[{section}]\r\nRecord={self.windows_path(path)}\r\n" + ("Shutdown=1\r\n" if shutdown else "")
        self.write_settings(program, settings)
        running = self.start_program(program)
        self.give_keyboard(program.window_class)
        return running

    def open_dialog(self, program, command, caption):
        self.driver_ok("post-command", program.window_class, command)
        return self.wait_dialog(caption)

    def close_dialog(self, dialog, caption):
        self.click(dialog.close_button)
        self.driver_ok("wait-dialog-gone", caption, 5000)

    def start_run(self, program):
        self.driver_ok("post-command", program.window_class, REPEAT_BUTTON)
        self.wait_hidden(program.window_class)
        self.wait_dialog(PROGRESS_WINDOW)

    def wait_status(self, text, timeout_s=5):
        deadline = time.monotonic() + timeout_s
        while self.dialog_text(PROGRESS_WINDOW, PROGRESS_STATUS) != text:
            self.assertLess(time.monotonic(), deadline, f"the progress window never said {text!r}")

    def check_main_window_and_its_dialogs(self, program):
        with self.start(program):
            self.wait_window(program.window_class)
            self.assert_whole_texts(program, program.window_class, "main")
            for command, caption in ((ABOUT_COMMAND, ABOUT_CAPTION[program]), (OPTIONS_COMMAND, OPTIONS)):
                dialog = self.open_dialog(program, command, caption)
                self.assert_whole_texts(program, caption, caption)
                self.close_dialog(dialog, caption)

            self.driver_ok("post-command", program.window_class, RECORD_BUTTON)
            left, top, right, bottom = self.wait_window(STOP_WINDOW_CLASS).rect
            self.assertGreaterEqual(right - left, self.scaled(120))
            self.assertEqual(bottom - top, self.scaled(50))
            self.assert_whole_texts(program, STOP_WINDOW_CLASS, "stop-window")
            self.key(STOP_RECORDING)
            self.wait_dialog(SAVE_RECORD)
            self.assert_whole_texts(program, SAVE_RECORD, "save")
            self.key("Escape")
            self.wait_window(program.window_class)

    def check_windows_of_a_run(self, program):
        with self.start(program, LONG_RECORD):
            self.start_run(program)
            if program is TEVALO:
                self.key("ctrl+p")
                self.wait_status(PAUSED)
            self.assert_whole_texts(program, PROGRESS_WINDOW, "progress", points=9)
            self.key(STOP_REPEATING[program])
            self.wait_window(program.window_class, timeout_ms=RUN_TIMEOUT_MS)

            self.start_run(program)
            time.sleep(RUN_UNDER_WAY_S)
            self.xdotool("mousemove", *HAND_POINT)  # a hand on the mouse stops the run
            tip = self.wait_dialog(program.name)
            self.assert_centred_on_screen(tip.rect)
            self.assert_whole_texts(program, program.name, "stop-tip", points=9)
            self.click(self.dialog_control_centre(program.name, STOP_TIP_OK))
            self.wait_window(program.window_class, timeout_ms=RUN_TIMEOUT_MS)
        self.wait_gone(program.window_class)

        with self.start(program, SHORT_RECORD, shutdown=True):
            self.driver_ok("post-command", program.window_class, REPEAT_BUTTON)
            countdown = self.wait_dialog(SHUTDOWN)
            self.assert_centred_on_screen(countdown.rect)
            self.assert_whole_texts(program, SHUTDOWN, "shutdown", points=9)
            self.click(self.dialog_control_centre(SHUTDOWN, SHUTDOWN_CANCEL))
            self.wait_window(program.window_class, timeout_ms=RUN_TIMEOUT_MS)

    def test_every_window_shows_its_whole_texts(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name):
                self.check_main_window_and_its_dialogs(program)
                self.wait_gone(program.window_class)
                self.check_windows_of_a_run(program)
                self.wait_gone(program.window_class)


class TextFitAt120Dpi(TextFitAt96Dpi):
    dpi = 120


class TextFitAt144Dpi(TextFitAt96Dpi):
    dpi = 144


class TextFitAt192Dpi(TextFitAt96Dpi):
    dpi = 192
