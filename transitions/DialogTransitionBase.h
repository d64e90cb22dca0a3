#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"
#include "window/dialogs/ResizableDialog.h"

class CAppContext;
class CModule;
class CTickSource;
class CTransitionFactory;
class CTransitionPreview;
class CTransitionThemeMgr;
class CTransitionWaiter;

// What the transition dialogs work with, handed on from a dialog to the
// dialogs it opens. Every null member means the program's own: the language
// module's templates, the program's theme manager, factory and settings, and
// the previews' real clock and pauses (tests give a clock and waits of their
// own so no preview runs on real time).
struct CTransitionDialogContext
{
    const CModule* module = nullptr;
    CTransitionThemeMgr* themes = nullptr;
    CTransitionFactory* factory = nullptr;
    CAppContext* settings = nullptr;
    CTickSource* ticks = nullptr;
    CTransitionWaiter* waiter = nullptr;

    CTransitionThemeMgr* Themes() const;
    CTransitionFactory* Factory() const;
};

// The common ground of the transition dialogs: a resizable dialog from a
// template of the program's resources in the current language, centred on
// its owner, with the program's icons, a minimum height of kMinHeight and a
// live preview laid over a placeholder group box. Window thread only; modal.
class CDialogTransitionBase : public CResizableDialog
{
public:
    static constexpr int kTextId = 1661;
    static constexpr int kPreviewBoxId = 1108;
    static constexpr int kMinHeight = 400;

    CDialogTransitionBase(UINT templateId, HWND parent, const CTransitionDialogContext& context);

    // 1 for OK, 2 for Cancel, -1 when the template is missing.
    int DoModal() override;
    bool ShouldAutoCenter() override { return true; }
    // The initial width and kMinHeight, unless the subclass says otherwise.
    bool GetMinTrackSize(CSize& size) override;

    const CTransitionDialogContext& GetContext() const { return m_context; }
    // The module the template came from (and the icons come from); null
    // before DoModal.
    const CModule* GetResourceModule() const { return m_resources; }

protected:
    // Creates preview as a visible child over the placeholder box (then
    // hidden), gives it the context's clock and waits, makes sure it has
    // samples and plays it. False when the window cannot be made.
    bool CreatePreview(CTransitionPreview& preview);

    CTransitionDialogContext m_context;
    const CModule* m_resources = nullptr;
    CSize m_minSize{0, kMinHeight};
};
