#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogTransformFilter.h"
#include "services/processors/preview/ImagePreviewObserver.h"

class CCentredTransformOption;

// The options dialog of a geometric filter that turns about a centre: the
// centre's x and y (fractions 0 to 1) in the edit boxes 1814 and 1815, and a
// Ctrl+click on the preview that puts the centre there.
class CDialogCentredTransformFilter : public CDialogTransformFilter, public CImagePreviewObserver
{
public:
    static constexpr int kCentreXId = 1814;
    static constexpr int kCentreYId = 1815;

    CDialogCentredTransformFilter(CModule* module, UINT templateId, HWND owner);
    ~CDialogCentredTransformFilter() override;

    CTransformOption& GetOption() override;
    virtual CCentredTransformOption& GetCentredOption() = 0;

    void FillControls() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Only with Ctrl down and inside the source image.
    int OnPreviewClick(const RECT& rect, const POINT& point) override;

private:
    // Both boxes as decimals (text that is no number counts as 0), each held
    // to 0..1 in the record; the boxes keep what was typed.
    void ReadCentre();
    void WriteCentre();
};
