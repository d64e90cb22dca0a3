#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/PropertySheet.h"

// A property sheet in wizard mode that keeps Back, Next and Finish in step
// with the active page. Window thread only.
class CWizard : public CPropertySheet
{
public:
    using CPropertySheet::CPropertySheet;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Back above the first page, Next below the last, else Finish.
    virtual int GetWizardButtons();
    virtual void OnBack();
    virtual void OnNext();

    // Posted, so a change made while the control turns a page lands after it.
    BOOL SetWizardButtons(DWORD flags);
    BOOL UpdateWizardButtons();
};
