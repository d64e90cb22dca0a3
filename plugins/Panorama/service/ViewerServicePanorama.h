#pragma once

#include "base/core/Platform.h"

#include "plugins/Panorama/frame/PanoramaViewFrame.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/core/MessageDispatcher.h"

namespace panorama {

// One run of the panorama viewer: View shows the panorama window over the
// request's image (in full screen when the request says so, on the request's
// background colour when its top byte is set) and holds the caller in a
// message loop of its own until the window is gone. Other windows keep
// getting their messages through that loop. A WM_QUIT that arrives meanwhile
// ends the loop and is posted again for the loops outside it.
//
// Made by the viewer for one run, opened once and released by the caller on
// the main thread; the panorama window is a member and goes with it.
class CViewerServicePanorama final : public IOffSiteViewerService,
                                     public CMessageDispatcher,
                                     private CPanoramaFrameObserver
{
public:
    explicit CViewerServicePanorama(IOffSiteViewer* viewer) : m_viewer(viewer) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IOffSiteViewer* GetViewer() override { return m_viewer; }
    // A new viewing service of the same viewer, without controller, or null;
    // the caller releases it.
    IOffSiteViewerService* Clone() override;
    void SetController(IOffSiteViewerServiceController* controller) override { m_controller = controller; }
    // 1 after the window showed the image and closed, with modified 0 (the
    // viewer never changes the item). 0, with the request untouched, for a
    // null request, an input kind other than 2, no input data, a picture
    // that cannot be read or a window that cannot be made.
    int View(COffSiteViewerServiceParam* param) override;
    int Reserved6() override { return 0; }

    CPanoramaViewFrame& GetFrame() { return m_frame; }

private:
    ~CViewerServicePanorama() override = default;

    void OnPanoramaFrameDestroyed() override { EndLoop(); }

    IOffSiteViewer* m_viewer;
    IOffSiteViewerServiceController* m_controller = nullptr;
    CPanoramaViewFrame m_frame;
};

} // namespace panorama
