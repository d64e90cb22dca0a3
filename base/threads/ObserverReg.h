#pragma once

#include "base/threads/Observer.h"

// One registration of an observer with a target: the observer (not owned;
// null in an empty registration) and the two values it gave when it
// registered, handed back on request.
class CObserverReg
{
public:
    CObserverReg() = default;
    CObserverReg(CObserver* observer, void* data, int flags)
        : m_observer(observer), m_data(data), m_flags(flags)
    {}
    CObserverReg(const CObserverReg& other) = default;
    CObserverReg& operator=(const CObserverReg& other) = default;
    virtual ~CObserverReg() = default;

    CObserver* GetObserver() const { return m_observer; }
    void* GetData() const { return m_data; }
    int GetFlags() const { return m_flags; }
    void SetObserver(CObserver* observer) { m_observer = observer; }
    void SetData(void* data) { m_data = data; }
    void SetFlags(int flags) { m_flags = flags; }

private:
    CObserver* m_observer = nullptr;
    void* m_data = nullptr;
    int m_flags = 0;
};
