/*
 * Checks CrashReportText, which formats crash facts and stack frames as CRLF-ended lines, and
 * WalkCallStack, which pulls frames from a CallStackSource into a CrashFrameTable. FakeCallStack
 * supplies made-up frames, so the tests can end the walk three ways: at a zero return address, at
 * the end of the frames, or at the 100-frame cap.
 */
#include "app/CrashReport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A made-up stack: the frames in order, then either the end or a jump back to an earlier frame.
class FakeCallStack final : public CallStackSource {
public:
    // A loopBackTo of 0 or more makes the frames repeat from that index forever, so only the cap
    // in WalkCallStack can end the walk.
    FakeCallStack(std::vector<CrashFrame> frames, int loopBackTo = -1)
        : frames_(std::move(frames)), loopBackTo_(loopBackTo) {}

    bool NextFrame(CrashFrame& frame) override {
        if (next_ == frames_.size()) {
            if (loopBackTo_ < 0) {
                return false;
            }
            next_ = static_cast<std::size_t>(loopBackTo_);
        }
        frame = frames_[next_++];
        return true;
    }

private:
    std::vector<CrashFrame> frames_;
    int loopBackTo_;
    std::size_t next_ = 0;
};

TEST(CrashReport, TextListsSystemProductExceptionAndFramesInnermostFirst) {
    CrashFacts facts{6, 1, L"3.2.3.4", 0xC0000005, 0x140001A2B};
    const CrashFrame frames[] = {{0x22FE40, 0x140001C00}, {0x22FF10, 0x7FFB0000ABCD}};

    // Numbers are written as 0x with upper-case hex and no padding. The OS line joins the first
    // two facts with a comma.
    EXPECT_EQ(CrashReportText(facts, frames, 2),
              L"Operating System: 6,1\r\n"
              L"Product: Tevalo 3.2.3.4\r\n"
              L"Exception Code: 0xC0000005\r\n"
              L"Exception Address: 0x140001A2B\r\n"
              L"Call Stack:\r\n"
              L"0x22FE40,0x140001C00\r\n"
              L"0x22FF10,0x7FFB0000ABCD\r\n");
}

TEST(CrashReport, MissingVersionAndZeroAddressStillGiveEveryLine) {
    CrashFacts facts{10, 0, L"", 0xC0000094, 0};

    EXPECT_EQ(CrashReportText(facts, nullptr, 0),
              L"Operating System: 10,0\r\nProduct: Tevalo \r\nException Code: 0xC0000094\r\n"
              L"Exception Address: 0x0\r\nCall Stack:\r\n");
}

TEST(CrashReport, WalkEndsAtTheBottomOfTheStack) {
    // The third frame's return address of 0 ends the walk, and that frame is not stored, which
    // leaves 2 frames.
    FakeCallStack stack({{0x100, 0xA1}, {0x180, 0xA2}, {0x200, 0}, {0x280, 0xA4}});
    CrashFrameTable table;

    ASSERT_EQ(WalkCallStack(stack, table), 2u);
    EXPECT_EQ(table[1].frameAddress, 0x180u);
    EXPECT_EQ(table[1].returnAddress, 0xA2u);
}

TEST(CrashReport, WalkEndsWhereTheStackCannotBeFollowed) {
    FakeCallStack stack({{0x100, 0xA1}, {0x180, 0xA2}, {0x200, 0xA3}});
    CrashFrameTable table;

    EXPECT_EQ(WalkCallStack(stack, table), 3u);
}

TEST(CrashReport, StackThatLoopsBackIntoItselfGivesExactlyOneHundredFrames) {
    FakeCallStack stack({{0x100, 0xA1}, {0x180, 0xA2}, {0x200, 0xA3}}, 1);
    CrashFrameTable table;

    ASSERT_EQ(WalkCallStack(stack, table), 100u);
    // Frame 0 is 0x100. After it, odd indices hold 0x180 and even ones 0x200, so index 99 is
    // 0x180.
    EXPECT_EQ(table[99].frameAddress, 0x180u);  // 0x100, then 0x180 and 0x200 by turns
    std::wstring text = CrashReportText(CrashFacts{}, table.data(), 100);
    std::size_t lines = 0;
    for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2)) {
        ++lines;
    }
    // Five header lines plus one line per frame; even default CrashFacts still give every header
    // line.
    EXPECT_EQ(lines, 5u + 100u);
}

}  // namespace
