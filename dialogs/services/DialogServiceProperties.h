#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/controls/ListCtrl.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"
#include "window/images/ImageList.h"

class CServiceReg;
class IProvider;
class IService;
class ISettingService;
class CDialogServiceProperties;
class CDialogProviderProperties;

// The row picture of the service and provider lists (icon 228 of the
// settings dialogs' module at small-icon size); false when the list cannot
// be made. A module without the icon leaves the list empty.
bool CreateServiceRowImages(CImageList& images);
// The service's settings part when it offers a settings dialog; null
// otherwise (no service, no part, or HasSettings 0). Lent by the service.
ISettingService* GetServiceSettings(IService* service);

// A drop-down list of "Enabled" (0) and "Disabled" (1) and what a page's OK
// makes of it: -1 nothing selected, else the enable state selected.
void FillEnableStates(HWND combo, bool enabled);
int ReadEnableState(HWND combo);

// "General" of the service sheet: name, file, version, status, the service's
// own settings button and the description.
class CDialogServicePropertiesGeneral final : public CPropertyPage
{
public:
    explicit CDialogServicePropertiesGeneral(CDialogServiceProperties& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // False (the sheet stays) when no status is selected; a status that
    // differs from the service's goes to the service and marks the sheet.
    bool OnOK() override;
    void OnCancel() override {}

private:
    CDialogServiceProperties& m_sheet;
};

// "Providers": the service's providers with their enable states; each opens
// the provider sheet.
class CDialogServicePropertiesProvider final : public CPropertyPage
{
public:
    explicit CDialogServicePropertiesProvider(CDialogServiceProperties& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override { return true; }
    void OnCancel() override {}

    // The provider sheet's run over the selected row, as Properties does it.
    void ShowSelectedProvider();

private:
    void UpdateButtons();
    void RefreshRow(int row);

    CDialogServiceProperties& m_sheet;
    CListCtrl m_list;
    CImageList m_images;
    CString m_enabledText;
    CString m_disabledText;
};

// What the service framework knows about one registered service, with its
// enable state and its providers' ones. Nothing else is stored; the owner
// reads IsChanged after OK.
class CDialogServiceProperties : public CPropertySheet
{
public:
    // normalMode false (an image package or a screen saver): the service's
    // own settings button stays disabled.
    explicit CDialogServiceProperties(HWND parent, bool normalMode = true);

    // Lent; set before DoModal.
    void SetServiceReg(CServiceReg* registration) { m_registration = registration; }
    CServiceReg* GetServiceReg() const { return m_registration; }
    bool IsNormalMode() const { return m_normalMode; }
    int IsChanged() const { return m_changed; }
    void SetChanged(int changed) { m_changed = changed; }
    void SetTitle(const CString& title) { CPropertySheet::SetTitle(title); }

    // The owner's round: caption the service's name, run, and on OK whether
    // an enable state changed.
    static int Run(HWND owner, CServiceReg* registration, bool normalMode, bool* changed);

private:
    CServiceReg* m_registration = nullptr;
    bool m_normalMode;
    int m_changed = 0;
    CDialogServicePropertiesGeneral m_general;
    CDialogServicePropertiesProvider m_providers;
};

// "General" of the provider sheet: name, status and description.
class CDialogProviderPropertiesGeneral final : public CPropertyPage
{
public:
    explicit CDialogProviderPropertiesGeneral(CDialogProviderProperties& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    void OnCancel() override {}

private:
    CDialogProviderProperties& m_sheet;
};

// One provider's name, description and enable state.
class CDialogProviderProperties : public CPropertySheet
{
public:
    explicit CDialogProviderProperties(HWND parent);

    // Lent by its service; set before DoModal.
    void SetProvider(IProvider* provider) { m_provider = provider; }
    IProvider* GetProvider() const { return m_provider; }
    int IsChanged() const { return m_changed; }
    void SetChanged(int changed) { m_changed = changed; }
    void SetTitle(const CString& title) { CPropertySheet::SetTitle(title); }

    static int Run(HWND owner, IProvider* provider, bool* changed);

private:
    IProvider* m_provider = nullptr;
    int m_changed = 0;
    CDialogProviderPropertiesGeneral m_general;
};
