#include "base/core/Platform.h"

#include "base/diagnostics/StageClock.h"

#include "base/core/HandleOwner.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kStageCount = static_cast<int>(EStage::kCount);

// The stage names as the table spells them, in the order of EStage.
const char* const kStageNames[kStageCount] = {"enumerate", "sort-merge", "queue",      "read",
                                              "decode",    "scale",      "cache-read", "cache-write",
                                              "hand-over", "completion", "paint"};
const char kWorkerBusyName[] = "worker-busy";
const char kWallName[] = "wall";

std::atomic<bool> g_on{false};
std::atomic<int64_t> g_ticks[kStageCount];
std::atomic<int64_t> g_counts[kStageCount];
std::atomic<int64_t> g_workerTicks{0};
std::atomic<int> g_workerThreads{0};
std::atomic<int64_t> g_startTicks{0};
// Bumped by each reset, so a worker counts itself once per reading and a
// pool thread that outlives a reset counts again.
std::atomic<unsigned> g_generation{1};
thread_local unsigned t_countedGeneration = 0;

int64_t Ticks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double TicksToMilliseconds(int64_t ticks)
{
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    return static_cast<double>(ticks) * 1000.0 / frequency;
}

void AppendLine(std::string& text, const char* name, int64_t count, double milliseconds)
{
    char line[96];
    const int length = std::snprintf(line, sizeof(line), "%s\t%lld\t%.3f\r\n", name,
                                     static_cast<long long>(count), milliseconds);
    if (length > 0)
        text.append(line, static_cast<size_t>(length));
}

} // namespace

bool CStageClock::IsOn()
{
    return g_on.load(std::memory_order_relaxed);
}

void CStageClock::SwitchOn()
{
    Reset();
    g_on.store(true, std::memory_order_relaxed);
}

void CStageClock::SwitchOff()
{
    g_on.store(false, std::memory_order_relaxed);
}

void CStageClock::Reset()
{
    for (int i = 0; i < kStageCount; ++i) {
        g_ticks[i].store(0, std::memory_order_relaxed);
        g_counts[i].store(0, std::memory_order_relaxed);
    }
    g_workerTicks.store(0, std::memory_order_relaxed);
    g_workerThreads.store(0, std::memory_order_relaxed);
    g_generation.fetch_add(1, std::memory_order_relaxed);
    g_startTicks.store(Ticks(), std::memory_order_relaxed);
}

int64_t CStageClock::Now()
{
    return IsOn() ? Ticks() : 0;
}

void CStageClock::AddSince(EStage stage, int64_t startTicks)
{
    if (startTicks == 0 || !IsOn())
        return;
    AddTicks(stage, Ticks() - startTicks);
}

void CStageClock::AddTicks(EStage stage, int64_t ticks)
{
    const int index = static_cast<int>(stage);
    if (index < 0 || index >= kStageCount || !IsOn())
        return;
    // A stamp from before a reset can lie before the new start; it still
    // counts, but never below zero.
    g_ticks[index].fetch_add(ticks > 0 ? ticks : 0, std::memory_order_relaxed);
    g_counts[index].fetch_add(1, std::memory_order_relaxed);
}

void CStageClock::AddWorkerBusySince(int64_t startTicks)
{
    if (startTicks == 0 || !IsOn())
        return;
    const int64_t ticks = Ticks() - startTicks;
    g_workerTicks.fetch_add(ticks > 0 ? ticks : 0, std::memory_order_relaxed);
    const unsigned generation = g_generation.load(std::memory_order_relaxed);
    if (t_countedGeneration != generation) {
        t_countedGeneration = generation;
        g_workerThreads.fetch_add(1, std::memory_order_relaxed);
    }
}

CStageClock::CReading CStageClock::Read()
{
    CReading reading;
    for (int i = 0; i < kStageCount; ++i) {
        reading.stages[i].count = g_counts[i].load(std::memory_order_relaxed);
        reading.stages[i].milliseconds = TicksToMilliseconds(g_ticks[i].load(std::memory_order_relaxed));
    }
    reading.workerBusyMilliseconds = TicksToMilliseconds(g_workerTicks.load(std::memory_order_relaxed));
    reading.workerThreads = g_workerThreads.load(std::memory_order_relaxed);
    const int64_t start = g_startTicks.load(std::memory_order_relaxed);
    reading.wallMilliseconds = start != 0 ? TicksToMilliseconds(Ticks() - start) : 0.0;
    return reading;
}

const char* CStageClock::StageName(EStage stage)
{
    const int index = static_cast<int>(stage);
    return index >= 0 && index < kStageCount ? kStageNames[index] : "";
}

bool CStageClock::SwitchOnFromEnvironment()
{
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(kEnvironmentName, path, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return false;
    SwitchOn();
    return true;
}

bool CStageClock::WriteEnvironmentTable()
{
    if (!IsOn())
        return false;
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(kEnvironmentName, path, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return false;
    return WriteTable(path);
}

bool CStageClock::WriteTable(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    const CReading reading = Read();
    std::string text;
    try {
        for (int i = 0; i < kStageCount; ++i)
            AppendLine(text, kStageNames[i], reading.stages[i].count, reading.stages[i].milliseconds);
        AppendLine(text, kWorkerBusyName, reading.workerThreads, reading.workerBusyMilliseconds);
        AppendLine(text, kWallName, 0, reading.wallMilliseconds);
    } catch (...) {
        return false;
    }
    CKernelHandle file;
    file.Attach(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE &&
           written == text.size();
}

bool CStageClock::ReadTable(const wchar_t* path, CReading& reading)
{
    if (path == nullptr)
        return false;
    CKernelHandle file;
    file.Attach(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    // The table is a few hundred bytes; anything much larger is not ours.
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof(buffer) - 1, &got, nullptr) || got == sizeof(buffer) - 1)
        return false;
    buffer[got] = '\0';
    CReading parsed;
    int seen = 0;
    const int expected = kStageCount + 2;
    char* line = buffer;
    while (*line != '\0') {
        char* end = std::strchr(line, '\n');
        if (end != nullptr)
            *end = '\0';
        char name[32];
        long long count = 0;
        double milliseconds = 0;
        if (std::sscanf(line, "%31s %lld %lf", name, &count, &milliseconds) == 3) {
            bool known = false;
            for (int i = 0; i < kStageCount && !known; ++i) {
                if (std::strcmp(name, kStageNames[i]) == 0) {
                    parsed.stages[i].count = count;
                    parsed.stages[i].milliseconds = milliseconds;
                    known = true;
                }
            }
            if (std::strcmp(name, kWorkerBusyName) == 0) {
                parsed.workerThreads = static_cast<int>(count);
                parsed.workerBusyMilliseconds = milliseconds;
                known = true;
            } else if (std::strcmp(name, kWallName) == 0) {
                parsed.wallMilliseconds = milliseconds;
                known = true;
            }
            if (known)
                ++seen;
        }
        if (end == nullptr)
            break;
        line = end + 1;
    }
    if (seen != expected)
        return false;
    reading = parsed;
    return true;
}
