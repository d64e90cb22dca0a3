#pragma once

#include <cstdint>

struct AesHwKey;
struct AesSoftKey;

inline constexpr uint32_t kAesBlockSize = 16;
inline constexpr uint32_t kAesKeySize = 16;

// AES-128 in counter mode: the cipher of the encrypted streams and of the
// headers of encrypted image files. The context holds the key object of the
// implementation selected when it was constructed (see base/Aes.h) and wipes
// it when destroyed. It may be keyed again at any time; the counter block
// advances in place, so consecutive calls continue one keystream. One thread
// at a time; different contexts share nothing mutable.
class CAesContext
{
public:
    CAesContext();
    ~CAesContext();

    CAesContext(const CAesContext&) = delete;
    CAesContext& operator=(const CAesContext&) = delete;

    // Takes a 16-byte key and a 16-byte initial counter block. False for a
    // null pointer or when the context has no key object.
    bool SetKey(const uint8_t* key, const uint8_t* counter);
    // Enciphers or deciphers (the same operation) length bytes, a multiple of
    // 16 that fits the output capacity; input and output may be the same
    // buffer. Returns length, or 0 with nothing written for any other length,
    // a null buffer or a context not yet keyed.
    uint32_t Process(const void* input, uint32_t length, void* output, uint32_t outputCapacity);

private:
    uint8_t m_key[kAesKeySize] = {};
    uint8_t m_counter[kAesBlockSize] = {};
    AesSoftKey* m_softKey = nullptr;
    AesHwKey* m_hwKey = nullptr;
    bool m_keyed = false;
};

// The counter of block n of a stream: the initial counter with its last four
// bytes, read big-endian, increased by block modulo 2^32; the first twelve
// bytes are copied unchanged, as the cipher's own counting leaves them.
void AddToAesCounter(const uint8_t* counter, uint32_t block, uint8_t* output);
// Adds 1 to the counter as one 128-bit big-endian number, carrying through all
// sixteen bytes.
void IncrementAesCounter(uint8_t* counter);
