#include "base/core/Platform.h"

#include "window/colors/ColorSliderBox.h"

#include "window/colors/ColorBox.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

namespace {

// The channel of each row in RGB and in HSV mode.
constexpr int kRowChannels[2][CColorSliderBox::kRows] = {
    {CColorChannel::kRed, CColorChannel::kGreen, CColorChannel::kBlue, CColorChannel::kAlpha},
    {CColorChannel::kHue, CColorChannel::kSaturation, CColorChannel::kValue, CColorChannel::kAlpha},
};

} // namespace

CColorSliderBox::CColorSliderBox()
{
    for (int row = 1; row < kRows; ++row) {
        m_sliders[row].SetChannel(CColorChannel(kRowChannels[0][row]));
        m_inputs[row].SetChannel(CColorChannel(kRowChannels[0][row]));
    }
    SIZE text{};
    GetGuiTextExtent(text, CString(L"255"));
    m_textHeight = text.cy;
    m_inputWidth = text.cx + 8;
    m_sliderHeight = GetIconMetrics(true).cy + 8;
}

CColorSliderBox::~CColorSliderBox()
{
    // The children first: their windows are inside this one.
    for (int row = kRows - 1; row >= 0; --row) {
        if (m_inputs[row].GetHandle() != nullptr)
            m_inputs[row].DestroyWindow();
        m_sliders[row].Destroy();
    }
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorSliderBox::Create()
{
    if (m_owner == nullptr)
        return false;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    m_owner->GetHandle(), nullptr, nullptr);
}

void CColorSliderBox::SetColor(uint32_t color)
{
    if (m_notifying)
        return;
    m_value.SetFromBGRA(color);
    RefreshChildren();
}

void CColorSliderBox::SetMode(int mode)
{
    if (mode == CColorValue::kModeHSV)
        m_value.SetModeHSV();
    else
        m_value.SetModeRGB();
    const int modeIndex = mode == CColorValue::kModeHSV ? 1 : 0;
    for (int row = 0; row < kRows; ++row) {
        const CColorChannel channel(kRowChannels[modeIndex][row], m_value);
        m_sliders[row].SetChannel(channel);
        m_inputs[row].SetChannel(channel);
    }
}

int CColorSliderBox::RowHeight() const
{
    return m_sliderHeight > m_textHeight ? m_sliderHeight : m_textHeight;
}

int CColorSliderBox::GetPreferredHeight() const
{
    return kRows * RowHeight() + 20;
}

int CColorSliderBox::IsColorManaged() const
{
    return m_owner != nullptr ? m_owner->GetColorManagement() : 0;
}

void CColorSliderBox::RefreshChildren()
{
    for (int row = 0; row < kRows; ++row) {
        m_sliders[row].SetValue(m_value);
        m_inputs[row].SetValue(m_value);
    }
}

void CColorSliderBox::OnColorValueChanged(const CColorValue& value)
{
    m_value = value;
    m_notifying = 1;
    const uint32_t color = m_value.ToBGRA();
    if (!NotifyObservers<CColorChangeObserver>(
            [color](CColorChangeObserver* observer) { observer->OnColorChanged(color); }))
        return;
    m_notifying = 0;
    RefreshChildren();
}

void CColorSliderBox::MoveFocus(int id)
{
    const int row = id - kFirstInputId;
    if (row < 0 || row >= kRows)
        return;
    const HWND next = m_inputs[(row + 1) % kRows].GetHandle();
    if (next != nullptr)
        SetFocus(next);
}

void CColorSliderBox::GetSliderRect(const RECT& client, int row, RECT& rect) const
{
    const int top = client.top + 4 + row * (RowHeight() + 4);
    const int offset = m_textHeight > m_sliderHeight ? (m_textHeight - m_sliderHeight) / 2 : 0;
    rect =
        RECT{client.left + 4, top + offset, client.right - m_inputWidth - 6, top + offset + m_sliderHeight};
}

void CColorSliderBox::GetInputRect(const RECT& client, int row, RECT& rect) const
{
    const int top = client.top + 4 + row * (RowHeight() + 4);
    const int offset = m_sliderHeight > m_textHeight ? (m_sliderHeight - m_textHeight) / 2 : 0;
    rect = RECT{client.right - m_inputWidth - 4, top + offset, client.right - 4, top + offset + m_textHeight};
    InflateRect(&rect, -1, -1);
}

int CColorSliderBox::OnCreate()
{
    const RECT none{};
    for (int row = 0; row < kRows; ++row) {
        if (!m_sliders[row].Create(this, none))
            return -1;
        m_sliders[row].AddObserver(this);
    }
    for (int row = 0; row < kRows; ++row) {
        m_inputs[row].LoadValue(m_value);
        if (!m_inputs[row].Create(this, none, kFirstInputId + row))
            return -1;
        m_inputs[row].AddObserver(this);
    }
    return 0;
}

void CColorSliderBox::Layout()
{
    RECT client{};
    GetClientRect(m_window, &client);
    for (int row = 0; row < kRows; ++row) {
        RECT rect{};
        GetSliderRect(client, row, rect);
        if (m_sliders[row].GetHandle() != nullptr)
            m_sliders[row].MoveWindow(rect);
        GetInputRect(client, row, rect);
        if (m_inputs[row].GetHandle() != nullptr)
            m_inputs[row].MoveWindow(rect);
    }
}

void CColorSliderBox::Paint(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    for (int row = 0; row < kRows; ++row) {
        RECT rect{};
        GetInputRect(client, row, rect);
        InflateRect(&rect, 1, 1);
        DrawShadowFrame(dc, rect);
    }
}

LRESULT CColorSliderBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        Layout();
        break;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(m_window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        Paint(dc.GetSafeHdc());
        return 0;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
