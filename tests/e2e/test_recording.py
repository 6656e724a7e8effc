"""Recording in Tevalo: what a person does between Alt+F1 and Shift+F2 becomes a record file."""

import dataclasses
import shutil
import time

import harness
from harness import DesktopTestCase, InputEvent, SCREEN_HEIGHT, SCREEN_WIDTH, TEVALO

STOP_WINDOW = "QuorvaneStopWindow"
STOP_WINDOW_SIZE = (120, 50)
SAVE_DIALOG = "Save Record"
SAVE_NAME, SAVE_DESCRIPTION = 1004, 1021
SAVE_AS_DIALOG = "Save Record As"
SAVE_AS_FILE_NAME = 0x47C
RECORD_BUTTON, RECORD_LIST = 1000, 1020
# On the desktop right of the main window, well above the stop window.
RESTING_OFFSET = (60, 40)
VK_A, VK_B = 0x41, 0x42
# The keys of Alt+F1 and Shift+F2, which the recording may catch at its start and end.
HOTKEY_KEYS = {0x10, 0x12, 0x70, 0x71, 0xA0, 0xA1, 0xA4, 0xA5}
# Recorded gaps are compared with the test's clock, read before and after each xdotool call (which
# starts a process of its own, sometimes slowly on a busy machine), so they are only close.
GAP_TOLERANCE_MS = 150
PAUSE_BETWEEN_ACTIONS_S = 0.4
IDLE_CANCEL_S = 5

# Each action as xdotool makes it, and the events it must leave in the record.
ACTIONS = (
    (("mousemove", 400, 300), [InputEvent(harness.EV_MOUSE_MOVE, 400, 300)]),
    (("mousemove", 640, 360), [InputEvent(harness.EV_MOUSE_MOVE, 640, 360)]),
    (("click", 1), [InputEvent(harness.EV_LBUTTON_DOWN, 640, 360), InputEvent(harness.EV_LBUTTON_UP, 640, 360)]),
    # Button 5 is one notch of the wheel towards the user.
    (("click", 5), [InputEvent(harness.EV_WHEEL, 640, 360, wheel=-120)]),
    (("key", "a"), [InputEvent(harness.EV_KEY_DOWN, VK_A), InputEvent(harness.EV_KEY_UP, VK_A)]),
    (("key", "b"), [InputEvent(harness.EV_KEY_DOWN, VK_B), InputEvent(harness.EV_KEY_UP, VK_B)]),
)


def timeline(events):
    """Each event with its time in ms after the first one, as the recorded gaps add up."""
    elapsed, timed = 0, []
    for event in events:
        timed.append((elapsed, event))
        elapsed += event.delay
    return timed


def is_hotkey_key(event):
    return event.type in (harness.EV_KEY_DOWN, harness.EV_KEY_UP) and event.x in HOTKEY_KEYS


def without_delay(event):
    return dataclasses.replace(event, delay=0)


