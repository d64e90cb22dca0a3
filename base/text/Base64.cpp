#include "base/text/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotInAlphabet = 255;

struct DecodeTable
{
    uint8_t values[128];
};

constexpr DecodeTable MakeDecodeTable()
{
    DecodeTable table{};
    for (uint8_t& value : table.values)
        value = kNotInAlphabet;
    for (uint8_t i = 0; i < 64; ++i)
        table.values[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}

constexpr DecodeTable kDecodeTable = MakeDecodeTable();

} // namespace

size_t CBase64::GetEncodedSize(size_t length)
{
    const size_t groups = length / 3 + (length % 3 != 0 ? 1 : 0);
    if (groups > (SIZE_MAX - 1) / 4)
        return 0;
    return groups * 4 + 1;
}

size_t CBase64::Encode(const void* bytes, size_t length, char* text)
{
    if (text == nullptr || (bytes == nullptr && length != 0))
        return 0;
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    char* out = text;
    size_t i = 0;
    for (; length - i >= 3; i += 3) {
        const uint32_t group = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = kAlphabet[(group >> 6) & 0x3F];
        *out++ = kAlphabet[group & 0x3F];
    }
    const size_t rest = length - i;
    if (rest != 0) {
        const uint32_t group = (uint32_t(in[i]) << 16) | (rest == 2 ? uint32_t(in[i + 1]) << 8 : 0);
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *out++ = '=';
    }
    *out = '\0';
    return static_cast<size_t>(out - text);
}

size_t CBase64::Decode(const char* text, size_t length, void* bytes)
{
    if (text == nullptr || bytes == nullptr)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(bytes);
    size_t count = 0;
    // The partial byte stays here rather than in the output, so text that
    // ends mid-byte (stray characters, a truncated value) never writes past
    // the bytes it reports.
    uint32_t bits = 0;
    int bitCount = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\0' || c == '=')
            break;
        const uint8_t value = DecodeChar(static_cast<unsigned char>(c));
        if (value == kNotInAlphabet)
            continue;
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out[count++] = static_cast<uint8_t>(bits >> bitCount);
            bits &= (1u << bitCount) - 1;
        }
    }
    return count;
}

uint8_t CBase64::DecodeChar(int character)
{
    if (character < 0 || character >= 128)
        return kNotInAlphabet;
    return kDecodeTable.values[character];
}
