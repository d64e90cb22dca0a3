#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"

// The user-interface style, Modern or Classic, with a picture of each.
class CDialogSetupUserInterface : public CDialogSetupPage
{
public:
    explicit CDialogSetupUserInterface(CModule* module);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    INT_PTR OnWizardNext() override;
    bool OnWizardFinish() override { return OnOK(); }

    int GetModernStyle() const { return m_modernStyle; }
    void SetModernStyle(int modern) { m_modernStyle = modern; }

protected:
    void PaintBanner(HDC dc) override;

private:
    void ReadChoice();

    int m_modernStyle = 1;
};
