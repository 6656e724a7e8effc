#pragma once
// The application object: all of its work is one start-up operation that ends with the main dialog.

#include <string>

#include "../win/Handles.h"
#include "ProgramContext.h"

struct ProductProfile;

class CPellaraApp {
public:
    explicit CPellaraApp(std::wstring commandLine);

    // Always false: no message loop follows the main dialog's modal run.
    bool InitInstance();
    // The process exit code once InitInstance has returned.
    int ExitCode() const;

private:
    bool HandOverToRunningInstance(const ProductProfile& profile);
    void WorkOutDirectories(const ProductProfile& profile);
    bool RegisterMainDialogClass(const ProductProfile& profile);

    UniqueHandle instanceMutex_;  // marks the running instance until the process ends
    ProgramContext context_;
};
