#pragma once

#include "base/core/Platform.h"

#include "plugins/Pupilite/editor/MainFrame.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/core/MessageDispatcher.h"

namespace pupilite {

// One run of the red-eye editor: Open shows the editor window over the
// request's image and holds the caller in a message loop of its own until
// the window is gone, then hands the working image back in the request.
// Other windows keep getting their messages through that loop. A WM_QUIT
// that arrives meanwhile ends the loop and is posted again for the loops
// outside it; the run then applies nothing.
//
// Made by the editor for one run, opened once and released by the caller on
// the main thread; the editor window is a member and goes with it.
class CEditorServicePupilite final : public IEditorService,
                                     public CMessageDispatcher,
                                     private CPupiliteFrameObserver
{
public:
    explicit CEditorServicePupilite(IEditor* editor) : m_editor(editor) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IEditor* GetEditor() override { return m_editor; }
    // A new editing service of the same editor, without controller, or null;
    // the caller releases it.
    IEditorService* Clone() override;
    void SetController(IEditorServiceController* controller) override { m_controller = controller; }
    // 1 when the editor window ran, with the result 0 (nothing to apply), 1
    // ("OK") or 2 ("OK & Save") and, for 1 and 2, new output data holding the
    // working image as a one-frame container at position 0 (the caller owns
    // it). 0, with the request's result and output untouched, for a null
    // request, an input kind other than 2, no input data, a picture that
    // cannot be read, a window that cannot be made or take the picture, or a
    // result that cannot be written.
    int Open(CEditorServiceParam* param) override;

    CMainFrame& GetFrame() { return m_frame; }

private:
    ~CEditorServicePupilite() override = default;

    void OnPupiliteFrameDestroyed() override { EndLoop(); }
    // The working image into new output data; false when there is none or
    // it cannot be written.
    bool WriteOutput(CEditorServiceParam& param);

    IEditor* m_editor;
    IEditorServiceController* m_controller = nullptr;
    CMainFrame m_frame;
};

} // namespace pupilite
