#include "base/core/Platform.h"

#include "window/theme/VisualTheme.h"

#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

namespace {

constexpr COLORREF kDarkFace = 0x343434;
constexpr COLORREF kDarkText = 0xDCDCDC;

} // namespace

COLORREF CVisualTheme::GetBackColor() const
{
    return IsDarkMode() ? kDarkFace : GetSysColor(COLOR_WINDOW);
}

COLORREF CVisualTheme::GetScreenBackColor() const
{
    return IsDarkMode() ? 0 : GetSysColor(COLOR_WINDOW);
}

int CVisualTheme::SetDarkMode(int dark)
{
    if (dark != m_darkMode) {
        m_darkMode = dark;
        NotifyThemeObservers(0);
    }
    return 1;
}

COLORREF CVisualTheme::GetFaceColor() const
{
    return IsDarkMode() ? kDarkFace : GetSysColor(COLOR_BTNFACE);
}

COLORREF CVisualTheme::GetTextColor() const
{
    return IsDarkMode() ? kDarkText : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CVisualTheme::GetScreenTextColor() const
{
    return GetContrastColor(GetScreenBackColor());
}

HFONT CVisualTheme::GetBoldFont()
{
    if (!m_boldFont)
        m_boldFont = CreateBoldGuiFont();
    return m_boldFont.Get();
}

HFONT CVisualTheme::GetGuiFont()
{
    if (m_guiFont == nullptr)
        m_guiFont = GetDefaultGuiFont();
    return m_guiFont;
}

int CVisualTheme::NotifyThemeObservers(int code)
{
    // Registrations hold no null observer (AddObserver refuses one), and
    // the walk skips those removed while it runs.
    const bool completed = NotifyObservers<CVisualThemeObserver>(
        [code](CVisualThemeObserver* observer) { observer->OnThemeChanged(code); });
    return completed ? 0 : -1;
}
