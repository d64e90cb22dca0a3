#include "base/core/Platform.h"

#include "window/buttons/ImageButton.h"

#include "base/text/String.h"

namespace {
// The grey copy keeps the alpha, so the disabled picture has the outline of
// the enabled one.
bool MakeGrey(const CBGRAImage& source, CBGRAImage& grey)
{
    if (!grey.CopyFromAs32(source))
        return false;
    for (int row = 0; row < grey.GetHeight(); ++row) {
        BYTE* p = grey.GetRow(row);
        for (int x = 0; x < grey.GetWidth(); ++x, p += 4) {
            const BYTE value = static_cast<BYTE>((117 * p[0] + 601 * p[1] + 306 * p[2]) >> 10);
            p[0] = p[1] = p[2] = value;
        }
    }
    return true;
}
} // namespace

int CImageButton::TakeImage(bool loaded)
{
    if (!loaded || !MakeGrey(m_image, m_disabledImage)) {
        m_image.Destroy();
        m_disabledImage.Destroy();
        return 0;
    }
    RedrawNow();
    return 1;
}

int CImageButton::SetImageBitmap(HDC dc, HBITMAP bitmap, int alignment)
{
    m_alignment = alignment;
    if (bitmap == nullptr) {
        m_image.Destroy();
        m_disabledImage.Destroy();
        RedrawNow();
        return 1;
    }
    return TakeImage(m_image.CreateFromBitmap(dc, bitmap, true));
}

int CImageButton::SetImageIcon(HICON icon, int alignment)
{
    m_alignment = alignment;
    if (icon == nullptr) {
        m_image.Destroy();
        m_disabledImage.Destroy();
        RedrawNow();
        return 1;
    }
    return TakeImage(m_image.CreateFromIcon(icon));
}

void CImageButton::SetImageAlignment(int alignment)
{
    m_alignment = alignment;
    if (m_image.IsValid())
        RedrawNow();
}

void CImageButton::DrawContent(const DRAWITEMSTRUCT& item, HTHEME theme, const RECT& content)
{
    CString text;
    GetWindowTextOf(item.hwndItem, text);
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool classicPress = pressed && theme == nullptr;
    HDC dc = item.hDC;

    RECT textRect = content;
    if (m_image.IsValid()) {
        const int w = m_image.GetWidth();
        const int imageHeight = m_image.GetHeight();
        const int h = w / 2;
        const int contentWidth = content.right - content.left;
        RECT imageRect = content;
        if (!text.IsEmpty()) {
            // Measured from the item's origin, as the button's own layout is.
            if (m_alignment == kAlignRight) {
                imageRect.left = content.right - w - h;
                textRect.left = h;
                textRect.right = contentWidth - w - h;
            } else {
                imageRect.left = h;
                textRect.left = w + 2 * h;
                textRect.right = contentWidth - h;
            }
            imageRect.right = imageRect.left + w;
        } else if (w < contentWidth) {
            imageRect.left = content.left + (contentWidth - w) / 2;
            imageRect.right = imageRect.left + w;
        }
        const int contentHeight = content.bottom - content.top;
        if (imageHeight < contentHeight) {
            imageRect.top = content.top + (contentHeight - imageHeight) / 2;
            imageRect.bottom = imageRect.top + imageHeight;
        }
        if (classicPress)
            OffsetRect(&imageRect, 1, 1);
        (disabled ? m_disabledImage : m_image).DrawInRect(dc, imageRect);
    }

    if (text.IsEmpty())
        return;
    UINT format = (GetStyle() & BS_MULTILINE) ? (DT_WORDBREAK | DT_VCENTER) : (DT_SINGLELINE | DT_VCENTER);
    if (!m_image.IsValid())
        format |= DT_CENTER;
    if (classicPress)
        OffsetRect(&textRect, 1, 1);
    RECT measured = textRect;
    DrawTextW(dc, text.GetText(), -1, &measured, format | DT_CALCRECT);
    const int mw = measured.right - measured.left;
    const int mh = measured.bottom - measured.top;
    RECT placed{textRect.left + (textRect.right - textRect.left - mw) / 2,
                textRect.top + (textRect.bottom - textRect.top - mh) / 2, 0, 0};
    placed.right = placed.left + mw;
    placed.bottom = placed.top + mh;

    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (theme != nullptr) {
        m_theme->DrawThemeText(theme, dc, 1, disabled ? 4 : 1, text, format, 0, &placed);
    } else {
        const COLORREF oldColor = GetTextColor(dc);
        if (disabled) {
            RECT shifted = placed;
            OffsetRect(&shifted, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawTextW(dc, text.GetText(), -1, &shifted, format);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        } else {
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        }
        DrawTextW(dc, text.GetText(), -1, &placed, format);
        SetTextColor(dc, oldColor);
    }
    SetBkMode(dc, oldMode);
}
