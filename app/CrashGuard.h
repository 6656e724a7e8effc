#pragma once
// The crash guard of one region of the main thread (the repeat run). A processor fault inside the
// region (an access violation, a division by zero, ...) is reported and ends the process with exit
// code 0. Faults outside the region, on other threads, or while the report is open get the
// system's default treatment: the program installs no process-wide filter.

#include <windows.h>

#include <functional>
#include <string>

// Shows the report; the process ends when it returns.
using CrashReporter = void (*)(const std::wstring& report);

void RunCrashGuarded(const std::function<void()>& region, CrashReporter reporter);

// The report of a fault on this thread, its call stack walked from the fault's context.
std::wstring CrashReportOf(const EXCEPTION_RECORD& exception, const CONTEXT& context);
