#include "base/core/Platform.h"

#include "transitions/DialogTransitionThemes.h"

#include "appcore/controls/DialogPrompts.h"
#include "appcore/messages/MessageBoxes.h"
#include "transitions/DialogTransitionTheme.h"
#include "transitions/TransitionTexts.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"

#include <memory>
#include <new>

namespace {

CTransitionDialogContext WithThemes(CTransitionThemeMgr* themes)
{
    CTransitionDialogContext context;
    context.themes = themes;
    return context;
}

} // namespace

CDialogTransitionThemes::CDialogTransitionThemes(HWND parent, CTransitionThemeMgr* themes)
    : CDialogTransitionThemes(parent, WithThemes(themes))
{}

CDialogTransitionThemes::CDialogTransitionThemes(HWND parent, const CTransitionDialogContext& context)
    : CDialogTransitionBase(kTemplateId, parent, context), m_themes(context.Themes()),
      m_preview(context.settings, m_themes)
{}

int CDialogTransitionThemes::DoModal()
{
    if (m_themes == nullptr)
        return IDCANCEL;
    return CDialogTransitionBase::DoModal() == IDOK ? IDOK : IDCANCEL;
}

int CDialogTransitionThemes::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    SetDialogIcons(m_window);
    m_themeList.SubclassDlgItem(kThemeListId, this);
    m_hasSample = m_preview.SetSampleImage(m_sampleSource);
    CreatePreview(m_preview);

    for (int i = 0; i < m_themes->GetCount(); ++i) {
        const int item = m_themeList.AddString(m_themes->GetDisplayName(i));
        ::SendMessageW(m_themeList, CB_SETITEMDATA, static_cast<WPARAM>(item),
                       reinterpret_cast<LPARAM>(m_themes->GetTheme(i)));
    }
    // A stored index the themes no longer reach opens on the first theme.
    m_themeList.SetCurSel(m_theme >= 0 && m_theme < m_themes->GetCount() ? m_theme : 0);
    CheckDlgButton(kRandomId, m_random ? BST_CHECKED : BST_UNCHECKED);
    PlaySelected();
    UpdateButtons();
    return CDialogTransitionBase::OnInitDialog(wParam, lParam);
}

void CDialogTransitionThemes::InitLayout()
{
    CResizableDialog::InitLayout();
    m_layout.SetAnchorById(kTextId, CResizeLayout::kStretch, CResizeLayout::kStay);
    m_layout.SetAnchorById(kPreviewBoxId, CResizeLayout::kStretch, CResizeLayout::kStretch);
    if (m_preview.GetHandle() != nullptr)
        m_layout.SetAnchor(m_preview, CResizeLayout::kStretch, CResizeLayout::kStretch);
    m_layout.SetAnchorById(kRandomId, CResizeLayout::kStay, CResizeLayout::kMove);
    m_layout.SetAnchorById(IDOK, CResizeLayout::kMove, CResizeLayout::kMove);
    m_layout.SetAnchorById(IDCANCEL, CResizeLayout::kMove, CResizeLayout::kMove);
}

CTransitionTheme* CDialogTransitionThemes::SelectedTheme() const
{
    return m_themes->GetTheme(m_themeList.GetCurSel());
}

void CDialogTransitionThemes::UpdateButtons()
{
    const CTransitionTheme* theme = SelectedTheme();
    const bool user = theme != nullptr && !theme->IsBuiltIn();
    // "None" and "Random" have no profiles of their own to copy.
    const bool copyable = theme != nullptr && theme->GetKind() == CTransitionTheme::kKindList;
    ::EnableWindow(::GetDlgItem(m_window, kEditId), user);
    ::EnableWindow(::GetDlgItem(m_window, kDeleteId), user);
    ::EnableWindow(::GetDlgItem(m_window, kCopyId), user || copyable);
}

void CDialogTransitionThemes::PlaySelected()
{
    const CTransitionTheme* theme = SelectedTheme();
    if (theme != nullptr) {
        m_preview.SetTheme(theme);
        return;
    }
    // The preview must not keep playing a theme that may be gone.
    m_preview.GetRunner().CancelTransition();
    m_preview.GetPlayer().SetTheme(nullptr);
}

void CDialogTransitionThemes::SelectEntry(int index)
{
    m_themeList.SetCurSel(index);
    UpdateButtons();
    PlaySelected();
}

