#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerProgressRecord.h"

// The main-thread side of a running operation (its progress dialog): told
// of each progress report, each replace question and the end, in the order
// the worker posted them, the end last. CImplementerBase::Deliver turns the
// operation's window messages into these calls.
class CImplementerObserver
{
public:
    virtual void OnProgress(const CImplementerProgressRecord& progress) = 0;
    // The answer to the replace question: 1 yes, 2 no,
    // 3 new name, 4 yes to all, 5 no to all, 6 new names for all, anything
    // else cancel. The worker waits until this returns.
    virtual int OnQuestion(const wchar_t* name, bool offerToAll) = 0;
    virtual void OnFinished(int result) = 0;

protected:
    ~CImplementerObserver() = default;
};
