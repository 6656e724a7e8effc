"""Start-up and start hotkeys: one instance, the hotkey captions, and hotkeys held by others."""

import contextlib

import harness
from harness import EXIT_ALREADY_RUNNING, DesktopTestCase, PELLARA, TEVALO

RECORD_BUTTON, REPEAT_BUTTON = 1000, 1002
MOD_ALT, MOD_SHIFT = 1, 4
VK_F1, VK_F3 = 0x70, 0x72
EXIT_TIMEOUT_S = 10


class ShellTest(DesktopTestCase):

    def hotkey_taken(self, modifiers, key):
        return self.driver("try-hotkey", modifiers, f"{key:X}").stdout.strip() == "hotkey taken"

    @contextlib.contextmanager
    def hotkey_held_elsewhere(self, modifiers, key):
        """Another program holds the hotkey while the block runs."""
        process = self.session.desktop.launch(self.session.driver, "hold-hotkey", str(modifiers), f"{key:X}")
        with harness.RunningProgram(None, process):
            self.wait_window("E2EHotkeyHolder")
            yield
        self.wait_gone("E2EHotkeyHolder")

    def test_second_start_brings_running_window_back_and_ends(self):
        # Tevalo restores a minimised window; Pellara only brings it to the front.
        for program, minimized_after in ((TEVALO, False), (PELLARA, True)):
            with self.subTest(program.name), self.start_program(program):
                first = self.wait_window(program.window_class)
                self.driver_ok("minimize", program.window_class)
                self.assertTrue(self.wait_window(program.window_class).minimized)

                second = self.start_program(program, "<r 2> nothing.teva")

                # Its record is not played, and the exit code says so.
                self.assertEqual(second.exit_code(EXIT_TIMEOUT_S), EXIT_ALREADY_RUNNING)
                window = self.wait_window(program.window_class)
                self.assertEqual(window.handle, first.handle)
                self.assertEqual(window.minimized, minimized_after)
                if not minimized_after:
                    self.assertTrue(window.foreground)

    def test_start_buttons_name_the_default_hotkeys_without_settings_file(self):
        cases = ((TEVALO, "Record (Alt + F1)", "Repeat (Alt + F3)", MOD_ALT),
                 (PELLARA, "Record (Shift + F1)", "Repeat (Shift + F3)", MOD_SHIFT))
        for program, record, repeat, modifiers in cases:
            self.remove_settings(program)
            self.assertFalse(self.hotkey_taken(modifiers, VK_F1))
            with self.subTest(program.name), self.start_program(program):
                self.wait_window(program.window_class)

                self.assertEqual(self.control_text(program.window_class, RECORD_BUTTON), record)
                self.assertEqual(self.control_text(program.window_class, REPEAT_BUTTON), repeat)
                self.assertTrue(self.hotkey_taken(modifiers, VK_F1))
                self.assertTrue(self.hotkey_taken(modifiers, VK_F3))

    def test_configured_hotkey_is_named_and_registered(self):
        self.write_settings(TEVALO, "[Option]\r\nHK_StartRecord=70,1\r\nHK_StartRepeat=F3\r\n")
        with self.start_program(TEVALO):
            self.wait_window(TEVALO.window_class)

            self.assertEqual(self.control_text(TEVALO.window_class, RECORD_BUTTON), "Record (Shift + F1)")
            self.assertEqual(self.control_text(TEVALO.window_class, REPEAT_BUTTON), "Repeat (Alt + F3)")
            self.assertTrue(self.hotkey_taken(MOD_SHIFT, VK_F1))
            self.assertFalse(self.hotkey_taken(MOD_ALT, VK_F1))

    def test_hotkey_held_by_another_program_is_reported_and_program_goes_on(self):
        cases = ((TEVALO, MOD_ALT, VK_F1, "Hotkey 'Alt + F1' conflict!", "Record (Alt + F1)"),
                 (PELLARA, MOD_SHIFT, VK_F3, "Hotkey 'Shift + F3' conflict!", "Record (Shift + F1)"))
        for program, modifiers, key, message, record in cases:
            self.remove_settings(program)
            with (self.subTest(program.name), self.hotkey_held_elsewhere(modifiers, key),
                  self.start_program(program) as running):
                self.assertEqual(self.take_message_box(program), message)

                self.wait_window(program.window_class)
                self.assertEqual(self.control_text(program.window_class, RECORD_BUTTON), record)
                self.assertIsNone(running.exit_code(0.5), "the program ended")

    def test_start_up_creates_data_folder_and_removes_the_xp_sample_record(self):
        sample = self.default_record_directory() / "Painting_for_XP.teva"
        cases = ((TEVALO, "", False),
                 (TEVALO, "[Option]\r\nRecordDirectory=C:\\Elsewhere\r\n", True),
                 (PELLARA, "", True))
        for program, settings, sample_stays in cases:
            with self.subTest(program.name, settings=settings):
                self.remove_settings(program)
                if settings:
                    self.write_settings(program, settings)
                sample.parent.mkdir(parents=True, exist_ok=True)
                sample.write_bytes(b"TEVA")
                self.addCleanup(sample.unlink, missing_ok=True)

                with self.start_program(program):
                    self.wait_window(program.window_class)

                    self.assertTrue(self.data_folder(program).is_dir())
                    self.assertEqual(sample.exists(), sample_stays)
