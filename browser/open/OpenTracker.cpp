#include "base/core/Platform.h"

#include "browser/open/OpenTracker.h"

namespace {

bool Peek(const std::vector<COpenTrackerEntry>& stack, COpenTrackerEntry& entry)
{
    if (stack.empty())
        return false;
    entry = stack.back();
    return true;
}

bool Pop(std::vector<COpenTrackerEntry>& stack, COpenTrackerEntry& entry)
{
    if (!Peek(stack, entry))
        return false;
    stack.pop_back();
    return true;
}

} // namespace

int COpenTracker::Push(const COpenTrackerEntry& entry)
{
    if (entry.location.IsEmpty())
        return 0;
    m_back.push_back(entry);
    m_forward.clear();
    return 1;
}

int COpenTracker::PushBack(const COpenTrackerEntry& entry)
{
    m_back.push_back(entry);
    return 1;
}

int COpenTracker::PushForward(const COpenTrackerEntry& entry)
{
    m_forward.push_back(entry);
    return 1;
}

bool COpenTracker::PopBack(COpenTrackerEntry& entry)
{
    return Pop(m_back, entry);
}

bool COpenTracker::PopForward(COpenTrackerEntry& entry)
{
    return Pop(m_forward, entry);
}

bool COpenTracker::PeekBack(COpenTrackerEntry& entry) const
{
    return Peek(m_back, entry);
}

bool COpenTracker::PeekForward(COpenTrackerEntry& entry) const
{
    return Peek(m_forward, entry);
}
