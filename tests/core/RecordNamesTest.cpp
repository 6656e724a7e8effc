/*
 * Tests the helpers around record names and paths. They cover naming a record after its file,
 * finding a path among the listed records, the search pattern and open-dialog filter for a
 * program's extension, and checking a typed name. They also cover judging a save target and moving
 * an edited record. Moving goes through an interface of file actions, faked here so the order of
 * writes and removals can be checked.
 */
#include "app/RecordNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProductProfile.h"
#include "engine/RecordPath.h"

namespace {

// The name is the file part, cut before its last dot. A dot that appears only in a folder name is
// not cut, and ".teva" leaves an empty name.
TEST(RecordNamesTest, NameIsFileNameCutBeforeItsLastFullStop) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"C:\\Records\\demo.teva", L"demo"},
        {L"C:\\Records\\my.test.teva", L"my.test"},
        {L"C:\\Records\\b.TEVA", L"b"},
        {L"C:\\my.folder\\noextension", L"noextension"},
        {L"demo.pela", L"demo"},
        {L"C:\\Records\\.teva", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordNameOfPath(c.path), c.name) << c.path;
    }
}

// Paths compare exactly, except that A to Z match a to z. The index of the first match is
// returned, or -1 when nothing matches or the list is empty.
TEST(RecordNamesTest, ListedPathIsFoundIgnoringTheCaseOfAsciiLettersOnly) {
    const std::vector<std::wstring> listed = {L"C:\\Records\\a.teva", L"D:\\x\\demo.teva", L"C:\\Records\\\u00C9t\u00E9.teva",
                                              L"d:\\X\\DEMO.teva"};
    struct Case {
        const wchar_t* path;
        int index;
    };
    const Case cases[] = {
        {L"C:\\Records\\a.teva", 0},
        {L"c:\\records\\A.TEVA", 0},
        {L"D:\\X\\Demo.teva", 1},  // the first match wins
        {L"C:\\Records\\demo.teva", -1},
        {L"C:\\Records\\\u00E9t\u00E9.teva", -1},  // only A to Z fold
        {L"C:\\Records\\a.tev", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindRecordPath(listed, c.path), c.index) << c.path;
    }
    EXPECT_EQ(FindRecordPath({}, L"C:\\a.teva"), -1);
}

TEST(RecordNamesTest, DirectoryIsSearchedForTheProgramsOwnExtension) {
    EXPECT_EQ(RecordSearchPattern(L"R", kTevaloProfile.recordFormat), std::wstring(L"R") + kPathSeparator + L"*.teva");
    EXPECT_EQ(RecordSearchPattern(L"R", kPellaraProfile.recordFormat), std::wstring(L"R") + kPathSeparator + L"*.pela");
}

// Each display text and each pattern ends with a null, and one more null closes the list, the form
// the Windows open-file dialog reads as a filter.
TEST(RecordNamesTest, OpenFileFilterOffersOwnRecordsThenAllFiles) {
    using namespace std::string_literals;
    EXPECT_EQ(RecordFileFilter(kTevaloProfile.recordFilterName, kTevaloProfile.recordFormat),
              L"Tevalo Record File(*.teva)\0*.teva\0All Files(*.*)\0*.*\0"s);
    EXPECT_EQ(RecordFileFilter(kPellaraProfile.recordFilterName, kPellaraProfile.recordFormat),
              L"Quorvane Pellara Record File(*.pela)\0*.pela\0All Files(*.*)\0*.*\0"s);
}

// Refused names: path separators, a drive colon, wildcard, quote, angle-bracket, pipe and control
// characters, and an embedded null. A trailing dot or space is refused too. So are the device
// names CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 in any case, even with an extension or a
// space before it. COM10, a bare LPT, longer words such as CONSOLE, and a leading space pass. A
// superscript two counts as a digit here.
TEST(RecordNamesTest, SaveDialogTakesOnlyNamesThatAFileNameCanHold) {
    struct Case {
        std::wstring name;
        RecordNameProblem problem;
    };
    const Case cases[] = {
        {L"NewRecord1", RecordNameProblem::None},
        {L"my record.v2", RecordNameProblem::None},
        {L" leading space", RecordNameProblem::None},
        {L"\u65E5\u672C \u0416\u0443\u043A", RecordNameProblem::None},
        {L"CONSOLE", RecordNameProblem::None},
        {L"COM10", RecordNameProblem::None},
        {L"LPT", RecordNameProblem::None},
        {L"nul2", RecordNameProblem::None},
        {L"", RecordNameProblem::Empty},
        {L"..\\outside", RecordNameProblem::NotAFileName},
        {L"sub/name", RecordNameProblem::NotAFileName},
        {L"C:name", RecordNameProblem::NotAFileName},
        {L"a*", RecordNameProblem::NotAFileName},
        {L"what?", RecordNameProblem::NotAFileName},
        {L"\"quoted\"", RecordNameProblem::NotAFileName},
        {L"<a>", RecordNameProblem::NotAFileName},
        {L"a|b", RecordNameProblem::NotAFileName},
        {L"tab\there", RecordNameProblem::NotAFileName},
        {std::wstring(L"nul\0byte", 8), RecordNameProblem::NotAFileName},
        {L"dot.", RecordNameProblem::NotAFileName},
        {L"..", RecordNameProblem::NotAFileName},
        {L"space ", RecordNameProblem::NotAFileName},
        {L" ", RecordNameProblem::NotAFileName},
        {L"CON", RecordNameProblem::NotAFileName},
        {L"nul", RecordNameProblem::NotAFileName},
        {L"Aux.backup", RecordNameProblem::NotAFileName},
        {L"prn .x", RecordNameProblem::NotAFileName},
        {L"com1", RecordNameProblem::NotAFileName},
        {L"LPT9", RecordNameProblem::NotAFileName},
        {L"COM\u00B2", RecordNameProblem::NotAFileName},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckRecordName(c.name), c.problem) << "name '" << c.name << "'";
    }
}

