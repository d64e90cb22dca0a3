#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Where a browse spends its time, stage by stage: totals of elapsed ticks
// and counts, added by scoped timers placed in the product code at the
// granularity of a file, a job or a message. Off by default, and then a
// timer costs one relaxed atomic load; the benchmarks switch it on, and so
// does the program when PIXAVON_STAGE_TIMES names a file for the table.
//
// Threading: every member may be called from any thread; the totals are
// relaxed atomics, so a reading taken while timers run is a consistent
// count only per stage.
enum class EStage : int
{
    kEnumerate,
    kMerge,
    kQueue,
    kRead,
    kDecode,
    kScale,
    kCacheRead,
    kCacheWrite,
    kHandOver,
    kCompletion,
    kPaint,
    kCount
};

class CStageClock
{
public:
    struct CStageTotal
    {
        int64_t count = 0;
        double milliseconds = 0;
    };
    struct CReading
    {
        CStageTotal stages[static_cast<int>(EStage::kCount)];
        // Time the loader's workers spent in their jobs, the number of
        // workers that ran at least one, and the time since the clock was
        // switched on or reset: busy / (threads * wall) is their busy share.
        double workerBusyMilliseconds = 0;
        int workerThreads = 0;
        double wallMilliseconds = 0;
    };

    // Times one stage from construction to destruction; nothing when off.
    class CScope
    {
    public:
        explicit CScope(EStage stage) : m_stage(stage), m_start(Now()) {}
        ~CScope() { AddSince(m_stage, m_start); }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        EStage m_stage;
        int64_t m_start;
    };

    // Times a worker's job into the busy total and counts the thread.
    class CWorkerScope
    {
    public:
        CWorkerScope() : m_start(Now()) {}
        ~CWorkerScope() { AddWorkerBusySince(m_start); }
        CWorkerScope(const CWorkerScope&) = delete;
        CWorkerScope& operator=(const CWorkerScope&) = delete;

    private:
        int64_t m_start;
    };

    static bool IsOn();
    // Switching on clears the totals and starts the wall time.
    static void SwitchOn();
    static void SwitchOff();
    static void Reset();

    // The tick now while on, else 0: a stage stamped 0 adds nothing, so a
    // start taken while off never counts.
    static int64_t Now();
    static void AddSince(EStage stage, int64_t startTicks);
    static void AddTicks(EStage stage, int64_t ticks);
    static void AddWorkerBusySince(int64_t startTicks);

    static CReading Read();
    static const char* StageName(EStage stage);

    // Switches on when the variable names a file; whether it did.
    static bool SwitchOnFromEnvironment();
    // Writes the table to the file the variable names: one line per stage
    // (name, count, total ms, tab-separated), then the workers' busy ms,
    // thread count and wall ms. False when off, unnamed or unwritable.
    static bool WriteEnvironmentTable();
    static bool WriteTable(const wchar_t* path);
    // Parses what WriteTable wrote; false for a missing or malformed file.
    static bool ReadTable(const wchar_t* path, CReading& reading);

    static constexpr const wchar_t* kEnvironmentName = L"PIXAVON_STAGE_TIMES";
};
