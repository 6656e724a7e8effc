"""End-to-end harness: the real programs in a Wine virtual desktop on a private Xvfb display.

A test class gets one desktop session (its own Xvfb, a Wine server for the e2e prefix), starts
the programs it needs, drives them with real X input through xdotool, and looks at them through
the cross-compiled driver (driver/e2e_driver.cpp), which runs inside the same desktop. Every
process the harness starts is ended by its id; the prefix's Wine processes by `wineserver -k`.

The build tells the harness where things are (see CMakeLists.txt beside this file):
  E2E_PROGRAM_DIR   directory of Tevalo.exe and Pellara.exe
  E2E_DRIVER        the driver executable
  E2E_ARTIFACT_DIR  screenshots and logs of the run
  E2E_HOOK_LOGGER   the playback bench's hook logger, the repeat tests' witness of injected input
  E2E_RECORD_TOOL   tevalo-record.exe
The Wine prefix is $TEVALO_E2E_WINEPREFIX, else ~/.wine-tevalo-e2e; it is made once and reused.
A test class that sets `dpi` runs in a prefix of its own beside it ("-dpi" appended), whose
screen has that DPI (Wine's LogPixels), so the other tests keep their 96 DPI.
"""

import atexit
import contextlib
import dataclasses
import fcntl
import getpass
import os
import shutil
import signal
import struct
import subprocess
import time
import unittest
from pathlib import Path

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
WM_MOUSEMOVE = 0x200
WINE_PREFIX_SCRIPT = Path(__file__).resolve().parents[2] / "cmake" / "wine-prefix.sh"
STARTUP_TIMEOUT_MS = 20000
WITNESS_TIMEOUT_S = 20

# The programs' exit codes (README). Wine hands the low byte of a Windows exit code to the shell:
# -2 (0xFFFFFFFE), stopped by the user, arrives as 254.
EXIT_DONE, EXIT_STOPPED_BY_USER = 0, 0xFFFFFFFE & 0xFF
EXIT_RECORD_MISSING, EXIT_RECORD_UNREADABLE, EXIT_RECORD_EMPTY, EXIT_ALREADY_RUNNING = 2, 3, 4, 5

NOTEPAD, NOTEPAD_EDIT = "Notepad", 0  # Wine's notepad gives its edit no id

# No Mono or Gecko installs in a new prefix, and a crash ends the program instead of opening winedbg.
WINE_QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"}


@dataclasses.dataclass(frozen=True)
class Program:
    name: str  # also the main window's caption
    window_class: str

    @property
    def exe(self):
        return self.name + ".exe"


TEVALO = Program("Tevalo", "QuorvaneTevalo_OJMODNR3R")
PELLARA = Program("Pellara", "QuorvanePellara_JIO9OSE")
PROGRAMS = (TEVALO, PELLARA)

# Record files as the programs write them: a 20-byte header, then chunks of (size, type, data):
# the identification text, the description, the events and the end.
RECORD_IDENTIFICATION = "Tevalo Input Capture File, written by the event logger."
CHUNK_END, CHUNK_EVENTS, CHUNK_TEXT = 1, 3, 4
EV_MOUSE_MOVE, EV_LBUTTON_DOWN, EV_LBUTTON_UP, EV_MBUTTON_DOWN, EV_MBUTTON_UP = 0, 1, 2, 3, 4
EV_RBUTTON_DOWN, EV_RBUTTON_UP, EV_WHEEL, EV_KEY_DOWN, EV_KEY_UP = 5, 6, 7, 8, 9
_EVENT_LAYOUT = struct.Struct("<HhhhI")


@dataclasses.dataclass(frozen=True)
class InputEvent:
    """One recorded action. Key events hold the virtual-key code in x; delay is the time in ms
    until the next event."""

    type: int
    x: int = 0
    y: int = 0
    wheel: int = 0
    delay: int = 0


