#include "base/core/Platform.h"

#include "base/diagnostics/StageClock.h"

#include "base/core/HandleOwner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using test::CTempFolder;

namespace {

double TicksToMilliseconds(int64_t ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The clock is process-wide: every test leaves it off and empty.
class StageClock : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CStageClock::SwitchOff();
        CStageClock::Reset();
    }
};

bool WriteBytes(const wchar_t* path, const std::string& bytes)
{
    CKernelHandle file;
    file.Attach(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// --- adding up ---

struct AddCase
{
    const char* name;
    EStage stage;
    std::vector<int64_t> ticks;
};

const AddCase kAddCases[] = {
    {"one span", EStage::kDecode, {1000}},
    {"several spans", EStage::kRead, {10, 20, 30, 40}},
    {"a zero span still counts", EStage::kScale, {0, 5}},
    {"a negative span counts as none", EStage::kHandOver, {-50, 7}},
    {"the last stage", EStage::kPaint, {123456, 1}},
};

TEST_F(StageClock, EachStageAddsItsSpansAndCountsThemWithoutTouchingTheOthers)
{
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        CStageClock::SwitchOn();
        int64_t expected = 0;
        for (int64_t ticks : c.ticks) {
            CStageClock::AddTicks(c.stage, ticks);
            expected += ticks > 0 ? ticks : 0;
        }
        const CStageClock::CReading reading = CStageClock::Read();
        for (int i = 0; i < static_cast<int>(EStage::kCount); ++i) {
            if (i == static_cast<int>(c.stage)) {
                EXPECT_EQ(reading.stages[i].count, static_cast<int64_t>(c.ticks.size()));
                EXPECT_NEAR(reading.stages[i].milliseconds, TicksToMilliseconds(expected), 1e-6);
            } else {
                EXPECT_EQ(reading.stages[i].count, 0) << CStageClock::StageName(static_cast<EStage>(i));
                EXPECT_EQ(reading.stages[i].milliseconds, 0.0);
            }
        }
        CStageClock::SwitchOff();
    }
}

TEST_F(StageClock, ASpanTimedFromAStampLiesWithinTheWallTimeAroundIt)
{
    CStageClock::SwitchOn();
    const int64_t start = CStageClock::Now();
    ASSERT_NE(start, 0);
    {
        CStageClock::CScope inner(EStage::kMerge);
    }
    CStageClock::AddSince(EStage::kEnumerate, start);
    const CStageClock::CReading reading = CStageClock::Read();
    EXPECT_EQ(reading.stages[static_cast<int>(EStage::kEnumerate)].count, 1);
    EXPECT_EQ(reading.stages[static_cast<int>(EStage::kMerge)].count, 1);
    // Nested spans: the outer one holds the inner, and the wall holds both.
    EXPECT_LE(reading.stages[static_cast<int>(EStage::kMerge)].milliseconds,
              reading.stages[static_cast<int>(EStage::kEnumerate)].milliseconds);
    EXPECT_LE(reading.stages[static_cast<int>(EStage::kEnumerate)].milliseconds, reading.wallMilliseconds);
}

TEST_F(StageClock, SwitchingOnAgainStartsFromEmptyTotals)
{
    CStageClock::SwitchOn();
    CStageClock::AddTicks(EStage::kQueue, 99);
    CStageClock::SwitchOn();
    EXPECT_EQ(CStageClock::Read().stages[static_cast<int>(EStage::kQueue)].count, 0);
}

TEST_F(StageClock, StagesOutsideTheTableAreRefused)
{
    CStageClock::SwitchOn();
    CStageClock::AddTicks(EStage::kCount, 10);
    CStageClock::AddTicks(static_cast<EStage>(-1), 10);
    const CStageClock::CReading reading = CStageClock::Read();
    for (const CStageClock::CStageTotal& total : reading.stages)
        EXPECT_EQ(total.count, 0);
    EXPECT_STREQ(CStageClock::StageName(EStage::kCount), "");
}

// --- off ---

TEST_F(StageClock, WhileOffNothingIsStampedOrAdded)
{
    ASSERT_FALSE(CStageClock::IsOn());
    EXPECT_EQ(CStageClock::Now(), 0);
    {
        CStageClock::CScope timer(EStage::kDecode);
        CStageClock::CWorkerScope busy;
    }
    CStageClock::AddTicks(EStage::kRead, 500);
    CStageClock::SwitchOn();
    const CStageClock::CReading reading = CStageClock::Read();
    for (const CStageClock::CStageTotal& total : reading.stages)
        EXPECT_EQ(total.count, 0);
    EXPECT_EQ(reading.workerThreads, 0);
    EXPECT_EQ(reading.workerBusyMilliseconds, 0.0);
}

TEST_F(StageClock, ASpanStartedWhileOffDoesNotCountOnceSwitchedOn)
{
    // A job that began before the benchmark switched the clock on must not
    // add a span reaching back before the reading's start.
    int64_t start = 0;
    {
        CStageClock::CScope timer(EStage::kCompletion);
        start = CStageClock::Now();
        CStageClock::SwitchOn();
    }
    CStageClock::AddSince(EStage::kHandOver, start);
    const CStageClock::CReading reading = CStageClock::Read();
    EXPECT_EQ(reading.stages[static_cast<int>(EStage::kCompletion)].count, 0);
    EXPECT_EQ(reading.stages[static_cast<int>(EStage::kHandOver)].count, 0);
}

TEST_F(StageClock, ASpanEndedAfterSwitchingOffIsDropped)
{
    CStageClock::SwitchOn();
    {
        CStageClock::CScope timer(EStage::kPaint);
        CStageClock::SwitchOff();
    }
    EXPECT_EQ(CStageClock::Read().stages[static_cast<int>(EStage::kPaint)].count, 0);
}

// --- threads ---

TEST_F(StageClock, SpansFromManyThreadsAddUpExactly)
{
    constexpr int kThreads = 8;
    constexpr int kSpans = 20000;
    CStageClock::SwitchOn();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kSpans; ++i) {
                CStageClock::AddTicks(EStage::kDecode, 3);
                CStageClock::AddTicks(static_cast<EStage>(t % static_cast<int>(EStage::kCount)), 1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const CStageClock::CReading reading = CStageClock::Read();
    int64_t others = 0;
    for (int i = 0; i < static_cast<int>(EStage::kCount); ++i)
        others += reading.stages[i].count;
    const int decode = static_cast<int>(EStage::kDecode);
    const int64_t decodeOwn = reading.stages[decode].count - int64_t(kThreads) * kSpans;
    // Thread 4 (kDecode) adds its 1-tick spans to the decode stage too.
    EXPECT_EQ(decodeOwn, (decode < kThreads ? kSpans : 0));
    EXPECT_EQ(others, int64_t(kThreads) * kSpans * 2);
    EXPECT_NEAR(reading.stages[decode].milliseconds,
                TicksToMilliseconds(int64_t(kThreads) * kSpans * 3 + decodeOwn), 1e-6);
}

TEST_F(StageClock, EachBusyWorkerCountsOnceAndAgainAfterAReset)
{
    constexpr int kThreads = 6;
    CStageClock::SwitchOn();
    // Every thread runs two jobs on each side of the reset; the reset sits
    // between the two phases, with every thread waiting for it.
    HANDLE resetDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(resetDone, nullptr);
    CKernelHandle resetOwner(resetDone);
    std::vector<HANDLE> phaseOne;
    std::vector<CKernelHandle> phaseOwners;
    for (int t = 0; t < kThreads; ++t) {
        phaseOne.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ASSERT_NE(phaseOne.back(), nullptr);
        phaseOwners.emplace_back(phaseOne.back());
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int job = 0; job < 2; ++job)
                CStageClock::CWorkerScope busy;
            SetEvent(phaseOne[static_cast<size_t>(t)]);
            WaitForSingleObject(resetDone, INFINITE);
            for (int job = 0; job < 2; ++job)
                CStageClock::CWorkerScope busy;
        });
    }
    WaitForMultipleObjects(kThreads, phaseOne.data(), TRUE, INFINITE);
    const CStageClock::CReading before = CStageClock::Read();
    EXPECT_EQ(before.workerThreads, kThreads);
    EXPECT_LE(before.workerBusyMilliseconds, before.wallMilliseconds * kThreads);
    CStageClock::Reset();
    SetEvent(resetDone);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CStageClock::Read().workerThreads, kThreads);
}

