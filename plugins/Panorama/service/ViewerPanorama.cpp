#include "base/core/Platform.h"

#include "plugins/Panorama/service/ViewerPanorama.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/service/ViewerServicePanorama.h"

#include <new>

namespace panorama {

int CViewerPanorama::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IViewer) && !SameGuid(iid, IID_IOffSiteViewer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOffSiteViewer*>(this);
    return 1;
}

const wchar_t* CViewerPanorama::GetName()
{
    kit::LoadLibraryText(IDS_PANORAMA_VIEWER_NAME, m_name);
    return m_name;
}

const wchar_t* CViewerPanorama::GetDescription()
{
    kit::LoadLibraryText(IDS_PANORAMA_VIEWER_DESCRIPTION, m_description);
    return m_description;
}

HICON CViewerPanorama::GetIcon(int, int size)
{
    return kit::LoadLibraryIcon(IDI_PANORAMA_VIEWER, size);
}

int CViewerPanorama::GetScore(const wchar_t*, int* score)
{
    // Answering 1 keeps the viewer command enabled for the item; the score 0
    // keeps the host from choosing the viewer on its own.
    if (score != nullptr)
        *score = 0;
    return 1;
}

int CViewerPanorama::CreateService(IOffSiteViewerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) CViewerServicePanorama(this);
    return *session != nullptr ? 1 : 0;
}

} // namespace panorama
