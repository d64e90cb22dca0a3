#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogTransformFilter.h"

// The options dialog of a geometric filter whose canvas may grow: besides
// the background list, the "&Keep original image size" check box (1476),
// whose change goes straight into the record and the preview.
class CDialogKeepSizeFilter : public CDialogTransformFilter
{
public:
    static constexpr int kKeepSizeId = 1476;

    using CDialogTransformFilter::CDialogTransformFilter;

    void FillControls() override;
    void OnOK() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetMinTrackSize(CSize& size) override;

private:
    int ReadKeepSize() const;
};