// --- the table file ---

TEST_F(StageClock, TheWrittenTableReadsBackAsTheTotals)
{
    CTempFolder folder;
    const CString path = folder / L"stages.txt";
    CStageClock::SwitchOn();
    CStageClock::AddTicks(EStage::kEnumerate, 1000);
    CStageClock::AddTicks(EStage::kCacheWrite, 2000);
    CStageClock::AddTicks(EStage::kCacheWrite, 3000);
    CStageClock::AddWorkerBusySince(CStageClock::Now());
    ASSERT_TRUE(CStageClock::WriteTable(path));
    const CStageClock::CReading written = CStageClock::Read();
    CStageClock::CReading read;
    ASSERT_TRUE(CStageClock::ReadTable(path, read));
    for (int i = 0; i < static_cast<int>(EStage::kCount); ++i) {
        SCOPED_TRACE(CStageClock::StageName(static_cast<EStage>(i)));
        EXPECT_EQ(read.stages[i].count, written.stages[i].count);
        // Three decimals are written.
        EXPECT_NEAR(read.stages[i].milliseconds, written.stages[i].milliseconds, 0.001);
    }
    EXPECT_EQ(read.workerThreads, 1);
    EXPECT_GT(read.wallMilliseconds, 0.0);
}

TEST_F(StageClock, TheEnvironmentDecidesWhetherTheProgramTimesAndWhereTheTableGoes)
{
    CTempFolder folder;
    const CString path = folder / L"env-stages.txt";
    ASSERT_TRUE(SetEnvironmentVariableW(CStageClock::kEnvironmentName, nullptr));
    EXPECT_FALSE(CStageClock::SwitchOnFromEnvironment());
    EXPECT_FALSE(CStageClock::IsOn());
    EXPECT_FALSE(CStageClock::WriteEnvironmentTable());

    ASSERT_TRUE(SetEnvironmentVariableW(CStageClock::kEnvironmentName, path));
    EXPECT_TRUE(CStageClock::SwitchOnFromEnvironment());
    EXPECT_TRUE(CStageClock::IsOn());
    CStageClock::AddTicks(EStage::kPaint, 10);
    EXPECT_TRUE(CStageClock::WriteEnvironmentTable());
    SetEnvironmentVariableW(CStageClock::kEnvironmentName, nullptr);
    CStageClock::CReading read;
    ASSERT_TRUE(CStageClock::ReadTable(path, read));
    EXPECT_EQ(read.stages[static_cast<int>(EStage::kPaint)].count, 1);
}