class RecordingTest(DesktopTestCase):

    def setUp(self):
        # A first record in an empty library: the program proposes NewRecord1.
        self.settings_file(TEVALO).unlink(missing_ok=True)
        self.records = self.empty_record_directory(create=False)

    def rest_mouse_beside_main_window(self, window):
        """Under Wine the main window hiding beneath the mouse pointer reaches the hooks as a mouse
        move, which a person resting the mouse would not make."""
        _, top, right, _ = window.rect
        self.xdotool("mousemove", right + RESTING_OFFSET[0], top + RESTING_OFFSET[1])
        time.sleep(PAUSE_BETWEEN_ACTIONS_S)  # the move reaches Wine before the recording's hooks go in

    def perform(self, actions):
        """Makes the actions a moment apart; returns when each one was under way, as the times in
        seconds just before and just after it."""
        under_way = []
        for command, _ in actions:
            time.sleep(PAUSE_BETWEEN_ACTIONS_S)
            before = time.monotonic()
            self.xdotool(*command)
            under_way.append((before, time.monotonic()))
        time.sleep(PAUSE_BETWEEN_ACTIONS_S)
        return under_way

    def assert_gap_close(self, recorded_ms, first, action):
        """The recorded time from the first action to this one against the real one, which lies
        somewhere between the two actions' clock readings."""
        shortest_ms = (action[0] - first[1]) * 1000
        longest_ms = (action[1] - first[0]) * 1000
        self.assertAlmostEqual(recorded_ms, (shortest_ms + longest_ms) / 2,
                               delta=(longest_ms - shortest_ms) / 2 + GAP_TOLERANCE_MS)

    def test_recording_is_saved_with_its_actions_in_order_and_listed(self):
        description = "Two moves, a click, a wheel notch and two keys"
        with self.start_program(TEVALO):
            self.rest_mouse_beside_main_window(self.wait_window(TEVALO.window_class))

            self.key("alt+F1")
            self.wait_hidden(TEVALO.window_class)
            stop_window = self.wait_window(STOP_WINDOW)
            # The virtual desktop has no task bar: the work area's corner is the screen's.
            self.assertEqual(stop_window.rect, (SCREEN_WIDTH - STOP_WINDOW_SIZE[0], SCREEN_HEIGHT - STOP_WINDOW_SIZE[1],
                                                SCREEN_WIDTH, SCREEN_HEIGHT))
            under_way = self.perform(ACTIONS)
            self.key("shift+F2")

            self.wait_gone(STOP_WINDOW)
            self.wait_dialog(SAVE_DIALOG)
            self.assertEqual(self.dialog_text(SAVE_DIALOG, SAVE_NAME), "NewRecord1")
            self.set_dialog_text(SAVE_DIALOG, SAVE_DESCRIPTION, description)
            self.key("Return")

            self.wait_window(TEVALO.window_class)
            path = self.records / "NewRecord1.teva"
            self.assertEqual(self.list_rows(TEVALO.window_class, RECORD_LIST),
                             [("NewRecord1", self.windows_path(path), True)])

        saved_description, events = harness.read_record_file(path)
        self.assertEqual(saved_description, description)
        self.assertEqual(events[-1], InputEvent(harness.EV_KEY_UP, VK_B), "Shift+F2 is not part of the record")
        actions = [(at, event) for at, event in timeline(events) if not is_hotkey_key(event)]
        self.assertEqual([without_delay(event) for _, event in actions],
                         [event for _, expected in ACTIONS for event in expected])
        first_event_of_action = 0
        for (_, expected), action_under_way in zip(ACTIONS, under_way):
            with self.subTest(action=expected[0]):
                self.assert_gap_close(actions[first_event_of_action][0] - actions[0][0], under_way[0],
                                      action_under_way)
            first_event_of_action += len(expected)

    def test_recording_without_any_input_ends_after_five_seconds_without_save_dialog(self):
        with self.start_program(TEVALO):
            window = self.wait_window(TEVALO.window_class)

            # The Record button from the keyboard: the hotkey's key releases would be recorded.
            self.rest_mouse_beside_main_window(window)
            self.wait_focus(TEVALO.window_class, RECORD_LIST)
            self.key("Tab")
            self.wait_focus(TEVALO.window_class, RECORD_BUTTON)
            self.key("space")
            self.wait_window(STOP_WINDOW)
            shown = time.monotonic()

            self.wait_gone(STOP_WINDOW, timeout_ms=(IDLE_CANCEL_S + 3) * 1000)
            self.assertGreater(time.monotonic() - shown, IDLE_CANCEL_S - 1)
            self.assertTrue(self.wait_window(TEVALO.window_class).visible)
            self.assertFalse(self.dialog_appears(SAVE_DIALOG, timeout_ms=1500))
            self.assertEqual(self.list_rows(TEVALO.window_class, RECORD_LIST), [])
            self.assertFalse(self.records.exists() and any(self.records.iterdir()))

    def test_recording_that_cannot_be_saved_is_kept_until_saved_elsewhere(self):
        # The record directory cannot be created: a file stands where one of its folders should be.
        folder = self.session.prefix / "drive_c" / "e2e-unsaved"
        shutil.rmtree(folder, ignore_errors=True)
        (folder / "Elsewhere").mkdir(parents=True)
        (folder / "blocked").write_text("a file, not a folder")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.write_settings(TEVALO, "[Option]\r\nRecordDirectory=C:\\e2e-unsaved\\blocked\\Records\r\n")
        kept = "C:\\e2e-unsaved\\Elsewhere\\kept.teva"
        with self.start_program(TEVALO):
            self.rest_mouse_beside_main_window(self.wait_window(TEVALO.window_class))
            self.key("alt+F1")
            self.wait_window(STOP_WINDOW)
            self.perform(ACTIONS[:2])
            self.key("shift+F2")
            self.wait_dialog(SAVE_DIALOG)
            self.key("Return")

            self.assertEqual(self.take_message_box(TEVALO, has_keyboard=False, wait_gone=True),
                             "Create file: 'C:\\e2e-unsaved\\blocked\\Records\\NewRecord1.teva' failed!\n"
                             "You may need to run Tevalo as administrator.")
            # Cancelling the save-file dialog asks first; No brings it back.
            self.wait_dialog(SAVE_AS_DIALOG)
            self.assertEqual(self.dialog_text(SAVE_AS_DIALOG, SAVE_AS_FILE_NAME), "NewRecord1.teva")
            self.key("Escape")
            self.assertEqual(self.take_message_box(TEVALO, "n", has_keyboard=False, wait_gone=True),
                             "The recording has not been saved. Do you want to discard it?")
            self.wait_dialog(SAVE_AS_DIALOG)
            self.set_dialog_text(SAVE_AS_DIALOG, SAVE_AS_FILE_NAME, kept)
            self.key("Return")

            self.wait_window(TEVALO.window_class)
            self.assertEqual(self.list_rows(TEVALO.window_class, RECORD_LIST), [("kept", kept, True)])
        _, events = harness.read_record_file(folder / "Elsewhere" / "kept.teva")
        moves = [without_delay(event) for event in events if event.type == harness.EV_MOUSE_MOVE]
        self.assertEqual(moves, [event for _, expected in ACTIONS[:2] for event in expected])
