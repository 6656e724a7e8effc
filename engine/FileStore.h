#pragma once
// Whole-file reads and safe replacement, implemented once for Windows and once for POSIX.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

struct FileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    bool tooLarge = false;  // set when loading failed for want of memory
};

// False for a missing, unreadable or empty file, and for one too large to hold in memory.
bool LoadWholeFile(const std::wstring& path, FileBytes& bytes);

bool FileExists(const std::wstring& path);

struct ByteRange {
    const void* data;
    std::size_t size;
};

// Writes the pieces, one after the other, to a new temporary file beside the target, checks
// every write, flushes it to disk and only then puts it in the target's place. On failure the
// target is untouched and no temporary file is left behind.
bool ReplaceFileContents(const std::wstring& path, std::initializer_list<ByteRange> pieces);
