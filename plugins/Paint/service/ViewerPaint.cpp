#include "base/core/Platform.h"

#include "plugins/Paint/service/ViewerPaint.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

int CViewerPaint::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IViewer) && !SameGuid(iid, IID_IOffSiteViewer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOffSiteViewer*>(this);
    return 1;
}

const wchar_t* CViewerPaint::GetName()
{
    kit::LoadLibraryText(IDS_PAINT_VIEWER_NAME, m_name);
    return m_name;
}

const wchar_t* CViewerPaint::GetDescription()
{
    kit::LoadLibraryText(IDS_PAINT_VIEWER_DESCRIPTION, m_description);
    return m_description;
}

HICON CViewerPaint::GetIcon(int, int size)
{
    return kit::LoadLibraryIcon(IDI_PAINT_EDITOR, size);
}

int CViewerPaint::GetScore(const wchar_t*, int* score)
{
    // Answering 1 keeps the viewer command enabled for the item; the score 0
    // keeps the host from choosing the viewer on its own.
    if (score != nullptr)
        *score = 0;
    return 1;
}

} // namespace paint
