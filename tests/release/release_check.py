#!/usr/bin/env python3
"""The release packages of a Windows build: CPack makes the installer and the zip, the zip holds
the expected files, the installer runs silently under Wine in a throwaway prefix, both programs
start from where it put them, and the uninstaller removes them but leaves the user's records.
Usage: release_check.py BUILD_DIR TEVALO_VERSION. Needs an X display (the programs' windows)."""

import getpass
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

BUILD_DIR = None
VERSION = None
PROGRAMS = ("Tevalo", "Pellara")
# High-entropy ASLR, ASLR, DEP.
HARDENING_FLAGS = 0x20 | 0x40 | 0x100
PROGRAM_FILES = ["Tevalo.exe", "Pellara.exe", "tevalo-record.exe",
                 "Skin/list_header.bmp", "Skin/list_header_left.bmp", "Skin/list_header_right.bmp"]
UNINSTALLERS = ["Uninstall.exe", "uninstall-core.exe"]


def wait_until(condition, what, seconds=60):
    """Polls a condition that a program's own work makes true; fails with what was awaited."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.5)


class ReleaseCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = Path(tempfile.mkdtemp(prefix="release-check-", dir="/tmp"))
        subprocess.run(["cpack", "--config", str(BUILD_DIR / "CPackConfig.cmake"), "-B", str(cls.scratch / "out")],
                       check=True, capture_output=True, timeout=300)
        cls.installer = cls.scratch / "out" / f"Tevalo-and-Pellara-{VERSION}-win64.exe"
        cls.zip = cls.scratch / "out" / f"Tevalo-and-Pellara-{VERSION}-win64.zip"
        # Wine links the prefix's Documents folder into $HOME: a home of its own keeps the records
        # this test writes inside the scratch folder.
        (cls.scratch / "home").mkdir()
        cls.wine_env = dict(os.environ, HOME=str(cls.scratch / "home"), WINEPREFIX=str(cls.scratch / "prefix"),
                            WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d")
        drive = cls.scratch / "prefix" / "drive_c"
        cls.install_dir = drive / "Program Files" / "Tevalo"
        cls.records = drive / "users" / getpass.getuser() / "Documents" / "Quorvane" / "Records"
        cls.start_menu = drive / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Tevalo and Pellara"

    @classmethod
    def tearDownClass(cls):
        # Ends only this prefix's Wine server and the programs it still runs.
        subprocess.run(["wineserver", "-k"], env=cls.wine_env, capture_output=True)
        shutil.rmtree(cls.scratch)

    def wine(self, *arguments, **options):
        return subprocess.run(["wine", *arguments], env=self.wine_env, capture_output=True, **options)

    def window_shown(self, title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True)
        return found.returncode == 0

    def start(self, program):
        started = subprocess.Popen(["wine", str(self.install_dir / f"{program}.exe")], env=self.wine_env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: started.poll() is None and (started.kill(), started.wait()))
        wait_until(lambda: self.window_shown(program), f"{program}'s main window")
        return started

    def start_and_close(self, program):
        started = subprocess.Popen(["wine", str(self.install_dir / f"{program}.exe")], env=self.wine_env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: self.window_shown(program), f"{program}'s main window")
            self.wine("taskkill", "/IM", f"{program}.exe", timeout=60)  # WM_CLOSE, as the close button
            self.assertEqual(started.wait(timeout=60), 0)
        finally:
            if started.poll() is None:
                started.kill()
                started.wait()

    def test_zip_holds_the_programs_and_their_skin(self):
        with zipfile.ZipFile(self.zip) as package:
            names = set(package.namelist())
        self.assertLessEqual({f"Tevalo-and-Pellara-{VERSION}-win64/{name}" for name in PROGRAM_FILES}, names)
        self.assertNotIn(f"Tevalo-and-Pellara-{VERSION}-win64/Uninstall.exe", names, "an uninstaller without an installer")

    def test_programs_are_hardened_and_need_no_dll_beside_them(self):
        unpacked = self.scratch / "unpacked"
        with zipfile.ZipFile(self.zip) as package:
            package.extractall(unpacked)
        for program in ("Tevalo.exe", "Pellara.exe", "tevalo-record.exe"):
            with self.subTest(program):
                headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p",
                                          str(unpacked / f"Tevalo-and-Pellara-{VERSION}-win64" / program)],
                                         check=True, capture_output=True, text=True).stdout
                flags = int(re.search(r"^DllCharacteristics\s+([0-9a-fA-F]+)", headers, re.M).group(1), 16)
                self.assertEqual(flags & HARDENING_FLAGS, HARDENING_FLAGS, hex(flags))
                dlls = re.findall(r"DLL Name: (\S+)", headers)
                self.assertTrue(dlls)
                # The C and C++ runtimes, winpthread and libssp would come as lib*.dll.
                self.assertEqual([dll for dll in dlls if dll.lower().startswith("lib")], [])

    def test_installer_installs_starts_and_uninstalls_keeping_records(self):
        self.wine("wineboot", "--init", check=True, timeout=300)
        self.wine(str(self.installer), "/S", check=True, timeout=300)
        for name in PROGRAM_FILES + UNINSTALLERS:
            self.assertTrue((self.install_dir / name).is_file(), name)
        for program in PROGRAMS:
            self.assertTrue((self.start_menu / f"{program}.lnk").is_file(), program)
            self.start_and_close(program)

        self.records.mkdir(parents=True, exist_ok=True)
        record = self.records / "NewRecord1.teva"
        record.write_bytes((Path(__file__).parent.parent / "record_tool" / "fixtures" / "mouse_keys.teva").read_bytes())
        record_in_install_dir = self.install_dir / "mine.pela"  # a record folder the user set there
        record_in_install_dir.write_bytes(record.read_bytes())
        # The silent uninstaller returns when it is done: everything is gone at once.
        self.wine(str(self.install_dir / "Uninstall.exe"), "/S", check=True, timeout=120)
        self.assertFalse(self.start_menu.exists())
        for name in PROGRAM_FILES + UNINSTALLERS:
            self.assertFalse((self.install_dir / name).exists(), name)
        self.assertTrue(record.is_file())
        self.assertTrue(record_in_install_dir.is_file())

    def test_installer_and_uninstaller_close_running_programs(self):
        self.wine("wineboot", "--init", check=True, timeout=300)
        self.wine(str(self.installer), "/S", check=True, timeout=300)
        running = self.start("Tevalo")
        # Installing again over the running program closes it first.
        self.wine(str(self.installer), "/S", check=True, timeout=300)
        self.assertEqual(running.wait(timeout=60), 0)
        self.assertTrue((self.install_dir / "Tevalo.exe").is_file())

        running = self.start("Pellara")
        self.wine(str(self.install_dir / "Uninstall.exe"), "/S", check=True, timeout=120)
        self.assertEqual(running.wait(timeout=60), 0)
        self.assertFalse(self.start_menu.exists())
        self.assertFalse(self.install_dir.exists())


if __name__ == "__main__":
    BUILD_DIR = Path(sys.argv[1]).resolve()
    VERSION = sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
