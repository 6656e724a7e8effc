"""The programs run elevated, and the loader resolves their imports before any of their code runs,
looking in the program's folder first unless a DLL is one of the system's known DLLs. So the import
tables of both programs may name known DLLs only (comctl32 comes through the manifest, from the
side-by-side store); everything else is loaded at run time from the system folder.

Usage: check_imports.py PROGRAM.exe..."""

import struct
import sys
import unittest
from pathlib import Path

# The KnownDLLs of Windows 10 and 11, and comctl32, which the manifest redirects.
ALLOWED = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "comctl32.dll", "gdi32.dll", "gdiplus.dll",
    "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll",
    "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll", "ntdll.dll",
}

IMPORT_DIRECTORY = 1


def imported_dlls(data):
    """The DLL names of a PE32+ image's import directory, in its order."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE image")
    section_count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        raise ValueError("not a 64-bit image")
    import_rva = struct.unpack_from("<I", data, optional + 112 + 8 * IMPORT_DIRECTORY)[0]
    sections = [struct.unpack_from("<8xIIII", data, optional + optional_size + 40 * i) for i in range(section_count)]

    def offset(rva):
        for virtual_size, virtual_address, raw_size, raw_offset in sections:
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                return raw_offset + rva - virtual_address
        raise ValueError(f"address {rva:#x} lies in no section")

    names = []
    descriptor = offset(import_rva) if import_rva else None
    while descriptor is not None:
        lookup, _, _, name_rva, thunks = struct.unpack_from("<IIIII", data, descriptor)
        if not (lookup or name_rva or thunks):
            break
        start = offset(name_rva)
        names.append(data[start:data.index(b"\0", start)].decode("ascii"))
        descriptor += 20
    return names


class ImportTableTest(unittest.TestCase):
    programs = []

    def test_programs_import_only_known_dlls(self):
        self.assertTrue(self.programs, "no program given")
        for program in self.programs:
            with self.subTest(program=program.name):
                names = imported_dlls(program.read_bytes())
                self.assertIn("kernel32.dll", [name.lower() for name in names])
                self.assertEqual([name for name in names if name.lower() not in ALLOWED], [])


if __name__ == "__main__":
    ImportTableTest.programs = [Path(argument) for argument in sys.argv[1:]]
    unittest.main(argv=sys.argv[:1], verbosity=2)
