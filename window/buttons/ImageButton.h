#pragma once

#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"
#include "window/buttons/OwnerDrawButton.h"

// An owner-drawn button with a picture beside or instead of its text. A grey
// copy of the picture is made whenever the picture is set and shown while the
// button is disabled; a disabled classic button embosses its text. The
// images stay with the object after the window has gone.
class CImageButton : public COwnerDrawButton
{
public:
    static constexpr int kAlignRight = 2;

    CImageButton() = default;
    explicit CImageButton(std::unique_ptr<CThemeAPI> theme) : COwnerDrawButton(std::move(theme)) {}

    void DrawContent(const DRAWITEMSTRUCT& item, HTHEME theme, const RECT& content) override;

    // No bitmap (or icon) empties both images. 0 when the picture cannot be
    // read or greyed; the alignment is stored first in every case.
    int SetImageBitmap(HDC dc, HBITMAP bitmap, int alignment);
    int SetImageIcon(HICON icon, int alignment);
    void SetImageAlignment(int alignment);

    const CBGRAImage& GetImage() const { return m_image; }
    const CBGRAImage& GetDisabledImage() const { return m_disabledImage; }
    int GetImageAlignment() const { return m_alignment; }

private:
    int TakeImage(bool loaded);

    CBGRAImage m_image;
    CBGRAImage m_disabledImage;
    int m_alignment = 0;
};
