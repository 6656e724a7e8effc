#include "Shutdown.h"

#include "../win/Handles.h"

bool ShutdownComputer() {
    return ShutdownComputer([](UINT flags, DWORD reason) { return ::ExitWindowsEx(flags, reason) != FALSE; });
}

// Without a token the request is still made: Windows then refuses it if the privilege is needed.
bool ShutdownComputer(const ExitWindowsCall& exitWindows) {
    HANDLE opened = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened)) {
        UniqueHandle token(opened);
        TOKEN_PRIVILEGES privileges = {};
        privileges.PrivilegeCount = 1;
        ::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        // Success with a privilege the token does not hold reports ERROR_NOT_ALL_ASSIGNED.
        ::SetLastError(ERROR_SUCCESS);
        ::AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
        if (::GetLastError() != ERROR_SUCCESS) {
            return false;
        }
    }
    return exitWindows(kShutdownFlags, kShutdownReason);
}
