#pragma once
// Program-wide values that the start-up works out once and the windows and the engine read.

#include <string>
#include <string_view>

#include "../engine/Platform.h"
#include "../engine/ProgramFlags.h"

struct ProgramContext {
    OsVersion windowsVersion;
    std::wstring programDirectory;  // holds the program file; empty when it could not be worked out
    std::wstring dataDirectory;     // in the user's application-data folder
    std::wstring settingsFile;      // conf.ini in the data directory
    std::wstring recordDirectory;   // the Options dialog may change it
    std::wstring commandLine;       // the text after the program's name
    ProgramFlags flags;
};

// The text before the last backslash; empty when there is none.
std::wstring DirectoryOfPath(std::wstring_view path);

// The record directory: the "RecordDirectory" setting, or the default one inside the documents folder.
std::wstring RecordDirectoryFrom(const std::wstring& setting, const std::wstring& documentsFolder);

struct ProductVersion {
    unsigned parts[4];  // most significant first
};
std::wstring ProductVersionTextOf(const ProductVersion& version);  // "3.2.3.4"
std::wstring VersionNumberTextOf(const ProductVersion& version);   // "3.234", as the update check compares it
