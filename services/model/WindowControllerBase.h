#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"

// The main window's side of editing and viewing sessions: one object with the
// viewer controller as its first part and the editor controller as its
// second. The window that hosts the sessions derives from it and places,
// hides and shows itself. Release does nothing (the window owns the object),
// nothing is ever cancelled and no cancel function is kept. Main thread only.
class CWindowControllerBase : public IOffSiteViewerServiceController, public IEditorServiceController
{
public:
    // Answers IKnown, IController, IWindowController and the viewer
    // controller with the first part and the editor controller with the
    // second. Any other identity answers 0 and leaves object untouched, so a
    // caller never takes a part the object does not carry.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int Reserved7() override;

    IOffSiteViewerServiceController* GetViewerController() { return this; }
    IEditorServiceController* GetEditorController() { return this; }

protected:
    CWindowControllerBase() = default;
    ~CWindowControllerBase() override = default;
};
