#pragma once

#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardFrame.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/core/MessageDispatcher.h"

// One run of the crop board: Open shows the frame over the request's image
// and holds the caller in a message loop of its own until the frame window is
// gone, then hands the cropped image back in the request. Other windows keep
// getting their messages through that loop. A WM_QUIT that arrives meanwhile
// ends the loop and is posted again for the loops outside it.
//
// Made by the editor for one run, opened once and released by the caller on
// the main thread; the frame is a member and goes with it.
class CEditorServiceCropboard final : public IEditorService,
                                      public CMessageDispatcher,
                                      private CCropboardFrameObserver
{
public:
    explicit CEditorServiceCropboard(IEditor* editor) : m_editor(editor) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IEditor* GetEditor() override { return m_editor; }
    // A new editor service of the same editor, or null; the caller releases
    // it.
    IEditorService* Clone() override;
    void SetController(IEditorServiceController* controller) override { m_controller = controller; }
    // 1 when the frame ran, with the result 0 (nothing to apply), 1 (apply)
    // or 2 (apply and save) and, for 1 and 2, new output data holding the
    // picture as a one-frame container at position 0 (the caller owns it).
    // 0 for a null request, an input kind other than 2, no input data, a
    // picture that cannot be read or shown, or a result that cannot be
    // written.
    int Open(CEditorServiceParam* param) override;

    CCropboardFrame& GetFrame() { return m_frame; }

protected:
    ~CEditorServiceCropboard() override = default;

private:
    void OnCropboardFrameDestroyed() override { EndLoop(); }

    IEditor* m_editor;
    IEditorServiceController* m_controller = nullptr;
    CCropboardFrame m_frame;
};