struct BadTableCase
{
    const char* name;
    std::string bytes;
};

TEST_F(StageClock, ATableThatIsNotWholeIsRefusedAndLeavesTheReadingAlone)
{
    CTempFolder folder;
    const CString good = folder / L"good.txt";
    CStageClock::SwitchOn();
    CStageClock::AddTicks(EStage::kRead, 100);
    ASSERT_TRUE(CStageClock::WriteTable(good));
    std::string whole;
    {
        CKernelHandle file;
        file.Attach(CreateFileW(good, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        char buffer[4096];
        DWORD got = 0;
        ASSERT_TRUE(ReadFile(file.Get(), buffer, sizeof(buffer), &got, nullptr));
        whole.assign(buffer, got);
    }
    const BadTableCase cases[] = {
        {"empty", ""},
        {"truncated half-way", whole.substr(0, whole.size() / 2)},
        {"last line cut", whole.substr(0, whole.rfind("wall"))},
        {"not a table", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\0')},
        {"oversized", whole + std::string(8192, 'x')},
        {"numbers missing", "enumerate\tmany\tslow\r\n"},
    };
    for (const BadTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = folder / L"bad.txt";
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        CStageClock::CReading reading;
        reading.workerThreads = 77;
        EXPECT_FALSE(CStageClock::ReadTable(path, reading));
        EXPECT_EQ(reading.workerThreads, 77);
    }
    CStageClock::CReading reading;
    EXPECT_FALSE(CStageClock::ReadTable(folder / L"missing.txt", reading));
    EXPECT_FALSE(CStageClock::ReadTable(nullptr, reading));
    EXPECT_FALSE(CStageClock::WriteTable(nullptr));
    EXPECT_FALSE(CStageClock::WriteTable(folder / L"no-such-folder\\stages.txt"));
}

} // namespace
