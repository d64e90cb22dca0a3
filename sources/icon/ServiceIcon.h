#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/BuiltInServiceBase.h"

class CMonitorProviderIcon;

// The Icon service: a Windows icon file (".ico") browsed like a folder, one
// item per image of its directory. Its providers list the images, read one
// image as an icon file of its own, add, replace and delete single images by
// rewriting the file, watch a file for the images the service itself
// changes, and offer "New Icon" on a file's context menu. Key, scheme and
// settings section "Icon".
//
// Made and initialised by the service manager on the main thread; its
// providers make one worker per request, which runs on the caller's thread.

class CServiceIcon final : public CBuiltInServiceBase
{
public:
    static constexpr const wchar_t* kKey = L"Icon";

    CServiceIcon();

    // Keeps the manager, reads "ServiceEnabled" and makes the providers in
    // the order the manager files them: source, data, explorer, monitor,
    // storage; 1.
    int Initialize(IServiceManager* manager) override;
    // Any nonzero value stores 1.
    int SetEnabled(int enabled) override { return CBuiltInServiceBase::SetEnabled(enabled != 0 ? 1 : 0); }

    // Lent; null before Initialize.
    ISourceProvider* GetSourceProvider() const { return m_sourceProvider; }
    CMonitorProviderIcon* GetMonitorProvider() const { return m_monitorProvider; }

private:
    ~CServiceIcon() override;

    void LoadText(UINT id, CString& text) override;

    ISourceProvider* m_sourceProvider = nullptr;
    CMonitorProviderIcon* m_monitorProvider = nullptr;
};
