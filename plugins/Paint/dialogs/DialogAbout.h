#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "window/dialogs/Dialog.h"

namespace paint {

class CImageService;

// The paint editor's about box (template 128 in the library's language): the
// library's picture (binary resource 200, decoded through the host's codecs
// when the box is made and drawn over the window colour) beside the product
// name and the host program's product version. OK, Cancel or the close box
// end it.
//
// Window thread only; made on the caller's stack. The image service is
// borrowed for the constructor only.
class CDialogAbout : public CDialog
{
public:
    CDialogAbout(HWND parent, CImageService* imageService);
    ~CDialogAbout() override = default;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the picture could be decoded, and its size in pixels.
    bool HasPicture() const { return static_cast<bool>(m_picture); }
    SIZE GetPictureSize() const { return m_pictureSize; }
    // The host program's product version ("1.2.3.4"); empty without one.
    static CString GetHostVersion();

private:
    void DrawPicture(const DRAWITEMSTRUCT& item) const;

    CGdiObject<HBITMAP> m_picture;
    SIZE m_pictureSize{};
};

} // namespace paint
