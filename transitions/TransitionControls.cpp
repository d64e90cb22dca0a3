#include "base/core/Platform.h"

#include "transitions/TransitionControls.h"

#include <cwchar>

namespace TransitionControls {

const wchar_t* const kDurationPresets[5] = {L"250", L"500", L"1000", L"1500", L"2000"};
const wchar_t* const kBandPresets[8] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"};

namespace {

constexpr int kRowHeight = 44;
constexpr int kLabelTop = 8;
constexpr int kComboTop = 24;
// The combo's height includes its dropped list.
constexpr int kComboBottom = 104;

// Creates the label and the combo; the combo is null when the label could
// not be made (the row then takes only the label's height).
HWND CreateRow(HWND dialog, int placeholderId, int offset, int comboId, const CString& label,
               DWORD comboStyle, int& next)
{
    next = offset + kComboTop;
    HWND placeholder = ::GetDlgItem(dialog, placeholderId);
    if (dialog == nullptr || placeholder == nullptr)
        return nullptr;
    RECT rect{};
    ::GetWindowRect(placeholder, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    const int top = rect.top + offset;
    const int width = rect.right - rect.left;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    const WPARAM font = static_cast<WPARAM>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    CString text = label;
    text += L":";
    HWND labelWindow = ::CreateWindowExW(
        0, L"STATIC", text, WS_CHILD | WS_VISIBLE, rect.left, top + kLabelTop, width, kComboTop - kLabelTop,
        dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(comboId + 1)), instance, nullptr);
    if (labelWindow == nullptr)
        return nullptr;
    ::SendMessageW(labelWindow, WM_SETFONT, font, FALSE);
    HWND combo =
        ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | comboStyle,
                          rect.left, top + kComboTop, width, kComboBottom - kComboTop, dialog,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(comboId)), instance, nullptr);
    next = offset + kRowHeight;
    if (combo != nullptr)
        ::SendMessageW(combo, WM_SETFONT, font, FALSE);
    return combo;
}

} // namespace

int CreateNumberRow(HWND dialog, int placeholderId, int offset, int comboId, const CString& label,
                    int textLimit, const wchar_t* const* presets, int presetCount, unsigned value)
{
    int next = offset;
    HWND combo = CreateRow(dialog, placeholderId, offset, comboId, label, CBS_DROPDOWN, next);
    if (combo == nullptr)
        return next;
    ::SendMessageW(combo, CB_LIMITTEXT, static_cast<WPARAM>(textLimit), 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (::GetComboBoxInfo(combo, &info) && info.hwndItem != nullptr) {
        const LONG_PTR style = ::GetWindowLongPtrW(info.hwndItem, GWL_STYLE);
        ::SetWindowLongPtrW(info.hwndItem, GWL_STYLE, style | ES_NUMBER);
    }
    for (int i = 0; i < presetCount; ++i)
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(presets[i]));
    ::SetWindowTextW(combo, CString(value));
    return next;
}

int CreateListRow(HWND dialog, int placeholderId, int offset, int comboId, const CString& label,
                  const CTransitionEnumName* names, int count, int selection)
{
    int next = offset;
    HWND combo = CreateRow(dialog, placeholderId, offset, comboId, label, CBS_DROPDOWNLIST, next);
    if (combo == nullptr)
        return next;
    for (int i = 0; i < count; ++i) {
        const CString name = LoadTransitionText(names[i].displayId);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetText()));
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    return next;
}

void DestroyRow(HWND dialog, int comboId)
{
    if (HWND combo = ::GetDlgItem(dialog, comboId))
        ::DestroyWindow(combo);
    if (HWND label = ::GetDlgItem(dialog, comboId + 1))
        ::DestroyWindow(label);
}

bool OnNumberCommand(HWND dialog, int comboId, WPARAM wParam)
{
    if (LOWORD(wParam) != comboId)
        return false;
    const UINT code = HIWORD(wParam);
    if (code == CBN_EDITCHANGE)
        return true;
    if (code != CBN_SELCHANGE)
        return false;
    HWND combo = ::GetDlgItem(dialog, comboId);
    const LRESULT selected = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected >= 0) {
        wchar_t text[32] = {};
        if (::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0) < 32) {
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                           reinterpret_cast<LPARAM>(text));
            ::SetWindowTextW(combo, text);
        }
    }
    return true;
}

bool IsListCommand(int comboId, WPARAM wParam)
{
    const UINT code = HIWORD(wParam);
    return LOWORD(wParam) == comboId && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE);
}

bool ReadNumber(HWND dialog, int comboId, long long& value)
{
    HWND combo = ::GetDlgItem(dialog, comboId);
    if (combo == nullptr)
        return false;
    wchar_t text[32] = {};
    ::GetWindowTextW(combo, text, 32);
    value = std::wcstoll(text, nullptr, 10);
    return true;
}

bool ReadSelection(HWND dialog, int comboId, int& selection)
{
    HWND combo = ::GetDlgItem(dialog, comboId);
    if (combo == nullptr)
        return false;
    selection = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return true;
}

} // namespace TransitionControls
