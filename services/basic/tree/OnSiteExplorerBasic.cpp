#include "base/core/Platform.h"

#include "services/basic/tree/OnSiteExplorerBasic.h"

#include "base/shell/ShellNamespace.h"
#include "services/basic/BasicText.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/tree/OnSiteExplorerServiceBasic.h"

#include <shlobj.h>

#include <new>

namespace {

constexpr UINT kNameText = 1320;
constexpr UINT kDescriptionText = 1330;
constexpr UINT kIconId = 205;

} // namespace

int COnSiteExplorerBasic::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) && !SameGuid(iid, IID_IOnSiteExplorer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOnSiteExplorer*>(this);
    return 1;
}

const wchar_t* COnSiteExplorerBasic::GetName()
{
    if (!GetSpecialFolderDisplayName(CSIDL_DRIVES, SHGDN_NORMAL, m_name) || m_name.IsEmpty())
        LoadBasicText(kNameText, m_name);
    return m_name;
}

const wchar_t* COnSiteExplorerBasic::GetDescription()
{
    LoadBasicText(kDescriptionText, m_description);
    return m_description;
}

HICON COnSiteExplorerBasic::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId), IMAGE_ICON, size, size, LR_SHARED));
}

int COnSiteExplorerBasic::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IOnSiteExplorer;
    return 1;
}

int COnSiteExplorerBasic::Accepts(const wchar_t* uri)
{
    if (uri == nullptr)
        return 0;
    return ParseLocalLocation(uri, nullptr, nullptr, nullptr) || IsShellUri(uri) ? 1 : 0;
}

int COnSiteExplorerBasic::CreateService(IOnSiteExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) COnSiteExplorerServiceBasic(this);
    return *session != nullptr ? 1 : 0;
}
