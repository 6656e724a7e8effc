#pragma once
// The application object: all of its work is one start-up operation that ends with the main dialog.

class CPellaraApp {
public:
    // Always false: no message loop follows the main dialog's modal run.
    bool InitInstance();

private:
    bool RegisterMainDialogClass();
};
