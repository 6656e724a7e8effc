#include "controls/DpiScale.h"
#include "controls/MenuLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr MenuItemSize kImages20 = {20, 20};
constexpr MenuItemSize kImages30 = {30, 30};

TEST(MenuLayout, ItemsWithTheDialogsImagesAreMeasuredAsTheMenuShowsThem) {
    struct Case {
        const char* name;
        MenuEntryKind kind;
        int textWidth;
        int dpi;
        const MenuItemSize* images;
        MenuItemSize expected;
    } cases[] = {
        {"command: 22 high, 30 wider than its text", MenuEntryKind::Command, 57, 96, &kImages20, {87, 22}},
        {"drop-down entry: 45 wider", MenuEntryKind::Submenu, 57, 96, &kImages20, {102, 22}},
        {"separator: 10 high", MenuEntryKind::Separator, 0, 96, &kImages20, {0, 10}},
        {"no image list: the default image area", MenuEntryKind::Command, 40, 96, nullptr, {70, 22}},
        {"144 DPI command", MenuEntryKind::Command, 86, 144, &kImages30, {131, 33}},
        {"144 DPI separator", MenuEntryKind::Separator, 0, 144, &kImages30, {0, 15}},
        {"144 DPI without image list", MenuEntryKind::Command, 86, 144, nullptr, {131, 33}},
    };
    for (const Case& c : cases) {
        MenuItemSize base = BaseItemSize(c.kind, c.textWidth, kMenuSeparatorHeight, c.dpi);
        EXPECT_EQ(MeasuredItemSize(c.kind, base, c.images, c.dpi), c.expected) << c.name;
    }
}

TEST(MenuLayout, TheWidestTextWidensTheDropDownByItsWidthPlus30) {
    MenuItemSize narrow = MeasuredItemSize(MenuEntryKind::Command, BaseItemSize(MenuEntryKind::Command, 40, 10, 96),
                                           &kImages20, 96);
    MenuItemSize wide = MeasuredItemSize(MenuEntryKind::Command, BaseItemSize(MenuEntryKind::Command, 140, 10, 96),
                                         &kImages20, 96);
    EXPECT_EQ(wide.width - narrow.width, 100);
    EXPECT_EQ(wide.width, 140 + 30);
}

TEST(MenuLayout, ACommandNamedTwiceTakesTheLaterImage) {
    const int table[] = {32787, 1000, 32787};
    EXPECT_EQ(ImageIndexOfCommand(table, 32787), 2);
    EXPECT_EQ(ImageIndexOfCommand(table, 1000), 1);
    EXPECT_EQ(ImageIndexOfCommand(table, 1002), -1);
    EXPECT_EQ(ImageIndexOfCommand({}, 32787), -1);
}

TEST(MenuLayout, MnemonicsAreTheLetterAfterASingleAmpersand) {
    const std::pair<const wchar_t*, wchar_t> cases[] = {
        {L"&Open", L'O'}, {L"Re&cord", L'c'}, {L"Save && &Quit", L'Q'}, {L"A && B", 0}, {L"Help", 0}, {L"End&", 0}};
    for (auto [text, mnemonic] : cases) {
        EXPECT_EQ(MenuMnemonic(text), mnemonic) << static_cast<int>(mnemonic);
    }
}

TEST(MenuLayout, ATypedMnemonicChoosesItsItemOrStepsThroughSeveral) {
    const std::wstring file[] = {L"&Open", L"Re&cord", L"&Repeat", L"", L"&Exit"};
    const std::wstring twins[] = {L"&Save", L"&Show", L"&Quit", L"&Stop"};
    using Action = MenuCharAnswer::Action;
    struct Case {
        std::span<const std::wstring> texts;
        wchar_t typed;
        int highlighted;
        MenuCharAnswer answer;
    } cases[] = {
        {file, L'o', -1, {Action::Execute, 0}},
        {file, L'C', 0, {Action::Execute, 1}},
        {file, L'e', 2, {Action::Execute, 4}},
        {file, L'x', -1, {}},
        {twins, L's', -1, {Action::Select, 0}},
        {twins, L's', 0, {Action::Select, 1}},
        {twins, L'S', 1, {Action::Select, 3}},
        {twins, L's', 3, {Action::Select, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerMenuChar(c.texts, c.typed, c.highlighted), c.answer) << static_cast<char>(c.typed) << c.highlighted;
    }
}

TEST(DpiScale, SizesGrowWithTheDpiAndRoundToWholePixels) {
    struct Case {
        int pixels;
        int dpi;
        int expected;
    } cases[] = {{20, 96, 20}, {20, 144, 30}, {15, 144, 23}, {5, 120, 6}, {1, 144, 2}, {3, 192, 6}, {20, 0, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " px at " << c.dpi;
    }
}

}  // namespace
