#pragma once
// The record file: a 20-byte header and four chunks (identification text, description, events,
// end), and a record whose presses went to known windows has a fifth between the events and the
// end: the press windows (CHUNK_WINDOWS). Both programs write the same layout; they differ only in the magic, the extension and
// the texts they show, which come from their RecordFormat.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "InputEvent.h"
#include "MessageSink.h"
#include "PressWindows.h"

struct RecordFormat {
    char magic[4];                    // written, never checked when reading
    const wchar_t* extension;         // without the dot
    const wchar_t* createFailedText;  // "%s": the path
    const wchar_t* versionTooNewText;
};

constexpr std::uint32_t kRecordFileVersion = 2;
constexpr std::uint32_t CHUNK_END = 1;
constexpr std::uint32_t CHUNK_EVENTS = 3;
constexpr std::uint32_t CHUNK_TEXT = 4;
constexpr std::size_t kRecordHeaderSize = 20;
constexpr std::uint32_t kRecordBufferGranularity = 4096;
constexpr wchar_t kRecordIdentificationText[] =
    L"Tevalo Input Capture File, written by the event logger.";

constexpr wchar_t kCannotOpenFileText[] = L"Can not open file: '%s'";
constexpr wchar_t kNotEnoughMemoryText[] = L"Can not open file: '%s'\nThere is not enough memory to load it.";
constexpr wchar_t kInvalidFileFormatText[] = L"Invalid file format.";

enum class RecordDecodeResult { Ok, VersionTooNew, InvalidFormat };

// What a record carries between its events chunk and its end chunk: the windows of its presses,
// and the chunks this version does not read, kept byte for byte and written back in their place,
// so that a record of a later version loses nothing when it is edited here.
struct ExtraChunks {
    PressWindows presses;
    std::vector<std::uint8_t> bytes;  // the unread chunks, headers included, back to back
    std::uint32_t count = 0;          // how many chunks `bytes` holds
};

// The whole file as the writer lays it out.
std::vector<std::uint8_t> EncodeRecordFile(const RecordFormat& format, const std::wstring& description,
                                           const EventList& events, const PressWindows& presses = {});
std::vector<std::uint8_t> EncodeRecordFile(const RecordFormat& format, const std::wstring& description,
                                           const EventList& events, const ExtraChunks& extras);

// Never reads outside [data, data + size): a chunk shorter than its own header or running past
// the end is an invalid format. The outputs are replaced only on success. Chunks after the events
// are gathered up to the end chunk; a damaged one ends them without failing the read.
RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size,
                                    std::wstring& description, EventList& events);
// The press windows are read when the chunk is there and sound; a damaged one is left out, and
// `presses` is then empty, as it is for a record without one. `chunk`, when given, tells which.
enum class PressWindowsChunk { Absent, Sound, Damaged };
RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events, PressWindows& presses, PressWindowsChunk* chunk = nullptr);
// Everything after the events: the press windows as above, and the chunks this version does not read.
RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events, ExtraChunks& extras);

// Replaces the file only once the whole new content is safely on disk; on failure the old file
// stays as it was, the user has been told, and the result is 0.
int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const RecordFormat& format, MessageSink& messages);
int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const PressWindows& presses, const RecordFormat& format, MessageSink& messages);
int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const ExtraChunks& extras, const RecordFormat& format, MessageSink& messages);

// On failure returns false with the text to show in errorText; description and events are untouched.
// A record too large for memory is such a failure too, with its own reason.
bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, std::wstring& errorText);
bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, PressWindows& presses, std::wstring& errorText);
bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, ExtraChunks& extras, std::wstring& errorText);
