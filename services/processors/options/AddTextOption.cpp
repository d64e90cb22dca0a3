#include "base/core/Platform.h"

#include "services/processors/options/AddTextOption.h"

#include "window/drawing/GuiText.h"

CAddTextOption::CAddTextOption()
{
    HFONT font = GetDefaultGuiFont();
    if (font == nullptr || ::GetObjectW(font, sizeof(m_font), &m_font) == 0)
        m_font = LOGFONTW{};
}

void CAddTextOption::AssignOwn(const CAddTextOption& other)
{
    if (this == &other)
        return;
    m_text = other.m_text;
    m_font = other.m_font;
    m_backgroundColor = other.m_backgroundColor;
    m_textColor = other.m_textColor;
    m_textAlign = other.m_textAlign;
    m_textAngle = other.m_textAngle;
    m_charAngle = other.m_charAngle;
}

CGdiObject<HFONT> CAddTextOption::CreateFont() const
{
    LOGFONTW font = m_font;
    font.lfEscapement = m_textAngle * 10;
    font.lfOrientation = m_charAngle * 10;
    return CGdiObject<HFONT>(::CreateFontIndirectW(&font));
}
