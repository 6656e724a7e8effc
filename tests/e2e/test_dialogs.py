"""The Options dialog, the shutdown countdown, the crash report and the update check, as a person
meets them in the real programs."""

import getpass
import http.server
import re
import shutil
import socket
import stat
import struct
import threading
import time

import harness
from harness import DesktopTestCase, InputEvent, PELLARA, TEVALO

RECORD_BUTTON, REPEAT_BUTTON, RECORD_LIST = 1000, 1002, 1020
REPEAT_COUNT, REPEAT_ONCE, REPEAT_TIMES = 1004, 1005, 1006
HELP_PAGE = "https://www.quorvane.com/help/"
IDOK, IDCANCEL = 1, 2
EXIT_COMMAND, UPDATE_COMMAND = 32778, 32786
STOP_WINDOW_CLASS = "QuorvaneStopWindow"
DIALOG_TIMEOUT_MS = 10000
EXIT_TIMEOUT_S = 10

# Options
OPTIONS = "Options"
DIRECTORY_EDIT = 1023
START_RECORD, STOP_RECORD, START_REPEAT, STOP_REPEAT, PAUSE_REPEAT = 1026, 1027, 1028, 1029, 1030
MOVE_NO_STOP, NO_PROGRESS_WINDOW, SHOW_STOP_TIP = 1039, 1040, 1041
FOLLOW_WINDOWS, FOLLOW_WAIT, FOLLOW_GO_ON = 1050, 1051, 1052
SHIFT, CTRL, ALT = 1, 2, 4


def hotkey_value(key, modifiers):
    """As the hotkey control holds it: the key in the low byte, the modifiers above."""
    return key | modifiers << 8


# Shutdown countdown and crash report
SHUTDOWN = "Shutdown Computer"
COUNTDOWN_TEXT = 1001
STATIC = -1  # the first static text without an id
ERROR_CAPTION = "Error Occurred "
ERROR_REPORT = 1033

# Update check
UPDATE_MESSAGE, UPDATE_YES, UPDATE_ANSWER = 1001, 1026, 1027
WAITING = "Obtaining the latest version, please wait..."
NEW_VERSION = "There is a new version, would you like to check it out now?"
LATEST = "The current program is the latest version, no update!"
TIMED_OUT = "Connection timed out! Please check your network connection and try again."
UPDATE_DEADLINE_S = 20  # the whole check, from connecting to the last byte

# The tests' own folder inside the prefix, seen by the programs as C:\e2e-dialogs.
FOLDER = "e2e-dialogs"
RECORDS = "C:\\e2e-dialogs\\Records"
OTHER_RECORDS = "C:\\e2e-dialogs\\Other"


# One mouse move to where the cursor already is; the delay after it is how long a pass takes.
def one_move_record(delay_ms, magic=b"TEVA"):
    return harness.record_file_bytes("", [InputEvent(harness.EV_MOUSE_MOVE, 640, 512, delay=delay_ms)], magic)


def pe_version_and_image(exe):
    """The product version of the program's version resource, and where its image lies."""
    data = exe.read_bytes()
    # The fixed information follows the resource's key; the signature alone may also be in the code.
    fixed = data.index(struct.pack("<I", 0xFEEF04BD), data.index("VS_VERSION_INFO".encode("utf-16-le")))
    product_ms, product_ls = struct.unpack_from("<II", data, fixed + 16)
    version = (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF)
    optional_header = struct.unpack_from("<I", data, 0x3C)[0] + 24
    image_base = struct.unpack_from("<Q", data, optional_header + 24)[0]
    image_size = struct.unpack_from("<I", data, optional_header + 56)[0]
    return version, range(image_base, image_base + image_size)


class UpdateServer:
    """A local HTTP server on 127.0.0.1 for the update check; it stops with the test."""

    def __init__(self, documents):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = documents.get(self.path)
                if body is None:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def address(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}{path}"

    def start(self):
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(10)


