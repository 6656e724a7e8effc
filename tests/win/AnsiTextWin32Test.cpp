#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/ProductProfile.h"
#include "engine/RecordFile.h"

namespace {

// Restores the thread's locale, which also decides the thread's ANSI code page.
class ScopedThreadLocale {
public:
    explicit ScopedThreadLocale(LCID locale) : previous_(::GetThreadLocale()) { ::SetThreadLocale(locale); }
    ~ScopedThreadLocale() { ::SetThreadLocale(previous_); }
    ScopedThreadLocale(const ScopedThreadLocale&) = delete;
    ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

private:
    LCID previous_;
};

// A record whose description chunk holds the single 8-bit character 0xE9 and its terminating
// zero: the chunk has the size of an 8-bit text of one byte.
std::vector<std::uint8_t> RecordWithEightBitDescriptionE9() {
    std::vector<std::uint8_t> file = EncodeRecordFile(kTevaloProfile.recordFormat, L"", EventList{});
    std::uint32_t identificationSize;
    std::memcpy(&identificationSize, &file[kRecordHeaderSize], sizeof identificationSize);
    std::size_t description = kRecordHeaderSize + identificationSize;
    std::uint32_t descriptionSize;
    std::memcpy(&descriptionSize, &file[description], sizeof descriptionSize);
    EXPECT_EQ(descriptionSize, 10u);  // 8-byte header, one character, one zero
    file[description + 8] = 0xE9;
    return file;
}

TEST(AnsiTextWin32Test, EightBitDescriptionIsDecodedWithTheThreadsCodePage) {
    struct Case {
        LCID locale;
        UINT codePage;
        wchar_t expected;
    };
    const Case cases[] = {
        {MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT), 1252, L'\u00E9'},  // é
        {MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT), 1251, L'\u0439'},  // й
        {MAKELCID(MAKELANGID(LANG_GREEK, SUBLANG_GREEK_GREECE), SORT_DEFAULT), 1253, L'\u03B9'},  // ι
    };
    std::vector<std::uint8_t> file = RecordWithEightBitDescriptionE9();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        ScopedThreadLocale locale(c.locale);
        std::wstring description;
        EventList events;

        ASSERT_EQ(DecodeRecordFile(file.data(), file.size(), description, events), RecordDecodeResult::Ok);

        EXPECT_EQ(description, std::wstring(1, c.expected));
    }
}

}  // namespace
