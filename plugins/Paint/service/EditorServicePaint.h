#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/service/PaintFrameRun.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// One run of the paint editor: Open shows the paint frame over the
// request's layers, owned by the host's main window, and holds the caller in
// a message loop of its own until the frame is gone; then it hands the
// edited layers back in the request. Other windows keep getting their
// messages through that loop. A WM_QUIT that arrives meanwhile ends the loop
// and is posted again for the loops outside it; the run then applies
// nothing.
//
// GDI+ runs from Open until the worker goes, after its frame: the frame's
// brushes and pictures are GDI+ objects that must be gone before GDI+ ends.
//
// Made by the editor for one run, opened once and released by the caller on
// the main thread; the frame and the image service are members and go with
// it.
class CEditorServicePaint final : public IEditorService, public CPaintFrameRun
{
public:
    explicit CEditorServicePaint(IEditor* editor) : m_editor(editor) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IEditor* GetEditor() override { return m_editor; }
    // A new editing worker of the same editor, without controller, or null;
    // the caller releases it.
    IEditorService* Clone() override;
    void SetController(IEditorServiceController* controller) override { m_controller = controller; }
    // 1 when the frame ran, with the result 0 (nothing to apply), 1 ("OK")
    // or 2 ("OK & Save") and, for 1 and 2, new output data holding the
    // edited layers as a layered container at position 0 (the caller owns
    // it). 0, with the request's result and output untouched, for a null
    // request, an input kind other than 2, no input data, layers that cannot
    // be read, a frame that cannot be made or take them, or a result that
    // cannot be written.
    int Open(CEditorServiceParam* param) override;

    // Editor, provider, service, manager; null when a link is missing.
    IServiceManager* GetServiceManager() override;

private:
    ~CEditorServicePaint() override = default;

    IEditor* m_editor;
    IEditorServiceController* m_controller = nullptr;
};

} // namespace paint
