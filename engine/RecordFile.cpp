#include "RecordFile.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#include "AnsiText.h"
#include "FileStore.h"
#include "TextFormat.h"

namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::uint32_t kRecordChunkCount = 4;

void PutU32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// wchar_t is a UTF-16 code unit on Windows and a code point elsewhere; the file holds UTF-16.
std::u16string ToUtf16(std::wstring_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        auto codePoint = static_cast<std::uint32_t>(c);
        if (sizeof(wchar_t) > 2 && codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            units += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            units += static_cast<char16_t>(codePoint);
        }
    }
    return units;
}

std::wstring FromUtf16(const std::u16string& units) {
    if constexpr (sizeof(wchar_t) == 2) {
        return std::wstring(units.begin(), units.end());
    }
    std::wstring text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

std::size_t TextChunkSize(std::size_t units) { return kChunkHeaderSize + 2 * (units + 1); }

std::uint8_t* PutChunkHeader(std::uint8_t* at, std::size_t size, std::uint32_t type) {
    PutU32(at, static_cast<std::uint32_t>(size));
    PutU32(at + 4, type);
    return at + kChunkHeaderSize;
}

std::uint8_t* PutTextChunk(std::uint8_t* at, const std::u16string& units) {
    std::size_t size = TextChunkSize(units.size());
    at = PutChunkHeader(at, size, CHUNK_TEXT);
    for (char16_t unit : units) {
        *at++ = static_cast<std::uint8_t>(unit & 0xFF);
        *at++ = static_cast<std::uint8_t>(unit >> 8);
    }
    return at + 2;  // the terminating zero is already in the zeroed buffer
}

struct Chunk {
    std::uint32_t size;
    std::uint32_t type;
    const std::uint8_t* payload;
    std::size_t payloadSize;
};

// False when the chunk's header or body would reach past the end of the data.
bool ChunkAt(const std::uint8_t* data, std::size_t size, std::uint64_t offset, Chunk& chunk) {
    if (offset > size || size - offset < kChunkHeaderSize) {
        return false;
    }
    chunk.size = GetU32(data + offset);
    chunk.type = GetU32(data + offset + 4);
    if (chunk.size < kChunkHeaderSize || chunk.size > size - offset) {
        return false;
    }
    chunk.payload = data + offset + kChunkHeaderSize;
    chunk.payloadSize = chunk.size - kChunkHeaderSize;
    return true;
}

// An 8-bit text is told apart by its size: exactly its bytes, one zero and the chunk header.
// No UTF-16 text written by the programs has that size.
std::wstring DecodeDescription(const Chunk& chunk) {
    const void* zero = std::memchr(chunk.payload, 0, chunk.payloadSize);
    std::size_t k = zero ? static_cast<const std::uint8_t*>(zero) - chunk.payload : chunk.payloadSize;
    if (chunk.size == k + 9) {
        return DecodeAnsiText(reinterpret_cast<const char*>(chunk.payload), k);
    }
    std::u16string units;
    for (std::size_t i = 0; i + 1 < chunk.payloadSize; i += 2) {
        auto unit = static_cast<char16_t>(chunk.payload[i] | (chunk.payload[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        units += unit;
    }
    return FromUtf16(units);
}

const std::uint8_t kEndChunk[kChunkHeaderSize] = {kChunkHeaderSize, 0, 0, 0, CHUNK_END, 0, 0, 0};

// Everything before the events: the header, the two text chunks and the events chunk's header.
// Empty when the header's 32-bit lengths cannot describe the file.
std::vector<std::uint8_t> EncodeRecordHead(const RecordFormat& format, const std::wstring& description,
                                           std::size_t eventCount, const ExtraChunks& extras) {
    std::u16string identification = ToUtf16(kRecordIdentificationText);
    std::u16string descriptionUnits = ToUtf16(description);
    std::size_t headSize = kRecordHeaderSize + TextChunkSize(identification.size()) +
                           TextChunkSize(descriptionUnits.size()) + kChunkHeaderSize;
    std::uint64_t eventsSize = kChunkHeaderSize + std::uint64_t{sizeof(InputEvent)} * eventCount;
    std::uint64_t total =
        headSize + std::uint64_t{sizeof(InputEvent)} * eventCount + extras.bytes.size() + sizeof kEndChunk;
    if (total > std::numeric_limits<std::uint32_t>::max() - kRecordBufferGranularity) {
        return {};
    }
    std::uint64_t bufferSize = (total + kRecordBufferGranularity - 1) / kRecordBufferGranularity *
                               kRecordBufferGranularity;

    std::vector<std::uint8_t> head(headSize);
    std::memcpy(head.data(), format.magic, sizeof format.magic);
    PutU32(&head[4], kRecordFileVersion);
    PutU32(&head[8], static_cast<std::uint32_t>(total));
    PutU32(&head[12], static_cast<std::uint32_t>(bufferSize));
    PutU32(&head[16], kRecordChunkCount + extras.count);
    std::uint8_t* at = head.data() + kRecordHeaderSize;
    at = PutTextChunk(at, identification);
    at = PutTextChunk(at, descriptionUnits);
    PutChunkHeader(at, eventsSize, CHUNK_EVENTS);
    return head;
}

ByteRange EventBytes(const EventList& events) { return {events.data(), events.size() * sizeof(InputEvent)}; }

// The chunks from offset up to the end chunk, the end of the data or a chunk that does not fit.
ExtraChunks GatherExtraChunks(const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    ExtraChunks extras;
    Chunk chunk;
    while (ChunkAt(data, size, offset, chunk) && chunk.type != CHUNK_END) {
        extras.bytes.insert(extras.bytes.end(), data + offset, data + offset + chunk.size);
        ++extras.count;
        offset += chunk.size;
    }
    return extras;
}

}  // namespace

std::vector<std::uint8_t> EncodeRecordFile(const RecordFormat& format, const std::wstring& description,
                                           const EventList& events, const ExtraChunks& extras) {
    std::vector<std::uint8_t> file = EncodeRecordHead(format, description, events.size(), extras);
    if (!file.empty()) {
        auto eventBytes = reinterpret_cast<const std::uint8_t*>(events.data());
        file.insert(file.end(), eventBytes, eventBytes + EventBytes(events).size);
        file.insert(file.end(), extras.bytes.begin(), extras.bytes.end());
        file.insert(file.end(), std::begin(kEndChunk), std::end(kEndChunk));
    }
    return file;
}

RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events) {
    ExtraChunks unused;
    return DecodeRecordFile(data, size, description, events, unused);
}

RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events, ExtraChunks& extras) {
    if (size < 8) {
        return RecordDecodeResult::InvalidFormat;
    }
    if (GetU32(data + 4) > kRecordFileVersion) {
        return RecordDecodeResult::VersionTooNew;
    }
    // The first chunk (the identification text) is skipped whatever it holds.
    Chunk first, text, eventsChunk;
    if (!ChunkAt(data, size, kRecordHeaderSize, first) ||
        !ChunkAt(data, size, std::uint64_t{kRecordHeaderSize} + first.size, text) ||
        text.type != CHUNK_TEXT ||
        !ChunkAt(data, size, std::uint64_t{kRecordHeaderSize} + first.size + text.size, eventsChunk) ||
        eventsChunk.type != CHUNK_EVENTS || eventsChunk.payloadSize % sizeof(InputEvent) != 0) {
        return RecordDecodeResult::InvalidFormat;
    }
    // The outputs change only once everything is decoded: an allocation that fails leaves them.
    std::wstring decodedDescription = DecodeDescription(text);
    EventList decodedEvents(eventsChunk.payloadSize / sizeof(InputEvent));
    if (!decodedEvents.empty()) {
        std::memcpy(decodedEvents.data(), eventsChunk.payload, eventsChunk.payloadSize);
    }
    ExtraChunks decodedExtras =
        GatherExtraChunks(data, size, eventsChunk.payload + eventsChunk.payloadSize - data);
    description = std::move(decodedDescription);
    events = std::move(decodedEvents);
    extras = std::move(decodedExtras);
    return RecordDecodeResult::Ok;
}

int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const RecordFormat& format, MessageSink& messages) {
    return WriteRecordFile(path, description, events, ExtraChunks{}, format, messages);
}

