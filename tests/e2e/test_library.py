"""The record library as a person uses it in Tevalo: open a record from another folder, edit it,
rename it, delete it, and the messages of Edit, Delete and Repeat without a record to work on."""

import shutil
import time

import harness
from harness import DesktopTestCase, InputEvent, TEVALO

RECORD_LIST = 1020
SAVE_NAME, SAVE_DESCRIPTION = 1004, 1021
OPEN_FILE_NAME = 0x47C

# The library's own folder inside the prefix, seen by the program as C:\e2e-library.
LIBRARY_FOLDER = "e2e-library"
RECORDS = "C:\\e2e-library\\Records"
ELSEWHERE = "C:\\e2e-library\\Elsewhere"

NO_RECORD = "There is no Record, please click 'Record' to create a Record first."
OPEN_AS_READ_ONLY = 0x410
LIST_FOLLOW_TIMEOUT_S = 10

EVENTS = (InputEvent(harness.EV_MOUSE_MOVE, 100, 100, delay=40),
          InputEvent(harness.EV_LBUTTON_DOWN, 100, 100, delay=60),
          InputEvent(harness.EV_LBUTTON_UP, 100, 100))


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
        self.write_settings(TEVALO, f"[Option]\r\nRecordDirectory={RECORDS}\r\n")

    # What the user sees

    def list_items(self):
        """The record list as (name, location, selected) rows."""
        return self.list_rows(TEVALO.window_class, RECORD_LIST)

    def answer_message(self, key):
        """The text of the program's message box, answered with a key ("Return", "y", "n")."""
        return self.take_message_box(TEVALO, key, has_keyboard=False, wait_gone=True)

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
        self.give_keyboard(TEVALO.window_class)
        return running

    def row_point(self, index):
        """Where a person clicks a row of the record list."""
        header = [int(n) for n in self.driver_ok("list-header-rect", TEVALO.window_class, RECORD_LIST)
                  .stdout.split()[1:5]]
        row_height = 14
        return (header[0] + 60, header[3] + row_height * index + row_height // 2)

    def context_menu(self, index, key):
        """A right click on the row, then the menu item's key."""
        self.xdotool("mousemove", *self.row_point(index), "click", "3")
        self.driver_ok("menu-rect", 5000)
        self.key(key)

    def repeated_record(self):
        """The record that the last repeat ran: every repeat first saves it as the selected one."""
        return self.setting(TEVALO, "TVLOpt", "Record")

    def wait_rows(self, condition, what):
        deadline = time.monotonic() + LIST_FOLLOW_TIMEOUT_S
        while not condition(rows := self.list_items()):
            self.assertLess(time.monotonic(), deadline, f"the list does not show {what}: {rows}")
            time.sleep(0.2)
        return rows

    def save_dialog_ok(self):
        """OK of the save dialog: Enter from the name edit (in the description it starts a new line)."""
        self.key("shift+Tab", "Return")

    def test_open_edit_rename_and_delete_a_record(self):
        (self.records / "alpha.teva").write_bytes(harness.record_file_bytes("first", EVENTS))
        (self.elsewhere / "visitor.teva").write_bytes(harness.record_file_bytes("from afar", EVENTS))
        visitor = f"{ELSEWHERE}\\visitor.teva"
        guest = f"{RECORDS}\\guest.teva"
        self.start_tevalo()
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", True)])

        # Open: the record from the other folder is listed where it is, and selected.
        self.menu_open()
        self.wait_dialog("Open File")
        self.set_dialog_text("Open File", OPEN_FILE_NAME, visitor)
        self.key("Return")
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False), ("visitor", visitor, True)])

        # Edit: new name and description; the record moves into the record directory.
        self.menu_edit_record()
        self.wait_dialog("Save Record")
        self.assertEqual(self.dialog_text("Save Record", SAVE_NAME), "visitor")
        self.assertEqual(self.dialog_text("Save Record", SAVE_DESCRIPTION), "from afar")
        self.set_dialog_text("Save Record", SAVE_NAME, "guest")
        self.set_dialog_text("Save Record", SAVE_DESCRIPTION, "now at home")
        self.save_dialog_ok()
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False), ("guest", guest, True)])
        self.assertFalse((self.elsewhere / "visitor.teva").exists())
        self.assertEqual(harness.read_record_file(self.records / "guest.teva")[0], "now at home")

        # Renaming onto another record's name is refused; the dialog stays open until cancelled.
        self.menu_edit_record()
        self.wait_dialog("Save Record")
        self.set_dialog_text("Save Record", SAVE_NAME, "alpha")
        self.save_dialog_ok()
        self.assertEqual(self.answer_message("Return"),
                         "Can not rename the record to 'alpha': A record with the name you specified already "
                         "exist.\nPlease specify a different name.")
        self.wait_dialog("Save Record")
        self.key("Escape")
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", False), ("guest", guest, True)])
        self.assertEqual(harness.read_record_file(self.records / "guest.teva")[0], "now at home")

        # Delete asks with the full path: No keeps the record, Yes removes file and row.
        question = f"Do you really want to delete the file: '{guest}'?"
        self.menu_delete_record()
        self.assertEqual(self.answer_message("n"), question)
        self.assertTrue((self.records / "guest.teva").exists())
        self.assertEqual(len(self.list_items()), 2)
        self.menu_delete_record()
        self.assertEqual(self.answer_message("y"), question)
        self.assertFalse((self.records / "guest.teva").exists())
        self.assertEqual(self.list_items(), [("alpha", f"{RECORDS}\\alpha.teva", True)])

    def test_edit_delete_and_repeat_ask_for_a_selection(self):
        # Of two records the first is selected at start; a click below the rows selects none.
        for name in ("one", "two"):
            (self.records / f"{name}.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        self.start_tevalo()
        left, _, _, bottom = (int(n) for n in
                              self.driver_ok("control-rect", TEVALO.window_class, RECORD_LIST).stdout.split()[1:5])
        self.click((left + 60, bottom - 10))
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

    def test_enter_repeats_and_delete_deletes_with_the_next_record_selected(self):
        for name in ("one", "two", "three"):
            (self.records / f"{name}.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        self.start_tevalo()
        self.wait_focus(TEVALO.window_class, RECORD_LIST)
        rows = self.list_items()
        self.assertTrue(rows[0][2])

        self.key("Delete")
        self.assertEqual(self.answer_message("y"), f"Do you really want to delete the file: '{rows[0][1]}'?")
        self.assertEqual(self.list_items(), [(name, path, index == 0) for index, (name, path, _) in enumerate(rows[1:])])

        self.key("End", "Delete")
        self.answer_message("y")
        self.assertEqual(self.list_items(), [(rows[1][0], rows[1][1], True)], "the last one's neighbour is selected")

        # Enter repeats the record (its path is saved as the repeated one); it starts no recording.
        self.key("Return")
        self.wait_window(TEVALO.window_class)
        deadline = time.monotonic() + LIST_FOLLOW_TIMEOUT_S
        while self.repeated_record() != rows[1][1]:
            self.assertLess(time.monotonic(), deadline, "Enter did not repeat the record")
            time.sleep(0.2)
        self.assertFalse(self.dialog_appears("Save Record", 500), "Enter started a recording")

    def test_context_menu_edits_deletes_repeats_and_shows_the_record_clicked(self):
        for name in ("one", "two"):
            (self.records / f"{name}.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        self.start_tevalo()
        rows = self.list_items()

        self.context_menu(1, "e")
        self.wait_dialog("Save Record")
        self.assertEqual(self.dialog_text("Save Record", SAVE_NAME), rows[1][0])
        self.key("Escape")

        self.context_menu(1, "d")
        self.assertEqual(self.answer_message("n"), f"Do you really want to delete the file: '{rows[1][1]}'?")

        self.context_menu(0, "r")
        deadline = time.monotonic() + LIST_FOLLOW_TIMEOUT_S
        while self.repeated_record() != rows[0][1]:
            self.assertLess(time.monotonic(), deadline, "the menu's Repeat did not repeat the record")
            time.sleep(0.2)
        self.wait_window(TEVALO.window_class)

        # Show in folder: Explorer opens on the record folder (and is closed again).
        self.context_menu(1, "s")
        deadline = time.monotonic() + LIST_FOLLOW_TIMEOUT_S
        while "ExplorerWClass | Records" not in (shown := self.desktop_windows()):
            self.assertLess(time.monotonic(), deadline, f"no folder window opened; {shown}")
            time.sleep(0.2)
        self.wait_foreground("ExplorerWClass")
        self.key("alt+F4")
        self.wait_gone("ExplorerWClass", timeout_ms=10000)

    def test_list_follows_files_coming_into_and_leaving_the_record_folder(self):
        (self.records / "alpha.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        (self.elsewhere / "visitor.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        self.start_tevalo()
        self.menu_open()
        self.wait_dialog("Open File")
        self.set_dialog_text("Open File", OPEN_FILE_NAME, f"{ELSEWHERE}\\visitor.teva")
        self.key("Return")

        (self.records / "beta.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        self.wait_rows(lambda rows: ("beta", f"{RECORDS}\\beta.teva", False) in rows, "the new record")
        (self.records / "alpha.teva").unlink()
        rows = self.wait_rows(lambda rows: len(rows) == 2, "the removed record gone")
        self.assertEqual(sorted(rows), [("beta", f"{RECORDS}\\beta.teva", False),
                                        ("visitor", f"{ELSEWHERE}\\visitor.teva", True)])

    def test_open_starts_in_the_record_folder_without_a_read_only_box(self):
        for name in ("alpha", "beta"):
            (self.records / f"{name}.teva").write_bytes(harness.record_file_bytes("", EVENTS))
        self.start_tevalo()
        unselected = next(row for row in self.list_items() if not row[2])

        self.menu_open()
        self.wait_dialog("Open File")
        read_only = self.driver("dialog-control", "Open File", OPEN_AS_READ_ONLY)
        self.assertFalse(read_only.returncode == 0 and "visible 1" in read_only.stdout, "a read-only box shows")
        self.set_dialog_text("Open File", OPEN_FILE_NAME, unselected[0] + ".teva")  # no folder: the one shown
        self.key("Return")

        self.assertIn((unselected[0], unselected[1], True), self.list_items())

    def test_record_too_large_for_memory_gives_the_message_and_the_program_goes_on(self):
        # A terabyte: a sparse file takes no disk, and no test machine holds it in memory.
        with open(self.records / "huge.teva", "wb") as huge:
            huge.write(harness.record_file_bytes("", EVENTS))
            huge.truncate(1 << 40)
        self.addCleanup((self.records / "huge.teva").unlink, missing_ok=True)
        huge_path = f"{RECORDS}\\huge.teva"
        running = self.start_tevalo()
        message = f"Can not open file: '{huge_path}'\nThere is not enough memory to load it."
        for command in (self.menu_edit_record, self.menu_repeat):
            with self.subTest(command.__name__):
                command()
                self.assertEqual(self.answer_message("Return"), message)
                self.assertTrue(self.wait_window(TEVALO.window_class).visible)
                self.assertEqual(self.list_items(), [("huge", huge_path, True)])
        self.assertIsNone(running.exit_code(0.5), "the program ended")
