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

// The rename itself is made durable by flushing the folder that holds it.
void FlushFolderOf(const std::string& path) {
    std::string::size_type separator = path.find_last_of('/');
    std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
        bytes.tooLarge = !data;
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

bool ReplaceFileContents(const std::wstring& path, std::initializer_list<ByteRange> pieces) {
    std::string target = NativePath(path);
    std::string temporary = target + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    bool saved = ::fchmod(fd, 0644) == 0;
    for (const ByteRange& piece : pieces) {
        saved = saved && WriteAll(fd, static_cast<const std::uint8_t*>(piece.data), piece.size);
    }
    saved = saved && ::fsync(fd) == 0;
    saved = ::close(fd) == 0 && saved;
    saved = saved && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (saved) {
        FlushFolderOf(target);
    } else {
        ::unlink(temporary.c_str());
    }
    return saved;
}
