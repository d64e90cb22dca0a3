#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"

class CImage;

// The "Transformation" sheet in its least form: the resize percentage, the
// rotation and the two flips of one image. It edits plain values; whoever
// runs it copies them into the transformation record it applies. The
// preview, when given, is lent for the sheet's run and only its size shown.
class CDialogTransformation : public CFormDialog
{
public:
    static constexpr int kPercentId = 1001;
    static constexpr int kRotateNoneId = 1002;
    static constexpr int kRotateRightId = 1003;
    static constexpr int kRotateHalfId = 1004;
    static constexpr int kRotateLeftId = 1005;
    static constexpr int kFlipVerticalId = 1006;
    static constexpr int kFlipHorizontalId = 1007;
    static constexpr int kPreviewSizeId = 1008;
    static constexpr int kMinPercent = 1;
    static constexpr int kMaxPercent = 1000;

    struct CChoice
    {
        int percent = 100;
        // Degrees clockwise: 0, 90, 180 or 270.
        int rotation = 0;
        bool flipVertical = false;
        bool flipHorizontal = false;
    };

    CDialogTransformation(HWND parent, const CChoice& choice, int page = 0);

    void SetPreview(const CImage* preview) { m_preview = preview; }
    const CChoice& GetChoice() const { return m_choice; }
    int GetPage() const { return m_page; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    CChoice m_choice;
    int m_page;
    const CImage* m_preview = nullptr;
};
