#pragma once

// The listener an archive extractor reports to, scripted by a test: known
// passwords and typed answers, a cancel after a number of queries, a stop
// after a number of entries; it records what was listed.
#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveHandlers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

class CScriptedArchiveHandler : public archive::CArchiveEnumHandler
{
public:
    // The key every password question must carry; any when empty.
    std::wstring expectedKey;
    std::vector<std::wstring> known;
    std::vector<std::wstring> answers; // one per question; beyond them the user declines
    int cancelAfterQueries = -1;       // IsCancelled turns true on this query (0 = at once)
    int stopAfterEntries = -1;

    int asked = 0;
    int queries = 0;
    std::vector<std::wstring> listed;
    std::vector<bool> folders;
    std::vector<uint64_t> sizes;
    std::vector<FILETIME> times;

    CScriptedArchiveHandler() = default;
    explicit CScriptedArchiveHandler(std::wstring key) : expectedKey(std::move(key)) {}

    bool GetKnownPassword(const wchar_t* key, CString& password) override
    {
        ExpectKey(key);
        if (known.empty())
            return false;
        password = CString(known.front().c_str());
        return true;
    }
    bool AskPassword(const wchar_t* key, CString& password) override
    {
        ExpectKey(key);
        const size_t index = static_cast<size_t>(asked++);
        if (index >= answers.size())
            return false;
        password = CString(answers[index].c_str());
        return true;
    }
    bool IsCancelled() override { return cancelAfterQueries >= 0 && queries++ >= cancelAfterQueries; }
    int OnEntry(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                const FILETIME* modified) override
    {
        EXPECT_NE(created, nullptr);
        EXPECT_NE(modified, nullptr);
        listed.emplace_back(name.GetText());
        folders.push_back(folder);
        sizes.push_back(size);
        times.push_back(modified != nullptr ? *modified : FILETIME{});
        if (stopAfterEntries >= 0 && static_cast<int>(listed.size()) >= stopAfterEntries)
            return archive::kArchiveEntryStop;
        return archive::kArchiveEntryContinue;
    }

private:
    void ExpectKey(const wchar_t* key) const
    {
        if (!expectedKey.empty()) {
            EXPECT_STREQ(key, expectedKey.c_str());
        }
    }
};

} // namespace test
