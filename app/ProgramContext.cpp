/*
 * Small path and version-text helpers that start-up uses to fill the program context.
 */
#include "ProgramContext.h"

#include "../engine/TextFormat.h"

std::wstring DirectoryOfPath(std::wstring_view path) {
    std::size_t lastBackslash = path.rfind(L'\\');
    // "C:\App\prog.exe" gives "C:\App"; "C:\" gives "C:".
    return lastBackslash == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, lastBackslash));
}

std::wstring RecordDirectoryFrom(const std::wstring& setting, const std::wstring& documentsFolder) {
    return setting.empty() ? documentsFolder + L"\\Quorvane\\Records" : setting;
}

std::wstring ProductVersionTextOf(const ProductVersion& version) {
    const unsigned* p = version.parts;
    return FormatText(L"%d.%d.%d.%d", {p[0], p[1], p[2], p[3]});
}

std::wstring VersionNumberTextOf(const ProductVersion& version) {
    const unsigned* p = version.parts;
    // The last three parts are run together: {3, 2, 3, 4} gives "3.234".
    return FormatText(L"%d.%d%d%d", {p[0], p[1], p[2], p[3]});
}
