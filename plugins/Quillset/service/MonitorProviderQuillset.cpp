#include "base/core/Platform.h"

#include "plugins/Quillset/service/MonitorProviderQuillset.h"

#include "plugins/Quillset/QuillsetResources.h"

namespace quillset {

CMonitorProviderQuillset::CMonitorProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_MONITOR_NAME, IDS_QUILLSET_MONITOR_DESCRIPTION)
{}

int CMonitorProviderQuillset::CanMonitor(const wchar_t*)
{
    return 0;
}

int CMonitorProviderQuillset::CreateService(IMonitorService**)
{
    return 0;
}

void CMonitorProviderQuillset::NotifyBrushesAdded(const wchar_t*, const wchar_t*, int, int) {}

void CMonitorProviderQuillset::NotifyBrushRemoved(const wchar_t*, const wchar_t*, int, int) {}

} // namespace quillset