# A stray click at the top right, a long pause, a wavering line of moves to the click that
# matters, then a middle click.
UNTIDY_LINE = tuple(InputEvent(EV_MOUSE_MOVE, 300 + 10 * i, 200 + i % 2, delay=8) for i in range(20))
UNTIDY_RECORD = (
    InputEvent(EV_MOUSE_MOVE, 1100, 100, delay=50),
    InputEvent(EV_LBUTTON_DOWN, 1100, 100, delay=50),
    InputEvent(EV_LBUTTON_UP, 1100, 100, delay=4000),
    *UNTIDY_LINE,
    InputEvent(EV_LBUTTON_DOWN, 490, 201, delay=60),
    InputEvent(EV_LBUTTON_UP, 490, 201, delay=3000),
    InputEvent(EV_MBUTTON_DOWN, 600, 400, delay=40),
    InputEvent(EV_MBUTTON_UP, 600, 400),
)

def record_file_bytes(description, events, magic=b"TEVA"):
    """A record file as the programs write it; Pellara's differ from Tevalo's only in the magic, "PELA"."""

    def chunk(kind, data):
        return struct.pack("<II", 8 + len(data), kind) + data

    def text(value):
        return chunk(CHUNK_TEXT, value.encode("utf-16-le") + b"\0\0")

    event_bytes = b"".join(_EVENT_LAYOUT.pack(*dataclasses.astuple(event)) for event in events)
    body = text(RECORD_IDENTIFICATION) + text(description) + chunk(CHUNK_EVENTS, event_bytes) + chunk(CHUNK_END, b"")
    size = 20 + len(body)
    return magic + struct.pack("<IIII", 2, size, -(-size // 4096) * 4096, 4) + body


def read_record_file(path):
    """The description and the events of a record file."""
    data = Path(path).read_bytes()
    chunks = []
    offset = 20
    while offset + 8 <= len(data):
        size, kind = struct.unpack_from("<II", data, offset)
        if size < 8:
            break
        chunks.append((kind, data[offset + 8:offset + size]))
        offset += size
    (_, description), (_, events) = chunks[1], chunks[2]
    return (description.decode("utf-16-le").rstrip("\0"),
            [InputEvent(*fields) for fields in _EVENT_LAYOUT.iter_unpack(events)])


@dataclasses.dataclass(frozen=True)
class Window:
    """A top-level window as the driver reports it; coordinates are X screen coordinates."""

    handle: int
    visible: bool
    foreground: bool
    minimized: bool
    caption: str
    rect: tuple  # left, top, right, bottom
    title_bar: tuple = None  # x, y of the middle of its title bar, when it has one
    close_button: tuple = None  # x, y of the caption's close box, when it has one

    @classmethod
    def parse(cls, output):
        fields = dict(line.split(" ", 1) for line in output.splitlines() if " " in line)

        def numbers(key):
            return tuple(int(n) for n in fields[key].split())

        return cls(
            handle=int(fields["handle"], 16),
            visible=fields["visible"] == "1",
            foreground=fields["foreground"] == "1",
            minimized=fields["minimized"] == "1",
            caption=fields["caption"],
            rect=numbers("rect"),
            title_bar=numbers("title-bar") if "title-bar" in fields else None,
            close_button=numbers("close-button") if "close-button" in fields else None,
        )


def driver_numbers(output, key):
    """The numbers of the driver's output line that starts with key ("rect 0 0 10 20")."""
    for line in output.replace("\r", "").splitlines():
        if line.startswith(key + " "):
            return tuple(int(n) for n in line.split()[1:])
    raise AssertionError(f"no {key} in {output!r}")


def _build_path(variable):
    value = os.environ.get(variable)
    if not value:
        raise RuntimeError(f"{variable} is not set: run the e2e tests through ctest of the win build")
    return Path(value)


class XServer:
    """A private Xvfb; it picks a free display itself and says which once it accepts clients."""

    def __init__(self, log):
        self.process = None
        self.display = None
        self._log = log

    def start(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


class WineDesktop:
    """The e2e Wine prefix, whose default desktop is a virtual one the size of the X screen."""

    def __init__(self, prefix, display, log, dpi=None):
        self.prefix = prefix
        self.dpi = dpi
        self.env = {**os.environ, **WINE_QUIET, "WINEPREFIX": str(prefix), "DISPLAY": display}
        self._log = log
        self._desktop_holder = None

    def _run(self, *args, timeout=120):
        subprocess.run([str(a) for a in args], env=self.env, stdin=subprocess.DEVNULL, stdout=self._log,
                       stderr=self._log, timeout=timeout, check=False)

    def start(self, driver):
        self.prefix.mkdir(parents=True, exist_ok=True)
        self._run("wineserver", "-k")  # a server left by a session that was killed
        self._run(WINE_PREFIX_SCRIPT, f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "private")
        if self.dpi:
            # Read when the server starts: the server the change started goes first.
            self._run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                      "/d", str(self.dpi), "/f")
            self._run("wineserver", "-k")
            self._run("wineserver", "-w")
        # The server, its services and the desktop start here, before any program of the tests:
        # Wine's helper processes keep the output pipes of the program that started them open,
        # and a driver command whose pipes never close would never return. The desktop then
        # stays open for the whole session.
        self._run("wineserver", "-p")
        self._desktop_holder = subprocess.Popen(["wine", str(driver), "hold-desktop"], env=self.env,
                                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                                stderr=self._log, text=True)
        if self._desktop_holder.stdout.readline().strip() != "ready":
            raise RuntimeError("the Wine desktop did not open")

    def stop(self):
        if self._desktop_holder:
            self._desktop_holder.kill()
            self._desktop_holder.wait(10)
            self._desktop_holder.stdout.close()
        self._run("wineserver", "-k")

    def reg(self, *args):
        """Changes the prefix's registry, as `wine reg` does."""
        self._run("wine", "reg", *args)

    def launch(self, exe, *args):
        return subprocess.Popen(["wine", str(exe), *args], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=self._log, stderr=self._log)

    def launch_piped(self, exe, *args):
        """Starts a program whose standard input and output the caller holds."""
        return subprocess.Popen(["wine", str(exe), *[str(a) for a in args]], env=self.env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=self._log, text=True)

    def run(self, exe, *args, timeout):
        return subprocess.run(["wine", str(exe), *args], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=timeout)


class Session:
    """One Xvfb and one Wine desktop, held under a lock on the prefix so that runs never share it."""

    def __init__(self, dpi=None):
        self.artifacts = _build_path("E2E_ARTIFACT_DIR")
        self.program_dir = _build_path("E2E_PROGRAM_DIR")
        self.driver = _build_path("E2E_DRIVER")
        prefix = Path(os.environ.get("TEVALO_E2E_WINEPREFIX", Path.home() / ".wine-tevalo-e2e"))
        if dpi:
            prefix = prefix.with_name(prefix.name + "-dpi")
        self.dpi = dpi
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self._log = open(self.artifacts / "session.log", "a")
        self._lock = open(f"{prefix}.lock", "w")
        self.x_server = XServer(self._log)
        self.prefix = prefix
        self.desktop = None
        self._stopped = False

    def start(self):
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        atexit.register(self.stop)
        self.x_server.start()
        self.desktop = WineDesktop(self.prefix, self.x_server.display, self._log, self.dpi)
        self.desktop.start(self.driver)

    def stop(self):
        if self._stopped:
            return
        self._stopped = True
        if self.desktop:
            self.desktop.stop()
        self.x_server.stop()
        fcntl.flock(self._lock, fcntl.LOCK_UN)
        self._lock.close()
        self._log.close()


class RunningProgram:
    """A program started by a test; leaving the `with` block ends it by its id if it still runs."""

    def __init__(self, program, process):
        self.program = program
        self.process = process

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)

    def exit_code(self, timeout):
        """The program's exit code once it ends, or None if it still runs after the timeout."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None


class TextWatch:
    """The texts a control showed, as the driver's watch-dialog-text saw them."""

    def __init__(self, process):
        self.process = process

    def texts(self, timeout_s):
        output, _ = self.process.communicate(timeout=timeout_s)
        return [line.removeprefix("text ") for line in output.replace("\r", "").splitlines() if line.startswith("text ")]


def _raise_interrupt(signum, frame):
    raise KeyboardInterrupt  # so that the session's atexit cleanup runs when ctest stops the test


class DesktopTestCase(unittest.TestCase):
    """Base of the e2e tests: one desktop session per test class."""

    session = None
    dpi = None  # a screen of another DPI than Wine's 96, in a prefix of its own

    @classmethod
    def setUpClass(cls):
        signal.signal(signal.SIGTERM, _raise_interrupt)
        cls.session = Session(cls.dpi)
        cls.addClassCleanup(cls.session.stop)
        cls.session.start()

    # Programs and the driver

    def start_program(self, program, *args):
        if not hasattr(self, "_started_classes"):
            self._started_classes = set()
            # Registered before the programs' own ends, so it runs after them all.
            self.addCleanup(self._wait_started_windows_gone)
        self._started_classes.add(program.window_class)
        process = self.session.desktop.launch(self.session.program_dir / program.exe, *args)
        running = RunningProgram(program, process)
        self.addCleanup(running.end)
        return running

    def _wait_started_windows_gone(self):
        """The next test starts on a clean desktop and never takes a closing window for its own."""
        for window_class in self._started_classes:
            self.wait_gone(window_class, timeout_ms=10000)

    def driver(self, *args, timeout=60):
        return self.session.desktop.run(self.session.driver, *[str(a) for a in args], timeout=timeout)

    def driver_ok(self, *args, timeout=60):
        """Runs a driver command that must succeed, such as a wait; fails the test with what the
        driver said and what the desktop shows."""
        result = self.driver(*args, timeout=timeout)
        if result.returncode != 0:
            self.fail(f"driver {' '.join(str(a) for a in args)}: exit {result.returncode}, "
                      f"{result.stderr.strip()!r}; {self.desktop_windows()}")
        return result

    def record_tool(self, *args, timeout=60):
        """Runs tevalo-record.exe in the desktop's prefix, as a person at its command prompt would."""
        return self.session.desktop.run(_build_path("E2E_RECORD_TOOL"), *[str(a) for a in args], timeout=timeout)

    def wait_window(self, window_class, timeout_ms=STARTUP_TIMEOUT_MS):
        result = self.driver_ok("wait-window", window_class, timeout_ms)
        return Window.parse(result.stdout.replace("\r", ""))

    def desktop_windows(self):
        """The visible windows, for the message of a test that waited for another."""
        return "the desktop shows:\n" + self.driver("windows").stdout.replace("\r", "")

    def wait_gone(self, window_class, timeout_ms=5000):
        self.driver_ok("wait-gone", window_class, timeout_ms)

    def wait_foreground(self, window_class, timeout_s=5):
        """Waits until the window is in the foreground: a window shown is visible a moment before
        it is activated, and keys typed while no window is in front go nowhere."""
        deadline = time.monotonic() + timeout_s
        while not self.wait_window(window_class).foreground:
            if time.monotonic() > deadline:
                self.fail(f"{window_class} is not in the foreground; {self.desktop_windows()}")
            time.sleep(0.1)

    def give_keyboard(self, window_class):
        """Clicks the window's title bar, as a person gives a window the keyboard, and waits until
        it has it: keys typed at once could reach the window that had it before."""
        self.click(self.wait_window(window_class).title_bar)
        self.wait_foreground(window_class)

    def wait_focus(self, window_class, control_id, timeout_ms=5000):
        """Waits until the keys typed next go to that control of the window."""
        self.driver_ok("wait-focus", window_class, control_id, timeout_ms)

    def wait_dialog(self, caption, timeout_ms=10000):
        result = self.driver_ok("wait-dialog", caption, timeout_ms)
        return Window.parse(result.stdout.replace("\r", ""))

    def dialog_appears(self, caption, timeout_ms):
        """Whether a dialog with the caption shows up within the time; for dialogs that must not."""
        return self.driver("wait-dialog", caption, timeout_ms).returncode == 0

    def list_rows(self, window_class, list_id):
        """The rows of a list view in the program's window as (name, location, selected)."""
        result = self.driver_ok("list-items", window_class, list_id)
        rows = []
        for line in result.stdout.replace("\r", "").splitlines()[1:]:
            _, _, selected, cells = line.split(" ", 3)
            name, location = cells.split("\t")
            rows.append((name, location, selected == "1"))
        return rows

    def wait_hidden(self, window_class, timeout_ms=5000):
        self.driver_ok("wait-hidden", window_class, timeout_ms)

    def control_text(self, window_class, control_id):
        """The text of a control of the program's window."""
        result = self.driver_ok("control-text", window_class, control_id)
        return result.stdout.replace("\r", "").removeprefix("text ").rstrip("\n")

    def control_state(self, window_class, control_id):
        """Whether the control of the program's window is enabled and whether it is checked."""
        result = self.driver_ok("control-state", window_class, control_id)
        fields = dict(line.split(" ", 1) for line in result.stdout.replace("\r", "").splitlines())
        return {"enabled": fields["enabled"] == "1", "checked": fields["checked"] == "1"}

    def dialog_text(self, caption, control_id):
        result = self.driver_ok("dialog-text", caption, control_id)
        return result.stdout.replace("\r", "").removeprefix("text ").removesuffix("\n")

    def set_dialog_text(self, caption, control_id, text):
        """Puts the text into an edit control of the dialog."""
        self.driver_ok("set-dialog-text", caption, control_id, text)

    def _centre(self, *command):
        result = self.driver_ok(*command)
        return tuple(int(n) for n in result.stdout.split()[1:3])

    def control_centre(self, window_class, control_id):
        """Where a person clicks the control of the program's window."""
        return self._centre("control-centre", window_class, control_id)

    def dialog_control_centre(self, caption, control_id):
        return self._centre("dialog-control-centre", caption, control_id)

    def take_message_box(self, program, key="Return", timeout_ms=10000, has_keyboard=True, wait_gone=False):
        """The text of the program's message box, which is then answered with the key ("Return", "y",
        "n"). has_keyboard: the box must have the keyboard; wait_gone: returns once the box has gone,
        as until then a further key would still go to it."""
        result = self.driver_ok("wait-message-box", program.name, timeout_ms)
        # The text may hold line breaks; the driver's last line says whether the box has the keyboard.
        output = result.stdout.replace("\r", "").removeprefix("text ")
        text, _, foreground = output.rpartition("\nforeground ")
        if has_keyboard:
            self.assertEqual(foreground.strip(), "1", "the message box does not have the keyboard")
        self.key(key)
        if wait_gone:
            deadline = time.monotonic() + timeout_ms / 1000
            while self.driver("wait-message-box", program.name, 0).returncode == 0:
                self.assertLess(time.monotonic(), deadline, "the message box stays open")
        return text

    # Files of the programs inside the prefix

    def user_folder(self):
        return self.session.prefix / "drive_c" / "users" / getpass.getuser()

    def data_folder(self, program):
        return self.user_folder() / "AppData" / "Roaming" / "Quorvane" / program.name

    def settings_file(self, program):
        return self.data_folder(program) / "conf.ini"

    def remove_settings(self, program):
        """No conf.ini: the program starts with its defaults."""
        self.settings_file(program).unlink(missing_ok=True)

    def write_settings(self, program, text):
        """conf.ini for this test only, with a byte-order mark as the program writes it."""
        path = self.settings_file(program)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-16")
        self.addCleanup(path.unlink, missing_ok=True)

    def settings_section(self, program, section):
        """The keys of a section of conf.ini, which the program keeps as UTF-16 (as the tests write it)
        or as ANSI text."""
        data = self.settings_file(program).read_bytes()
        text = data.decode("utf-16") if data.startswith(b"\xff\xfe") else data.decode("cp1252")
        values, current = {}, None
        for line in text.splitlines():
            if line.startswith("["):
                current = line.strip("[]")
            elif current == section and "=" in line:
                key, value = line.split("=", 1)
                values[key] = value
        return values

    def setting(self, program, section, key):
        """A stored value, or None."""
        return self.settings_section(program, section).get(key)

    def default_record_directory(self):
        return self.user_folder() / "Documents" / "Quorvane" / "Records"

    def start_notepad(self):
        """Wine's Notepad, ended after the test."""
        notepad = RunningProgram(None, self.session.desktop.launch("notepad"))
        self.addCleanup(notepad.end)
        self.wait_window(NOTEPAD)
        return notepad

    def empty_record_directory(self, create=True):
        """The default record directory, emptied for this test and removed after it."""
        records = self.default_record_directory()
        shutil.rmtree(records, ignore_errors=True)
        if create:
            records.mkdir(parents=True)
        self.addCleanup(shutil.rmtree, records, ignore_errors=True)
        return records

    def windows_path(self, path):
        """The path as the programs see it: C: is the prefix's drive_c, Z: the Unix root."""
        drive_c = self.session.prefix / "drive_c"
        if Path(path).is_relative_to(drive_c):
            return "C:\\" + "\\".join(Path(path).relative_to(drive_c).parts)
        return "Z:" + str(path).replace("/", "\\")

    # Witnesses of a run

    def watch_dialog_text(self, caption, control_id, timeout_ms):
        """Starts watching a control of a dialog that is about to open; `texts` of the result lists
        what the control showed, in order, once the dialog has gone."""
        process = self.session.desktop.launch_piped(self.session.driver, "watch-dialog-text", caption, control_id,
                                                    timeout_ms)
        self.addCleanup(RunningProgram(None, process).end)
        return TextWatch(process)

    @contextlib.contextmanager
    def hook_witness(self, moves=False):
        """A second program whose low-level mouse hook watches the injected input while the block
        runs. Yields a list that, after the block, holds (message, x, y) of every event it saw; moves
        only when asked for (Wine injects moves of its own, e.g. for a click on a button)."""
        output = self.session.artifacts / f"{self.id()}.witness.txt"
        output.unlink(missing_ok=True)
        process = self.session.desktop.launch_piped(self.session.driver, "hook-witness",
                                                    _build_path("E2E_HOOK_LOGGER"), self.windows_path(output))
        seen = []
        with RunningProgram(None, process):
            self.assertEqual(process.stdout.readline().strip(), "ready", "the hook witness did not start")
            yield seen
            process.stdin.close()  # tells the witness to write down what it saw
            self.assertEqual(process.wait(WITNESS_TIMEOUT_S), 0, "the hook witness failed")
            process.stdout.close()
        events = (tuple(int(n) for n in line.split()[1:]) for line in output.read_text().splitlines())
        seen.extend(event for event in events if moves or event[0] != WM_MOUSEMOVE)

    @contextlib.contextmanager
    def windows_version(self, program, version):
        """The program reports another Windows version (e.g. "win7") while the block runs."""
        key = f"HKCU\\Software\\Wine\\AppDefaults\\{program.exe}"
        self.session.desktop.reg("add", key, "/v", "Version", "/d", version, "/f")
        try:
            yield
        finally:
            self.session.desktop.reg("delete", key, "/f")

    # Real X input

    def xdotool(self, *args):
        subprocess.run(["xdotool", *[str(a) for a in args]], env=self.session.desktop.env, check=True, timeout=30)

    def click(self, point):
        self.xdotool("mousemove", *point, "click", "1")

    def key(self, *keys):
        self.xdotool("key", *keys)

    # Screenshots

    def screenshot(self, label):
        path = self.session.artifacts / f"{self.id()}.{label}.png"
        subprocess.run(["import", "-window", "root", str(path)], env=self.session.desktop.env, check=True,
                       timeout=30)
        return path

    @staticmethod
    def colour_count(path):
        result = subprocess.run(["identify", "-format", "%k", str(path)], capture_output=True, text=True,
                                check=True, timeout=30)
        return int(result.stdout)
