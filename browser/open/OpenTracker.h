#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <vector>

// One place the user left: the browse's location and the item that was
// current there.
struct COpenTrackerEntry
{
    CString location;
    CString item;
};

// The back and forward stacks of the main frame's navigation commands,
// newest last, without a limit. A back step records the place it leaves
// with PushForward, a forward step with PushBack, any other opening with
// Push, which forgets the forward history.
//
// Window thread only; nothing here locks.
class COpenTracker
{
public:
    COpenTracker() = default;
    virtual ~COpenTracker() = default;

    // A new visit: 0, changing nothing, when the entry has no location;
    // otherwise onto the back stack with the forward stack emptied; 1.
    int Push(const COpenTrackerEntry& entry);
    int PushBack(const COpenTrackerEntry& entry);
    int PushForward(const COpenTrackerEntry& entry);

    // The newest entry, removed by the Pop forms; false when empty (entry is
    // then left as it was).
    bool PopBack(COpenTrackerEntry& entry);
    bool PopForward(COpenTrackerEntry& entry);
    bool PeekBack(COpenTrackerEntry& entry) const;
    bool PeekForward(COpenTrackerEntry& entry) const;

    bool CanGoBack() const { return !m_back.empty(); }
    bool CanGoForward() const { return !m_forward.empty(); }
    int GetBackCount() const { return static_cast<int>(m_back.size()); }
    int GetForwardCount() const { return static_cast<int>(m_forward.size()); }

private:
    std::vector<COpenTrackerEntry> m_back;
    std::vector<COpenTrackerEntry> m_forward;
};
