#pragma once

#include "base/core/Platform.h"

#include "appcore/shell/ShellFileOperations.h"

#include <string>
#include <vector>

namespace test {

// One request the shell's file operation was given.
struct CShellOperation
{
    UINT function = 0;
    // The names before the list's final terminator, each with its own.
    std::wstring from;
    std::wstring to;
    bool toGiven = false;
    FILEOP_FLAGS flags = 0;
};

// Puts itself in place of the shell's file operation for its life and
// records every request. By default nothing is done and success is answered
// (so a recycle-bin delete can be checked under Wine, which deletes for good
// either way); passThrough lets the real operation run, and answer and
// abort shape what the caller is told.
class CShellOperationRecorder
{
public:
    std::vector<CShellOperation> operations;
    bool passThrough = false;
    int answer = 0;
    bool abort = false;

    CShellOperationRecorder()
    {
        s_current = this;
        m_previous = SetShellFileOperationHandler(&Record);
    }
    ~CShellOperationRecorder()
    {
        SetShellFileOperationHandler(m_previous);
        s_current = nullptr;
    }
    CShellOperationRecorder(const CShellOperationRecorder&) = delete;
    CShellOperationRecorder& operator=(const CShellOperationRecorder&) = delete;

    // The text of a list of names: every character up to the double
    // terminator, the single ones between names included.
    static std::wstring ReadList(const wchar_t* list)
    {
        std::wstring text;
        if (list == nullptr)
            return text;
        for (size_t i = 0; !(list[i] == L'\0' && list[i + 1] == L'\0'); ++i)
            text += list[i];
        return text;
    }

private:
    static int Record(SHFILEOPSTRUCTW* operation)
    {
        CShellOperationRecorder* self = s_current;
        CShellOperation entry;
        entry.function = operation->wFunc;
        entry.from = ReadList(operation->pFrom);
        entry.toGiven = operation->pTo != nullptr;
        entry.to = ReadList(operation->pTo);
        entry.flags = operation->fFlags;
        self->operations.push_back(entry);
        int result = self->answer;
        if (self->passThrough)
            result = ::SHFileOperationW(operation);
        if (self->abort)
            operation->fAnyOperationsAborted = TRUE;
        return result;
    }

    static inline CShellOperationRecorder* s_current = nullptr;
    ShellFileOperationHandler m_previous = nullptr;
};

} // namespace test
