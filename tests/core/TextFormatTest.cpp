/*
 * Tests FormatText against the printf-style patterns the program uses: %s, %d, %u, %X, zero-padded
 * widths and %%. Each result is computed while the table is built, and the pattern labels any
 * failure.
 */
#include "engine/TextFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFormat, FormatsTheProgramsPlaceholders) {
    struct Case {
        std::wstring pattern;
        std::wstring expected;
        std::wstring got;
    } cases[] = {
        {L"Can not open file: '%s'", L"Can not open file: 'C:\\a b.teva'",
         FormatText(L"Can not open file: '%s'", {L"C:\\a b.teva"})},
        {L"Started at %02d:%02d:%02d, current %d", L"Started at 09:05:00, current 12",
         FormatText(L"Started at %02d:%02d:%02d, current %d", {9, 5, 0, 12})},
        {L"Create Recorder failed, error 0x%X.", L"Create Recorder failed, error 0x5B4.",
         FormatText(L"Create Recorder failed, error 0x%X.", {1460u})},
        {L"%X,%X", L"74,3", FormatText(L"%X,%X", {0x74, 3})},
        {L"0x%X", L"0xC0000005", FormatText(L"0x%X", {0xC0000005u})},
        {L"%d", L"-2", FormatText(L"%d", {-2})},
        {L"%03d", L"-07", FormatText(L"%03d", {-7})},
        {L"%u%%", L"100%", FormatText(L"%u%%", {100})},
        {L"%s\\%s.teva", L"D:\\Records\\NewRecord4.teva",
         FormatText(L"%s\\%s.teva", {std::wstring(L"D:\\Records"), L"NewRecord4"})},
        {L"missing %s and %d", L"missing  and ", FormatText(L"missing %s and %d", {})},
        {L"wrong kind %d", L"wrong kind ", FormatText(L"wrong kind %d", {L"text"})},
        {L"trailing %", L"trailing %", FormatText(L"trailing %", {})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << std::string(c.pattern.begin(), c.pattern.end());
    }
}

}  // namespace
