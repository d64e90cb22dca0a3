#pragma once

#include "base/core/Result.h"

#include <cstdint>

// The AES block cipher in two interchangeable implementations: one on the
// processor's AES instructions, one table-driven in software. Both take 128-,
// 192- and 256-bit keys, encryption (direction 0) and decryption (direction 1)
// schedules, and run ECB, CBC and CTR over whole 16-byte blocks. The rest of
// the program uses AES-128 in counter mode through CAesContext only.
//
// Which implementation runs is decided once per process by
// SelectAesImplementation, on the main thread during start-up before any
// worker exists; CAesContext also makes the choice on first use if nobody has.
// Afterwards the choice and the tables are only read.

// The key object of the instruction implementation: 16-byte aligned, created
// zero-filled by AesHwCreateKey and released (wiped) by AesHwFreeKey only.
struct AesHwKey;
// The key object of the software implementation, likewise.
struct AesSoftKey;

enum class AesImplementation
{
    Software,
    Instructions,
};

// The first call decides between the implementations; later calls return at
// once.
void SelectAesImplementation();
// The processor test the selection uses, whatever the processor's maker: a
// highest CPUID leaf of at least 1, the AES feature bit (leaf 1, ECX bit 25),
// and the system's support for the XMM registers (when OSXSAVE, leaf 1 ECX
// bit 27, is set, XCR0 bit 1; without it a 64-bit system always saves them).
bool HasAesInstructions();
// The rule behind HasAesInstructions on given CPUID answers; xcr0 is what
// XGETBV answers for register 0 and counts only when OSXSAVE is set.
bool IsAesInstructionsProcessor(uint32_t highestLeaf, uint32_t leaf1Ecx, uint64_t xcr0);
// True when the processor reports the AES feature bit, whatever the system's
// register support.
bool ProcessorReportsAesFeature();
// The implementation that contexts created from now on use (selecting first if
// nobody has).
AesImplementation GetAesImplementation();
// Overrides the selection, for tests and benchmarks that exercise each path
// whatever the processor. False (nothing changed) when the instructions are
// asked for where HasAesInstructions says no. Like the selection itself it must
// not race with contexts being created.
bool ForceAesImplementation(AesImplementation implementation);

// Set-key operations answer 0, or -1 for a key size other than 128, 192 or 256
// bits, which leaves the key object unchanged. ECB and CBC run in the key
// object's direction; CTR enciphers the counter, so its key object must be set
// for encryption (direction 0). n counts 16-byte blocks and may be 0. Input
// and output may be the same buffer. CBC leaves the last ciphertext block in iv
// and CTR the next counter in counter, so a following call continues the
// chain; CTR counts in the last four bytes of the counter block only,
// big-endian, modulo 2^32.
AesHwKey* AesHwCreateKey();
void AesHwFreeKey(AesHwKey* key);
int AesHwSetKey(AesHwKey* key, const uint8_t* keyBytes, uint32_t keyBits, uint32_t direction);
void AesHwEcb(const AesHwKey* key, const uint8_t* input, uint32_t n, uint8_t* output);
void AesHwCbc(const AesHwKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* iv);
void AesHwCtr(const AesHwKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* counter);

AesSoftKey* AesSoftCreateKey();
void AesSoftFreeKey(AesSoftKey* key);
int AesSoftSetKey(AesSoftKey* key, const uint8_t* keyBytes, uint32_t keyBits, uint32_t direction);
void AesSoftEcb(const AesSoftKey* key, const uint8_t* input, uint32_t n, uint8_t* output);
void AesSoftCbc(const AesSoftKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* iv);
void AesSoftCtr(const AesSoftKey* key, const uint8_t* input, uint32_t n, uint8_t* output, uint8_t* counter);
