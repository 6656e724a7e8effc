#pragma once
// The machine-facing steps of the start-up, each usable on its own.

#include <windows.h>

#include <string>

#include "ProgramContext.h"

// Creates every directory along the path. The result is that of creating the whole path, so an
// existing directory gives false, which is no error for the caller.
bool CreateDirectoryPath(const std::wstring& path);

// "%d.%d.%d.%d" from the program's own version resource; empty without one.
std::wstring ProductVersionText();
bool ReadProductVersion(ProductVersion& version);

OsVersion ReadWindowsVersion();

// The folder of the program file, in UTF-16 so that any folder name survives.
std::wstring ReadProgramDirectory();

// A shell folder such as CSIDL_APPDATA, not created when missing; empty when unknown.
std::wstring SpecialFolderPath(int csidl);
