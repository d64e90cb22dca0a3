#include "base/crypto/Aes.h"

#include <atomic>
#include <cpuid.h>
#include <cstring>

namespace {

constexpr uint32_t kAesFeatureBit = 1u << 25;

// -1 until the selection has run, then 0 for the tables and 1 for the
// instructions. Atomic only so that a context created on a worker before the
// start-up selection cannot tear it; both would choose the same.
std::atomic<int> g_selection{-1};

struct CpuidAnswers
{
    uint32_t highestLeaf = 0;
    char vendor[12] = {};
    uint32_t leaf1Ecx = 0;
};

CpuidAnswers QueryCpuid()
{
    CpuidAnswers answers;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(0, eax, ebx, ecx, edx);
    answers.highestLeaf = eax;
    // The vendor string comes in EBX, EDX, ECX order.
    memcpy(answers.vendor, &ebx, 4);
    memcpy(answers.vendor + 4, &edx, 4);
    memcpy(answers.vendor + 8, &ecx, 4);
    if (answers.highestLeaf >= 1) {
        __cpuid(1, eax, ebx, ecx, edx);
        answers.leaf1Ecx = ecx;
    }
    return answers;
}

} // namespace

bool IsAesInstructionsProcessor(uint32_t highestLeaf, const char* vendor, uint32_t leaf1Ecx)
{
    // The instruction path is enabled on Intel processors only; every other
    // vendor gets the tables, even when it reports the feature bit.
    return highestLeaf >= 1 && vendor && memcmp(vendor, "GenuineIntel", 12) == 0 &&
           (leaf1Ecx & kAesFeatureBit) != 0;
}

bool HasAesInstructions()
{
    CpuidAnswers answers = QueryCpuid();
    return IsAesInstructionsProcessor(answers.highestLeaf, answers.vendor, answers.leaf1Ecx);
}

bool ProcessorReportsAesFeature()
{
    CpuidAnswers answers = QueryCpuid();
    return answers.highestLeaf >= 1 && (answers.leaf1Ecx & kAesFeatureBit) != 0;
}

void SelectAesImplementation()
{
    if (g_selection.load(std::memory_order_acquire) >= 0)
        return;
    // The software tables are constants, so choosing them needs no set-up.
    int expected = -1;
    g_selection.compare_exchange_strong(expected, HasAesInstructions() ? 1 : 0, std::memory_order_acq_rel);
}

AesImplementation GetAesImplementation()
{
    SelectAesImplementation();
    return g_selection.load(std::memory_order_acquire) == 1 ? AesImplementation::Instructions
                                                            : AesImplementation::Software;
}

bool ForceAesImplementation(AesImplementation implementation)
{
    if (implementation == AesImplementation::Instructions && !ProcessorReportsAesFeature())
        return false;
    g_selection.store(implementation == AesImplementation::Instructions ? 1 : 0, std::memory_order_release);
    return true;
}
