#include "../FileStore.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "../../win/Handles.h"

namespace {

constexpr DWORD kMaxTransfer = 1u << 30;

bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, kMaxTransfer));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written != chunk) {
            return false;
        }
        data += chunk;
        size -= chunk;
    }
    return true;
}

bool ReadAll(HANDLE file, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, kMaxTransfer));
        DWORD read = 0;
        if (!::ReadFile(file, data, chunk, &read, nullptr) || read != chunk) {
            return false;
        }
        data += chunk;
        size -= chunk;
    }
    return true;
}

// A new, uniquely named file in the target's folder, so that the final move stays on one volume.
std::wstring CreateTemporaryBeside(const std::wstring& path) {
    std::size_t separator = path.find_last_of(L"\\/");
    std::wstring folder = separator == std::wstring::npos ? L"." : path.substr(0, separator);
    wchar_t temporary[MAX_PATH];
    if (!::GetTempFileNameW(folder.c_str(), L"rec", 0, temporary)) {
        return {};
    }
    return temporary;
}

}  // namespace

bool LoadWholeFile(const std::wstring& path, FileBytes& bytes) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length;
    if (!file || !::GetFileSizeEx(file.Get(), &length) || length.QuadPart <= 0) {
        return false;
    }
    auto size = static_cast<std::size_t>(length.QuadPart);
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
    bytes.tooLarge = !data;
    if (!data || !ReadAll(file.Get(), data.get(), size)) {
        return false;
    }
    bytes.data = std::move(data);
    bytes.size = size;
    return true;
}

bool FileExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReplaceFileContents(const std::wstring& path, std::initializer_list<ByteRange> pieces) {
    std::wstring temporary = CreateTemporaryBeside(path);
    if (temporary.empty()) {
        return false;
    }
    UniqueFile file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    bool saved = static_cast<bool>(file);
    for (const ByteRange& piece : pieces) {
        saved = saved && WriteAll(file.Get(), static_cast<const std::uint8_t*>(piece.data), piece.size);
    }
    saved = saved && ::FlushFileBuffers(file.Get());
    saved = file && ::CloseHandle(file.Release()) && saved;
    saved = saved && ::MoveFileExW(temporary.c_str(), path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!saved) {
        ::DeleteFileW(temporary.c_str());
    }
    return saved;
}
