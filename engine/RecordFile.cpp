/*
 * Lays out and reads back the record file: a 20-byte header, then chunks that each start with a
 * 32-bit size (header included) and a 32-bit type. Writing builds the head in memory with
 * EncodeRecordHead, then adds the raw events, the optional press-windows chunk, any kept unread
 * chunks and the end chunk, either into one buffer or as separate ranges handed to
 * ReplaceFileContents. Reading loads the whole file and walks the chunks with the bounds-checked
 * ChunkAt, and DecodeRecord fills the caller's outputs only after every allocating step has
 * finished. The public overloads all lead into one writer and one decoder, passing empty or
 * discarded ExtraChunks where a caller has none.
 */
#include "RecordFile.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <new>

#include "AnsiText.h"
#include "FileStore.h"
#include "TextFormat.h"
#include "Utf16.h"

namespace {

// Every chunk starts with its size, counting these 8 bytes, and then its type, each a 32-bit
// value.
constexpr std::size_t kChunkHeaderSize = 8;
// Identification, description, events and end; the press-windows chunk and the kept chunks are
// added to this in the header's count.
constexpr std::uint32_t kRecordChunkCount = 4;

// Both helpers copy bytes in the host's byte order, and memcpy keeps unaligned offsets such as
// data + 4 valid.
void PutU32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The UTF-16 units plus one zero unit, two bytes each: a 3-unit text takes 8 + 2 * 4 = 16 bytes.
std::size_t TextChunkSize(std::size_t units) { return kChunkHeaderSize + 2 * (units + 1); }

std::uint8_t* PutChunkHeader(std::uint8_t* at, std::size_t size, std::uint32_t type) {
    PutU32(at, static_cast<std::uint32_t>(size));
    PutU32(at + 4, type);
    return at + kChunkHeaderSize;
}

// Expects `at` to point into a zero-filled buffer with TextChunkSize(units.size()) bytes free, and
// returns the position just past the chunk.
std::uint8_t* PutTextChunk(std::uint8_t* at, const std::u16string& units) {
    std::size_t size = TextChunkSize(units.size());
    at = PutChunkHeader(at, size, CHUNK_TEXT);
    // Each unit goes low byte first, whatever the host's byte order.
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
    // Testing offset > size first keeps size - offset from wrapping around below zero.
    if (offset > size || size - offset < kChunkHeaderSize) {
        return false;
    }
    chunk.size = GetU32(data + offset);
    chunk.type = GetU32(data + offset + 4);
    // A declared size under 8 is refused too: a chunk that short would leave the walks in
    // ReadPressWindows and GatherExtraChunks at the same offset forever.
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
    // k counts the bytes before the first zero byte, or the whole payload when there is none.
    const void* zero = std::memchr(chunk.payload, 0, chunk.payloadSize);
    std::size_t k = zero ? static_cast<const std::uint8_t*>(zero) - chunk.payload : chunk.payloadSize;
    // Example: the 8-bit text "Hi" is stored as 'H', 'i', 0, so k = 2 and the size is 8 + 3 = 11 =
    // k + 9; the UTF-16 "Hi" has a zero at byte 1, so k = 1, and its size 8 + 6 = 14 is not 10.
    if (chunk.size == k + 9) {
        return DecodeAnsiText(reinterpret_cast<const char*>(chunk.payload), k);
    }
    std::u16string units;
    // Bytes are read in pairs, low byte first; a trailing odd byte is ignored, and the text stops
    // at the first zero unit or at the end of the payload.
    for (std::size_t i = 0; i + 1 < chunk.payloadSize; i += 2) {
        auto unit = static_cast<char16_t>(chunk.payload[i] | (chunk.payload[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        units += unit;
    }
    return FromUtf16Units(units);
}

// The end chunk as bytes: a size of 8 and the type CHUNK_END, low byte first, with no payload.
const std::uint8_t kEndChunk[kChunkHeaderSize] = {kChunkHeaderSize, 0, 0, 0, CHUNK_END, 0, 0, 0};

// The press-windows chunk, header included; nothing for a record without press windows.
std::vector<std::uint8_t> EncodeWindowsChunk(const PressWindows& presses) {
    if (presses.empty()) {
        return {};
    }
    std::vector<std::uint8_t> payload = EncodePressWindows(presses);
    std::vector<std::uint8_t> chunk(kChunkHeaderSize);
    // The chunk's size counts its header as well as the encoded payload.
    PutChunkHeader(chunk.data(), kChunkHeaderSize + payload.size(), CHUNK_WINDOWS);
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    return chunk;
}

// Everything before the events: the header, the two text chunks and the events chunk's header.
// The chunks after the events, `tailSize` bytes of them, count in the lengths. Empty when the
// header's 32-bit lengths cannot describe the file.
std::vector<std::uint8_t> EncodeRecordHead(const RecordFormat& format, const std::wstring& description,
                                           std::size_t eventCount, std::size_t tailSize, std::uint32_t tailChunks) {
    std::u16string identification = ToUtf16Units(kRecordIdentificationText);
    std::u16string descriptionUnits = ToUtf16Units(description);
    // headSize ends with the events chunk's header, so the event bytes can follow the returned
    // buffer directly.
    std::size_t headSize = kRecordHeaderSize + TextChunkSize(identification.size()) +
                           TextChunkSize(descriptionUnits.size()) + kChunkHeaderSize;
    // Computed in 64 bits so that a huge event count cannot wrap before the size test.
    std::uint64_t eventsSize = kChunkHeaderSize + std::uint64_t{sizeof(InputEvent)} * eventCount;
    std::uint64_t total =
        headSize + std::uint64_t{sizeof(InputEvent)} * eventCount + tailSize + sizeof kEndChunk;
    // The limit leaves room for rounding up to the next 4096 bytes, so that total and bufferSize
    // both fit their 32-bit header fields.
    if (total > std::numeric_limits<std::uint32_t>::max() - kRecordBufferGranularity) {
        return {};
    }
    // total rounded up to a multiple of kRecordBufferGranularity: 5000 becomes 8192, while 4096
    // stays 4096.
    std::uint64_t bufferSize = (total + kRecordBufferGranularity - 1) / kRecordBufferGranularity *
                               kRecordBufferGranularity;

    // The vector starts zero-filled, which gives each text chunk its terminating zero unit without
    // writing it.
    std::vector<std::uint8_t> head(headSize);
    std::memcpy(head.data(), format.magic, sizeof format.magic);
    PutU32(&head[4], kRecordFileVersion);
    PutU32(&head[8], static_cast<std::uint32_t>(total));
    PutU32(&head[12], static_cast<std::uint32_t>(bufferSize));
    // The four fixed chunks plus the press-windows chunk, if any, and the kept chunks.
    PutU32(&head[16], kRecordChunkCount + tailChunks);
    std::uint8_t* at = head.data() + kRecordHeaderSize;
    at = PutTextChunk(at, identification);
    at = PutTextChunk(at, descriptionUnits);
    // eventsSize fits in 32 bits here, since it is smaller than the total already tested.
    PutChunkHeader(at, eventsSize, CHUNK_EVENTS);
    return head;
}

ByteRange EventBytes(const EventList& events) { return {events.data(), events.size() * sizeof(InputEvent)}; }

// One for an encoded press-windows chunk, none when EncodeWindowsChunk returned nothing.
std::uint32_t ChunkCountOf(const std::vector<std::uint8_t>& chunk) { return chunk.empty() ? 0 : 1; }

// The first press-windows chunk between the events and the end chunk. A chunk that does not fit
// the data ends the search; when the file ends before an end chunk, a windows chunk may be among
// what is missing, so the press windows are then damaged.
PressWindowsChunk ReadPressWindows(const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                                   const EventList& events, PressWindows& presses) {
    // Cleared first so that presses starts empty whichever way the search ends.
    presses.clear();
    Chunk chunk;
    while (ChunkAt(data, size, offset, chunk)) {
        // Only the first end chunk or windows chunk counts; nothing after it is looked at.
        if (chunk.type == CHUNK_END) {
            return PressWindowsChunk::Absent;
        }
        if (chunk.type == CHUNK_WINDOWS) {
            return DecodePressWindows(chunk.payload, chunk.payloadSize, events, presses) ? PressWindowsChunk::Sound
                                                                                        : PressWindowsChunk::Damaged;
        }
        offset += chunk.size;
    }
    // ChunkAt keeps offset within size, so the walk ends either exactly at the end of the data,
    // which counts as Absent, or at leftover bytes that do not form a whole chunk, which count as
    // Damaged.
    return offset == size ? PressWindowsChunk::Absent : PressWindowsChunk::Damaged;
}

// The chunks from offset up to the end chunk, the end of the data or a chunk that does not fit,
// but for the press windows, which are read as such.
ExtraChunks GatherExtraChunks(const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    ExtraChunks extras;
    Chunk chunk;
    // A chunk that does not fit ends the gathering without an error; what was gathered before it
    // is kept.
    while (ChunkAt(data, size, offset, chunk) && chunk.type != CHUNK_END) {
        // Every windows chunk is left out, the first and any later ones alike; the encoders build
        // that chunk from ExtraChunks::presses instead.
        if (chunk.type != CHUNK_WINDOWS) {
            // The header is copied along with the payload, so the encoders can write the bytes
            // back unchanged.
            extras.bytes.insert(extras.bytes.end(), data + offset, data + offset + chunk.size);
            ++extras.count;
        }
        offset += chunk.size;
    }
    return extras;
}

// The outputs change only once everything is decoded: an allocation that fails leaves them. The
// unread chunks are gathered only when asked for.
RecordDecodeResult DecodeRecord(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                EventList& events, PressWindows& presses, PressWindowsChunk* chunk,
                                ExtraChunks* unread) {
    // Eight bytes are needed for the magic and the version; the magic is not compared, and the
    // header's total, buffer size and chunk count are never read.
    if (size < 8) {
        return RecordDecodeResult::InvalidFormat;
    }
    // A version above kRecordFileVersion is refused before any chunk is looked at; lower or equal
    // versions are read with the same layout.
    if (GetU32(data + 4) > kRecordFileVersion) {
        return RecordDecodeResult::VersionTooNew;
    }
    // The first chunk (the identification text) is skipped whatever it holds.
    Chunk first, text, eventsChunk;
    // The offsets are summed in 64 bits so that a huge declared chunk size cannot wrap back inside
    // the data; ChunkAt then refuses the offset.
    if (!ChunkAt(data, size, kRecordHeaderSize, first) ||
        !ChunkAt(data, size, std::uint64_t{kRecordHeaderSize} + first.size, text) ||
        text.type != CHUNK_TEXT ||
        !ChunkAt(data, size, std::uint64_t{kRecordHeaderSize} + first.size + text.size, eventsChunk) ||
        eventsChunk.type != CHUNK_EVENTS || eventsChunk.payloadSize % sizeof(InputEvent) != 0) {
        return RecordDecodeResult::InvalidFormat;
    }
    std::wstring decodedDescription = DecodeDescription(text);
    // The payload holds a whole number of events, as tested above; a payload of zero bytes gives
    // an empty list.
    EventList decodedEvents(eventsChunk.payloadSize / sizeof(InputEvent));
    // memcpy is skipped for an empty list, whose data() may be null.
    if (!decodedEvents.empty()) {
        std::memcpy(decodedEvents.data(), eventsChunk.payload, eventsChunk.payloadSize);
    }
    // The offset just past the events, where ReadPressWindows and GatherExtraChunks both start.
    std::uint64_t tail = eventsChunk.payload + eventsChunk.payloadSize - data;
    PressWindows decodedPresses;
    PressWindowsChunk found = ReadPressWindows(data, size, tail, decodedEvents, decodedPresses);
    // Gathering allocates, so it runs before any output is changed; without `unread` it is
    // skipped.
    ExtraChunks gathered = unread != nullptr ? GatherExtraChunks(data, size, tail) : ExtraChunks{};
    // Every allocating step has run by now, so a std::bad_alloc, which goes on to the caller, is
    // always thrown before any output is touched.
    description = std::move(decodedDescription);
    events = std::move(decodedEvents);
    presses = std::move(decodedPresses);
    if (unread != nullptr) {
        unread->bytes = std::move(gathered.bytes);
        unread->count = gathered.count;
    }
    if (chunk != nullptr) {
        *chunk = found;
    }
    return RecordDecodeResult::Ok;
}

}  // namespace

std::vector<std::uint8_t> EncodeRecordFile(const RecordFormat& format, const std::wstring& description,
                                           const EventList& events, const PressWindows& presses) {
    // Press windows only, with no kept chunks.
    return EncodeRecordFile(format, description, events, ExtraChunks{presses, {}, 0});
}

std::vector<std::uint8_t> EncodeRecordFile(const RecordFormat& format, const std::wstring& description,
                                           const EventList& events, const ExtraChunks& extras) {
    std::vector<std::uint8_t> windows = EncodeWindowsChunk(extras.presses);
    // The lengths and the chunk count must include the windows chunk and the kept chunks that
    // follow the head.
    std::vector<std::uint8_t> file = EncodeRecordHead(format, description, events.size(),
                                                      windows.size() + extras.bytes.size(),
                                                      ChunkCountOf(windows) + extras.count);
    // An empty head means the record is too large for the 32-bit header; the result is then an
    // empty vector.
    if (!file.empty()) {
        // The events are copied as raw InputEvent bytes in the host's layout.
        auto eventBytes = reinterpret_cast<const std::uint8_t*>(events.data());
        file.insert(file.end(), eventBytes, eventBytes + EventBytes(events).size);
        file.insert(file.end(), windows.begin(), windows.end());
        file.insert(file.end(), extras.bytes.begin(), extras.bytes.end());
        file.insert(file.end(), std::begin(kEndChunk), std::end(kEndChunk));
    }
    return file;
}

RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events) {
    PressWindows unused;
    // The press windows are decoded and dropped; the unread chunks are not gathered.
    return DecodeRecord(data, size, description, events, unused, nullptr, nullptr);
}

RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events, PressWindows& presses, PressWindowsChunk* chunk) {
    return DecodeRecord(data, size, description, events, presses, chunk, nullptr);
}

RecordDecodeResult DecodeRecordFile(const std::uint8_t* data, std::size_t size, std::wstring& description,
                                    EventList& events, ExtraChunks& extras) {
    // The press windows go into extras.presses, and the unread chunks into extras.bytes and
    // extras.count.
    return DecodeRecord(data, size, description, events, extras.presses, nullptr, &extras);
}

int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const RecordFormat& format, MessageSink& messages) {
    // No press windows and no kept chunks.
    return WriteRecordFile(path, description, events, ExtraChunks{}, format, messages);
}

