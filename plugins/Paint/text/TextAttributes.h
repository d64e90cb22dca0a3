#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace paint {

// One installed font as the font enumeration reported it: its face name,
// text metrics, logical description and type (TRUETYPE_FONTTYPE 4, ...).
class CSystemFont
{
public:
    CSystemFont() = default;
    CSystemFont(const LOGFONTW& logFont, const TEXTMETRICW& metrics, int fontType);

    const CString& GetName() const { return m_name; }
    const LOGFONTW& GetLogFont() const { return m_logFont; }
    const TEXTMETRICW& GetTextMetrics() const { return m_metrics; }
    int GetFontType() const { return m_fontType; }
    bool IsTrueType() const { return (m_fontType & TRUETYPE_FONTTYPE) != 0; }

private:
    CString m_name;
    TEXTMETRICW m_metrics{};
    LOGFONTW m_logFont{};
    int m_fontType = 0;
};

// The installed fonts, sorted by face name; one list serves the process
// (GetSystemFonts), listed through the font enumerator seam
// (plugins/Paint/text/FontEnumerator.h) and freed when the library unloads.
//
// Window thread only.
class CSystemFonts
{
public:
    // Holds the process's list and frees it at unload.
    class CCleaner
    {
    public:
        CCleaner() = default;
        ~CCleaner();
        CCleaner(const CCleaner&) = delete;
        CCleaner& operator=(const CCleaner&) = delete;

        std::unique_ptr<CSystemFonts> m_fonts;
    };

    CSystemFonts() = default;
    CSystemFonts(const CSystemFonts&) = delete;
    CSystemFonts& operator=(const CSystemFonts&) = delete;

    // The process's list, enumerated on first use; null when the
    // enumeration failed (a later call tries again).
    static CSystemFonts* GetSystemFonts();
    // Drops the process's list so the next GetSystemFonts enumerates again
    // (after a test installed another enumerator, or fonts were added).
    static void ResetSystemFonts();

    // Lists the fonts again; false when the enumeration failed (the fonts
    // listed until then stay). Sorted ascending by face name with the user
    // locale's case-sensitive comparison.
    bool Enumerate();
    // The first font whose face name equals name, ignoring case; null when
    // absent.
    const CSystemFont* FindFont(const wchar_t* name) const;
    int GetCount() const { return static_cast<int>(m_fonts.size()); }
    // Null outside 0..GetCount()-1.
    const CSystemFont* GetAt(int index) const;

private:
    std::vector<std::unique_ptr<CSystemFont>> m_fonts;
};

// Everything needed to render a text: the text (lines separated by line
// feeds), the font, its size in points, style flags, alignment, the text and
// background colours (ARGB; a background with alpha 0 is not drawn) and the
// line and character angles in degrees. GetFont caches a font handle made
// from these; every setter that changes the font drops the cache.
//
// Window thread only.
class CTextAttributes
{
public:
    enum : int
    {
        kStyleBold = 1,
        kStyleItalic = 2,
        kStyleUnderline = 4,
        kStyleStrikeOut = 8,
    };
    enum : int
    {
        kAlignLeft = 0,
        kAlignCenter = 1,
        kAlignRight = 2,
    };
    static constexpr int kDefaultSize = 12;
    // The size box takes three digits; larger sizes (from a damaged settings
    // store) would ask for text images of many megabytes per keystroke.
    static constexpr int kMaxSize = 999;
    static constexpr uint32_t kDefaultTextColor = 0xFF000000u;

    CTextAttributes() = default;
    // Copies as CopyFrom does (the font handle is never shared).
    CTextAttributes(const CTextAttributes& other);
    CTextAttributes& operator=(const CTextAttributes& other);

    // The text, the font and the seven numeric fields; the cached font
    // handle is dropped.
    void CopyFrom(const CTextAttributes& other);

    // The cached font, made on first use: height -(size x the screen's
    // vertical dpi / 72), bold weight 700 else 400, the style flags,
    // escapement and orientation in tenths of the two angles, ClearType for
    // TrueType fonts on XP and later, else antialiased. Null when the system
    // cannot make it. Owned by this object.
    HFONT GetFont();

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    void ClearText() { m_text = L""; }
    bool HasText() const { return !m_text.IsEmpty(); }

    const CSystemFont& GetSystemFont() const { return m_font; }
    void SetSystemFont(const CSystemFont& font);

    int GetSize() const { return m_size; }
    // 0 (or less) is taken as kDefaultSize; above kMaxSize as kMaxSize.
    void SetSize(int size);
    // The size whose font is height pixels tall at the screen's dpi
    // (a LOGFONT height: negative for the character height).
    void SetSizeFromHeight(int height);

    int GetStyle() const { return m_style; }
    void SetStyle(int style);
    void SetStyleFlag(int flag, bool on);
    bool HasStyleFlag(int flag) const { return (m_style & flag) != 0; }

    int GetAlignment() const { return m_alignment; }
    // Anything but centre or right is left.
    void SetAlignment(int alignment);
    // DT_LEFT, DT_CENTER or DT_RIGHT.
    UINT GetDrawFormat() const;

    uint32_t GetTextColor() const { return m_textColor; }
    void SetTextColor(uint32_t color) { m_textColor = color; }
    uint32_t GetBackColor() const { return m_backColor; }
    void SetBackColor(uint32_t color) { m_backColor = color; }

    int GetLineAngle() const { return m_lineAngle; }
    void SetLineAngle(int angle);
    int GetCharAngle() const { return m_charAngle; }
    void SetCharAngle(int angle);

    // The screen's vertical dots per inch the sizes are converted with.
    static int GetScreenDpi();

private:
    void DropFont() { m_fontHandle.Close(); }

    CString m_text;
    CSystemFont m_font;
    int m_size = kDefaultSize;
    int m_style = 0;
    int m_alignment = kAlignLeft;
    uint32_t m_textColor = kDefaultTextColor;
    uint32_t m_backColor = 0;
    int m_lineAngle = 0;
    int m_charAngle = 0;
    CGdiObject<HFONT> m_fontHandle;
};

} // namespace paint
