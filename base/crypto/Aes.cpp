#include "base/crypto/Aes.h"

#include <atomic>
#include <cpuid.h>

namespace {

constexpr uint32_t kAesFeatureBit = 1u << 25;
// CPUID leaf 1, ECX bit 27: the system has turned XSAVE on, and XGETBV
// tells which register states it saves.
constexpr uint32_t kOsXsaveBit = 1u << 27;
// XCR0 bit 1: the XMM registers are saved across thread switches.
constexpr uint64_t kXcr0SseState = 1u << 1;

// -1 until the selection has run, then 0 for the tables and 1 for the
// instructions. Atomic only so that a context created on a worker before the
// start-up selection cannot tear it; both would choose the same.
std::atomic<int> g_selection{-1};

struct CpuidAnswers
{
    uint32_t highestLeaf = 0;
    uint32_t leaf1Ecx = 0;
    uint64_t xcr0 = 0;
};

CpuidAnswers QueryCpuid()
{
    CpuidAnswers answers;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(0, eax, ebx, ecx, edx);
    answers.highestLeaf = eax;
    if (answers.highestLeaf >= 1) {
        __cpuid(1, eax, ebx, ecx, edx);
        answers.leaf1Ecx = ecx;
    }
    // XGETBV faults unless the system has turned XSAVE on.
    if (answers.leaf1Ecx & kOsXsaveBit) {
        uint32_t low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        answers.xcr0 = uint64_t(high) << 32 | low;
    }
    return answers;
}

} // namespace

bool IsAesInstructionsProcessor(uint32_t highestLeaf, uint32_t leaf1Ecx, uint64_t xcr0)
{
    // The feature bit says the processor has the instructions, whoever made
    // it; the vendor string says nothing more about them.
    if (highestLeaf < 1 || (leaf1Ecx & kAesFeatureBit) == 0)
        return false;
    // The instructions work on the XMM registers, which are usable only when
    // the system saves them across thread switches. With XSAVE turned on the
    // system says so in XCR0. Without it the system saves them with FXSAVE,
    // which every 64-bit Windows does: its own calling convention passes
    // values in the XMM registers, so on x86-64 the feature bit is enough.
    if (leaf1Ecx & kOsXsaveBit)
        return (xcr0 & kXcr0SseState) != 0;
    return true;
}

bool HasAesInstructions()
{
    CpuidAnswers answers = QueryCpuid();
    return IsAesInstructionsProcessor(answers.highestLeaf, answers.leaf1Ecx, answers.xcr0);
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
    if (implementation == AesImplementation::Instructions && !HasAesInstructions())
        return false;
    g_selection.store(implementation == AesImplementation::Instructions ? 1 : 0, std::memory_order_release);
    return true;
}
