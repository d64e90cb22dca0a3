#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"

// The licence agreement (the rich text of resource 282) with an accept and a
// decline button; Next stays away until it is accepted.
class CDialogSetupLicense : public CDialogSetupPage
{
public:
    explicit CDialogSetupLicense(CModule* module);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // True only when accepted.
    bool OnOK() override;
    INT_PTR OnWizardNext() override;
    bool OnWizardFinish() override { return OnOK(); }

    int IsAccepted() const { return m_accepted; }
    void SetAccepted(int accepted) { m_accepted = accepted; }
    // The characters the licence control holds (0 before the page exists).
    int GetLicenseTextLength() const;

private:
    void ReadChoice();
    void LoadLicense();

    int m_accepted = 0;
};
