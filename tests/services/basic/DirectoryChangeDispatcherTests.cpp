// The dispatcher over hand-built notification buffers, each placed so that a
// read one byte past it faults: the records Wine's reads do not produce (a
// rename split across two reads, offsets and names that leave the buffer,
// empty buffers) as well as the ordinary ones.
#include "base/core/Platform.h"

#include "services/basic/DirectoryChangeDispatcher.h"
#include "services/basic/DirectoryChangeHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr DWORD kAuto = 0xFFFFFFFFu;

struct RecordSpec
{
    DWORD action;
    const wchar_t* name;
    // kAuto: the next record's offset, 0 for the last.
    DWORD next = kAuto;
    // kAuto: the name's real length.
    DWORD nameBytes = kAuto;
};

Bytes BuildBuffer(const std::vector<RecordSpec>& records)
{
    Bytes bytes;
    for (size_t i = 0; i < records.size(); ++i) {
        const RecordSpec& record = records[i];
        const DWORD realNameBytes = static_cast<DWORD>(wcslen(record.name) * sizeof(wchar_t));
        size_t size = 12 + realNameBytes;
        size = (size + 3) & ~size_t{3};
        const DWORD next = record.next != kAuto ? record.next : (i + 1 < records.size() ? DWORD(size) : 0);
        const DWORD nameBytes = record.nameBytes != kAuto ? record.nameBytes : realNameBytes;
        const size_t start = bytes.size();
        bytes.resize(start + size, 0);
        std::memcpy(&bytes[start], &next, 4);
        std::memcpy(&bytes[start + 4], &record.action, 4);
        std::memcpy(&bytes[start + 8], &nameBytes, 4);
        std::memcpy(&bytes[start + 12], record.name, realNameBytes);
    }
    return bytes;
}

// The bytes end at the last readable byte before a page the process may not
// touch.
class GuardedBuffer
{
public:
    explicit GuardedBuffer(const Bytes& bytes) : m_size(static_cast<DWORD>(bytes.size()))
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        const size_t dataPages = (bytes.size() + page - 1) / page + 1;
        m_base = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(m_base + dataPages * page, page, PAGE_NOACCESS, &old);
        m_data = m_base + dataPages * page - bytes.size();
        if (!bytes.empty())
            std::memcpy(m_data, bytes.data(), bytes.size());
    }
    ~GuardedBuffer() { VirtualFree(m_base, 0, MEM_RELEASE); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    const uint8_t* data() const { return m_data; }
    DWORD size() const { return m_size; }

private:
    uint8_t* m_base = nullptr;
    uint8_t* m_data = nullptr;
    DWORD m_size;
};

class RecordingHandler : public CDirectoryChangeHandler
{
public:
    std::vector<std::wstring> events;

    void OnFileAdded(const wchar_t* path) override { events.push_back(L"added " + std::wstring(path)); }
    void OnFileRemoved(const wchar_t* path) override { events.push_back(L"removed " + std::wstring(path)); }
    void OnFileRenamed(const wchar_t* oldPath, const wchar_t* newPath) override
    {
        events.push_back(L"renamed " + std::wstring(oldPath) + L" > " + newPath);
    }
    void OnFileModified(const wchar_t* path) override { events.push_back(L"modified " + std::wstring(path)); }
};

struct DispatchCase
{
    const char* what;
    const wchar_t* folder;
    std::vector<std::vector<RecordSpec>> buffers;
    std::vector<std::wstring> expected;
};

std::vector<std::wstring> Dispatched(const DispatchCase& c)
{
    CDirectoryChangeDispatcher dispatcher(c.folder);
    RecordingHandler handler;
    for (const auto& records : c.buffers) {
        GuardedBuffer buffer(BuildBuffer(records));
        dispatcher.Dispatch(&handler, buffer.data(), buffer.size());
    }
    return handler.events;
}

TEST(DirectoryChangeDispatcher, ReportsEachRecordWithOneBackslashBetweenFolderAndName)
{
    const DispatchCase cases[] = {
        {"without trailing backslash",
         L"C:\\pics",
         {{{FILE_ACTION_ADDED, L"a.jpg"}, {FILE_ACTION_REMOVED, L"b.jpg"}, {FILE_ACTION_MODIFIED, L"c.jpg"}}},
         {L"added C:\\pics\\a.jpg", L"removed C:\\pics\\b.jpg", L"modified C:\\pics\\c.jpg"}},
        {"with trailing backslash",
         L"C:\\pics\\",
         {{{FILE_ACTION_ADDED, L"a.jpg"}}},
         {L"added C:\\pics\\a.jpg"}},
        {"subfolder name",
         L"C:\\pics",
         {{{FILE_ACTION_ADDED, L"sub\\a.jpg"}}},
         {L"added C:\\pics\\sub\\a.jpg"}},
        {"unknown action skipped, the walk goes on",
         L"C:\\pics",
         {{{9, L"x.jpg"}, {FILE_ACTION_ADDED, L"a.jpg"}}},
         {L"added C:\\pics\\a.jpg"}},
    };
    for (const DispatchCase& c : cases)
        EXPECT_EQ(Dispatched(c), c.expected) << c.what;
}

