#include "base/core/Platform.h"

#include "plugins/Pupilite/service/EditorServicePupilite.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "services/bases/SessionWindowLoop.h"

#include <new>

namespace pupilite {

int CEditorServicePupilite::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEditorService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IEditorService*>(this);
    return 1;
}

IEditorService* CEditorServicePupilite::Clone()
{
    return new (std::nothrow) CEditorServicePupilite(m_editor);
}

int CEditorServicePupilite::Open(CEditorServiceParam* param)
{
    if (param == nullptr || param->inputKind != kInputCurrentImage || param->input == nullptr)
        return 0;
    const wchar_t* title = param->itemUri != nullptr ? param->itemUri : L"";
    m_frame.SetController(m_controller);
    m_frame.SetObserver(this);
    m_frame.GetView().SetColorManagement((param->flags & kEditorFlagColorManagement) != 0 ? 1 : 0);

    bool prepared = false;
    {
        // The document takes the decoded picture over; what is left here is
        // empty.
        CImage picture;
        Stream* input = param->input;
        input->Seek(0, 0, nullptr);
        CImageDataHelper reader(input);
        if (reader.DecodeImage(&picture, 0) >= 0 && m_frame.Create(param->owner, title) != 0)
            prepared = m_frame.OpenImage(title, picture) != 0;
    }
    if (!prepared) {
        if (!m_frame.IsWindowAlive()) {
            m_frame.SetObserver(nullptr);
            return 0;
        }
        // The window is up but has nothing to edit: it closes through its
        // normal path, which gives the main window back.
        PostMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
    }

    const bool ended = RunSessionWindowLoop(*this, m_frame);
    m_frame.SetObserver(nullptr);
    if (!prepared)
        return 0;

    const int result = ended ? m_frame.GetResult() : kEditorResultNothing;
    if (result != kEditorResultApply && result != kEditorResultApplyAndSave) {
        param->result = kEditorResultNothing;
        return 1;
    }
    if (!WriteOutput(*param))
        return 0;
    param->result = result;
    return 1;
}

bool CEditorServicePupilite::WriteOutput(CEditorServiceParam& param)
{
    CImage* working = m_frame.GetWorkingImage();
    if (param.output == nullptr || working == nullptr)
        return false;
    CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
    if (!output)
        return false;
    CImageDataHelper writer(output.Get());
    if (!writer.EncodeImage(working))
        return false;
    output->Seek(0, 0, nullptr);
    *param.output = output.Detach();
    return true;
}

} // namespace pupilite
