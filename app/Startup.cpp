#include "Startup.h"

#include <shlobj.h>

#include <cstring>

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

// The first version resource, whatever its name, as the version functions take it.
BOOL CALLBACK TakeFirstVersionResource(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    *reinterpret_cast<HRSRC*>(found) = ::FindResourceW(module, name, type);
    return FALSE;
}

}  // namespace

// The version resource is read from the program's own image, where the loader has put it: the
// version functions would need version.dll, which is not one of the system's known DLLs.
bool ReadProductVersion(ProductVersion& version) {
    HMODULE program = ::GetModuleHandleW(nullptr);
    HRSRC resource = nullptr;
    ::EnumResourceNamesW(program, RT_VERSION, TakeFirstVersionResource, reinterpret_cast<LONG_PTR>(&resource));
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(program, resource) : nullptr;
    const auto* block = static_cast<const unsigned char*>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
    // The root block: length, value length and type (three 16-bit words), the key
    // "VS_VERSION_INFO" with its zero, padding to 32 bits, then the fixed information.
    constexpr std::size_t kFixedInfoOffset = (3 * sizeof(WORD) + sizeof L"VS_VERSION_INFO" + 3) & ~std::size_t{3};
    if (block == nullptr || ::SizeofResource(program, resource) < kFixedInfoOffset + sizeof(VS_FIXEDFILEINFO)) {
        return false;
    }
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, block + kFixedInfoOffset, sizeof fixed);
    if (fixed.dwSignature != VS_FFI_SIGNATURE) {
        return false;
    }
    version = {{HIWORD(fixed.dwProductVersionMS), LOWORD(fixed.dwProductVersionMS),
                HIWORD(fixed.dwProductVersionLS), LOWORD(fixed.dwProductVersionLS)}};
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
