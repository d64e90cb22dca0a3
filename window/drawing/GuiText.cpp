#include "base/core/Platform.h"

#include "window/drawing/GuiText.h"

#include "window/core/SystemInfo.h"

namespace {

CGdiObject<HFONT> CreateGuiFontVariant(LONG weight, const LONG* height, const float* factor)
{
    LOGFONTW font{};
    if (GetObjectW(GetDefaultGuiFont(), sizeof(font), &font) == 0)
        return CGdiObject<HFONT>();
    if (weight != 0)
        font.lfWeight = weight;
    if (height != nullptr)
        font.lfHeight = *height;
    if (factor != nullptr)
        font.lfHeight = static_cast<LONG>(static_cast<float>(font.lfHeight) * *factor);
    return CGdiObject<HFONT>(CreateFontIndirectW(&font));
}

// The screen's window DC when the caller has none.
class CScreenOrGiven
{
public:
    explicit CScreenOrGiven(HDC dc) : m_dc(dc)
    {
        if (m_dc == nullptr) {
            m_screen = CClientDC(nullptr);
            m_dc = m_screen;
        }
    }
    HDC Get() const { return m_dc; }

private:
    CClientDC m_screen;
    HDC m_dc;
};

} // namespace

HFONT GetDefaultGuiFont()
{
    if (HFONT menu = GetProcessSystemInfo().GetMenuFont())
        return menu;
    return GetStockGuiFont();
}

HFONT GetStockGuiFont()
{
    if (HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT))
        return static_cast<HFONT>(font);
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

CGdiObject<HFONT> CreateBoldGuiFont()
{
    return CreateGuiFontVariant(FW_BOLD, nullptr, nullptr);
}

CGdiObject<HFONT> CreateGuiFontWithHeight(int height)
{
    const LONG value = height;
    return CreateGuiFontVariant(0, &value, nullptr);
}

CGdiObject<HFONT> CreateScaledGuiFont(float factor)
{
    return CreateGuiFontVariant(0, nullptr, &factor);
}

int DrawTextWithFont(HDC dc, const CString& text, RECT& rect, COLORREF color, HFONT font, UINT format)
{
    CSelectedObject fontScope(dc, font);
    const COLORREF previous = SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    const int height = DrawTextW(dc, text.GetText(), static_cast<int>(text.GetLength()), &rect, format);
    // Black is a colour like any other: only a failed SetTextColor has nothing
    // to put back.
    if (previous != CLR_INVALID)
        SetTextColor(dc, previous);
    return height;
}

int DrawTextDefaultFont(HDC dc, const CString& text, RECT& rect, COLORREF color, UINT format)
{
    return DrawTextWithFont(dc, text, rect, color, GetDefaultGuiFont(), format);
}

int CalcTextRect(const CString& text, RECT& rect, HFONT font, UINT format, bool vertical)
{
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return 0;
    CSelectedObject fontScope(dc, font);
    RECT measured{};
    DrawTextW(dc, text.GetText(), static_cast<int>(text.GetLength()), &measured, format | DT_CALCRECT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int width = measured.right - measured.left;
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    rect.right = rect.left + (vertical ? line : width);
    rect.bottom = rect.top + (vertical ? width : line);
    return 1;
}

void GetTextExtentWithFont(SIZE& size, HDC dc, HFONT font, const CString& text)
{
    size = SIZE{0, 0};
    if (text.IsEmpty())
        return;
    CSelectedObject fontScope(dc, font);
    GetTextExtentPoint32W(dc, text.GetText(), static_cast<int>(text.GetLength()), &size);
}

void GetGuiTextExtent(SIZE& size, const CString& text)
{
    CClientDC screen(nullptr);
    GetTextExtentWithFont(size, screen, GetDefaultGuiFont(), text);
}

int GetFontAveCharWidth(HDC dc, HFONT font)
{
    CScreenOrGiven target(dc);
    CSelectedObject fontScope(target.Get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(target.Get(), &metrics);
    return metrics.tmAveCharWidth;
}

int GetGuiFontAveCharWidth()
{
    return GetFontAveCharWidth(nullptr, GetDefaultGuiFont());
}

int GetFontLineHeight(HDC dc, HFONT font)
{
    CScreenOrGiven target(dc);
    CSelectedObject fontScope(target.Get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(target.Get(), &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

int GetGuiFontLineHeightOn(HDC dc)
{
    return GetFontLineHeight(dc, GetDefaultGuiFont());
}

int GetGuiFontLineHeight()
{
    return GetProcessSystemInfo().GetMenuLineHeight();
}