int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const ExtraChunks& extras, const RecordFormat& format, MessageSink& messages) {
    // The events go to the file straight from the list: a long recording is not copied first.
    std::vector<std::uint8_t> head = EncodeRecordHead(format, description, events.size(), extras);
    if (head.empty() || !ReplaceFileContents(path, {{head.data(), head.size()},
                                                    EventBytes(events),
                                                    {extras.bytes.data(), extras.bytes.size()},
                                                    {kEndChunk, sizeof kEndChunk}})) {
        messages.Show(FormatText(format.createFailedText, {path}), MessageButtons::Ok);
        return 0;
    }
    return 1;
}

bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, std::wstring& errorText) {
    ExtraChunks unused;
    return ReadRecordFile(path, format, description, events, unused, errorText);
}

bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, ExtraChunks& extras, std::wstring& errorText) {
    FileBytes file;
    if (!LoadWholeFile(path, file)) {
        errorText = FormatText(file.tooLarge ? kNotEnoughMemoryText : kCannotOpenFileText, {path});
        return false;
    }
    RecordDecodeResult result;
    try {
        result = DecodeRecordFile(file.data.get(), file.size, description, events, extras);
    } catch (const std::bad_alloc&) {
        errorText = FormatText(kNotEnoughMemoryText, {path});
        return false;
    }
    switch (result) {
    case RecordDecodeResult::Ok:
        return true;
    case RecordDecodeResult::VersionTooNew:
        errorText = format.versionTooNewText;
        return false;
    case RecordDecodeResult::InvalidFormat:
        break;
    }
    errorText = kInvalidFileFormatText;
    return false;
}
