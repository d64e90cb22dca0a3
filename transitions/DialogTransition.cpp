#include "base/core/Platform.h"

#include "transitions/DialogTransition.h"

#include "appcore/controls/DialogPrompts.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionReg.h"

CDialogTransition::CDialogTransition(HWND parent, const CTransitionDialogContext& context)
    : CDialogTransitionBase(kTemplateId, parent, context), m_preview(context.settings, context.Themes())
{
    m_minSize = CSize(kMinWidth, kMinHeight);
}

int CDialogTransition::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    SetDialogIcons(m_window);
    m_kinds.SubclassDlgItem(kKindListId, this);
    ::ShowWindow(::GetDlgItem(m_window, kControlsBoxId), SW_HIDE);
    CreatePreview(m_preview);

    CTransitionFactory* factory = m_context.Factory();
    const int count = factory != nullptr ? factory->GetCount() : 0;
    int selected = -1;
    for (int i = 0; i < count; ++i) {
        CTransitionReg* reg = factory->GetReg(i);
        const int item = m_kinds.AddString(reg->GetName());
        ::SendMessageW(m_kinds, CB_SETITEMDATA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(reg));
        if (m_profile && m_profile->GetKind() == reg->GetIndex())
            selected = item;
    }
    // A profile of a kind the factory does not have starts over from the
    // first kind, like no profile at all.
    if (selected < 0 && count > 0) {
        selected = 0;
        m_profile = factory->GetReg(0)->GetProfileCopy();
    }
    m_kinds.SetCurSel(selected);
    // The layout is recorded before the kind's rows exist: rows are made and
    // destroyed as the kind changes, and stay where they are made.
    CResizableDialog::OnInitDialog(wParam, lParam);
    if (selected >= 0) {
        m_reg = reinterpret_cast<CTransitionReg*>(
            ::SendMessageW(m_kinds, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
        if (m_reg != nullptr && m_profile)
            m_reg->CreateControls(m_window, *m_profile, kControlsBoxId);
    }
    UpdatePreview();
    return TRUE;
}

void CDialogTransition::InitLayout()
{
    CResizableDialog::InitLayout();
    m_layout.SetAnchorById(kTextId, CResizeLayout::kStretch, CResizeLayout::kStay);
    m_layout.SetAnchorById(kSettingsBoxId, CResizeLayout::kStay, CResizeLayout::kStretch);
    m_layout.SetAnchorById(kControlsBoxId, CResizeLayout::kStay, CResizeLayout::kStretch);
    m_layout.SetAnchorById(kPreviewBoxId, CResizeLayout::kStretch, CResizeLayout::kStretch);
    if (m_preview.GetHandle() != nullptr)
        m_layout.SetAnchor(m_preview, CResizeLayout::kStretch, CResizeLayout::kStretch);
    m_layout.SetAnchorById(IDOK, CResizeLayout::kMove, CResizeLayout::kMove);
    m_layout.SetAnchorById(IDCANCEL, CResizeLayout::kMove, CResizeLayout::kMove);
}

void CDialogTransition::OnKindChanged()
{
    const int selected = m_kinds.GetCurSel();
    if (selected < 0)
        return;
    auto* reg = reinterpret_cast<CTransitionReg*>(
        ::SendMessageW(m_kinds, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    if (reg == nullptr || reg == m_reg)
        return;
    if (m_reg != nullptr)
        m_reg->DestroyControls(m_window);
    m_reg = reg;
    m_profile = m_reg->GetProfileCopy();
    if (m_profile)
        m_reg->CreateControls(m_window, *m_profile, kControlsBoxId);
    UpdatePreview();
}

void CDialogTransition::OnSettingsCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_reg == nullptr || !m_reg->OnControlCommand(m_window, wParam, lParam))
        return;
    // A missing control keeps the previous profile.
    std::unique_ptr<CTransitionProfile> profile = m_reg->EditProfile(m_window);
    if (!profile)
        return;
    m_profile = std::move(profile);
    UpdatePreview();
}

void CDialogTransition::UpdatePreview()
{
    m_previewTheme.DeleteProfiles();
    if (m_profile)
        m_previewTheme.AddProfile(m_profile->Clone());
    m_preview.SetTheme(&m_previewTheme);
}

LRESULT CDialogTransition::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDOK:
            // The current profile is kept up to date by every change.
            ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        case kKindListId:
            if (HIWORD(wParam) == CBN_SELCHANGE)
                OnKindChanged();
            return 0;
        default:
            OnSettingsCommand(wParam, lParam);
            break;
        }
    }
    return CDialogTransitionBase::HandleMessage(message, wParam, lParam);
}
