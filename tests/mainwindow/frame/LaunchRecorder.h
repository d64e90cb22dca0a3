#pragma once

#include "base/core/Platform.h"

#include "base/shell/SystemUtilities.h"
#include "base/system/CommandLine.h"
#include "base/text/String.h"

#include <string>
#include <vector>

namespace test {

// One start of a program the shell was asked for.
struct CLaunch
{
    std::wstring file;
    std::wstring verb;
    std::wstring parameters;
};

// Stands in for the shell's execute for its life and records every start
// instead of making one; answer is what the caller is told.
class CLaunchRecorder
{
public:
    std::vector<CLaunch> launches;
    BOOL answer = TRUE;

    CLaunchRecorder()
    {
        s_current = this;
        m_previous = SetShellExecuteHandler(&Record);
    }
    ~CLaunchRecorder()
    {
        SetShellExecuteHandler(m_previous);
        s_current = nullptr;
    }
    CLaunchRecorder(const CLaunchRecorder&) = delete;
    CLaunchRecorder& operator=(const CLaunchRecorder&) = delete;

    // Deletes what a recorded start of the program's updater left: the
    // updater written into its own folder, its files list and the folder.
    void RemoveStartedUpdaters() const
    {
        for (const CLaunch& launch : launches) {
            const size_t slash = launch.file.rfind(L'\\');
            if (slash == std::wstring::npos)
                continue;
            const std::wstring folder = launch.file.substr(0, slash + 1);
            ::DeleteFileW(launch.file.c_str());
            ::DeleteFileW((folder + L"PixavonUpdater.lst").c_str());
            ::RemoveDirectoryW(folder.c_str());
        }
    }

    // The addresses the started instance would read from its command line
    // (the values before any switch), and whether it would also see a
    // switch.
    static std::vector<std::wstring> ReadAddresses(const CLaunch& launch, bool& anySwitch)
    {
        CCommandLine line;
        const std::wstring whole = L"Pixavon.exe " + launch.parameters;
        const int keys = line.ParseCommandLine(whole.c_str());
        std::vector<std::wstring> addresses;
        for (int i = 0; i < line.GetValueCount(L""); ++i) {
            CString value;
            line.GetValue(L"", i, value);
            addresses.emplace_back(value.GetText());
        }
        anySwitch = keys != (line.HasSwitch(L"") ? 1 : 0);
        return addresses;
    }

private:
    static BOOL Record(SHELLEXECUTEINFOW* info)
    {
        CLaunch launch;
        launch.file = info->lpFile != nullptr ? info->lpFile : L"";
        launch.verb = info->lpVerb != nullptr ? info->lpVerb : L"";
        launch.parameters = info->lpParameters != nullptr ? info->lpParameters : L"";
        s_current->launches.push_back(launch);
        return s_current->answer;
    }

    static inline CLaunchRecorder* s_current = nullptr;
    ShellExecuteHandler m_previous = nullptr;
};

} // namespace test
