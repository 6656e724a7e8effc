#include "CrashGuard.h"

#include <atomic>

#include "CrashReport.h"
#include "Startup.h"

namespace {

// Written only by the report, which there is at most one of per process.
CrashFrameTable crashFrameTable;

// The filter is process-wide, so it checks that the fault is the guarded thread's own. It sees
// only faults that no handler on the way handled.
std::atomic<DWORD> guardedThread{0};
CrashReporter guardReporter = nullptr;
const HeldInputRelease* guardRelease = nullptr;
int guardDepth = 0;  // a second run started while one is on the stack shares the one filter
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
bool reporting = false;

// C++ exceptions and the system's informational exceptions pass; only faults of the processor are reported.
bool IsProcessorFault(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        return false;
    }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) noexcept {
    if (reporting || ::GetCurrentThreadId() != guardedThread.load() ||
        !IsProcessorFault(pointers->ExceptionRecord->ExceptionCode)) {
        return previousFilter != nullptr ? previousFilter(pointers) : EXCEPTION_CONTINUE_SEARCH;
    }
    reporting = true;  // a fault while the report is open is not guarded
    (*guardRelease)();  // the user's keyboard and mouse work again while the report is open
    guardReporter(CrashReportOf(*pointers->ExceptionRecord, *pointers->ContextRecord));
    ::ExitProcess(0);
}

// x64 code keeps no chain of frame pointers: each caller is found from the unwind data of the
// function the walk stands in. The walk reads only committed, readable stack memory.
class UnwindCallStack final : public CallStackSource {
public:
    explicit UnwindCallStack(const CONTEXT& context) : context_(context) {}

    bool NextFrame(CrashFrame& frame) override {
        if (!IsReadable(context_.Rsp)) {
            return false;
        }
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = ::RtlLookupFunctionEntry(context_.Rip, &imageBase, nullptr);
        if (function == nullptr) {  // a leaf function: the return address is on top of the stack
            context_.Rip = *reinterpret_cast<const DWORD64*>(context_.Rsp);
            context_.Rsp += sizeof(DWORD64);
        } else {
            void* handlerData = nullptr;
            DWORD64 establisherFrame = 0;
            ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context_.Rip, function, &context_, &handlerData,
                               &establisherFrame, nullptr);
        }
        frame = {context_.Rsp, context_.Rip};
        return true;
    }

private:
    // Asks rather than tries, since a fault here would be one inside the report.
    static bool IsReadable(DWORD64 address) {
        MEMORY_BASIC_INFORMATION memory;
        if (::VirtualQuery(reinterpret_cast<const void*>(address), &memory, sizeof memory) == 0) {
            return false;
        }
        constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                                    PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
        auto end = reinterpret_cast<DWORD64>(memory.BaseAddress) + memory.RegionSize;
        return memory.State == MEM_COMMIT && (memory.Protect & kReadable) != 0 &&
               (memory.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0 && address + sizeof(DWORD64) <= end;
    }

    CONTEXT context_;
};

}  // namespace

void RunCrashGuarded(const std::function<void()>& region, CrashReporter reporter, HeldInputRelease releaseHeldInput) {
    if (guardDepth++ == 0) {
        guardReporter = reporter;
        guardRelease = &releaseHeldInput;
        guardedThread = ::GetCurrentThreadId();
        previousFilter = ::SetUnhandledExceptionFilter(OnUnhandledException);
    }
    region();
    if (--guardDepth == 0) {
        ::SetUnhandledExceptionFilter(previousFilter);
        guardedThread = 0;
    }
}

std::wstring CrashReportOf(const EXCEPTION_RECORD& exception, const CONTEXT& context) {
    OsVersion windows = ReadWindowsVersion();
    CrashFacts facts{windows.major, windows.minor, ProductVersionText(), exception.ExceptionCode,
                     reinterpret_cast<std::uint64_t>(exception.ExceptionAddress)};
    UnwindCallStack stack(context);
    std::size_t frameCount = WalkCallStack(stack, crashFrameTable);
    return CrashReportText(facts, crashFrameTable.data(), frameCount);
}
