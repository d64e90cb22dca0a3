#include "base/core/Platform.h"

#include "services/processors/cropboard/DialogCustomizeCropSize.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"

#include <cwchar>

namespace {

// The program's own resources, where no language module was set.
const CModule* ProgramResources()
{
    static CModule module;
    static const bool ready = module.Initialize(::GetModuleHandleW(nullptr));
    return ready ? &module : nullptr;
}

} // namespace

CDialogCustomizeCropSize::CDialogCustomizeCropSize(HWND parent, int width, int height, const CModule* module)
    : CDialog(nullptr, kTemplateId, parent, false), m_resources(module), m_width(width), m_height(height)
{
    if (m_resources == nullptr)
        m_resources = GetAppTextModule();
    if (m_resources == nullptr)
        m_resources = ProgramResources();
}

int CDialogCustomizeCropSize::DoModal()
{
    if (m_resources == nullptr)
        return -1;
    const int result = DoModalIndirect(m_resources->LoadDialogTemplate(kTemplateId));
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogCustomizeCropSize::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    const struct
    {
        int id;
        int value;
    } edits[] = {{kWidthId, m_width}, {kHeightId, m_height}};
    for (const auto& edit : edits) {
        ::SendDlgItemMessageW(m_window, edit.id, EM_LIMITTEXT, kMaxDigits, 0);
        CString text;
        if (edit.value > 0)
            text.Format(L"%d", edit.value);
        SetDlgItemText(edit.id, text);
    }
    return TRUE;
}

LRESULT CDialogCustomizeCropSize::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            if (OnOk())
                ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

bool CDialogCustomizeCropSize::ParseSide(const CString& text, int& side)
{
    const wchar_t* digits = text.GetText();
    if (digits == nullptr || *digits == 0)
        return false;
    long value = 0;
    for (const wchar_t* c = digits; *c != 0; ++c) {
        if (*c < L'0' || *c > L'9')
            return false;
        value = value * 10 + (*c - L'0');
        // Five digits reach 99999: the stored size keeps 16 bits a side.
        if (value > kMaxSide)
            return false;
    }
    if (value < 1)
        return false;
    side = static_cast<int>(value);
    return true;
}

bool CDialogCustomizeCropSize::OnOk()
{
    CString widthText, heightText;
    GetDlgItemText(kWidthId, widthText);
    GetDlgItemText(kHeightId, heightText);
    int width = 0, height = 0;
    if (!ParseSide(widthText, width) || !ParseSide(heightText, height))
        return false;
    m_width = width;
    m_height = height;
    return true;
}
