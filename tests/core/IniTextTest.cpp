#include "app/IniText.h"

#include <gtest/gtest.h>

namespace {

TEST(IniText, SetsOneValueAndKeepsEverythingElse) {
    struct Case {
        const wchar_t* before;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
        const wchar_t* after;
    } cases[] = {
        // an empty or missing file
        {L"", L"Option", L"MoveNoStop", L"1", L"[Option]\r\nMoveNoStop=1\r\n"},
        // the key's line is replaced where it stands, whatever the case and blanks of the names
        {L"[Option]\r\nA=1\r\nmovenostop = 0\r\nB=2\r\n", L"Option", L"MoveNoStop", L"1",
         L"[Option]\r\nA=1\r\nMoveNoStop=1\r\nB=2\r\n"},
        {L" [ option ]\nMoveNoStop=0", L"Option", L"MoveNoStop", L"", L" [ option ]\r\nMoveNoStop=\r\n"},
        // a new key goes after the section's last entry, before the blank line ending it
        {L"[Option]\r\nA=1\r\n\r\n[TVLOpt]\r\nSpeed=5\r\n", L"Option", L"B", L"2",
         L"[Option]\r\nA=1\r\nB=2\r\n\r\n[TVLOpt]\r\nSpeed=5\r\n"},
        // the same key in another section is another key
        {L"[TVLOpt]\r\nRecord=x\r\n[Option]\r\n", L"Option", L"Record", L"y",
         L"[TVLOpt]\r\nRecord=x\r\n[Option]\r\nRecord=y\r\n"},
        // a new section goes to the end; comments and unknown lines stay
        {L"; kept\r\n[Option]\r\nA=1\r\n", L"TVLOpt", L"Speed", L"7",
         L"; kept\r\n[Option]\r\nA=1\r\n[TVLOpt]\r\nSpeed=7\r\n"},
        // values are taken as they are, also with "=" and other scripts in them
        {L"[Option]\r\nRecordDirectory=C:\\old\r\n", L"Option", L"RecordDirectory", L"C:\\Жук 日本=1",
         L"[Option]\r\nRecordDirectory=C:\\Жук 日本=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        EXPECT_EQ(WithIniValue(c.before, c.section, c.key, c.value), c.after);
    }
}

}  // namespace