// In SaveMode, the first field marks an edit and the second is the record's own path; when the
// third is false, even keeping that path is refused. The own path matches only exactly, so a
// change of letter case alone is a rename onto an existing file and is refused. A new record on a
// taken name asks before overwriting.
TEST(RecordNamesTest, TakenNameAsksBeforeOverwriteAndRefusesRenameUnlessItIsTheRecordsOwnFile) {
    const std::wstring own = L"C:\\Records\\abc.teva";
    const SaveMode newRecord{false, L"", true};
    const SaveMode tevaloEdit{true, own, true};
    const SaveMode pellaraEdit{true, own, false};
    struct Case {
        const char* what;
        const SaveMode& mode;
        std::wstring path;
        bool exists;
        SaveTargetVerdict verdict;
    };
    const Case cases[] = {
        {"new record, free name", newRecord, L"C:\\Records\\NewRecord1.teva", false, SaveTargetVerdict::Accept},
        {"new record, taken name", newRecord, own, true, SaveTargetVerdict::AskOverwrite},
        {"edit, free name", tevaloEdit, L"C:\\Records\\new.teva", false, SaveTargetVerdict::Accept},
        {"edit, keeps its name", tevaloEdit, own, true, SaveTargetVerdict::Accept},
        {"edit, another record's name", tevaloEdit, L"C:\\Records\\other.teva", true, SaveTargetVerdict::RefuseRename},
        {"edit, own name in other letter case", tevaloEdit, L"C:\\Records\\ABC.teva", true,
         SaveTargetVerdict::RefuseRename},
        {"edit of b.TEVA, keeps its name", SaveMode{true, L"C:\\Records\\b.TEVA", true}, L"C:\\Records\\b.teva",
         true, SaveTargetVerdict::RefuseRename},
        {"mouse-only edit, keeps its name", pellaraEdit, own, true, SaveTargetVerdict::RefuseRename},
        {"mouse-only edit, free name", pellaraEdit, L"C:\\Records\\new.teva", false, SaveTargetVerdict::Accept},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeSaveTarget(c.mode, c.path, c.exists), c.verdict) << c.what;
    }
}

// Records the calls in order; a write to failingPath fails, and sameFiles names one file twice.
class FakeRecordFiles final : public EditedRecordFiles {
public:
    bool Write(const std::wstring& path) override {
        calls.push_back(L"write " + path);
        return path != failingPath;
    }
    // Two paths are the same file when they are identical, or when they are the configured pair in
    // that order.
    bool IsSameFile(const std::wstring& a, const std::wstring& b) override {
        return a == b || (a == sameFiles.first && b == sameFiles.second);
    }
    void Remove(const std::wstring& path) override { calls.push_back(L"remove " + path); }

    std::wstring failingPath;
    std::pair<std::wstring, std::wstring> sameFiles;
    std::vector<std::wstring> calls;
};

// The new path is written first. The old file is removed only after that write succeeds, and only
// when IsSameFile calls them different files, so "one file by two paths" keeps its only copy. A
// failed write returns false and removes nothing.
TEST(RecordNamesTest, EditedRecordIsWrittenFirstAndOldFileRemovedOnlyAfterSuccessAndWhenAnotherFile) {
    struct Case {
        const char* what;
        std::wstring oldPath;
        std::wstring newPath;
        std::wstring failingPath;
        std::pair<std::wstring, std::wstring> sameFiles;
        bool moved;
        std::vector<std::wstring> calls;
    };
    const Case cases[] = {
        {"renamed", L"R\\a.teva", L"R\\b.teva", L"", {}, true, {L"write R\\b.teva", L"remove R\\a.teva"}},
        {"moved in from elsewhere", L"D\\a.teva", L"R\\a.teva", L"", {}, true,
         {L"write R\\a.teva", L"remove D\\a.teva"}},
        {"description only", L"R\\a.teva", L"R\\a.teva", L"", {}, true, {L"write R\\a.teva"}},
        {"one file by two paths", L"R\\a.teva", L"R\\A.teva", L"", {L"R\\a.teva", L"R\\A.teva"}, true,
         {L"write R\\A.teva"}},
        {"write fails", L"R\\a.teva", L"R\\b.teva", L"R\\b.teva", {}, false, {L"write R\\b.teva"}},
    };
    for (const Case& c : cases) {
        FakeRecordFiles files;
        files.failingPath = c.failingPath;
        files.sameFiles = c.sameFiles;
        EXPECT_EQ(MoveEditedRecord(c.oldPath, c.newPath, files), c.moved) << c.what;
        EXPECT_EQ(files.calls, c.calls) << c.what;
    }
}

}  // namespace
