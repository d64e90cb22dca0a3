#include "base/core/Platform.h"

#include "plugins/Quillset/service/MonitorProviderQuillset.h"

#include "base/threads/ScopedLock.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/storage/MonitorServiceQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"

#include <algorithm>
#include <new>

namespace quillset {

CMonitorProviderQuillset::CMonitorProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_MONITOR_NAME, IDS_QUILLSET_MONITOR_DESCRIPTION)
{}

int CMonitorProviderQuillset::CanMonitor(const wchar_t* uri)
{
    if (!IsBrushUriCandidate(uri))
        return 0;
    CString brushPart;
    if (SplitBrushUri(uri, nullptr, &brushPart, false) == 0)
        return 0;
    return brushPart.IsEmpty() ? 1 : 0;
}

int CMonitorProviderQuillset::CreateService(IMonitorService** worker)
{
    if (worker == nullptr)
        return 0;
    IMonitorService* made = new (std::nothrow) CMonitorServiceQuillset(this);
    if (made == nullptr)
        return 0;
    *worker = made;
    return 1;
}

bool CMonitorProviderQuillset::AddMonitor(CMonitorServiceQuillset* monitor)
{
    if (monitor == nullptr)
        return false;
    CScopedLock guard(m_lock);
    try {
        m_monitors.push_back(monitor);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CMonitorProviderQuillset::RemoveMonitor(CMonitorServiceQuillset* monitor)
{
    CScopedLock guard(m_lock);
    const auto found = std::find(m_monitors.begin(), m_monitors.end(), monitor);
    if (found == m_monitors.end())
        return false;
    m_monitors.erase(found);
    return true;
}

int CMonitorProviderQuillset::GetMonitorCount()
{
    CScopedLock guard(m_lock);
    return static_cast<int>(m_monitors.size());
}

void CMonitorProviderQuillset::NotifyBrushesAdded(const wchar_t* uri, const wchar_t* setPath, int total,
                                                  int first)
{
    CScopedLock guard(m_lock);
    for (CMonitorServiceQuillset* monitor : m_monitors)
        monitor->OnBrushesAdded(uri, setPath, total, first);
}

void CMonitorProviderQuillset::NotifyBrushRemoved(const wchar_t* uri, const wchar_t* setPath, int totalBefore,
                                                  int removed)
{
    CScopedLock guard(m_lock);
    for (CMonitorServiceQuillset* monitor : m_monitors)
        monitor->OnBrushRemoved(uri, setPath, totalBefore, removed);
}

} // namespace quillset
