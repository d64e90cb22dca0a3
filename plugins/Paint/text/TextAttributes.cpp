#include "base/core/Platform.h"

#include "plugins/Paint/text/TextAttributes.h"

#include "plugins/Paint/text/FontEnumerator.h"
#include "window/core/SystemInfo.h"

#include <algorithm>
#include <new>

namespace paint {

// ---- CSystemFont ----

CSystemFont::CSystemFont(const LOGFONTW& logFont, const TEXTMETRICW& metrics, int fontType)
    : m_metrics(metrics), m_logFont(logFont), m_fontType(fontType)
{
    // The system fills the face name; a font list handed in by anyone else
    // may not end it, so it is read to the end of its field only.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    m_name = m_logFont.lfFaceName;
}

// ---- CSystemFonts ----

namespace {

CSystemFonts::CCleaner g_systemFontsCleaner;

bool AddListedFont(const LOGFONTW& logFont, const TEXTMETRICW& metrics, int fontType, void* context)
{
    auto* fonts = static_cast<std::vector<std::unique_ptr<CSystemFont>>*>(context);
    std::unique_ptr<CSystemFont> font(new (std::nothrow) CSystemFont(logFont, metrics, fontType));
    if (!font)
        return false;
    try {
        fonts->push_back(std::move(font));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

CSystemFonts::CCleaner::~CCleaner() = default;

CSystemFonts* CSystemFonts::GetSystemFonts()
{
    if (g_systemFontsCleaner.m_fonts)
        return g_systemFontsCleaner.m_fonts.get();
    std::unique_ptr<CSystemFonts> fonts(new (std::nothrow) CSystemFonts());
    if (!fonts || !fonts->Enumerate())
        return nullptr;
    g_systemFontsCleaner.m_fonts = std::move(fonts);
    return g_systemFontsCleaner.m_fonts.get();
}

void CSystemFonts::ResetSystemFonts()
{
    g_systemFontsCleaner.m_fonts.reset();
}

bool CSystemFonts::Enumerate()
{
    m_fonts.clear();
    if (!EnumerateInstalledFonts(&AddListedFont, &m_fonts))
        return false;
    std::stable_sort(m_fonts.begin(), m_fonts.end(),
                     [](const std::unique_ptr<CSystemFont>& a, const std::unique_ptr<CSystemFont>& b) {
                         return CompareStringW(LOCALE_USER_DEFAULT, 0, a->GetName(), -1, b->GetName(), -1) ==
                                CSTR_LESS_THAN;
                     });
    return true;
}

const CSystemFont* CSystemFonts::FindFont(const wchar_t* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const auto& font : m_fonts)
        if (lstrcmpiW(font->GetName(), name) == 0)
            return font.get();
    return nullptr;
}

const CSystemFont* CSystemFonts::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_fonts[static_cast<size_t>(index)].get();
}

// ---- CTextAttributes ----

CTextAttributes::CTextAttributes(const CTextAttributes& other)
{
    CopyFrom(other);
}

CTextAttributes& CTextAttributes::operator=(const CTextAttributes& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CTextAttributes::CopyFrom(const CTextAttributes& other)
{
    if (this == &other)
        return;
    m_text = other.m_text;
    m_font = other.m_font;
    m_size = other.m_size;
    m_style = other.m_style;
    m_alignment = other.m_alignment;
    m_textColor = other.m_textColor;
    m_backColor = other.m_backColor;
    m_lineAngle = other.m_lineAngle;
    m_charAngle = other.m_charAngle;
    DropFont();
}

int CTextAttributes::GetScreenDpi()
{
    CClientDC dc(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

HFONT CTextAttributes::GetFont()
{
    if (m_fontHandle)
        return m_fontHandle;
    LOGFONTW logFont = m_font.GetLogFont();
    logFont.lfHeight = -MulDiv(m_size, GetScreenDpi(), 72);
    logFont.lfWidth = 0;
    logFont.lfWeight = HasStyleFlag(kStyleBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = HasStyleFlag(kStyleItalic) ? TRUE : FALSE;
    logFont.lfUnderline = HasStyleFlag(kStyleUnderline) ? TRUE : FALSE;
    logFont.lfStrikeOut = HasStyleFlag(kStyleStrikeOut) ? TRUE : FALSE;
    logFont.lfEscapement = m_lineAngle * 10;
    logFont.lfOrientation = m_charAngle * 10;
    const int osVersion = GetProcessSystemInfo().GetOsVersion();
    const bool clearType = m_font.IsTrueType() && osVersion >= kOsWindowsXP && osVersion != kOsOther;
    logFont.lfQuality = clearType ? CLEARTYPE_QUALITY : ANTIALIASED_QUALITY;
    // A font description that never came from the enumeration (a
    // default-constructed one) names no face; the system then picks one.
    logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    m_fontHandle.Attach(CreateFontIndirectW(&logFont));
    return m_fontHandle;
}

void CTextAttributes::SetSystemFont(const CSystemFont& font)
{
    m_font = font;
    DropFont();
}

void CTextAttributes::SetSize(int size)
{
    if (size <= 0)
        size = kDefaultSize;
    size = std::min(size, kMaxSize);
    if (size != m_size) {
        m_size = size;
        DropFont();
    }
}

void CTextAttributes::SetSizeFromHeight(int height)
{
    // A positive LOGFONT height is the cell height; either way its magnitude
    // is what the size follows.
    if (height < 0)
        height = -height;
    SetSize(MulDiv(height, 72, GetScreenDpi()));
}

void CTextAttributes::SetStyle(int style)
{
    if (style != m_style) {
        m_style = style;
        DropFont();
    }
}

void CTextAttributes::SetStyleFlag(int flag, bool on)
{
    SetStyle(on ? (m_style | flag) : (m_style & ~flag));
}

void CTextAttributes::SetAlignment(int alignment)
{
    m_alignment = (alignment == kAlignCenter || alignment == kAlignRight) ? alignment : kAlignLeft;
}

UINT CTextAttributes::GetDrawFormat() const
{
    switch (m_alignment) {
    case kAlignCenter:
        return DT_CENTER;
    case kAlignRight:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

void CTextAttributes::SetLineAngle(int angle)
{
    if (angle != m_lineAngle) {
        m_lineAngle = angle;
        DropFont();
    }
}

void CTextAttributes::SetCharAngle(int angle)
{
    if (angle != m_charAngle) {
        m_charAngle = angle;
        DropFont();
    }
}

} // namespace paint