bool CDialogTransitionThemes::RunThemeDialog(CTransitionTheme& theme, bool& modified)
{
    CDialogTransitionTheme dialog(m_window, m_context);
    dialog.GetTheme() = theme;
    if (m_hasSample)
        dialog.SetSampleImage(&m_preview.GetSampleImage());
    m_preview.Pause();
    const bool accepted = dialog.DoModal() == IDOK;
    m_preview.Play();
    if (!accepted)
        return false;
    theme = dialog.GetTheme();
    modified = dialog.IsModified();
    return true;
}

void CDialogTransitionThemes::OnAdd(bool copy)
{
    CTransitionTheme edited;
    if (copy) {
        const CTransitionTheme* selected = SelectedTheme();
        if (selected == nullptr)
            return;
        edited = *selected;
    }
    bool modified = false;
    if (!RunThemeDialog(edited, modified))
        return;
    std::unique_ptr<CTransitionTheme> theme(new (std::nothrow) CTransitionTheme(edited));
    if (!theme)
        return;
    // A copy of a built-in theme keeps the name it showed, now as its own.
    theme->SetDisplayName(theme->GetDisplayName());
    theme->SetNameId(0);
    theme->SetBuiltIn(false);
    theme->SetKind(CTransitionTheme::kKindList);
    if (!m_themes->AddUserTheme(std::move(theme)))
        return;
    const int index = m_themes->GetCount() - 1;
    const int item = m_themeList.AddString(m_themes->GetDisplayName(index));
    ::SendMessageW(m_themeList, CB_SETITEMDATA, static_cast<WPARAM>(item),
                   reinterpret_cast<LPARAM>(m_themes->GetTheme(index)));
    SelectEntry(item);
}

void CDialogTransitionThemes::OnEdit()
{
    const int index = m_themeList.GetCurSel();
    const CTransitionTheme* selected = m_themes->GetTheme(index);
    if (selected == nullptr || selected->IsBuiltIn())
        return;
    CTransitionTheme edited(*selected);
    bool modified = false;
    if (!RunThemeDialog(edited, modified) || !modified)
        return;
    // The preview plays the theme about to be overwritten.
    m_preview.GetRunner().CancelTransition();
    if (!m_themes->ReplaceTheme(index, edited)) {
        PlaySelected();
        return;
    }
    ::SendMessageW(m_themeList, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    const LRESULT item = ::SendMessageW(m_themeList, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(m_themes->GetDisplayName(index).GetText()));
    ::SendMessageW(m_themeList, CB_SETITEMDATA, static_cast<WPARAM>(item),
                   reinterpret_cast<LPARAM>(m_themes->GetTheme(index)));
    SelectEntry(index);
}

void CDialogTransitionThemes::OnDelete()
{
    const int index = m_themeList.GetCurSel();
    const CTransitionTheme* selected = m_themes->GetTheme(index);
    if (selected == nullptr || selected->IsBuiltIn())
        return;
    if (AskYesNo(LoadTransitionText(kDeleteQuestionId)) != IDYES)
        return;
    // The preview may be playing the theme about to go: it lets go first,
    // and nothing runs between the removal and the next choice.
    m_preview.GetRunner().CancelTransition();
    m_preview.GetPlayer().SetTheme(nullptr);
    if (!m_themes->RemoveTheme(index)) {
        PlaySelected();
        return;
    }
    ::SendMessageW(m_themeList, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    const int count = m_themeList.GetCount();
    SelectEntry(index < count ? index : count - 1);
}

void CDialogTransitionThemes::OnOk()
{
    const int selected = m_themeList.GetCurSel();
    if (selected < 0)
        return;
    m_theme = selected;
    m_random = IsDlgButtonChecked(kRandomId);
    ::EndDialog(m_window, IDOK);
}

LRESULT CDialogTransitionThemes::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case kThemeListId:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                UpdateButtons();
                PlaySelected();
            }
            return 0;
        case kAddId:
            OnAdd(false);
            return 0;
        case kCopyId:
            OnAdd(true);
            return 0;
        case kEditId:
            OnEdit();
            return 0;
        case kDeleteId:
            OnDelete();
            return 0;
        case IDOK:
            OnOk();
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        default:
            break;
        }
    }
    return CDialogTransitionBase::HandleMessage(message, wParam, lParam);
}
