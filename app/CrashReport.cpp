#include "CrashReport.h"

#include "../engine/TextFormat.h"

std::size_t WalkCallStack(CallStackSource& source, CrashFrameTable& table) {
    std::size_t count = 0;
    CrashFrame frame;
    while (count < table.size() && source.NextFrame(frame) && frame.returnAddress != 0) {
        table[count++] = frame;
    }
    return count;
}

namespace {

// Addresses are 64 bits wide here: upper-case digits without leading zeros, after "0x".
std::wstring Hex(std::uint64_t value) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), L"0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    return L"0x" + digits;
}

}  // namespace

std::wstring CrashReportText(const CrashFacts& facts, const CrashFrame* frames, std::size_t frameCount) {
    std::wstring text = FormatText(L"Operating System: %d,%d\r\n", {facts.windowsMajor, facts.windowsMinor});
    text += FormatText(L"Product: Tevalo %s\r\nException Code: %s\r\nException Address: %s\r\n",
                       {facts.productVersion, Hex(facts.exceptionCode), Hex(facts.exceptionAddress)});
    text += L"Call Stack:\r\n";
    for (std::size_t i = 0; i < frameCount; ++i) {
        text += Hex(frames[i].frameAddress) + L"," + Hex(frames[i].returnAddress) + L"\r\n";
    }
    return text;
}
