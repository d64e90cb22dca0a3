#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/service/PaintFrameRun.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// One run of the paint viewer: View shows the paint frame read-only over
// the request's layers, with every settings key under "Viewer", and holds
// the caller in a message loop of its own until the frame is gone. When the
// request asks for it (kViewerFlagReturnSelection) and the user confirmed,
// the selection goes back in the request. The program itself sets neither
// the restrictions nor that flag, so a viewer it opens hands nothing back.
//
// Made by the viewer for one run, opened once and released by the caller on
// the main thread; the frame and the image service are members and go with
// it, GDI+ after them.
class CViewerServicePaint final : public IOffSiteViewerService, public CPaintFrameRun
{
public:
    explicit CViewerServicePaint(IOffSiteViewer* viewer) : m_viewer(viewer) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IOffSiteViewer* GetViewer() override { return m_viewer; }
    IOffSiteViewerService* Clone() override;
    void SetController(IOffSiteViewerServiceController* controller) override { m_controller = controller; }
    // 1 after the frame showed the layers and closed, with modified 1 and
    // the selection as new output data when it was asked for and handed
    // back, else modified 0. 0, with the request untouched, for a null
    // request, an input kind other than 2, no input data, layers that cannot
    // be read or a frame that cannot be made or take them.
    int View(COffSiteViewerServiceParam* param) override;
    int Reserved6() override { return 0; }

    IServiceManager* GetServiceManager() override;

private:
    ~CViewerServicePaint() override = default;
    // The selection into new output data; false when there is none.
    bool HandBackSelection(COffSiteViewerServiceParam& param);

    IOffSiteViewer* m_viewer;
    IOffSiteViewerServiceController* m_controller = nullptr;
};

} // namespace paint
