#pragma once
// The record library's rules that need no window: how a record is named after its file, which
// names the save dialog takes, and in which order an edited record reaches its new file.

#include <string>
#include <string_view>
#include <vector>

#include "../engine/RecordFile.h"

// The file name without its folder (after the last backslash) and without its extension (cut
// before its last full stop): "C:\Records\my.test.teva" is "my.test".
std::wstring RecordNameOfPath(std::wstring_view path);

// The list compares record paths ignoring the case of the letters A to Z only.
bool SameRecordPath(std::wstring_view a, std::wstring_view b);

// The first listed path that is the same record path, or -1.
int FindRecordPath(const std::vector<std::wstring>& listedPaths, std::wstring_view path);

// "<record directory>\*.<extension>": the search that lists the record directory.
std::wstring RecordSearchPattern(const std::wstring& directory, const RecordFormat& format);

// The open-file dialog's filter: the program's own records first, then all files.
// Pairs of display text and pattern, each ending in a null, the whole ending in a second null.
std::wstring RecordFileFilter(const wchar_t* recordFilterName, const RecordFormat& format);

// A record's name is its file name, so the save dialog refuses what a file name cannot hold:
// such a name either fails to save or would put the file outside the record directory.
enum class RecordNameProblem { None, Empty, NotAFileName };
RecordNameProblem CheckRecordName(std::wstring_view name);

// How the save dialog treats the file its name leads to.
struct SaveMode {
    bool renameMode = false;           // an existing record is being edited
    std::wstring oldPath;              // that record's file
    bool renameMayKeepOwnName = true;  // else editing must give the record a name not yet used
};
enum class SaveTargetVerdict { Accept, AskOverwrite, RefuseRename };
SaveTargetVerdict JudgeSaveTarget(const SaveMode& mode, const std::wstring& path, bool pathExists);

// The file operations of an edit, behind an interface so that their order can be checked.
class EditedRecordFiles {
public:
    // Writes the edited record to path; tells the user when that fails.
    virtual bool Write(const std::wstring& path) = 0;
    virtual bool IsSameFile(const std::wstring& a, const std::wstring& b) = 0;
    virtual void Remove(const std::wstring& path) = 0;

protected:
    ~EditedRecordFiles() = default;
};

// Moves an edited record from oldPath to newPath without ever losing it: the new file is written
// first, and the old one is removed only after that succeeded and only when it is another file.
// False when the record stays where it was.
bool MoveEditedRecord(const std::wstring& oldPath, const std::wstring& newPath, EditedRecordFiles& files);
