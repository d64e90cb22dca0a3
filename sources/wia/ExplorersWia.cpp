#include "base/core/Platform.h"

#include "sources/wia/ExplorersWia.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/text/StringImpl.h"
#include "services/model/ExplorerParams.h"
#include "sources/wia/WiaResourceIds.h"
#include "sources/wia/WiaText.h"

#include <new>

int COpenExplorerWia::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) && !SameGuid(iid, IID_IOffSiteExplorer) &&
        !SameGuid(iid, IID_IOpenExplorer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOpenExplorer*>(this);
    return 1;
}

const wchar_t* COpenExplorerWia::GetName()
{
    m_name = LoadWiaText(IDS_ACQUIRE_TITLE);
    return m_name;
}

const wchar_t* COpenExplorerWia::GetDescription()
{
    m_description = LoadWiaText(IDS_ACQUIRE_EXPLORER_DESCRIPTION);
    return m_description;
}

HICON COpenExplorerWia::GetIcon(int, int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ACQUIRE), IMAGE_ICON,
                                         size, size, LR_SHARED));
}

int COpenExplorerWia::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IOpenExplorer;
    return 1;
}

int COpenExplorerWia::CreateService(IOpenExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) COpenExplorerServiceWia(this, m_creator);
    return *session != nullptr ? 1 : 0;
}

int COpenExplorerServiceWia::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOpenExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOpenExplorerService*>(this);
    return 1;
}

int COpenExplorerServiceWia::Run(COpenExplorerParam* param)
{
    if (param == nullptr)
        return 0;
    // The main window's thread, where COM is already initialised.
    CWiaManager manager;
    if (!manager.Create(nullptr, m_creator)) {
        ShowErrorMessage(LoadWiaText(IDS_ACQUIRE_NO_WIA));
        return 0;
    }
    CString id, name;
    const int result = manager.SelectDevice(param->owner, id, name);
    if (result == -5)
        ShowErrorMessage(LoadWiaText(IDS_ACQUIRE_NO_DEVICE));
    if (result < 0 || param->address == nullptr)
        return 0;
    CString address(L"acquire://");
    address += name;
    address += L"/";
    param->address->SetString(address);
    return 1;
}
