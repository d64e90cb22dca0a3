#include "base/core/Platform.h"

#include "services/basic/cropboard/EditorServiceCropboard.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"

#include <new>

int CEditorServiceCropboard::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEditorService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IEditorService*>(this);
    return 1;
}

IEditorService* CEditorServiceCropboard::Clone()
{
    return new (std::nothrow) CEditorServiceCropboard(m_editor);
}

int CEditorServiceCropboard::Open(CEditorServiceParam* param)
{
    if (param == nullptr || param->inputKind != kInputCurrentImage || param->input == nullptr)
        return 0;
    m_frame.SetController(m_controller);
    m_frame.SetObserver(this);

    bool shown = false;
    {
        CImage picture;
        Stream* input = param->input;
        input->Seek(0, 0, nullptr);
        CImageDataHelper reader(input);
        if (reader.DecodeImage(&picture, 0) >= 0)
            shown = m_frame.Create(param->owner, param->itemUri, &picture) != 0;
    }
    if (!shown) {
        if (!m_frame.IsWindowAlive())
            return 0;
        PostMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
    }

    SetMainWindow(&m_frame);
    // Ends when the frame window is destroyed (EndLoop) or on WM_QUIT, which
    // Run posts again for the enclosing loops.
    if (m_frame.IsWindowAlive())
        Run();
    SetMainWindow(nullptr);
    m_frame.SetObserver(nullptr);
    if (!shown)
        return 0;

    const int result = m_frame.GetResult();
    if (result == CCropboardFrame::kResultNone) {
        param->result = kEditorResultNothing;
        return 1;
    }
    CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
    if (!output)
        return 0;
    CImageDataHelper writer(output.Get());
    if (!writer.EncodeImage(m_frame.GetImage()))
        return 0;
    output->Seek(0, 0, nullptr);
    if (param->output == nullptr)
        return 0;
    *param->output = output.Detach();
    param->result =
        result == CCropboardFrame::kResultOkAndSave ? kEditorResultApplyAndSave : kEditorResultApply;
    return 1;
}
