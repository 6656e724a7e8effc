#pragma once
// Asking Windows to shut the computer down, with the shutdown privilege enabled first.

#include <windows.h>

#include <functional>

// Shut down to the point where the power can be turned off; programs that hang are ended.
constexpr UINT kShutdownFlags = EWX_SHUTDOWN | EWX_FORCEIFHUNG;
constexpr DWORD kShutdownReason =
    SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_OPERATINGSYSTEM | SHTDN_REASON_MINOR_UPGRADE;

// ExitWindowsEx, or what a test puts in its place.
using ExitWindowsCall = std::function<bool(UINT flags, DWORD reason)>;

// False when the privilege could not be enabled (then nothing is asked) or the request failed.
bool ShutdownComputer();
bool ShutdownComputer(const ExitWindowsCall& exitWindows);
