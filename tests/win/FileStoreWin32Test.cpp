/*
 * Tests how Windows file replacement and record reading behave against a real temporary directory.
 * Before every test the fixture writes a target file holding the old content. Its helpers read
 * that file back and list the directory, so a test can check both the content and that no other
 * file was left behind. The failure test walks a table of obstructions, and each one holds a
 * handle on the target while a replacement is tried.
 */
#include "engine/FileStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/ProductProfile.h"
#include "engine/RecordFile.h"
#include "tests/core/TempDirectory.h"
#include "win/Handles.h"

namespace fs = std::filesystem;

namespace {

const std::string kOldContent = "old record";
const std::string kNewContent = "a new record, longer than the old one";

class FileStoreWin32Test : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = dir_ / L"r.teva";
        std::ofstream(target_, std::ios::binary) << kOldContent;
    }

    std::string ContentOfTarget() const {
        std::ifstream in(target_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::set<std::wstring> NamesInDirectory() const {
        std::set<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().wstring());
        }
        return names;
    }

    bool ReplaceTarget(const std::string& content) {
        // The content is passed as a single {data, size} piece of the list, so the string must
        // stay alive for the whole call.
        return ReplaceFileContents(target_.wstring(), {{content.data(), content.size()}});
    }

    TempDirectory directory_;
    // This is initialised after directory_ because members initialise in declaration order. Placed
    // above directory_, it would ask for the path of a directory not yet made.
    fs::path dir_ = directory_.Path();
    fs::path target_;
};

TEST_F(FileStoreWin32Test, ReplacingExistingFileLeavesOnlyTheNewContent) {
    ASSERT_TRUE(ReplaceTarget(kNewContent));

    EXPECT_EQ(ContentOfTarget(), kNewContent);
    EXPECT_EQ(NamesInDirectory(), std::set<std::wstring>{L"r.teva"});
}

// Each way in which saving can fail: the old file stays as it was and nothing new is left beside it.
TEST_F(FileStoreWin32Test, FailedReplaceLeavesOldFileAndDirectoryAsTheyWere) {
    struct Case {
        const char* what;
        void (*obstruct)(const fs::path& target, UniqueFile& held);
    };
    const Case cases[] = {
        {"target held open by a reader that forbids deleting it",
         [](const fs::path& target, UniqueFile& held) {
             // Only read sharing is granted, so while this handle lives, any other open that asks
             // for write or delete access is refused.
             held.Reset(::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old content is written again for each case, so every case starts from the same file
        // whatever the one before it did.
        std::ofstream(target_, std::ios::binary | std::ios::trunc) << kOldContent;
        UniqueFile held;
        c.obstruct(target_, held);
        // The snapshot is taken after the obstruction, so only names that the replacement itself
        // creates would count as left behind.
        std::set<std::wstring> namesBefore = NamesInDirectory();

        EXPECT_FALSE(ReplaceTarget(kNewContent));

        // The handle is closed before the checks. While it was held, the file was shared for
        // reading only, and the next case's truncating write needs write access.
        held.Reset();
        EXPECT_EQ(ContentOfTarget(), kOldContent);
        EXPECT_EQ(NamesInDirectory(), namesBefore);
    }
}

// A record of a terabyte (a sparse file: it takes no disk) is more than any test machine can hold.
TEST_F(FileStoreWin32Test, RecordTooLargeForMemoryIsRefusedWithTheReason) {
    const fs::path huge = dir_ / L"huge.teva";
    {
        UniqueFile file(::CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        ASSERT_TRUE(file);
        const char header[] = "TEVA\2";
        DWORD written = 0;
        // sizeof includes the terminating null, so six bytes are written.
        ASSERT_TRUE(::WriteFile(file.Get(), header, sizeof header, &written, nullptr));
        LARGE_INTEGER end;
        // 1LL << 40 is 1,099,511,627,776 bytes. Moving the pointer there and setting the end
        // extends the file without writing any data.
        end.QuadPart = 1LL << 40;
        ASSERT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.Get()));
    }
    std::wstring description = L"unchanged";
    // It starts with three entries and a known description, so the checks below can show that a
    // refused read leaves both outputs untouched.
    EventList events(3);
    std::wstring error;

    EXPECT_FALSE(ReadRecordFile(huge.wstring(), kTevaloProfile.recordFormat, description, events, error));

    EXPECT_EQ(error, L"Can not open file: '" + huge.wstring() + L"'\nThere is not enough memory to load it.");
    EXPECT_EQ(description, L"unchanged");
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
