#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogFilter.h"

class CTransformOption;

// The options dialog of a geometric filter: besides its sliders, the
// "&Background:" list (1474) of the seven background modes, whose choice goes
// straight into the dialog's transform record and the preview.
class CDialogTransformFilter : public CDialogFilter
{
public:
    using CDialogFilter::CDialogFilter;

    // The dialog's own record (a copy of the service's).
    virtual CTransformOption& GetOption() = 0;

    void FillControls() override;
    // Without a choice in the list the dialog stays open.
    void OnOK() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnBackgroundChanged();
};
