#include "base/core/Platform.h"

#include "window/colors/ColorBox.h"

#include "base/system/SystemModule.h"

namespace {

COLORREF g_customColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

CColorBox::ChooseColorFunction g_chooseColor = nullptr;

CColorBox::ChooseColorFunction SystemChooseColor()
{
    static CColorBox::ChooseColorFunction function = [] {
        CColorBox::ChooseColorFunction found = nullptr;
        // Loaded from the system directory and kept for the life of the process.
        static CLibraryHandle comdlg32Loaded;
        FindProc(FindSystemModule(L"comdlg32.dll", comdlg32Loaded), "ChooseColorW", found);
        return found;
    }();
    return function;
}

} // namespace

CColorBox::CColorBox()
{
    m_groundBox.SetOwner(this);
    m_modeBox.SetOwner(this);
    m_sliderBox.SetOwner(this);
    m_picker.SetOwner(this);
}

CColorBox::~CColorBox()
{
    if (m_picker.GetHandle() != nullptr)
        m_picker.DestroyWindow();
    if (m_sliderBox.GetHandle() != nullptr)
        m_sliderBox.DestroyWindow();
    if (m_modeBox.GetHandle() != nullptr)
        m_modeBox.DestroyWindow();
    if (m_groundBox.GetHandle() != nullptr)
        m_groundBox.DestroyWindow();
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorBox::Create(CWindow* parent)
{
    m_parent = parent;
    if (parent == nullptr)
        return false;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    parent->GetHandle(), nullptr, nullptr);
}

uint32_t CColorBox::GetActiveColor() const
{
    return m_groundBox.GetActiveIndex() == CColorGroundBox::kBackground ? GetBackColor() : GetForeColor();
}

void CColorBox::SetForeColor(uint32_t color)
{
    m_groundBox.SetForeColor(color);
    if (!NotifyObservers<CColorBoxObserver>(
            [color](CColorBoxObserver* observer) { observer->OnForeColorChanged(color); }))
        return;
    m_sliderBox.SetColor(color);
}

void CColorBox::SetBackColor(uint32_t color)
{
    m_groundBox.SetBackColor(color);
    if (!NotifyObservers<CColorBoxObserver>(
            [color](CColorBoxObserver* observer) { observer->OnBackColorChanged(color); }))
        return;
    m_sliderBox.SetColor(color);
}

void CColorBox::SetActiveColor(uint32_t color)
{
    if (m_groundBox.GetActiveIndex() == CColorGroundBox::kBackground)
        SetBackColor(color);
    else
        SetForeColor(color);
}

void CColorBox::OnModeChanged(int mode)
{
    m_sliderBox.SetMode(mode);
}

void CColorBox::OnActiveChanged(int index)
{
    m_sliderBox.SetColor(index != 0 ? GetBackColor() : GetForeColor());
}

void CColorBox::SetColorManagement(int flag)
{
    if (flag != m_colorManagement)
        m_colorManagement = flag;
}

int CColorBox::GetPreferredHeight()
{
    int height = m_modeBox.GetPreferredHeight();
    if (m_groundBox.GetHandle() != nullptr && m_groundBox.GetPreferredHeight() > height)
        height = m_groundBox.GetPreferredHeight();
    if (m_sliderBox.GetHandle() != nullptr)
        height += m_sliderBox.GetPreferredHeight();
    if (m_window != nullptr)
        height += m_picker.GetContentHeight();
    return height;
}

int CColorBox::ShowColorDialog(HWND owner, COLORREF& color)
{
    const ChooseColorFunction choose = g_chooseColor != nullptr ? g_chooseColor : SystemChooseColor();
    if (choose == nullptr)
        return 0;
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = owner;
    choice.rgbResult = color;
    choice.lpCustColors = g_customColors;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR;
    if (!choose(&choice))
        return 0;
    color = choice.rgbResult;
    return 1;
}

COLORREF* CColorBox::GetCustomColors()
{
    return g_customColors;
}

CColorBox::ChooseColorFunction CColorBox::SetChooseColorFunction(ChooseColorFunction function)
{
    const ChooseColorFunction previous = g_chooseColor;
    g_chooseColor = function;
    return previous;
}

int CColorBox::OnCreate()
{
    if (!m_groundBox.Create() || !m_modeBox.Create())
        return -1;
    m_sliderBox.SetColor(GetActiveColor());
    m_sliderBox.SetMode(m_modeBox.GetMode());
    m_sliderBox.AddObserver(this);
    if (!m_sliderBox.Create() || !m_picker.Create())
        return -1;
    return 0;
}

void CColorBox::Layout()
{
    RECT client{};
    GetClientRect(m_window, &client);
    const int groundWidth = m_groundBox.GetPreferredWidth();
    const int groundHeight = m_groundBox.GetPreferredHeight();
    const int modeHeight = m_modeBox.GetPreferredHeight();
    const int row = groundHeight > modeHeight ? groundHeight : modeHeight;
    const UINT flags = SWP_NOZORDER;
    bool placed = false;
    int x = client.left;
    if (m_groundBox.GetHandle() != nullptr) {
        m_groundBox.SetWindowPos(nullptr, client.left, client.top + (row - groundHeight) / 2, groundWidth,
                                 groundHeight, flags);
        x = client.left + groundWidth;
        placed = true;
    }
    if (m_modeBox.GetHandle() != nullptr) {
        const int width = client.right - x > 0 ? client.right - x : 0;
        m_modeBox.SetWindowPos(nullptr, x, client.top + (row - modeHeight) / 2, width, modeHeight, flags);
        placed = true;
    }
    int y = placed ? client.top + row : client.top;
    if (m_sliderBox.GetHandle() != nullptr) {
        const int height = m_sliderBox.GetPreferredHeight();
        int width = client.right - client.left;
        if (width < m_sliderBox.GetMinWidth())
            width = m_sliderBox.GetMinWidth();
        m_sliderBox.SetWindowPos(nullptr, client.left, y, width, height, flags);
        y += height;
    }
    if (m_picker.GetHandle() != nullptr) {
        // A short client area leaves the swatches no height, never a negative one.
        const int height = client.bottom - y > 0 ? client.bottom - y : 0;
        m_picker.SetWindowPos(nullptr, client.left, y, client.right - client.left, height, flags);
    }
}

LRESULT CColorBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        Layout();
        break;
    case WM_PAINT:
        // The children draw everything.
        ValidateRect(m_window, nullptr);
        return 0;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(m_window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
