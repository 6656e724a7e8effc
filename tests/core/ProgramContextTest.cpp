/*
 * Checks three pure helpers of the program context: the folder part of the program's path, the
 * record folder taken from a setting or else from the documents folder, and the two text forms of
 * a four-part version.
 */
#include "app/ProgramContext.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramContext, ProgramDirectoryIsTheTextBeforeTheLastBackslash) {
    EXPECT_EQ(DirectoryOfPath(L"C:\\Program Files\\Жук\\Tevalo.exe"), L"C:\\Program Files\\Жук");
    EXPECT_EQ(DirectoryOfPath(L"C:\\Tevalo.exe"), L"C:");
    EXPECT_EQ(DirectoryOfPath(L"Tevalo.exe"), L"");
}

TEST(ProgramContext, RecordDirectoryIsTheSettingOrTheDefaultInDocuments) {
    EXPECT_EQ(RecordDirectoryFrom(L"", L"C:\\Users\\a\\Documents"), L"C:\\Users\\a\\Documents\\Quorvane\\Records");
    EXPECT_EQ(RecordDirectoryFrom(L"D:\\Mine", L"C:\\Users\\a\\Documents"), L"D:\\Mine");
}

TEST(ProgramContext, VersionTextsHaveTheAboutFormAndTheUpdateCheckForm) {
    ProductVersion version = {{3, 2, 3, 4}};
    EXPECT_EQ(ProductVersionTextOf(version), L"3.2.3.4");
    // The update-check form keeps the first part and a dot, then runs the other three parts
    // together: 3, 2, 3, 4 gives 3.234.
    EXPECT_EQ(VersionNumberTextOf(version), L"3.234");
    EXPECT_EQ(VersionNumberTextOf({{2, 3, 5, 8}}), L"2.358");
}

}  // namespace
