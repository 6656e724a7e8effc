// The uninstaller that scripts and people start: it runs the installer's own uninstaller in place
// and returns only when that one is done, then removes what that one cannot remove while it runs:
// its own file and this program's. An uninstaller of the installer kind started without its
// "_?=" argument copies itself away and returns at once, so "Uninstall.exe /S" would return
// before anything was removed.
#include <windows.h>

#include <string>

namespace {

// The installer's uninstaller, beside this program.
constexpr wchar_t kCoreName[] = L"uninstall-core.exe";
constexpr DWORD kNotStarted = 3;

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// What follows the program's own name on its command line (" /S", or nothing).
std::wstring ArgumentsOf(const wchar_t* commandLine) {
    bool quoted = false;
    const wchar_t* at = commandLine;
    for (; *at != L'\0' && (quoted || (*at != L' ' && *at != L'\t')); ++at) {
        if (*at == L'"') {
            quoted = !quoted;
        }
    }
    return at;
}

DWORD RunAndWait(std::wstring commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return kNotStarted;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = kNotStarted;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

// A running program cannot be deleted, but it can be moved: into the temporary folder, to go at
// the next start of the system, as the installer's own uninstaller leaves its copy there too.
void RemoveRunningProgram(const std::wstring& path) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t parked[MAX_PATH + 1];
    if (::GetTempPathW(MAX_PATH + 1, folder) != 0 && ::GetTempFileNameW(folder, L"uni", 0, parked) != 0 &&
        ::MoveFileExW(path.c_str(), parked, MOVEFILE_REPLACE_EXISTING)) {
        ::MoveFileExW(parked, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring program = ProgramPath();
    std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    std::wstring core = folder + L'\\' + kCoreName;
    // "_?=" must come last and unquoted: the folder the uninstaller works on, in place.
    DWORD result = RunAndWait(L'"' + core + L'"' + ArgumentsOf(::GetCommandLineW()) + L" _?=" + folder);
    if (result == 0) {
        ::DeleteFileW(core.c_str());
        RemoveRunningProgram(program);
        ::RemoveDirectoryW(folder.c_str());  // only when the user kept nothing of theirs there
    }
    return static_cast<int>(result);
}
