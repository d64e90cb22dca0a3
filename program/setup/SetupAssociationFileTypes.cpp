#include "base/core/Platform.h"

#include "program/setup/SetupAssociationFileTypes.h"

#include "appcore/settings/AppContext.h"
#include "program/setup/DialogSetupWizard.h"
#include "program/setup/SetupIds.h"
#include "base/system/Module.h"
#include "dialogs/filetypes/DialogPageFileType.h"
#include "dialogs/filetypes/FileTypePageIds.h"
#include "mainwindow/wizard/WizardPage.h"

namespace {

// The engine's page dressed as a setup page: the setup's caption and
// header, the banner, the wizard's buttons, and the auto-create box read
// when the page is left (a wizard never sends the page an OK).
class CSetupFileTypePage final : public CDialogPageFileType
{
public:
    CSetupFileTypePage(CModule* module, const CAssociationEnvironment& environment)
        : CDialogPageFileType(module, IDD_SETUP_FILE_TYPE, nullptr, &environment)
    {
        CString caption;
        if (module != nullptr) {
            module->LoadString(IDS_SETUP_CAPTION, caption);
            module->LoadString(IDS_SETUP_HEADER, m_headerTitle);
        }
        SetTitle(caption);
        m_page.dwFlags |= PSP_USEHEADERTITLE;
        m_page.pszHeaderTitle = m_headerTitle.GetText();
    }

    bool OnSetActive() override
    {
        if (auto* wizard = m_window != nullptr ? dynamic_cast<CDialogSetupWizard*>(
                                                     CWindow::FromHandlePermanent(::GetParent(m_window)))
                                               : nullptr)
            wizard->SetWizardButtons(static_cast<DWORD>(wizard->GetButtonsFor(this)));
        return CDialogPageFileType::OnSetActive();
    }

    bool OnKillActive() override
    {
        OnOK();
        return CDialogPageFileType::OnKillActive();
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT && m_window != nullptr) {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(m_window, &paint);
            if (dc != nullptr)
                PaintBanner(dc);
            ::EndPaint(m_window, &paint);
            return 0;
        }
        return CDialogPageFileType::HandleMessage(message, wParam, lParam);
    }

private:
    void PaintBanner(HDC dc)
    {
        CWizardPage::PicturePainter painter = CWizardPage::GetPicturePainter();
        HWND banner = ::GetDlgItem(m_window, IDC_SETUP_BANNER);
        if (painter == nullptr || banner == nullptr)
            return;
        RECT rect{};
        ::GetWindowRect(banner, &rect);
        ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        if (rect.right > rect.left && rect.bottom > rect.top)
            painter(IDR_SETUP_BANNER, dc, rect);
    }

    CString m_headerTitle;
};

} // namespace

CSetupAssociationFileTypes::CSetupAssociationFileTypes(CModule* module,
                                                       const CAssociationEnvironment* environment)
    : m_module(module),
      m_environment(environment != nullptr ? *environment : GetProgramAssociationEnvironment())
{}

CSetupAssociationFileTypes::~CSetupAssociationFileTypes() = default;

CDialogPageFileType& CSetupAssociationFileTypes::Page()
{
    if (!m_page)
        m_page = std::make_unique<CSetupFileTypePage>(m_module, m_environment);
    return *m_page;
}

CPropertyPage* CSetupAssociationFileTypes::GetPage(CModule* module)
{
    if (!m_page && module != nullptr)
        m_module = module;
    return &Page();
}

int CSetupAssociationFileTypes::GetAutoCreate()
{
    return Page().GetAutoCreate();
}

void CSetupAssociationFileTypes::SetDesktopVerbChoice(CAppContext& settings, int choice)
{
    // The engine writes into its own settings; another facade still gets
    // the choice.
    if (m_environment.settings != &settings || !Page().GetHelper().SetDesktopVerbChoice(choice))
        CSetupFileTypes::SetDesktopVerbChoice(settings, choice);
}

bool CSetupAssociationFileTypes::ApplyDesktopVerbs()
{
    return Page().GetHelper().ApplyDesktopVerbs();
}

bool CSetupAssociationFileTypes::ApplyWorkingList()
{
    return Page().ApplyRegistry();
}

int CSetupAssociationFileTypes::GetIconChangeCount()
{
    return Page().GetIconChanges();
}

void CSetupAssociationFileTypes::RefreshShellIconCache()
{
    if (m_environment.shell != nullptr)
        m_environment.shell->RefreshIconCache();
}

bool CSetupAssociationFileTypes::SaveWorkingListOnly()
{
    return Page().ApplyPortable();
}
