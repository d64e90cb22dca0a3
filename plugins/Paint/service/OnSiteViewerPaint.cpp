#include "base/core/Platform.h"

#include "plugins/Paint/service/OnSiteViewerPaint.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

int COnSiteViewerPaint::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IViewer) && !SameGuid(iid, IID_IOnSiteViewer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOnSiteViewer*>(this);
    return 1;
}

const wchar_t* COnSiteViewerPaint::GetName()
{
    kit::LoadLibraryText(IDS_PAINT_VIEWER_NAME, m_name);
    return m_name;
}

const wchar_t* COnSiteViewerPaint::GetDescription()
{
    kit::LoadLibraryText(IDS_PAINT_VIEWER_DESCRIPTION, m_description);
    return m_description;
}

HICON COnSiteViewerPaint::GetIcon(int, int size)
{
    return kit::LoadLibraryIcon(IDI_PAINT_EDITOR, size);
}

int COnSiteViewerPaint::GetScore(const wchar_t*, int* score)
{
    if (score != nullptr)
        *score = 0;
    return 1;
}

} // namespace paint
