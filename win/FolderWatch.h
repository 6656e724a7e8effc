#pragma once
// Tells a window when files come into or leave a folder: a worker thread waits on the folder's
// change notification and posts the window a message, so the window needs no polling. The
// window does the work on its own thread; the worker touches nothing else.

#include <windows.h>

#include <string>
#include <thread>

#include "Handles.h"

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch() { Stop(); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches this folder (not its sub-folders) from now on, instead of any earlier one. A folder
    // that does not exist is not watched. False when nothing is watched.
    bool Watch(const std::wstring& folder, HWND window, UINT message);
    void Stop();

private:
    static void WaitForChanges(HANDLE change, HANDLE stop, HWND window, UINT message) noexcept;

    UniqueHandle stop_;
    std::thread worker_;
};
