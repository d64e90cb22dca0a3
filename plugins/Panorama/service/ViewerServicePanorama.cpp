#include "base/core/Platform.h"

#include "plugins/Panorama/service/ViewerServicePanorama.h"

#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/raster/Image.h"
#include "services/bases/SessionWindowLoop.h"

#include <new>

namespace panorama {

int CViewerServicePanorama::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOffSiteViewerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOffSiteViewerService*>(this);
    return 1;
}

IOffSiteViewerService* CViewerServicePanorama::Clone()
{
    return new (std::nothrow) CViewerServicePanorama(m_viewer);
}

int CViewerServicePanorama::View(COffSiteViewerServiceParam* param)
{
    if (param == nullptr || param->inputKind != kInputCurrentImage || param->input == nullptr)
        return 0;
    const wchar_t* title = param->itemUri != nullptr ? param->itemUri : L"";
    m_frame.SetFullScreenFlag(param->fullScreen != 0 ? 1 : 0);
    // The view keeps black unless the top byte says the colour is meant.
    m_frame.GetView().SetBackgroundColor(param->backgroundColor);
    m_frame.GetView().SetFlags(param->flags);
    m_frame.SetController(m_controller);
    m_frame.SetObserver(this);

    bool created = false;
    {
        // The view takes the decoded picture over.
        CImage picture;
        Stream* input = param->input;
        input->Seek(0, 0, nullptr);
        CImageDataHelper reader(input);
        if (reader.DecodeImage(&picture, 0) >= 0)
            created = m_frame.Create(param->owner, title, picture) != 0;
    }
    if (!created) {
        // A window that came up although its creation failed closes through
        // its normal path, which gives the main window back.
        if (m_frame.IsWindowAlive()) {
            PostMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
            RunSessionWindowLoop(*this, m_frame);
        }
        m_frame.SetObserver(nullptr);
        return 0;
    }

    RunSessionWindowLoop(*this, m_frame);
    m_frame.SetObserver(nullptr);
    param->modified = 0;
    return 1;
}

} // namespace panorama
