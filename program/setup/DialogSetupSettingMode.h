#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"

// Where the settings live: the registry, a local XML file, or a portable XML
// file (which ends the setup here: Finish replaces Next).
class CDialogSetupSettingMode : public CDialogSetupPage
{
public:
    explicit CDialogSetupSettingMode(CModule* module);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    INT_PTR OnWizardNext() override;
    bool OnWizardFinish() override { return OnOK(); }

    int GetSettingMode() const { return m_settingMode; }
    void SetSettingMode(int mode) { m_settingMode = mode; }

private:
    void ReadChoice();

    int m_settingMode = 0;
};
