#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test {

// Runs the tests' DDE client program (tests/app/dde/DdeClient.cpp) with its
// actions as a second process while this thread serves the conversations,
// and answers the client's result lines. The client must run elsewhere:
// Wine's DDE reaches another process only on a display, and a server
// refuses its own instance.
inline std::vector<std::string> RunDdeClient(const wchar_t* client, const CString& resultFile,
                                             const std::vector<std::wstring>& actions)
{
    std::wstring command = L"\"" + std::wstring(client) + L"\" \"" + resultFile.GetText() + L"\"";
    for (std::wstring action : actions) {
        // A backslash before the closing quote would escape it.
        if (!action.empty() && action.back() == L'\\')
            action += L'\\';
        command += L" \"" + action + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info)) {
        ADD_FAILURE() << "the DDE client did not start";
        return {};
    }
    CKernelHandle process(info.hProcess);
    CKernelHandle thread(info.hThread);
    const auto pump = [] {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    };
    // A client that hangs must not hang the test run; this bound is a safety
    // stop, not a measurement.
    const ULONGLONG giveUp = ::GetTickCount64() + 60000;
    HANDLE wait = process.Get();
    while (::MsgWaitForMultipleObjects(1, &wait, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) {
        pump();
        if (::GetTickCount64() > giveUp) {
            ::TerminateProcess(process.Get(), 3);
            ADD_FAILURE() << "the DDE client did not end";
            break;
        }
    }
    pump();
    std::vector<std::string> lines;
    FILE* file = _wfopen(resultFile, L"r");
    if (file == nullptr)
        return lines;
    char line[1024];
    while (fgets(line, sizeof(line), file) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        lines.push_back(text);
    }
    fclose(file);
    return lines;
}

} // namespace test
