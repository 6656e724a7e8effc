#pragma once
// The crash report's text and its call stack. Window-free: where the frames come from is a seam,
// so the walk's rules are tested with made-up stacks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct CrashFrame {
    std::uint64_t frameAddress = 0;   // where the caller's frame lies on the stack
    std::uint64_t returnAddress = 0;  // the instruction the caller resumes at
};

constexpr std::size_t kCrashFrameLimit = 100;
using CrashFrameTable = std::array<CrashFrame, kCrashFrameLimit>;

// Hands out the frames of the faulted call stack one at a time, innermost first.
class CallStackSource {
public:
    // False when the stack cannot be followed any further.
    virtual bool NextFrame(CrashFrame& frame) = 0;

protected:
    ~CallStackSource() = default;
};

// Fills the table innermost first and returns how many frames it holds. The walk ends at the
// bottom of the stack (a zero return address), where the source gives up, or at the table's end,
// which is how a stack that loops back into itself ends.
std::size_t WalkCallStack(CallStackSource& source, CrashFrameTable& table);

struct CrashFacts {
    unsigned windowsMajor = 0;
    unsigned windowsMinor = 0;
    std::wstring productVersion;  // empty without a version resource
    std::uint32_t exceptionCode = 0;
    std::uint64_t exceptionAddress = 0;
};

// Lines ending in "\r\n": the system, the product and version, the exception's code and address,
// "Call Stack:", then one "0x%X,0x%X" line per frame.
std::wstring CrashReportText(const CrashFacts& facts, const CrashFrame* frames, std::size_t frameCount);
