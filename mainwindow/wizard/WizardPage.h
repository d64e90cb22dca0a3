#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/PropertyPage.h"

// A page of the program's wizards: a property page that paints a banner
// picture over the placeholder control kBannerControl. The placeholder is a
// hidden static in the template, so only its rectangle counts and no control
// paints over the picture afterwards.
//
// The pictures are the program's resources of type "Binary"; the painter
// that decodes and draws them is set once by the program (a page without a
// painter, or whose picture is missing, leaves the area to the dialog's
// background).
//
// Window thread only.
class CWizardPage : public CPropertyPage
{
public:
    static constexpr int kBannerControl = 1890;
    static constexpr UINT kBannerPicture = 283;

    // Draws picture id stretched into rect; false when it cannot.
    using PicturePainter = bool (*)(UINT pictureId, HDC dc, const RECT& rect);
    static void SetPicturePainter(PicturePainter painter);
    static PicturePainter GetPicturePainter();

    CWizardPage(CModule* module, UINT templateId, HWND parent = nullptr);
    ~CWizardPage() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Called with the page's paint context; the banner by default.
    virtual void PaintBanner(HDC dc);
    // Paints the picture over the control's rectangle; false when the page
    // has no such control or the picture could not be drawn.
    bool PaintPicture(HDC dc, int controlId, UINT pictureId);
};
