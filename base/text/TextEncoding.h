#pragma once

#include "base/text/String.h"

#include <cstddef>
#include <cstdint>

// Text turned into bytes and back for storage and transfer: UTF-8 and UTF-16
// copies on the C heap, Base64 of text or bytes, hexadecimal text, URL
// escaping, text enciphered with a password, and the byte scrambling of the
// update client's downloads.
//
// Blocks these functions allocate come from malloc and belong to the caller,
// who frees them with free. Functions answer true (1) for success and false
// (0) for failure, and write an out value only on success. They keep no state
// and may run on any thread.

// The UTF-8 form of the text and a zero byte; for an empty text a block
// holding only the zero byte. Null when memory runs out or the text cannot be
// converted: text that is not valid UTF-16 (a lone surrogate) has no UTF-8
// form, so it and everything built on it (Base64 of text, enciphered text)
// fail rather than carry a replacement character.
char* ToUtf8Copy(const CString& text);
// The UTF-16 code units of the text and their terminator; for an empty text a
// block holding only the terminator. Null when memory runs out.
wchar_t* ToWideCopy(const CString& text);

// Base64 (standard alphabet, "=" padding, no line breaks) of count bytes.
// False when the work buffer cannot be had or for null bytes with a count.
bool EncodeBase64Bytes(const void* bytes, size_t count, CString& text);
// EncodeBase64Bytes of the text's UTF-8 bytes without the zero byte.
bool EncodeBase64Text(const CString& text, CString& base64);
// Decodes Base64 text (narrowed to the ANSI code page; characters outside the
// alphabet are skipped) and reads the bytes as UTF-8 up to the first zero
// byte. False when memory runs out.
bool DecodeBase64Text(const CString& base64, CString& text);
// Decodes Base64 text into buffer when *count, its capacity, is at least the
// text's length, and sets *count to the bytes decoded. Otherwise false and
// nothing is written.
bool DecodeBase64Bytes(const CString& base64, void* buffer, uint32_t* count);

// Two upper-case hexadecimal digits per byte, high digit first, and a zero
// byte: hex holds 2 * count + 1 characters. False for a null buffer.
bool BytesToHex(const void* bytes, size_t count, char* hex);
// Each pair of hexadecimal digits (either case) becomes one byte, high digit
// first, until the terminator, a character that is no hexadecimal digit, or
// capacity bytes; a last unpaired digit is ignored. Returns the bytes
// written.
size_t HexToBytes(const char* hex, uint8_t* bytes, size_t capacity = SIZE_MAX);

// UrlEscapeW and UrlUnescapeW with URL_ESCAPE_SEGMENT_ONLY. An empty text
// gives an empty text.
bool EscapeUrlText(const CString& text, CString& escaped);
bool UnescapeUrlText(const CString& text, CString& unescaped);

// The Base64 text of the text's UTF-8 bytes enciphered by CDataCipher with
// the password's UTF-16 code units (two bytes each, no terminator) as key
// material.
bool EncryptText(const CString& plainText, const CString& password, CString& base64);
// The reverse of EncryptText. False for an empty text, a wrong password,
// damaged cipher text, or deciphered bytes that are not UTF-8 (what a wrong
// password gives when the padding check happens to pass).
bool DecryptText(const CString& base64, const CString& password, CString& plainText);

// Swaps the byte pairs of the input (in place), writes their Base64 text and
// a zero byte into buffer and reverses the Base64 characters. Returns the
// characters written; 0 for no bytes, a count below 1, no buffer, or a needed
// size beyond 32 bits. A capacity below the needed size 4 * ceil(count / 3) +
// 1 returns that size and writes nothing.
int ScrambleBytes(uint8_t* bytes, int count, char* buffer, int capacity);
// Undoes ScrambleBytes: reverses the input (in place), decodes it as Base64
// into buffer and swaps the decoded byte pairs. Returns the bytes decoded; 0
// for no bytes, a count below 1 or no buffer. A capacity below the count
// returns the count and writes nothing.
int UnscrambleBytes(uint8_t* bytes, int count, uint8_t* buffer, int capacity);
