#include "base/core/Platform.h"

#include "sources/common/MonitorProviderCachedFile.h"

#include "base/core/Result.h"
#include "base/threads/ScopedLock.h"
#include "sources/common/CommonIds.h"
#include "sources/common/CommonText.h"

#include <algorithm>
#include <new>

CMonitorProviderCachedFile::CMonitorProviderCachedFile(IService* service, CachedUriTest uriTest)
    : CSourceProviderBase(service, L"MonitorProvider", kCommonTexts, kCommonTextCount,
                          IDS_CACHED_MONITOR_NAME, IDS_CACHED_MONITOR_DESCRIPTION),
      m_uriTest(uriTest)
{}

int CMonitorProviderCachedFile::CanMonitor(const wchar_t* uri)
{
    return uri != nullptr && m_uriTest != nullptr && m_uriTest(uri) != 0 ? 1 : 0;
}

int CMonitorProviderCachedFile::CreateService(IMonitorService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CMonitorServiceCachedFile(this);
    return *worker != nullptr ? 1 : 0;
}

bool CMonitorProviderCachedFile::AddMonitor(CMonitorServiceCachedFile* monitor)
{
    if (monitor == nullptr)
        return false;
    CScopedLock lock(m_lock);
    try {
        m_monitors.push_back(monitor);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CMonitorProviderCachedFile::RemoveMonitor(CMonitorServiceCachedFile* monitor)
{
    CScopedLock lock(m_lock);
    const auto found = std::find(m_monitors.begin(), m_monitors.end(), monitor);
    if (found == m_monitors.end())
        return false;
    m_monitors.erase(found);
    return true;
}

void CMonitorProviderCachedFile::NotifyRemoved(const wchar_t* uri)
{
    if (uri == nullptr)
        return;
    CScopedLock lock(m_lock);
    for (CMonitorServiceCachedFile* monitor : m_monitors)
        monitor->OnItemRemoved(uri);
}

int CMonitorProviderCachedFile::GetMonitorCount()
{
    CScopedLock lock(m_lock);
    return static_cast<int>(m_monitors.size());
}

CMonitorServiceCachedFile::CMonitorServiceCachedFile(CMonitorProviderCachedFile* provider)
    : CMonitorServiceBase(provider), m_owner(provider)
{}

CMonitorServiceCachedFile::~CMonitorServiceCachedFile()
{
    if (m_started)
        Stop();
}

int CMonitorServiceCachedFile::OnStart(const wchar_t* uri)
{
    if (*uri == L'\0' || GetController() == nullptr || m_started || m_owner == nullptr)
        return kResultFail;
    m_uri = uri;
    if (!m_owner->AddMonitor(this))
        return kResultFail;
    m_started = true;
    return 0;
}

int CMonitorServiceCachedFile::Stop()
{
    if (!m_started || m_owner == nullptr || !m_owner->RemoveMonitor(this))
        return kResultFail;
    m_started = false;
    return 0;
}

void CMonitorServiceCachedFile::OnItemRemoved(const wchar_t* uri)
{
    IMonitorServiceController* controller = GetController();
    if (controller != nullptr)
        controller->ItemRemoved(uri);
}
