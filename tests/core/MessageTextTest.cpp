#include "win/MessageText.h"

#include <gtest/gtest.h>

namespace {

// Ten characters to a line, as a fixed-width font on a narrow screen would give.
std::size_t TenPerLine(std::wstring_view text) { return std::min<std::size_t>(text.size(), 10); }

TEST(MessageText, LongRunsBreakAtSeparatorsOrWhereTheLineIsFull) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {"short words stay", L"Delete 'a b'?", L"Delete 'a b'?"},
        {"a run of exactly one line stays", L"0123456789 x", L"0123456789 x"},
        {"no separator: hard breaks", L"'abcdefghijklmnopqrstuvwxy'", L"'abcdefghi\njklmnopqrs\ntuvwxy'"},
        {"after the last separator that fits", L"C:\\Rec\\abcdefghijkl.teva",
         L"C:\\Rec\\\nabcdefghij\nkl.teva"},
        {"blanks and line ends kept", L"Overwrite\n'C:/a/bcdefghijklmn'?", L"Overwrite\n'C:/a/\nbcdefghijk\nlmn'?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BreakLongRuns(c.text, TenPerLine), c.expected) << c.name;
    }
}

TEST(MessageText, AFitOfNothingStillMovesOn) {
    EXPECT_EQ(BreakLongRuns(L"abc", [](std::wstring_view) { return std::size_t{0}; }), L"a\nb\nc");
}

}  // namespace
