#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "window/images/RelativePosition.h"

#include <cstdint>

// Text drawn onto the picture at an aligned place: its font, colours, the
// alignment of its lines and two angles in whole degrees (0 to 359), one
// turning the whole block, one each character. Colours are 0xAARRGGBB; a
// background with alpha 0 is none.
class CAddTextOption : public CRelativePosition
{
public:
    enum : int
    {
        kAlignLeft = 0,
        kAlignCentre = 1,
        kAlignRight = 2,
    };
    static constexpr int kMaxAngle = 359;

    // The font starts as the program's GUI font.
    CAddTextOption();
    CAddTextOption(const CAddTextOption& other) : CRelativePosition(other) { AssignOwn(other); }
    CAddTextOption& operator=(const CAddTextOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CAddTextOption() override = default;

    void Assign(const CAddTextOption& other)
    {
        CRelativePosition::Assign(other);
        AssignOwn(other);
    }

    const CString& GetText() const { return m_text; }
    void SetText(const wchar_t* text) { m_text = text != nullptr ? text : L""; }
    const LOGFONTW& GetFont() const { return m_font; }
    void SetFont(const LOGFONTW& font) { m_font = font; }
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(uint32_t color) { m_backgroundColor = color; }
    uint32_t GetTextColor() const { return m_textColor; }
    void SetTextColor(uint32_t color) { m_textColor = color; }
    int GetTextAlign() const { return m_textAlign; }
    void SetTextAlign(int align) { m_textAlign = align; }
    int GetTextAngle() const { return m_textAngle; }
    void SetTextAngle(int angle) { m_textAngle = angle; }
    int GetCharAngle() const { return m_charAngle; }
    void SetCharAngle(int angle) { m_charAngle = angle; }

    // The record's font turned by the two angles (GDI counts tenths of a
    // degree); the caller owns it. Empty when GDI refuses.
    CGdiObject<HFONT> CreateFont() const;

private:
    void AssignOwn(const CAddTextOption& other);

    CString m_text;
    LOGFONTW m_font{};
    uint32_t m_backgroundColor = 0x00FFFFFFu;
    uint32_t m_textColor = 0xFF000000u;
    int m_textAlign = kAlignCentre;
    int m_textAngle = 0;
    int m_charAngle = 0;
};