int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const PressWindows& presses, const RecordFormat& format, MessageSink& messages) {
    return WriteRecordFile(path, description, events, ExtraChunks{presses, {}, 0}, format, messages);
}

int WriteRecordFile(const std::wstring& path, const std::wstring& description, const EventList& events,
                    const ExtraChunks& extras, const RecordFormat& format, MessageSink& messages) {
    // The events go to the file straight from the list: a long recording is not copied first.
    std::vector<std::uint8_t> windows = EncodeWindowsChunk(extras.presses);
    std::vector<std::uint8_t> head = EncodeRecordHead(format, description, events.size(),
                                                      windows.size() + extras.bytes.size(),
                                                      ChunkCountOf(windows) + extras.count);
    // The five ranges are in file order: head, events, windows chunk, kept chunks, end chunk. A
    // record too large for the header gets the same message as a failed write.
    if (head.empty() || !ReplaceFileContents(path, {{head.data(), head.size()},
                                                    EventBytes(events),
                                                    {windows.data(), windows.size()},
                                                    {extras.bytes.data(), extras.bytes.size()},
                                                    {kEndChunk, sizeof kEndChunk}})) {
        messages.Show(FormatText(format.createFailedText, {path}), MessageButtons::Ok);
        return 0;
    }
    // Recorder::SaveRecording keeps asking for another location while this returns 0, so 0 is
    // returned only after the message has been shown.
    return 1;
}

bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, std::wstring& errorText) {
    ExtraChunks unused;
    // Press windows and unread chunks are read and dropped.
    return ReadRecordFile(path, format, description, events, unused, errorText);
}

bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, PressWindows& presses, std::wstring& errorText) {
    ExtraChunks extras;
    if (!ReadRecordFile(path, format, description, events, extras, errorText)) {
        return false;
    }
    // presses changes only after a successful read, like description and events.
    presses = std::move(extras.presses);
    return true;
}

bool ReadRecordFile(const std::wstring& path, const RecordFormat& format, std::wstring& description,
                    EventList& events, ExtraChunks& extras, std::wstring& errorText) {
    FileBytes file;
    // On failure, LoadWholeFile's tooLarge tells a file too large for memory apart from one that
    // cannot be opened.
    if (!LoadWholeFile(path, file)) {
        errorText = FormatText(file.tooLarge ? kNotEnoughMemoryText : kCannotOpenFileText, {path});
        return false;
    }
    RecordDecodeResult result;
    try {
        // A std::bad_alloc from decoding leaves description, events and extras untouched and is
        // reported as a lack of memory.
        result = DecodeRecordFile(file.data.get(), file.size, description, events, extras);
    } catch (const std::bad_alloc&) {
        errorText = FormatText(kNotEnoughMemoryText, {path});
        return false;
    }
    switch (result) {
    case RecordDecodeResult::Ok:
        return true;
    case RecordDecodeResult::VersionTooNew:
        // This text comes from the format as it stands, without the path.
        errorText = format.versionTooNewText;
        return false;
    case RecordDecodeResult::InvalidFormat:
        break;
    }
    // Reached by InvalidFormat and by any result the switch does not list.
    errorText = kInvalidFileFormatText;
    return false;
}
