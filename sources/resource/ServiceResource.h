#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/BuiltInServiceBase.h"

// The built-in service that shows executables and libraries (".exe",
// ".dll") as folders of their bitmaps, icon groups, cursor groups and
// "image" resources, key "Resource": one object with four interface parts
// (the service, its open filter, its file types and its settings) and the
// owner of its source and data providers.
//
// Made, initialised and released by the service manager on the main thread;
// "ResourceAsFolder" is written there (Initialize, ShowSettings) and read
// without a lock by providers on any thread.
class CServiceResource final : public CBuiltInServiceBase,
                               public IFilterStringService,
                               public IFileTypeService,
                               public ISettingService
{
public:
    CServiceResource();

    // IKnown, for every part.
    int QueryInterface(const GUID& iid, void** object) override
    {
        return CBuiltInServiceBase::QueryInterface(iid, object);
    }
    void Release() override { CBuiltInServiceBase::Release(); }

    // IService: also reads "ResourceAsFolder".
    int Initialize(IServiceManager* manager) override;

    // IFilterStringService: an open filter only.
    const wchar_t* GetOpenFilter() override;
    const wchar_t* GetSaveFilter() override { return nullptr; }

    // IFileTypeService: ".exe" and ".dll", a new enumerator owned by the
    // caller.
    int EnumFileTypes(IEnumFileTypes** fileTypes) override;

    // ISettingService: the dialog over "ResourceAsFolder"; 1 when OK stored
    // the flag, 0 when cancelled.
    int HasSettings() override { return 1; }
    int ShowSettings(HWND owner) override;

    // Whether modules met in a folder listing are offered as containers.
    int GetResourceAsFolder() const { return m_resourceAsFolder; }
    // Keeps the flag and writes "ResourceAsFolder"; what OK in the settings
    // dialog does.
    void SetResourceAsFolder(int asFolder);

protected:
    ~CServiceResource() override;

    void* FindPart(const GUID& iid) override;
    void LoadText(UINT id, CString& text) override;

private:
    int m_resourceAsFolder = 1;
    CString m_openFilter;
};
