#pragma once

#include <cstddef>
#include <cstdint>

// Base64 with the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/") and
// "=" padding, without line breaks. It works on the caller's buffers and
// allocates nothing. The object holds no data; the operations are static so
// that callers may use them with or without an instance on the stack.
class CBase64
{
public:
    // Writes the text and its terminating NUL, which is always written, into
    // text (GetEncodedSize(length) bytes). Returns the characters written
    // without the NUL; 0 and nothing written for a null text, or for null
    // bytes with a non-zero length.
    static size_t Encode(const void* bytes, size_t length, char* text);
    // 4 * ceil(length / 3) + 1: the buffer Encode needs, NUL included. 0 when
    // that size cannot be represented, which no buffer could hold anyway.
    static size_t GetEncodedSize(size_t length);
    // Decodes up to length characters, stopping early at "=" or NUL, so a
    // length of SIZE_MAX reads a NUL-terminated text. Characters outside the
    // alphabet (blanks, line breaks, bytes of 128 and above) are skipped.
    // Returns the completed bytes; leftover bits are dropped. Only those bytes
    // are written, so a buffer of length bytes is always enough, and callers
    // that want a terminated string put the terminator at the result.
    static size_t Decode(const char* text, size_t length, void* bytes);
    // The 6-bit value of an alphabet character, or 255 for anything else,
    // including every value outside 0-127 (a negative char among them).
    static uint8_t DecodeChar(int character);
};