class HostileUpdateServer:
    """Answers every request with a 200 whose body starts like a newer version and then either
    runs to 100 MB as fast as the connection takes it, or never ends, a byte a second."""

    BODY_START = b"99.1\r\n"
    OVERSIZED = 100 * 1024 * 1024

    def __init__(self, endless):
        self.endless = endless
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)

    def address(self):
        return f"http://127.0.0.1:{self.listener.getsockname()[1]}/version.txt"

    def start(self):
        self.thread.start()

    def serve(self):
        self.listener.settimeout(0.2)
        while not self.stopped.is_set():
            try:
                connection, _ = self.listener.accept()
            except OSError:
                continue
            with connection:
                try:
                    self.answer(connection)
                except OSError:
                    pass  # the program hung up

    def answer(self, connection):
        connection.recv(65536)
        if self.endless:
            connection.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + self.BODY_START)
            while not self.stopped.wait(1):
                connection.sendall(b"9")
            return
        connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % self.OVERSIZED + self.BODY_START)
        block = b"9" * 65536
        sent = len(self.BODY_START)
        while sent < self.OVERSIZED and not self.stopped.is_set():
            connection.sendall(block)
            sent += len(block)

    def stop(self):
        self.stopped.set()
        self.thread.join(10)
        self.listener.close()


