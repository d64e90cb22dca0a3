#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"

class CAppContext;
class IServiceManager;

// The options dialog, opened on one of its pages (favorites are page 3),
// with the General page's two buttons that open the temporary data and the
// message settings dialogs over it.
class CDialogOptions : public CFormDialog
{
public:
    static constexpr int kPageCount = 6;
    static constexpr int kPageListId = 1001;
    static constexpr int kTemporaryDataId = 1002;
    static constexpr int kMessageSettingsId = 1003;

    // page: the page shown first; one out of range shows the first.
    CDialogOptions(HWND parent, int page = 0);

    int GetPage() const { return m_page; }
    // The services whose temporary files the temporary data dialog clears;
    // settings null: the program's facade.
    void SetServices(IServiceManager* services, CAppContext* settings = nullptr)
    {
        m_services = services;
        m_settings = settings;
    }
    // True when one of the two dialogs stored a change: those take effect
    // whether the options dialog ends with OK or not.
    bool IsChanged() const { return m_changed; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    int m_page;
    IServiceManager* m_services = nullptr;
    CAppContext* m_settings = nullptr;
    bool m_changed = false;
};
