/*
 * Tests the update check. It turns the program's four-part version into one decimal number,
 * compares that number with the published document's number, reads a web address setting, and
 * places the two answer buttons.
 */
#include "app/UpdateCheck.h"

#include <gtest/gtest.h>

#include "ShellFakes.h"

namespace {

constexpr double kOwn3234 = 3.234;  // product version 3.2.3.4

TEST(UpdateCheck, OwnVersionNumberRunsBuildAndRevisionOnAsDigits) {
    struct Case {
        ProductVersion version;
        double expected;
    } cases[] = {
        {{{3, 2, 3, 4}}, 3.234},
        {{{3, 2, 10, 4}}, 3.2104},
        {{{2, 3, 5, 8}}, 2.358},
        {{{1, 0, 0, 0}}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(VersionNumberOf(c.version), c.expected) << c.expected;
    }
}

TEST(UpdateCheck, PublishedNumberAgainstOwnVersionDecidesTheOutcome) {
    struct Case {
        const wchar_t* document;
        UpdateOutcome expected;
    } cases[] = {
        {L"3.235", UpdateOutcome::UpdateAvailable},
        {L"3.235\r\n", UpdateOutcome::UpdateAvailable},
        {L"   3.235", UpdateOutcome::UpdateAvailable},
        {L"4", UpdateOutcome::UpdateAvailable},
        {L"3.234", UpdateOutcome::NoUpdate},
        {L"3.1", UpdateOutcome::NoUpdate},
        {L"3.2.3.5", UpdateOutcome::NoUpdate},  // reads as 3.2
        {L"v3.235", UpdateOutcome::NoUpdate},
        {L"", UpdateOutcome::NoUpdate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecideUpdate(kFetchDocumentRead, c.document, kOwn3234), c.expected) << c.document;
    }
}

TEST(UpdateCheck, FailedFetchAndUnsuccessfulStatusIgnoreTheDocument) {
    // A failed fetch gives Failed, while a fetch without a success status gives NoUpdate, even
    // though the document would show a newer version.
    EXPECT_EQ(DecideUpdate(kFetchFailed, L"9.9", kOwn3234), UpdateOutcome::Failed);
    EXPECT_EQ(DecideUpdate(kFetchNoSuccessStatus, L"9.9", kOwn3234), UpdateOutcome::NoUpdate);
}

TEST(UpdateCheck, AddressSettingIsTakenOnlyWhenItIsAWebAddress) {
    const std::wstring builtIn = L"https://example.invalid/built-in";
    struct Case {
        const wchar_t* stored;  // null: not set
        std::wstring expected;
    } cases[] = {
        {nullptr, builtIn},
        {L"http://127.0.0.1:8123/version.txt", L"http://127.0.0.1:8123/version.txt"},
        {L"HTTPS://mirror.example/v.txt", L"HTTPS://mirror.example/v.txt"},
        {L"C:\\Windows\\System32\\cmd.exe", builtIn},
        {L"file:///C:/x.exe", builtIn},
        {L"", builtIn},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        if (c.stored != nullptr) {
            settings.values[{L"Option", L"ProductPageUrl"}] = c.stored;
        }
        EXPECT_EQ(ReadWebAddress(settings, kProductPageAddressKey, builtIn), c.expected)
            << (c.stored ? c.stored : L"(none)");
    }
}

TEST(UpdateCheck, YesAndAnswerButtonsStandTwentyPixelsApartAboutTheMiddle) {
    // The two 75-pixel buttons and the 20-pixel gap make 170 pixels, centred in 346: (346 - 170) /
    // 2 = 88 for yes, and 88 + 75 + 20 = 183 for the answer button.
    AnswerButtonsX x = SideBySideAnswerButtons(346, 75);
    EXPECT_EQ(x.answer, 183);
    EXPECT_EQ(x.yes, 88);
    EXPECT_EQ(x.answer - (x.yes + 75), 20);
}

}  // namespace
