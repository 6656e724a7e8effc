#pragma once
// Functions of DLLs that are not among the system's known DLLs. The programs run elevated, and the
// loader looks for an imported DLL in the program's folder first, so such DLLs are never imported:
// they are loaded at run time from the system folder only, and a caller that gets no function
// goes on without the feature.

#include <windows.h>

// The function, or null when the DLL or the function is missing. A loaded DLL stays loaded.
void* SystemFunction(const wchar_t* library, const char* function);

template <typename Function>
Function* SystemFunctionAs(const wchar_t* library, const char* function) {
    return reinterpret_cast<Function*>(SystemFunction(library, function));
}
