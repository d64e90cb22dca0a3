#include "base/core/Platform.h"

#include "plugins/Quillset/explorer/QuillsetNewExplorerQuillset.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/explorer/QuillsetNewExplorerServiceQuillset.h"
#include "plugins/Quillset/service/ExplorerProviderQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"

#include <new>

namespace quillset {

CQuillsetNewExplorerQuillset::CQuillsetNewExplorerQuillset(CExplorerProviderQuillset* provider)
    : m_provider(provider)
{}

int CQuillsetNewExplorerQuillset::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) && !SameGuid(iid, IID_IOffSiteExplorer) &&
        !SameGuid(iid, IID_IContextMenuExplorer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorer*>(this);
    return 1;
}

const wchar_t* CQuillsetNewExplorerQuillset::GetName()
{
    kit::LoadLibraryText(IDS_QUILLSET_NEW_BRUSH_NAME, m_name);
    return m_name;
}

const wchar_t* CQuillsetNewExplorerQuillset::GetDescription()
{
    kit::LoadLibraryText(IDS_QUILLSET_NEW_BRUSH_DESCRIPTION, m_description);
    return m_description;
}

HICON CQuillsetNewExplorerQuillset::GetIcon(int, int size)
{
    return kit::LoadLibraryIcon(IDI_QUILLSET_NEW_BRUSH, size);
}

int CQuillsetNewExplorerQuillset::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IContextMenuExplorer;
    return 1;
}

IExplorerProvider* CQuillsetNewExplorerQuillset::GetProvider()
{
    return m_provider;
}

bool CQuillsetNewExplorerQuillset::SplitBrushSet(const wchar_t* uri, CString& setPath)
{
    // The quick test first: the host asks about every location it shows.
    if (uri == nullptr || uri[0] == L'\0' || !IsBrushUriCandidate(uri))
        return false;
    CString path;
    CString brushPart;
    if (SplitBrushUri(uri, &path, &brushPart, false) == 0 || !brushPart.IsEmpty())
        return false;
    setPath = path;
    return true;
}

int CQuillsetNewExplorerQuillset::IsApplicable(const wchar_t* uri, int, CImageSourceSelection*)
{
    CString setPath;
    return SplitBrushSet(uri, setPath) ? 1 : 0;
}

int CQuillsetNewExplorerQuillset::CreateService(IContextMenuExplorerService** session)
{
    if (session == nullptr)
        return 0;
    IContextMenuExplorerService* made = new (std::nothrow) CQuillsetNewExplorerServiceQuillset(this);
    if (made == nullptr)
        return 0;
    *session = made;
    return 1;
}

} // namespace quillset
