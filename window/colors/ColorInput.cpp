#include "base/core/Platform.h"

#include "window/colors/ColorInput.h"

#include "window/colors/ColorSliderBox.h"
#include "window/drawing/GuiText.h"

#include <cstdlib>

CColorInput::~CColorInput()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorInput::Create(CColorSliderBox* owner, const RECT& rect, int id)
{
    m_owner = owner;
    m_id = id;
    if (owner == nullptr)
        return false;
    if (!CEdit::Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, rect, owner->GetHandle(), static_cast<UINT>(id)))
        return false;
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
    SendMessageW(m_window, EM_LIMITTEXT, 3, 0);
    return true;
}

void CColorInput::SetChannel(const CColorChannel& channel)
{
    if (channel.GetChannel() == m_channel.GetChannel())
        return;
    m_channel = channel;
    LoadValue(channel.GetValue());
}

void CColorInput::SetValue(const CColorValue& value)
{
    if (m_notifying)
        return;
    LoadValue(value);
}

void CColorInput::LoadValue(const CColorValue& value)
{
    m_channel.SetValue(value);
    if (m_window != nullptr)
        WriteText();
}

void CColorInput::SetPosition(int number)
{
    if (number == m_channel.GetPosition())
        return;
    m_channel.SetPosition(number);
    if (m_window != nullptr)
        WriteText();
}

void CColorInput::WriteText()
{
    wchar_t text[16];
    _itow(m_channel.GetPosition(), text, 10);
    SetWindowTextW(m_window, text);
}

bool CColorInput::NotifyValue()
{
    m_notifying = 1;
    const CColorValue value = m_channel.GetValue();
    if (!NotifyObservers<CColorInputObserver>(
            [&value](CColorInputObserver* observer) { observer->OnColorValueChanged(value); }))
        return false;
    m_notifying = 0;
    return true;
}

bool CColorInput::NotifyMoveFocus()
{
    const int id = m_id;
    return NotifyObservers<CColorInputObserver>(
        [id](CColorInputObserver* observer) { observer->MoveFocus(id); });
}

void CColorInput::OnTextChanged()
{
    CString text;
    GetWindowText(text);
    const int number = _wtoi(text.GetText());
    if (number == m_channel.GetPosition())
        return;
    m_channel.SetPosition(number);
    if (!NotifyValue())
        return;
    // The number was clamped: show what was stored.
    if (number != m_channel.GetPosition())
        WriteText();
}

bool CColorInput::PreTranslateMessage(MSG* message)
{
    // Dispatched here so that Tab and the arrows reach the input even where a
    // dialog's navigation would take them first.
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

bool CColorInput::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE || static_cast<int>(LOWORD(wParam)) != m_id)
        return false;
    if (result != nullptr)
        *result = 1;
    OnTextChanged();
    return true;
}

LRESULT CColorInput::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = Default();
        WriteText();
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            NotifyMoveFocus();
            return 0;
        }
        if (wParam == VK_UP || wParam == VK_DOWN) {
            const int position = m_channel.GetPosition();
            const bool up = wParam == VK_UP;
            if (up ? position < m_channel.GetMax() : position > m_channel.GetMin()) {
                m_channel.SetPosition(position + (up ? 1 : -1));
                if (!NotifyValue())
                    return 0;
                WriteText();
            }
            return 0;
        }
        break;
    case WM_CHAR:
        // The Tab character of the key handled above; the edit would beep.
        if (wParam == L'\t')
            return 0;
        break;
    case WM_SETFOCUS:
        SendMessageW(m_window, EM_SETSEL, 0, -1);
        break;
    }
    return CEdit::HandleMessage(message, wParam, lParam);
}
