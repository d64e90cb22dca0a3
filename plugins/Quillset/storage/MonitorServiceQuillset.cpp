#include "base/core/Platform.h"

#include "plugins/Quillset/storage/MonitorServiceQuillset.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "plugins/Quillset/service/MonitorProviderQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/uri/BrushItems.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "services/model/ImageUpdate.h"

#include <cwchar>

namespace quillset {

CMonitorServiceQuillset::CMonitorServiceQuillset(CMonitorProviderQuillset* provider)
    : CMonitorServiceBase(provider), m_monitors(provider)
{}

CMonitorServiceQuillset::~CMonitorServiceQuillset()
{
    // The host stops a watch before releasing it; one that did not would
    // leave the provider a pointer to freed memory for the next change.
    if (m_started && m_monitors != nullptr)
        m_monitors->RemoveMonitor(this);
}

int CMonitorServiceQuillset::OnStart(const wchar_t* uri)
{
    if (uri[0] == L'\0' || GetController() == nullptr || m_started || m_monitors == nullptr)
        return kResultFail;
    // Kept before the worker is listed: the provider reads it under its lock.
    m_uri = uri;
    if (!m_monitors->AddMonitor(this))
        return kResultFail;
    m_started = true;
    return kResultOk;
}

int CMonitorServiceQuillset::Stop()
{
    if (!m_started || m_monitors == nullptr || !m_monitors->RemoveMonitor(this))
        return kResultFail;
    m_started = false;
    return kResultOk;
}

void CMonitorServiceQuillset::OnBrushesAdded(const wchar_t* uri, const wchar_t* setPath, int total, int first)
{
    IMonitorServiceController* controller = GetController();
    if (controller == nullptr || uri == nullptr || setPath == nullptr || std::wcscmp(uri, m_uri) != 0)
        return;
    CServiceQuillset* service = m_monitors->GetQuillsetService();
    ISourceProvider* owner = service != nullptr ? service->GetSourceProvider() : nullptr;
    const SBrushSetTimes times = ReadBrushSetTimes(setPath);
    CString title;
    CString extension;
    SplitBrushSetPath(setPath, title, extension);
    for (int index = first; index < total; ++index) {
        CString brushUri;
        CString name;
        MakeBrushNames(setPath, title, index, extension, &brushUri, &name);
        CKnownPtr<CImageSourceVirtualFile> source =
            CreateBrushSource(brushUri, name, extension, times, owner);
        if (!source)
            return;
        // Taken by the controller at 0; released here otherwise.
        if (controller->ItemAdded(source.Get()) >= 0)
            source.Detach();
    }
}

void CMonitorServiceQuillset::OnBrushRemoved(const wchar_t*, const wchar_t* setPath, int total, int index)
{
    IMonitorServiceController* controller = GetController();
    if (controller == nullptr || setPath == nullptr)
        return;
    CString removedUri;
    MakeBrushNamesOfSet(setPath, index, &removedUri, nullptr);
    if (controller->ItemRemoved(removedUri) < 0)
        return;
    for (int oldIndex = index + 1; oldIndex < total; ++oldIndex) {
        CKnownPtr<CImageUpdate> moved = MakeBrushUpdate(setPath, oldIndex, oldIndex - 1);
        if (!moved)
            return;
        if (controller->ItemChanged(moved->GetSourceUri(), moved.Get()) < 0)
            return;
        moved.Detach();
    }
}

} // namespace quillset
