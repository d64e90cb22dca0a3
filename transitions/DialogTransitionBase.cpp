#include "base/core/Platform.h"

#include "transitions/DialogTransitionBase.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionPreview.h"
#include "transitions/TransitionThemeMgr.h"

namespace {

// The preview window's own control number; the templates never use it.
constexpr UINT kPreviewWindowId = 0x7F09;

// The program file itself, for a program whose language module is not set
// (yet): its templates are the English ones.
const CModule* ProgramModule()
{
    static CModule module;
    static const bool initialised = module.Initialize(::GetModuleHandleW(nullptr));
    (void)initialised;
    return &module;
}

} // namespace

CTransitionThemeMgr* CTransitionDialogContext::Themes() const
{
    return themes != nullptr ? themes : GetTransitionThemeManager();
}

CTransitionFactory* CTransitionDialogContext::Factory() const
{
    return factory != nullptr ? factory : GetTransitionFactory();
}

CDialogTransitionBase::CDialogTransitionBase(UINT templateId, HWND parent,
                                             const CTransitionDialogContext& context)
    : CResizableDialog(nullptr, templateId, parent, false), m_context(context)
{}

int CDialogTransitionBase::DoModal()
{
    const CModule* module = m_context.module;
    if (module == nullptr)
        module = GetAppTextModule();
    if (module == nullptr)
        module = ProgramModule();
    const DLGTEMPLATE* dialogTemplate = module->LoadDialogTemplate(m_templateId);
    // A language module without this template still has the program's.
    if (dialogTemplate == nullptr && module != ProgramModule()) {
        module = ProgramModule();
        dialogTemplate = module->LoadDialogTemplate(m_templateId);
    }
    m_resources = module;
    const int result = DoModalIndirect(dialogTemplate);
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

bool CDialogTransitionBase::GetMinTrackSize(CSize& size)
{
    if (m_minSize.cx == 0) {
        RECT rect{};
        ::GetWindowRect(m_window, &rect);
        m_minSize.cx = rect.right - rect.left;
    }
    size = m_minSize;
    return true;
}

bool CDialogTransitionBase::CreatePreview(CTransitionPreview& preview)
{
    preview.GetRunner().SetTickSource(m_context.ticks);
    preview.GetRunner().SetWaiter(m_context.waiter);
    if (!preview.Create(m_window, kPreviewWindowId))
        return false;
    HWND box = ::GetDlgItem(m_window, kPreviewBoxId);
    if (box != nullptr) {
        RECT rect{};
        ::GetWindowRect(box, &rect);
        ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(preview, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(box, SW_HIDE);
    }
    preview.EnsureSampleImages();
    preview.Play();
    return true;
}
