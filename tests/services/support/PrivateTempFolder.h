#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <string>

namespace test {

// Points TMP and TEMP at a folder of the test's own while it lives, so that
// the program's own folders under the temporary folder (the thumbnail
// cache's) are the test's: the real ones are shared with every other test
// process and may hold their files.
class CPrivateTempFolder
{
public:
    explicit CPrivateTempFolder(const CString& folder)
    {
        for (int i = 0; i < 2; ++i) {
            wchar_t value[MAX_PATH + 1] = {};
            const DWORD length = GetEnvironmentVariableW(kNames[i], value, MAX_PATH + 1);
            m_had[i] = length > 0 && length <= MAX_PATH;
            m_old[i] = value;
            SetEnvironmentVariableW(kNames[i], folder.GetText());
        }
    }
    ~CPrivateTempFolder()
    {
        for (int i = 0; i < 2; ++i)
            SetEnvironmentVariableW(kNames[i], m_had[i] ? m_old[i].c_str() : nullptr);
    }
    CPrivateTempFolder(const CPrivateTempFolder&) = delete;
    CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;

private:
    static constexpr const wchar_t* kNames[2] = {L"TMP", L"TEMP"};
    bool m_had[2] = {};
    std::wstring m_old[2];
};

} // namespace test
