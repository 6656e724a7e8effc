#include "../FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <new>

namespace {

std::string NativePath(const std::wstring& path) { return std::filesystem::path(path).string(); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t read = ::read(fd, data, size);
        if (read <= 0) {
            return false;
        }
        data += read;
        size -= static_cast<std::size_t>(read);
    }
    return true;
}

}  // namespace

bool LoadWholeFile(const std::wstring& path, FileBytes& bytes) {
    int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info;
    bool loaded = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        auto size = static_cast<std::size_t>(info.st_size);
        std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
        if (data && ReadAll(fd, data.get(), size)) {
            bytes.data = std::move(data);
            bytes.size = size;
            loaded = true;
        }
    }
    ::close(fd);
    return loaded;
}

bool FileExists(const std::wstring& path) {
    struct stat info;
    return ::stat(NativePath(path).c_str(), &info) == 0;
}

bool ReplaceFileContents(const std::wstring& path, const std::uint8_t* data, std::size_t size) {
    std::string target = NativePath(path);
    std::string temporary = target + ".saving";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool saved = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    saved = ::close(fd) == 0 && saved;
    saved = saved && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!saved) {
        ::unlink(temporary.c_str());
    }
    return saved;
}
