#include "base/core/Platform.h"

#include "plugins/Paint/service/ViewerServicePaint.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Paint/service/ViewerPaint.h"

#include <new>

namespace paint {

int CViewerPaint::CreateService(IOffSiteViewerService** session)
{
    return NewWorker<CViewerServicePaint>(session);
}

int CViewerServicePaint::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOffSiteViewerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOffSiteViewerService*>(this);
    return 1;
}

IOffSiteViewerService* CViewerServicePaint::Clone()
{
    return new (std::nothrow) CViewerServicePaint(m_viewer);
}

IServiceManager* CViewerServicePaint::GetServiceManager()
{
    return ManagerOf(m_viewer != nullptr ? m_viewer->GetProvider() : nullptr);
}

int CViewerServicePaint::View(COffSiteViewerServiceParam* param)
{
    if (param == nullptr || param->inputKind != kInputCurrentImage || param->input == nullptr)
        return 0;
    GetFrame().SetViewerRestrictions((param->flags & kViewerFlagRestricted) != 0);
    SFrameRun run;
    run.owner = param->owner;
    run.input = param->input;
    run.name = param->itemUri;
    run.controller = m_controller;
    run.colorManaged = (param->flags & kViewerFlagColorManagement) != 0;
    run.flatStyle = (param->flags & kViewerFlagFrameStyle1) != 0;
    run.viewer = true;
    run.settingsPrefix = CPaintFrame::kViewerPrefix;
    bool ended = false;
    if (!RunFrame(run, ended))
        return 0;

    param->modified = 0;
    if (ended && GetFrame().GetResultState() != CMainFrame::kResultNone &&
        (param->flags & kViewerFlagReturnSelection) != 0 && HandBackSelection(*param))
        param->modified = 1;
    return 1;
}

bool CViewerServicePaint::HandBackSelection(COffSiteViewerServiceParam& param)
{
    if (param.output == nullptr)
        return false;
    CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
    if (!output || !GetFrame().WriteSelection(output.Get()) || !output->Seek(0, 0, nullptr))
        return false;
    *param.output = output.Detach();
    return true;
}

} // namespace paint
