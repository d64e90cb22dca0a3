#include "base/core/Platform.h"

#include "plugins/Paint/service/EditorServicePaint.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Paint/service/EditorPaint.h"

#include <new>

namespace paint {

int CEditorPaint::CreateService(IEditorService** session)
{
    return NewWorker<CEditorServicePaint>(session);
}

int CEditorServicePaint::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEditorService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IEditorService*>(this);
    return 1;
}

IEditorService* CEditorServicePaint::Clone()
{
    return new (std::nothrow) CEditorServicePaint(m_editor);
}

IServiceManager* CEditorServicePaint::GetServiceManager()
{
    return ManagerOf(m_editor != nullptr ? m_editor->GetProvider() : nullptr);
}

int CEditorServicePaint::Open(CEditorServiceParam* param)
{
    if (param == nullptr || param->inputKind != kInputCurrentImage || param->input == nullptr)
        return 0;
    SFrameRun run;
    run.owner = param->owner;
    run.input = param->input;
    run.name = param->itemUri;
    run.controller = m_controller;
    run.colorManaged = (param->flags & kEditorFlagColorManagement) != 0;
    run.flatStyle = (param->flags & kEditorFlagFrameStyle1) != 0;
    bool ended = false;
    if (!RunFrame(run, ended))
        return 0;

    CMainFrame& frame = GetFrame();
    const int state = ended ? frame.GetResultState() : CMainFrame::kResultNone;
    if (state != CMainFrame::kResultOk && state != CMainFrame::kResultOkAndSave) {
        param->result = kEditorResultNothing;
        return 1;
    }
    if (param->output == nullptr)
        return 0;
    CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
    if (!output || !frame.WriteResult(output.Get()) || !output->Seek(0, 0, nullptr))
        return 0;
    *param->output = output.Detach();
    param->result = state == CMainFrame::kResultOkAndSave ? kEditorResultApplyAndSave : kEditorResultApply;
    return 1;
}

} // namespace paint