TEST(DirectoryChangeDispatcher, PairsRenameNamesInOneBufferAndAcrossTwo)
{
    const DispatchCase cases[] = {
        {"pair in one buffer",
         L"C:\\pics",
         {{{FILE_ACTION_RENAMED_OLD_NAME, L"a.jpg"}, {FILE_ACTION_RENAMED_NEW_NAME, L"b.jpg"}}},
         {L"renamed C:\\pics\\a.jpg > C:\\pics\\b.jpg"}},
        {"old name ends the first buffer, new name starts the second",
         L"C:\\pics",
         {{{FILE_ACTION_ADDED, L"x.jpg"}, {FILE_ACTION_RENAMED_OLD_NAME, L"a.jpg"}},
          {{FILE_ACTION_RENAMED_NEW_NAME, L"b.jpg"}, {FILE_ACTION_ADDED, L"y.jpg"}}},
         {L"added C:\\pics\\x.jpg", L"renamed C:\\pics\\a.jpg > C:\\pics\\b.jpg", L"added C:\\pics\\y.jpg"}},
        {"old name without a new name is gone",
         L"C:\\pics",
         {{{FILE_ACTION_RENAMED_OLD_NAME, L"a.jpg"}}, {{FILE_ACTION_ADDED, L"y.jpg"}}},
         {L"removed C:\\pics\\a.jpg", L"added C:\\pics\\y.jpg"}},
        {"old name followed by another action in the same buffer",
         L"C:\\pics",
         {{{FILE_ACTION_RENAMED_OLD_NAME, L"a.jpg"}, {FILE_ACTION_ADDED, L"y.jpg"}}},
         {L"removed C:\\pics\\a.jpg", L"added C:\\pics\\y.jpg"}},
        {"new name without an old name is new",
         L"C:\\pics",
         {{{FILE_ACTION_RENAMED_NEW_NAME, L"b.jpg"}}},
         {L"added C:\\pics\\b.jpg"}},
    };
    for (const DispatchCase& c : cases)
        EXPECT_EQ(Dispatched(c), c.expected) << c.what;
}

TEST(DirectoryChangeDispatcher, StopsAtRecordsThatLeaveTheBuffer)
{
    const DispatchCase cases[] = {
        {"next offset past the buffer",
         L"C:\\pics",
         {{{FILE_ACTION_ADDED, L"a.jpg", 0x10000}, {FILE_ACTION_ADDED, L"b.jpg"}}},
         {L"added C:\\pics\\a.jpg"}},
        {"next offset just past the last byte",
         L"C:\\pics",
         {{{FILE_ACTION_ADDED, L"a.jpg", 0x7FFFFFF0u}}},
         {L"added C:\\pics\\a.jpg"}},
        {"name longer than the buffer", L"C:\\pics", {{{FILE_ACTION_ADDED, L"a.jpg", kAuto, 4000}}}, {}},
        {"second record's name longer than the buffer",
         L"C:\\pics",
         {{{FILE_ACTION_ADDED, L"a.jpg"}, {FILE_ACTION_ADDED, L"b.jpg", kAuto, 0xFFFFFFF0u}}},
         {L"added C:\\pics\\a.jpg"}},
        {"old name whose new name lies past the buffer",
         L"C:\\pics",
         {{{FILE_ACTION_RENAMED_OLD_NAME, L"a.jpg", 0x1000}}},
         {L"removed C:\\pics\\a.jpg"}},
    };
    for (const DispatchCase& c : cases)
        EXPECT_EQ(Dispatched(c), c.expected) << c.what;
}

TEST(DirectoryChangeDispatcher, TruncatedAndEmptyBuffersReportNothing)
{
    RecordingHandler handler;
    CDirectoryChangeDispatcher dispatcher(L"C:\\pics");
    const Bytes full = BuildBuffer({{FILE_ACTION_ADDED, L"a.jpg"}});
    for (size_t size : {size_t{0}, size_t{4}, size_t{11}, size_t{12}, size_t{15}}) {
        GuardedBuffer buffer(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)));
        dispatcher.Dispatch(&handler, buffer.data(), buffer.size());
    }
    EXPECT_TRUE(handler.events.empty());
}

TEST(DirectoryChangeDispatcher, EmptyBufferIsToldApart)
{
    const Bytes zeros(16, 0);
    const Bytes one = BuildBuffer({{FILE_ACTION_ADDED, L"a.jpg"}});
    struct
    {
        const char* what;
        Bytes bytes;
        bool empty;
    } cases[] = {
        {"no bytes", {}, true},
        {"zeroed first record", zeros, true},
        {"shorter than a record header", Bytes(8, 1), true},
        {"one record", one, false},
    };
    for (const auto& c : cases) {
        GuardedBuffer buffer(c.bytes);
        EXPECT_EQ(CDirectoryChangeDispatcher::IsEmptyBuffer(buffer.data(), buffer.size()), c.empty) << c.what;
    }
}

TEST(DirectoryChangeDispatcher, WithoutHandlerDropsAPendingOldName)
{
    CDirectoryChangeDispatcher dispatcher(L"C:\\pics");
    RecordingHandler handler;
    GuardedBuffer first(BuildBuffer({{FILE_ACTION_RENAMED_OLD_NAME, L"a.jpg"}}));
    dispatcher.Dispatch(&handler, first.data(), first.size());
    EXPECT_TRUE(dispatcher.HasPendingRename());
    dispatcher.Dispatch(nullptr, first.data(), first.size());
    EXPECT_FALSE(dispatcher.HasPendingRename());
    GuardedBuffer second(BuildBuffer({{FILE_ACTION_RENAMED_NEW_NAME, L"b.jpg"}}));
    dispatcher.Dispatch(&handler, second.data(), second.size());
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"added C:\\pics\\b.jpg"});
}

} // namespace
