#pragma once

#include <cstdint>

// The byte-stream interface. The order of the operations is part of the
// interface: plug-ins built separately call them through the table, so new
// operations go at the end and none is ever moved.
//
// Sizes, positions and counts are unsigned 32-bit; streams of 4 GiB and more
// are outside the design. Seek takes a signed 64-bit offset from origin 0
// (begin), 1 (current position) or 2 (end) and reports the new position as a
// 64-bit value when asked. A stream that works over another stream never owns,
// closes or deletes it.
class Stream
{
public:
    virtual uint32_t GetSize() = 0;
    virtual uint32_t GetPosition() = 0;
    // True when the position is at or past the end.
    virtual bool IsEOF() = 0;
    virtual bool Seek(int64_t offset, int origin, uint64_t* newPosition) = 0;
    // Bytes read; 0 at the end or on failure.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    // Bytes written; 0 on failure.
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    virtual bool ReadByte(uint8_t* value) = 0;
    virtual bool WriteByte(uint8_t value) = 0;
    virtual bool Flush() = 0;
    // The stream ends at the current position.
    virtual bool SetEndOfStream() = 0;
    // Releases what the stream holds.
    virtual bool Close() = 0;

protected:
    // Not virtual, so the table keeps exactly the operations above. Streams are
    // deleted through CStream.
    ~Stream() = default;
};

// The base of every concrete stream. It implements none of the operations and
// only adds the virtual destructor, which with g++ takes two table entries
// after the operations.
class CStream : public Stream
{
public:
    virtual ~CStream() = default;
};

// The target of a seek on a stream whose positions are 32-bit: the base (0,
// the position or the size, by origin) plus offset, raised to 0 when negative.
// False for an unknown origin or a target that 32 bits cannot hold, which
// would otherwise wrap onto data near the start.
bool GetSeekTarget(int64_t offset, int origin, uint32_t position, uint32_t size, uint32_t* target);

// Seeks to the start and cuts the stream there. False for a null stream or
// when either step fails.
bool TruncateStream(Stream* stream);

// Reads until count bytes arrived or the stream gives no more, and answers how
// many came. Streams may hand out fewer bytes than asked before their end, so
// one short Read is no sign of the end. A stream that claims more than it was
// asked for is taken as failing.
uint32_t ReadUpTo(Stream* stream, void* buffer, uint32_t count);

// True only when exactly count bytes were read (short reads are retried); a
// count of 0 is true without touching the stream. False for a null stream.
bool ReadExact(Stream* stream, void* buffer, uint32_t count);

// True only when all count bytes were written: a short write is retried, and
// a write of nothing (a full disk) ends in false. A count of 0 is true
// without touching the stream. False for a null stream.
bool WriteAll(Stream* stream, const void* buffer, uint32_t count);
