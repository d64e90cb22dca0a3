#include "base/core/Platform.h"

#include "services/basic/cropboard/EditorServiceCropboard.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "services/bases/SessionWindowLoop.h"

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
    m_frame.SetCopyAllowed((param->flags & kEditorFlagNoCopyOut) == 0);

    bool shown = false;
    {
        CImage picture;
        Stream* input = param->input;
        input->Seek(0, 0, nullptr);
        CImageDataHelper reader(input);
        if (reader.DecodeImage(&picture, 0) >= 0)
            shown = m_frame.OpenTaking(param->owner, param->itemUri, picture);
    }
    if (!shown) {
        if (!m_frame.IsWindowAlive()) {
            m_frame.SetObserver(nullptr);
            return 0;
        }
        PostMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
    }

    // A quit that ends the loop with the frame still open closes the frame,
    // giving the main window back, and its result does not count.
    const bool ended = RunSessionWindowLoop(*this, m_frame);
    m_frame.SetObserver(nullptr);
    if (!shown)
        return 0;

    const int result = ended ? m_frame.GetResult() : CCropboardFrame::kResultNone;
    const CImage* cropped = m_frame.GetCroppedImage();
    if (result == CCropboardFrame::kResultNone || cropped == nullptr) {
        param->result = kEditorResultNothing;
        return 1;
    }
    if (param->output == nullptr)
        return 0;
    CImage copy;
    if (!copy.Copy(*cropped, true, true))
        return 0;
    CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
    if (!output)
        return 0;
    CImageDataHelper writer(output.Get());
    if (!writer.EncodeImage(&copy))
        return 0;
    output->Seek(0, 0, nullptr);
    *param->output = output.Detach();
    param->result =
        result == CCropboardFrame::kResultOkAndSave ? kEditorResultApplyAndSave : kEditorResultApply;
    return 1;
}