def peak_memory_kib(pid):
    """The process's largest resident size so far (VmHWM), as Linux counts it."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM for the program's process")


class DialogsTest(DesktopTestCase):

    def setUp(self):
        drive_c = self.session.prefix / "drive_c"
        self.folder = drive_c / FOLDER
        shutil.rmtree(self.folder, ignore_errors=True)
        self.records = self.folder / "Records"
        self.records.mkdir(parents=True)
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    # The programs' windows

    def start(self, program, settings=None):
        if settings is None:
            self.remove_settings(program)
        else:
            self.write_settings(program, settings)
        running = self.start_program(program)
        self.give_keyboard(program.window_class)
        return running

    def wait_dialog_gone(self, caption):
        self.driver_ok("wait-dialog-gone", caption, DIALOG_TIMEOUT_MS)

    def dialog_control(self, caption, control):
        """Text, visible, checked, hotkey and rect of a control of the dialog; None when it has none."""
        result = self.driver("dialog-control", caption, control)
        if result.returncode == 1 and result.stderr.startswith("no control"):
            return None
        self.assertEqual(result.returncode, 0, f"dialog-control: {result.stderr!r}; {self.desktop_windows()}")
        fields = dict(line.split(" ", 1) for line in result.stdout.replace("\r", "").splitlines())
        return {"text": fields["text"], "visible": fields["visible"] == "1", "checked": fields["checked"] == "1",
                "hotkey": int(fields["hotkey"]), "rect": tuple(int(n) for n in fields["rect"].split())}

    def click_dialog_control(self, caption, control):
        rect = self.dialog_control(caption, control)["rect"]
        self.click(((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2))

    def open_options(self):
        self.key("alt+t", "o")
        self.wait_dialog(OPTIONS)

    def record_nothing_with(self, start_key):
        """Starts a recording with the key, stops it, and cancels its save dialog."""
        self.key(start_key)
        self.wait_window(STOP_WINDOW_CLASS)
        self.key("shift+F2")
        self.wait_dialog("Save Record")
        self.key("Escape")
        self.wait_window(TEVALO.window_class)

    def repeat(self, program):
        self.driver("post-command", program.window_class, REPEAT_BUTTON)

    # Options

    def test_options_without_settings_file_show_default_hotkeys_and_record_directory(self):
        self.start(TEVALO)

        self.open_options()

        expected = {START_RECORD: hotkey_value(0x70, ALT), STOP_RECORD: hotkey_value(0x71, SHIFT),
                    START_REPEAT: hotkey_value(0x72, ALT), STOP_REPEAT: hotkey_value(0x71, ALT),
                    PAUSE_REPEAT: hotkey_value(ord("P"), CTRL)}
        for control, value in expected.items():
            self.assertEqual(self.dialog_control(OPTIONS, control)["hotkey"], value, control)
        self.assertFalse(self.dialog_control(OPTIONS, MOVE_NO_STOP)["checked"])
        self.assertFalse(self.dialog_control(OPTIONS, NO_PROGRESS_WINDOW)["checked"])
        self.assertEqual(self.dialog_control(OPTIONS, DIRECTORY_EDIT)["text"],
                         f"C:\\users\\{getpass.getuser()}\\Documents\\Quorvane\\Records")

    def test_new_start_recording_hotkey_is_stored_named_and_starts_a_recording(self):
        self.start(TEVALO)
        self.open_options()

        self.click_dialog_control(OPTIONS, START_RECORD)
        self.key("shift+F5")
        self.click_dialog_control(OPTIONS, IDOK)

        self.wait_dialog_gone(OPTIONS)
        self.assertEqual(self.setting(TEVALO, "Option", "HK_StartRecord"), "74,1")
        self.assertEqual(self.control_text(TEVALO.window_class, RECORD_BUTTON), "Record (Shift + F5)")
        self.record_nothing_with("shift+F5")

    def test_emptied_hotkey_stores_its_default_and_empty_directory_is_refused(self):
        (self.folder / "Other").mkdir()
        (self.folder / "Other" / "Found.teva").write_bytes(one_move_record(10))
        self.start(TEVALO, f"[Option]\r\nRecordDirectory={RECORDS}\r\nHK_StartRecord=74,1\r\n"
                           f"HK_PauseRepeat=41,2\r\nMoveNoStop=1\r\n")
        self.open_options()
        self.assertTrue(self.dialog_control(OPTIONS, MOVE_NO_STOP)["checked"])

        self.driver("set-hotkey", OPTIONS, PAUSE_REPEAT, 0)
        self.set_dialog_text(OPTIONS, DIRECTORY_EDIT, "")
        self.click_dialog_control(OPTIONS, IDOK)

        self.assertEqual(self.take_message_box(TEVALO, has_keyboard=False), "Please select a directory!")
        self.wait_dialog(OPTIONS)
        self.assertEqual(self.setting(TEVALO, "Option", "HK_PauseRepeat"), "50,2")
        self.assertEqual(self.control_text(TEVALO.window_class, RECORD_BUTTON), "Record (Shift + F5)")

        self.driver("set-hotkey", OPTIONS, START_RECORD, 0)
        self.set_dialog_text(OPTIONS, DIRECTORY_EDIT, OTHER_RECORDS)
        self.click_dialog_control(OPTIONS, MOVE_NO_STOP)
        self.click_dialog_control(OPTIONS, IDOK)

        self.wait_dialog_gone(OPTIONS)
        self.assertEqual(self.setting(TEVALO, "Option", "HK_StartRecord"), "70,4")
        self.assertEqual(self.setting(TEVALO, "Option", "RecordDirectory"), OTHER_RECORDS)
        self.assertEqual(self.setting(TEVALO, "Option", "MoveNoStop"), "0")
        self.assertEqual(self.control_text(TEVALO.window_class, RECORD_BUTTON), "Record (Alt + F1)")
        items = self.driver("list-items", TEVALO.window_class, RECORD_LIST).stdout.replace("\r", "")
        self.assertIn(f"Found\t{OTHER_RECORDS}\\Found.teva", items)

    def test_pellara_options_hold_only_the_directory_stored_without_trailing_backslashes(self):
        self.start(PELLARA)
        self.open_options()
        self.assertIsNone(self.dialog_control(OPTIONS, START_RECORD))

        self.set_dialog_text(OPTIONS, DIRECTORY_EDIT, RECORDS + "\\\\\\")
        self.click_dialog_control(OPTIONS, IDOK)

        self.wait_dialog_gone(OPTIONS)
        self.assertEqual(self.setting(PELLARA, "Option", "RecordDirectory"), RECORDS)

    def stored_option(self, program, key):
        """A value of section "Option", or None when conf.ini does not exist yet."""
        return self.setting(program, "Option", key) if self.settings_file(program).exists() else None

    def test_options_ok_refreshes_which_repeat_fields_are_enabled(self):
        self.start(TEVALO)  # "Repeat once" is what the settings hold
        self.click(self.control_centre(TEVALO.window_class, REPEAT_TIMES))
        self.assertTrue(self.control_state(TEVALO.window_class, REPEAT_COUNT)["enabled"])

        self.open_options()
        self.click_dialog_control(OPTIONS, IDOK)

        self.wait_dialog_gone(OPTIONS)
        self.assertTrue(self.control_state(TEVALO.window_class, REPEAT_ONCE)["checked"])
        self.assertFalse(self.control_state(TEVALO.window_class, REPEAT_COUNT)["enabled"])

    def test_options_refuse_a_hotkey_set_twice_and_let_the_start_hotkeys_be_swapped(self):
        self.start(TEVALO)
        self.open_options()

        # Alt + F3 is the program's own start-repeating hotkey: typed here, it reaches the control.
        self.click_dialog_control(OPTIONS, START_RECORD)
        self.key("alt+F3")
        self.click_dialog_control(OPTIONS, IDOK)

        self.assertEqual(self.take_message_box(TEVALO, has_keyboard=False),
                         "'Start Recording' and 'Start Repeating' are both set to Alt + F3. "
                         "Please give each hotkey keys of its own.")
        self.wait_dialog(OPTIONS)
        self.assertIsNone(self.stored_option(TEVALO, "HK_StartRecord"), "a refused OK stored a hotkey")

        self.click_dialog_control(OPTIONS, START_REPEAT)
        self.key("alt+F1")
        self.click_dialog_control(OPTIONS, IDOK)

        self.wait_dialog_gone(OPTIONS)
        self.assertEqual(self.stored_option(TEVALO, "HK_StartRecord"), "72,4")
        self.assertEqual(self.stored_option(TEVALO, "HK_StartRepeat"), "70,4")
        self.assertEqual(self.control_text(TEVALO.window_class, RECORD_BUTTON), "Record (Alt + F3)")
        self.assertEqual(self.control_text(TEVALO.window_class, REPEAT_BUTTON), "Repeat (Alt + F1)")
        self.record_nothing_with("alt+F3")  # registered again after Options: it now starts a recording

    def test_options_show_and_switch_the_stop_tip(self):
        for program in (TEVALO, PELLARA):
            with self.subTest(program.name):
                running = self.start(program, "[Option]\r\nUserCtrlTip=0\r\n")
                self.open_options()
                self.assertFalse(self.dialog_control(OPTIONS, SHOW_STOP_TIP)["checked"])

                self.click_dialog_control(OPTIONS, SHOW_STOP_TIP)
                self.click_dialog_control(OPTIONS, IDOK)

                self.wait_dialog_gone(OPTIONS)
                self.assertEqual(self.stored_option(program, "UserCtrlTip"), "1")
                running.end()

    def test_f1_opens_the_help_page(self):
        log = self.browser_log()
        for program in (TEVALO, PELLARA):
            with self.subTest(program.name):
                log.unlink(missing_ok=True)
                running = self.start(program)

                self.key("F1")

                deadline = time.monotonic() + DIALOG_TIMEOUT_MS / 1000
                while not log.exists():
                    self.assertLess(time.monotonic(), deadline, "F1 opened no page")
                    time.sleep(0.1)
                self.assertIn(HELP_PAGE, log.read_text())
                running.end()

    def test_follow_windows_options_are_off_by_default_and_stored_as_set(self):
        for program, full in ((TEVALO, True), (PELLARA, False)):
            with self.subTest(program.name):
                running = self.start(program)
                self.open_options()
                self.assertEqual(self.dialog_control(OPTIONS, FOLLOW_WINDOWS)["text"], "Follow windows")
                self.assertFalse(self.dialog_control(OPTIONS, FOLLOW_WINDOWS)["checked"])
                if full:
                    self.assertEqual(self.dialog_control(OPTIONS, FOLLOW_WAIT)["text"], "10")
                    self.assertFalse(self.dialog_control(OPTIONS, FOLLOW_GO_ON)["checked"])
                    self.set_dialog_text(OPTIONS, FOLLOW_WAIT, "25")
                    self.click_dialog_control(OPTIONS, FOLLOW_GO_ON)
                else:
                    self.assertIsNone(self.dialog_control(OPTIONS, FOLLOW_WAIT))
                self.click_dialog_control(OPTIONS, FOLLOW_WINDOWS)
                self.click_dialog_control(OPTIONS, IDOK)

                self.wait_dialog_gone(OPTIONS)
                self.assertEqual(self.setting(program, "Option", "FollowWnd"), "1")
                self.assertEqual(self.setting(program, "Option", "FollowWait"), "25" if full else None)
                self.assertEqual(self.setting(program, "Option", "FollowGoOn"), "1" if full else None)
                self.open_options()
                self.assertTrue(self.dialog_control(OPTIONS, FOLLOW_WINDOWS)["checked"])
                self.key("Escape")
                self.wait_dialog_gone(OPTIONS)
                running.end()

    # Shutdown countdown

    def test_shutdown_countdown_counts_and_cancel_brings_main_window_back(self):
        cases = ((TEVALO, "TVLOpt", "Short.teva", b"TEVA", "Tevalo will shutdown the computer in:", 1037),
                 (PELLARA, "PLOpt", "Short.pela", b"PELA", "Pellara will shut down the computer in:", 1033))
        for program, section, record, magic, label, shutdown_now in cases:
            with self.subTest(program.name):
                (self.records / record).write_bytes(one_move_record(10, magic))
                running = self.start(program, f"[Option]\r\nRecordDirectory={RECORDS}\r\n[{section}]\r\n"
                                              f"Shutdown=1\r\nRecord={RECORDS}\\{record}\r\n")
                self.repeat(program)

                watched = self.driver("watch-dialog-text", SHUTDOWN, COUNTDOWN_TEXT, 2600)
                texts = [line.removeprefix("text ") for line in watched.stdout.replace("\r", "").splitlines()]
                self.assertEqual(texts[:3], ["60 seconds", "59 seconds", "58 seconds"])
                self.assertEqual(self.dialog_control(SHUTDOWN, STATIC)["text"], label)
                self.assertEqual(self.dialog_control(SHUTDOWN, shutdown_now)["text"], "Shutdown Immediate")
                # The keyboard is on Cancel: Enter cancels, it never shuts down.
                self.key("Return")

                self.wait_dialog_gone(SHUTDOWN)
                window = self.wait_window(program.window_class)
                self.assertTrue(window.visible)
                self.assertIsNone(running.exit_code(0.5), "the program ended")
                running.end()

    # Crash report

    def test_fault_during_repeat_shows_crash_report_and_exits_with_0(self):
        (self.records / "Long.teva").write_bytes(one_move_record(60000))
        running = self.start(TEVALO, f"[Option]\r\nRecordDirectory={RECORDS}\r\n[TVLOpt]\r\n"
                                     f"Record={RECORDS}\\Long.teva\r\n")
        self.repeat(TEVALO)
        self.wait_hidden(TEVALO.window_class, DIALOG_TIMEOUT_MS)

        self.driver_ok("fault-thread", TEVALO.window_class)

        self.wait_dialog(ERROR_CAPTION)
        version, image = pe_version_and_image(self.session.program_dir / TEVALO.exe)
        lines = self.driver("dialog-text", ERROR_CAPTION, ERROR_REPORT).stdout
        lines = lines.removeprefix("text ").splitlines()  # the edit's "\r\n" arrive as line ends
        self.assertRegex(lines[0], r"^Operating System: \d+,\d+$")
        self.assertEqual(lines[1:5], ["Product: Tevalo %d.%d.%d.%d" % version, "Exception Code: 0xC0000005",
                                      "Exception Address: 0x0", "Call Stack:"])
        frames = [line for line in lines[5:] if line]
        self.assertTrue(1 <= len(frames) <= 100, lines)
        self.assertTrue(all(re.fullmatch(r"0x[0-9A-F]+,0x[0-9A-F]+", line) for line in frames), frames)
        # The first frame is where the thread was stopped, which called 0; the walk gets from there
        # up into the program's own code.
        return_addresses = [int(line.split(",")[1], 16) for line in frames]
        self.assertTrue(any(address in image for address in return_addresses), frames)
        self.click_dialog_control(ERROR_CAPTION, IDOK)
        self.assertEqual(running.exit_code(EXIT_TIMEOUT_S), 0)

    def test_fault_while_recording_gets_no_crash_report(self):
        running = self.start(TEVALO, f"[Option]\r\nRecordDirectory={RECORDS}\r\n")
        self.driver("post-command", TEVALO.window_class, RECORD_BUTTON)
        self.wait_window(STOP_WINDOW_CLASS)

        self.driver_ok("fault-thread", TEVALO.window_class)

        self.assertNotIn(running.exit_code(EXIT_TIMEOUT_S), (0, None))

    # Update check

    def open_update(self):
        self.driver("post-command", TEVALO.window_class, UPDATE_COMMAND)
        self.wait_dialog(TEVALO.name)

    def update_answer(self, timeout_s=DIALOG_TIMEOUT_MS / 1000):
        """The dialog's message once the check is over, and its two buttons."""
        deadline = time.monotonic() + timeout_s
        while (message := self.dialog_control(TEVALO.name, UPDATE_MESSAGE)["text"]) == WAITING:
            self.assertLess(time.monotonic(), deadline, "the check does not end")
            time.sleep(0.05)
        return (message, self.dialog_control(TEVALO.name, UPDATE_YES), self.dialog_control(TEVALO.name, UPDATE_ANSWER))

    def browser_log(self):
        """Wine hands web addresses to this script instead of a browser; it notes each."""
        log = self.folder / "browser.log"
        script = self.folder / "browser.sh"
        script.write_text(f'#!/bin/sh\necho "$@" >> "{log}"\n')
        script.chmod(script.stat().st_mode | stat.S_IXUSR)
        added = self.session.desktop.run("reg", "add", "HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers",
                                         "/d", str(script), "/f", timeout=60)
        self.assertEqual(added.returncode, 0, added.stderr)
        return log

    def test_update_check_tells_newer_same_missing_and_unreachable_apart(self):
        version, _ = pe_version_and_image(self.session.program_dir / TEVALO.exe)
        own_number = "%d.%d%d%d" % version
        server = UpdateServer({"/newer.txt": b"99.1\r\n", "/same.txt": own_number.encode()})
        server.start()
        self.addCleanup(server.stop)
        with socket.socket() as closed:
            closed.bind(("127.0.0.1", 0))
            refused = f"http://127.0.0.1:{closed.getsockname()[1]}/version.txt"
        browser_log = self.browser_log()
        page = server.address("/product-page")
        cases = ((server.address("/same.txt"), LATEST),
                 (server.address("/missing.txt"), LATEST),
                 (refused, TIMED_OUT),
                 (server.address("/newer.txt"), NEW_VERSION))
        running = None
        for address, expected in cases:
            with self.subTest(address=address):
                settings = f"[Option]\r\nUpdateCheckUrl={address}\r\nProductPageUrl={page}\r\n"
                if running is None:
                    running = self.start(TEVALO, settings)
                else:
                    self.write_settings(TEVALO, settings)  # read afresh by every check
                self.open_update()

                message, yes, answer = self.update_answer()

                self.assertEqual(message, expected)
                if expected == NEW_VERSION:
                    self.assertEqual((yes["text"], yes["visible"], answer["text"]), ("Yes", True, "No"))
                    self.assertEqual(answer["rect"][1], yes["rect"][1])
                    self.assertEqual(answer["rect"][0] - yes["rect"][2], 20)
                    self.click_dialog_control(TEVALO.name, UPDATE_YES)
                else:
                    self.assertEqual((yes["visible"], answer["text"]), (False, "OK"))
                    self.click_dialog_control(TEVALO.name, UPDATE_ANSWER)
                self.wait_dialog_gone(TEVALO.name)
        deadline = time.monotonic() + EXIT_TIMEOUT_S
        while not browser_log.exists():
            self.assertLess(time.monotonic(), deadline, "no browser was asked for the product page")
            time.sleep(0.1)
        self.assertIn(page, browser_log.read_text())

    def test_update_check_fails_on_an_oversized_or_endless_answer_within_its_deadline(self):
        # A bounded reader gives up; one that read on would find the newer version at the start.
        for endless in (False, True):
            with self.subTest(endless=endless):
                server = HostileUpdateServer(endless)
                server.start()
                self.addCleanup(server.stop)
                running = self.start(TEVALO, f"[Option]\r\nUpdateCheckUrl={server.address()}\r\n")
                memory_before = peak_memory_kib(running.process.pid)
                started = time.monotonic()
                self.open_update()

                message, yes, answer = self.update_answer(timeout_s=UPDATE_DEADLINE_S + 10)

                took = time.monotonic() - started
                self.assertEqual((message, yes["visible"], answer["text"]), (TIMED_OUT, False, "OK"))
                if endless:
                    self.assertGreater(took, UPDATE_DEADLINE_S - 2)
                else:
                    self.assertLess(took, UPDATE_DEADLINE_S / 2, "the answer was read on past the limit")
                self.assertLess(peak_memory_kib(running.process.pid) - memory_before, 32 * 1024)
                self.click_dialog_control(TEVALO.name, UPDATE_ANSWER)
                self.wait_dialog_gone(TEVALO.name)
                self.driver("post-command", TEVALO.window_class, EXIT_COMMAND)
                self.assertEqual(running.exit_code(EXIT_TIMEOUT_S), 0)
                server.stop()

    def test_cancel_while_waiting_closes_at_once_and_program_still_exits(self):
        with socket.socket() as silent:  # accepts connections and never answers
            silent.bind(("127.0.0.1", 0))
            silent.listen(4)
            address = f"http://127.0.0.1:{silent.getsockname()[1]}/version.txt"
            running = self.start(TEVALO, f"[Option]\r\nUpdateCheckUrl={address}\r\n")
            self.open_update()
            self.assertEqual(self.dialog_control(TEVALO.name, UPDATE_MESSAGE)["text"], WAITING)

            self.click_dialog_control(TEVALO.name, UPDATE_ANSWER)

            self.wait_dialog_gone(TEVALO.name)
            self.assertTrue(self.wait_window(TEVALO.window_class).visible)
            self.driver("post-command", TEVALO.window_class, EXIT_COMMAND)
            self.assertEqual(running.exit_code(EXIT_TIMEOUT_S), 0)
