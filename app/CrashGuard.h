#pragma once
// The crash guard of one region of the main thread (the repeat run). A processor fault inside the
// region (an access violation, a division by zero, ...) that no handler on the way took care of
// lets go of the input the run holds, is reported and ends the process with exit code 0. Faults
// outside the region, on other threads, or while the report is open get the system's default
// treatment: the region's filter is the process's only while the region runs.

#include <windows.h>

#include <functional>
#include <string>

// Shows the report; the process ends when it returns.
using CrashReporter = void (*)(const std::wstring& report);

// Lets go of every key and button the region holds.
using HeldInputRelease = std::function<void()>;

void RunCrashGuarded(const std::function<void()>& region, CrashReporter reporter, HeldInputRelease releaseHeldInput);

// The report of a fault on this thread, its call stack walked from the fault's context.
std::wstring CrashReportOf(const EXCEPTION_RECORD& exception, const CONTEXT& context);
