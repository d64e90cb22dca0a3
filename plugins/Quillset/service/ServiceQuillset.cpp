#include "base/core/Platform.h"

#include "plugins/Quillset/service/ServiceQuillset.h"

#include "image/color/ColorMath.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/service/DialogQuillsetServiceSetting.h"
#include "plugins/Quillset/service/EnumFileTypesQuillset.h"
#include "plugins/Quillset/service/ExplorerProviderQuillset.h"
#include "plugins/Quillset/service/MonitorProviderQuillset.h"
#include "plugins/Quillset/service/ProvidersQuillset.h"
#include "plugins/Quillset/service/StorageProviderQuillset.h"
#include "services/model/ServiceGuid.h"

#include <new>

namespace quillset {

int CServiceQuillset::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
        part = static_cast<IService*>(this);
    else if (SameGuid(iid, IID_IFilterStringService))
        part = static_cast<IFilterStringService*>(this);
    else if (SameGuid(iid, IID_IFileTypeService))
        part = static_cast<IFileTypeService*>(this);
    else if (SameGuid(iid, IID_ISettingService))
        part = static_cast<ISettingService*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

bool CServiceQuillset::OnInitialize()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr) {
        // Read as an integer and kept whole: the stored value is the COLORREF
        // itself, high byte included.
        int stored = static_cast<int>(GetBrushColor());
        settings->GetInt(kBrushColorKey, stored);
        SetBrushColor(static_cast<COLORREF>(stored));
    }
    AddProviders();
    // Without providers the service still loads: the host lists it, and it
    // offers nothing.
    return true;
}

void CServiceQuillset::AddProviders()
{
    // A provider that cannot be made is left out; the others keep their
    // order, and the pointers the other parts use stay null.
    Providers().RemoveAll();
    m_sourceProvider = nullptr;
    m_monitorProvider = nullptr;
    Providers().Add(new (std::nothrow) CDecodeProviderQuillset(this));
    Providers().Add(new (std::nothrow) CEncodeProviderQuillset(this));
    auto* source = new (std::nothrow) CSourceProviderQuillset(this);
    if (Providers().Add(source))
        m_sourceProvider = source;
    Providers().Add(new (std::nothrow) CDataProviderQuillset(this));
    Providers().Add(new (std::nothrow) CExplorerProviderQuillset(this));
    auto* monitor = new (std::nothrow) CMonitorProviderQuillset(this);
    if (Providers().Add(monitor))
        m_monitorProvider = monitor;
    Providers().Add(new (std::nothrow) CStorageProviderQuillset(this));
}

IMonitorProvider* CServiceQuillset::GetMonitorProvider() const
{
    return m_monitorProvider;
}

uint32_t CServiceQuillset::GetBrushPixel() const
{
    return ColorRefToOpaqueQuad(GetBrushColor());
}

const wchar_t* CServiceQuillset::GetOpenFilter()
{
    kit::LoadLibraryText(IDS_QUILLSET_OPEN_FILTER, m_openFilter);
    return m_openFilter;
}

const wchar_t* CServiceQuillset::GetSaveFilter()
{
    kit::LoadLibraryText(IDS_QUILLSET_SAVE_FILTER, m_saveFilter);
    return m_saveFilter;
}

int CServiceQuillset::EnumFileTypes(IEnumFileTypes** fileTypes)
{
    if (fileTypes == nullptr)
        return 0;
    IEnumFileTypes* made = new (std::nothrow) CEnumFileTypesQuillset();
    if (made == nullptr)
        return 0;
    *fileTypes = made;
    return 1;
}

int CServiceQuillset::ShowSettings(HWND owner)
{
    CDialogQuillsetServiceSetting dialog(owner);
    dialog.m_color = GetBrushColor();
    if (dialog.DoModal() != IDOK)
        return 0;
    SetBrushColor(dialog.m_color);
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SetInt(kBrushColorKey, static_cast<int>(dialog.m_color));
    return 1;
}

} // namespace quillset
