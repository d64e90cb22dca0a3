#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/wizard/WizardPage.h"

#include <functional>

// A page of the first-run setup wizard: the banner, the wizard's caption and
// the header title "Welcome to Pixavon". Window thread only.
class CDialogSetupPage : public CWizardPage
{
public:
    // Shows an information message by string id (the setup decides how).
    using Informer = std::function<void(UINT stringId)>;

    CDialogSetupPage(CModule* module, UINT templateId);
    ~CDialogSetupPage() override = default;

    void SetInformer(Informer informer) { m_informer = std::move(informer); }

    // The wizard's buttons follow the page that turns active, however it
    // was reached (a button, the keyboard or a message to the sheet).
    bool OnSetActive() override;

protected:
    // The wizard's buttons follow the page's new state.
    void UpdateWizardButtons();
    void Inform(UINT stringId);

    CString m_headerTitle;
    Informer m_informer;
};
