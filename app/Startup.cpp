#include "Startup.h"

#include <shlobj.h>

#include <vector>

bool CreateDirectoryPath(const std::wstring& path) {
    for (std::size_t backslash = path.find(L'\\'); backslash != std::wstring::npos;
         backslash = path.find(L'\\', backslash + 1)) {
        ::CreateDirectoryW(path.substr(0, backslash).c_str(), nullptr);  // "C:" fails harmlessly
    }
    return ::CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}

namespace {

// 520 characters, as far as the program's own path may reach; empty for a longer one.
std::wstring ProgramFilePath() {
    wchar_t path[520];
    DWORD length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return length == 0 || length >= std::size(path) ? std::wstring() : std::wstring(path, length);
}

}  // namespace

bool ReadProductVersion(ProductVersion& version) {
    std::wstring programFile = ProgramFilePath();
    DWORD ignored = 0;
    DWORD size = programFile.empty() ? 0 : ::GetFileVersionInfoSizeW(programFile.c_str(), &ignored);
    if (size == 0) {
        return false;
    }
    std::vector<unsigned char> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!::GetFileVersionInfoW(programFile.c_str(), 0, size, block.data()) ||
        !::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return false;
    }
    version = {{HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS)}};
    return true;
}

std::wstring ProductVersionText() {
    ProductVersion version;
    return ReadProductVersion(version) ? ProductVersionTextOf(version) : std::wstring();
}

OsVersion ReadWindowsVersion() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ::GetVersionExW(&info);
    return {info.dwMajorVersion, info.dwMinorVersion};
}

std::wstring ReadProgramDirectory() { return DirectoryOfPath(ProgramFilePath()); }

std::wstring SpecialFolderPath(int csidl) {
    wchar_t folder[MAX_PATH];
    if (!::SHGetSpecialFolderPathW(nullptr, folder, csidl, FALSE)) {
        return {};
    }
    return folder;
}
