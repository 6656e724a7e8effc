/*
 * Window-free rules for record file names. It derives names from paths and compares paths folding
 * only ASCII letters. It also builds the open dialog's filter, checks names typed into the save
 * dialog, judges a save target, and orders the writing and removing when an edited record moves.
 * Letters outside A to Z are compared exactly, so two such names that differ only in case count as
 * different.
 */
#include "RecordNames.h"

#include <algorithm>
#include <array>

#include "../engine/RecordPath.h"

namespace {

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
    // The four-iterator std::equal also requires equal lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

// Control characters below 0x20 and the listed punctuation cannot appear in a file name.
bool IsForbiddenInFileName(wchar_t c) { return c < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos; }

// Windows opens the device instead of a file for these, whatever extension follows.
bool IsDeviceName(std::wstring_view name) {
    // The stem is the text before the first full stop, without trailing spaces: "Con .txt" gives
    // "Con", which is a device name.
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    stem = stem.substr(0, stem.find_last_not_of(L' ') + 1);
    static constexpr std::array<std::wstring_view, 4> kDevices = {L"con", L"prn", L"aux", L"nul"};
    if (std::any_of(kDevices.begin(), kDevices.end(),
                    [stem](std::wstring_view device) { return SameIgnoringAsciiCase(stem, device); })) {
        return true;
    }
    // COM0 to COM9 and LPT0 to LPT9, also with a superscript 1, 2 or 3.
    if (stem.size() != 4 || !(SameIgnoringAsciiCase(stem.substr(0, 3), L"com") ||
                              SameIgnoringAsciiCase(stem.substr(0, 3), L"lpt"))) {
        return false;
    }
    wchar_t number = stem[3];
    // "COM1" and "lpt9" are device names, and so is "COM" followed by a superscript digit.
    return (number >= L'0' && number <= L'9') || number == L'\u00B9' || number == L'\u00B2' || number == L'\u00B3';
}

}  // namespace

std::wstring RecordNameOfPath(std::wstring_view path) {
    // When there is no backslash, npos plus one wraps to 0 and the whole path is the file name.
    // When there is no full stop, substr(0, npos) keeps the whole name: "readme" stays "readme".
    std::wstring_view fileName = path.substr(path.find_last_of(L'\\') + 1);
    return std::wstring(fileName.substr(0, fileName.find_last_of(L'.')));
}

bool SameRecordPath(std::wstring_view a, std::wstring_view b) { return SameIgnoringAsciiCase(a, b); }

int FindRecordPath(const std::vector<std::wstring>& listedPaths, std::wstring_view path) {
    auto found = std::find_if(listedPaths.begin(), listedPaths.end(),
                              [path](const std::wstring& listed) { return SameRecordPath(listed, path); });
    return found == listedPaths.end() ? -1 : static_cast<int>(found - listedPaths.begin());
}

std::wstring RecordSearchPattern(const std::wstring& directory, const RecordFormat& format) {
    return directory + kPathSeparator + L"*." + format.extension;
}

std::wstring RecordFileFilter(const wchar_t* recordFilterName, const RecordFormat& format) {
    std::wstring filter = recordFilterName;
    // std::wstring counts embedded nulls in its length, so each null separates one filter part
    // from the next.
    filter += L'\0';
    filter += std::wstring(L"*.") + format.extension;
    filter += L'\0';
    // The length 19 is given explicitly so that the embedded nulls are kept; a plain pointer would
    // stop at the first one.
    filter += std::wstring_view(L"All Files(*.*)\0*.*\0", 19);
    return filter;  // c_str() adds the closing second null
}

RecordNameProblem CheckRecordName(std::wstring_view name) {
    if (name.empty()) {
        return RecordNameProblem::Empty;
    }
    bool holdsForbidden = std::any_of(name.begin(), name.end(), IsForbiddenInFileName);
    // A name ending in a full stop or a space is also refused.
    bool endsBadly = name.back() == L'.' || name.back() == L' ';
    return (holdsForbidden || endsBadly || IsDeviceName(name)) ? RecordNameProblem::NotAFileName
                                                               : RecordNameProblem::None;
}

SaveTargetVerdict JudgeSaveTarget(const SaveMode& mode, const std::wstring& path, bool pathExists) {
    if (!pathExists) {
        return SaveTargetVerdict::Accept;
    }
    if (!mode.renameMode) {
        // A new save onto an existing file asks the user before overwriting.
        return SaveTargetVerdict::AskOverwrite;
    }
    // Only the record's own file, named exactly as before, may be written again.
    bool keepsOwnName = mode.renameMayKeepOwnName && path == mode.oldPath;
    return keepsOwnName ? SaveTargetVerdict::Accept : SaveTargetVerdict::RefuseRename;
}

bool MoveEditedRecord(const std::wstring& oldPath, const std::wstring& newPath, EditedRecordFiles& files) {
    if (!files.Write(newPath)) {
        return false;
    }
    // Both paths may name one file, for example a rename that only changes letter case. Removing
    // oldPath then would delete what was just written.
    if (!files.IsSameFile(oldPath, newPath)) {
        files.Remove(oldPath);
    }
    return true;
}
