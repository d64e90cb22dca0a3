#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/DlgTemplate.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

// A hidden modeless dialog made from a template in memory, destroyed with
// the object: the dialog-control tests fill and read its controls.
class CTemplateDialog
{
public:
    explicit CTemplateDialog(CDlgTemplate& dialogTemplate)
    {
        const DLGTEMPLATE* built = dialogTemplate.Build();
        if (built != nullptr)
            m_window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), built, nullptr, &PlainProc, 0);
        dialogTemplate.Release();
    }
    ~CTemplateDialog()
    {
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }
    CTemplateDialog(const CTemplateDialog&) = delete;
    CTemplateDialog& operator=(const CTemplateDialog&) = delete;
    operator HWND() const { return m_window; }

    std::wstring Text(int id) const
    {
        wchar_t text[256] = {};
        GetDlgItemTextW(m_window, id, text, 256);
        return text;
    }
    void SetText(int id, const wchar_t* text) { SetDlgItemTextW(m_window, id, text); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendDlgItemMessageW(m_window, id, message, wParam, lParam);
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(m_window, id)) != FALSE; }

private:
    static INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM)
    {
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }

    HWND m_window = nullptr;
};

// A small captioned pop-up in the dialogs' usual font.
inline void StartTemplate(CDlgTemplate& dialogTemplate)
{
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 240, 160);
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
}

// A drop-down's entries: text and item data, in order.
inline std::vector<std::pair<std::wstring, LPARAM>> ReadCombo(HWND combo)
{
    std::vector<std::pair<std::wstring, LPARAM>> entries;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        wchar_t text[128] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text, SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    return entries;
}

} // namespace test
