"""The record library as a person uses it in Tevalo: open a record from another folder, edit it,
rename it, delete it, and the messages of Edit, Delete and Repeat without a record to work on."""

import getpass
import shutil
import struct
import time

from harness import DesktopTestCase, TEVALO

RECORD_LIST = 1020
SAVE_NAME, SAVE_DESCRIPTION = 1004, 1021
OPEN_FILE_NAME = 0x47C
DIALOG_TIMEOUT_MS = 10000

# The library's own folder inside the prefix, seen by the program as C:\e2e-library.
LIBRARY_FOLDER = "e2e-library"
RECORDS = "C:\\e2e-library\\Records"
ELSEWHERE = "C:\\e2e-library\\Elsewhere"

NO_RECORD = "There is no Record, please click 'Record' to create a Record first."

IDENTIFICATION = "Tevalo Input Capture File, written by the event logger."
CHUNK_END, CHUNK_EVENTS, CHUNK_TEXT = 1, 3, 4
EVENTS = ((0, 100, 100, 0, 40), (1, 100, 100, 0, 60), (2, 100, 100, 0, 0))  # type, x, y, wheel, delay


def record_file(description):
    """A record file as the program writes it: header, identification, description, events, end."""

    def chunk(kind, data):
        return struct.pack("<II", 8 + len(data), kind) + data

    def text(value):
        return chunk(CHUNK_TEXT, value.encode("utf-16-le") + b"\0\0")

    events = b"".join(struct.pack("<HhhhI", *event) for event in EVENTS)
    body = text(IDENTIFICATION) + text(description) + chunk(CHUNK_EVENTS, events) + chunk(CHUNK_END, b"")
    used = 20 + len(body)
    return b"TEVA" + struct.pack("<IIII", 2, used, -(-used // 4096) * 4096, 4) + body


def description_of(path):
    """The second chunk's text."""
    data = path.read_bytes()
    second = 20 + struct.unpack_from("<I", data, 20)[0]
    size = struct.unpack_from("<I", data, second)[0]
    return data[second + 8:second + size - 2].decode("utf-16-le")


class LibraryTest(DesktopTestCase):

    def setUp(self):
        drive_c = self.session.prefix / "drive_c"
        self.folder = drive_c / LIBRARY_FOLDER
        shutil.rmtree(self.folder, ignore_errors=True)
        self.records = self.folder / "Records"
        self.elsewhere = self.folder / "Elsewhere"
        self.records.mkdir(parents=True)
        self.elsewhere.mkdir()
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        settings = drive_c / "users" / getpass.getuser() / "AppData" / "Roaming" / "Quorvane" / "Tevalo" / "conf.ini"
        settings.parent.mkdir(parents=True, exist_ok=True)
        settings.write_text(f"[Option]\r\nRecordDirectory={RECORDS}\r\n", encoding="utf-16")
        self.addCleanup(settings.unlink, missing_ok=True)

    # What the user sees

    def list_items(self):
        """The record list as (name, location, selected) rows."""
        result = self.driver("list-items", TEVALO.window_class, RECORD_LIST)
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = []
        for line in result.stdout.replace("\r", "").splitlines()[1:]:
            _, _, selected, cells = line.split(" ", 3)
            name, location = cells.split("\t")
            rows.append((name, location, selected == "1"))
        return rows

    def dialog_text(self, caption, control):
        result = self.driver("dialog-text", caption, control)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.replace("\r", "").removeprefix("text ").rstrip("\n")

    def type_into_dialog(self, caption, control, text):
        self.assertEqual(self.driver("set-dialog-text", caption, control, text).returncode, 0)

    def wait_dialog(self, caption):
        result = self.driver("wait-dialog", caption, DIALOG_TIMEOUT_MS)
        self.assertEqual(result.returncode, 0, result.stderr)

    def answer_message(self, key):
        """The text of the program's message box, answered with a key ("Return", "y", "n")."""
        result = self.driver("wait-message-box", TEVALO.name, DIALOG_TIMEOUT_MS)
        self.assertEqual(result.returncode, 0, result.stderr)
        output = result.stdout.replace("\r", "")
        text = output[len("text "):output.rindex("\nforeground ")]  # the text may hold line breaks
        self.key(key)
        self.wait_message_gone()
        return text

    def wait_message_gone(self):
        """Until the box has gone, a key would still go to it."""
        deadline = time.monotonic() + DIALOG_TIMEOUT_MS / 1000
        while self.driver("wait-message-box", TEVALO.name, 0).returncode == 0:
            self.assertLess(time.monotonic(), deadline, "the message box stays open")

    # What the user does: the menus by keyboard, as the items have no shortcut keys

    def menu_open(self):
        self.key("alt+f", "o")

    def menu_edit_record(self):
        self.key("alt+e", "Return")

    def menu_delete_record(self):
        self.key("alt+e", "Down", "Return")

    def menu_repeat(self):
        self.key("alt+f", "r")

    def start_tevalo(self):
        running = self.start_program(TEVALO)
        window = self.wait_window(TEVALO.window_class)
        self.click(window.title_bar)  # gives it the keyboard
        return running

    def save_dialog_ok(self):
        """OK of the save dialog: Enter from the name edit (in the description it starts a new line)."""
        self.key("shift+Tab", "Return")

    def test_open_edit_rename_and_delete_a_record(self):
        (self.records / "alpha.teva").write_bytes(record_file("first"))
        (self.elsewhere / "visitor.teva").write_bytes(record_file("from afar"))
        visitor = f"{ELSEWHERE}\\visitor.teva"
        guest = f"{RECORDS}\\guest.teva"
        self.start_tevalo()
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", True)])

        # Open: the record from the other folder is listed where it is, and selected.
        self.menu_open()
        self.wait_dialog("Open File")
        self.type_into_dialog("Open File", OPEN_FILE_NAME, visitor)
        self.key("Return")
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False), ("visitor", visitor, True)])

        # Edit: new name and description; the record moves into the record directory.
        self.menu_edit_record()
        self.wait_dialog("Save Record")
        self.assertEqual(self.dialog_text("Save Record", SAVE_NAME), "visitor")
        self.assertEqual(self.dialog_text("Save Record", SAVE_DESCRIPTION), "from afar")
        self.type_into_dialog("Save Record", SAVE_NAME, "guest")
        self.type_into_dialog("Save Record", SAVE_DESCRIPTION, "now at home")
        self.save_dialog_ok()
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False), ("guest", guest, True)])
        self.assertFalse((self.elsewhere / "visitor.teva").exists())
        self.assertEqual(description_of(self.records / "guest.teva"), "now at home")

        # Renaming onto another record's name is refused; the dialog stays open until cancelled.
        self.menu_edit_record()
        self.wait_dialog("Save Record")
        self.type_into_dialog("Save Record", SAVE_NAME, "alpha")
        self.save_dialog_ok()
        self.assertEqual(self.answer_message("Return"),
                         "Can not rename the record to 'alpha': A record with the name you specified already "
                         "exist.\nPlease specify a different name.")
        self.wait_dialog("Save Record")
        self.key("Escape")
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False), ("guest", guest, True)])
        self.assertEqual(description_of(self.records / "guest.teva"), "now at home")

        # Delete asks with the full path: No keeps the record, Yes removes file and row.
        question = f"Do you really want to delete the file: '{guest}'?"
        self.menu_delete_record()
        self.assertEqual(self.answer_message("n"), question)
        self.assertTrue((self.records / "guest.teva").exists())
        self.assertEqual(len(self.list_items()), 2)
        self.menu_delete_record()
        self.assertEqual(self.answer_message("y"), question)
        self.assertFalse((self.records / "guest.teva").exists())
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False)])

    def test_edit_delete_and_repeat_ask_for_a_selection(self):
        # Of three records the first is selected at start; once it is deleted none is.
        for name in ("one", "two", "three"):
            (self.records / f"{name}.teva").write_bytes(record_file(""))
        self.start_tevalo()
        self.menu_delete_record()
        self.answer_message("y")
        self.assertEqual([selected for _, _, selected in self.list_items()], [False, False])
        for command, message in ((self.menu_edit_record, "Please select the Record you want to edit."),
                                 (self.menu_delete_record, "Please select the Record you want to delete."),
                                 (self.menu_repeat, "Please select the Record you want to repeat!")):
            with self.subTest(message):
                command()
                self.assertEqual(self.answer_message("Return"), message)
        self.assertEqual(len(self.list_items()), 2)

    def test_edit_delete_and_repeat_without_records_ask_for_a_recording(self):
        self.start_tevalo()
        self.assertEqual(self.list_items(), [])
        for command in (self.menu_edit_record, self.menu_delete_record, self.menu_repeat):
            with self.subTest(command.__name__):
                command()
                self.assertEqual(self.answer_message("Return"), NO_RECORD)
