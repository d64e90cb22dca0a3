#include "base/core/Platform.h"

#include "base/crypto/AesContext.h"

#include "base/crypto/Aes.h"

#include <cstring>

CAesContext::CAesContext()
{
    if (GetAesImplementation() == AesImplementation::Instructions)
        m_hwKey = AesHwCreateKey();
    else
        m_softKey = AesSoftCreateKey();
}

CAesContext::~CAesContext()
{
    AesHwFreeKey(m_hwKey);
    AesSoftFreeKey(m_softKey);
    SecureZeroMemory(m_key, sizeof(m_key));
    SecureZeroMemory(m_counter, sizeof(m_counter));
}

bool CAesContext::SetKey(const uint8_t* key, const uint8_t* counter)
{
    if (!key || !counter || (!m_hwKey && !m_softKey))
        return false;
    memmove(m_key, key, kAesKeySize);
    memmove(m_counter, counter, kAesBlockSize);
    int result = m_hwKey ? AesHwSetKey(m_hwKey, m_key, 128, 0) : AesSoftSetKey(m_softKey, m_key, 128, 0);
    m_keyed = result == kResultOk;
    return m_keyed;
}

uint32_t CAesContext::Process(const void* input, uint32_t length, void* output, uint32_t outputCapacity)
{
    // A context that was never keyed would run on an all-zero schedule and
    // hand out bytes that look enciphered but are not.
    if (!m_keyed || !input || !output || length == 0 || length % kAesBlockSize != 0 ||
        length > outputCapacity)
        return 0;
    const uint8_t* in = static_cast<const uint8_t*>(input);
    uint8_t* out = static_cast<uint8_t*>(output);
    if (m_hwKey)
        AesHwCtr(m_hwKey, in, length / kAesBlockSize, out, m_counter);
    else
        AesSoftCtr(m_softKey, in, length / kAesBlockSize, out, m_counter);
    return length;
}

void AddToAesCounter(const uint8_t* counter, uint32_t block, uint8_t* output)
{
    uint32_t low;
    memcpy(&low, counter + 12, 4);
    low = __builtin_bswap32(__builtin_bswap32(low) + block);
    memmove(output, counter, 12);
    memcpy(output + 12, &low, 4);
}

void IncrementAesCounter(uint8_t* counter)
{
    for (int i = kAesBlockSize - 1; i >= 0; --i)
        if (++counter[i] != 0)
            break;
}
