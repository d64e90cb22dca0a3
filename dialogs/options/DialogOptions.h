#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "dialogs/categories/DialogOptionsCategory.h"
#include "dialogs/favorites/DialogOptionsFavorite.h"
#include "dialogs/filetypes/DialogOptionsFileType.h"
#include "window/buttons/ColorButton.h"
#include "window/controls/ListCtrl.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"
#include "window/images/ImageList.h"

#include <functional>

class CAppContext;
class CCategoryMgr;
class CDialogOptions;
class CFavoriteMgr;
class CServiceMgr;
class CServiceReg;
struct CAssociationEnvironment;

// What the sheet works on; each null member means the program's own.
struct COptionsSources
{
    CAppContext* settings = nullptr;
    CServiceMgr* services = nullptr;
    CFavoriteMgr* favorites = nullptr;
    CCategoryMgr* categories = nullptr;
    // The File Types page's engine.
    const CAssociationEnvironment* associations = nullptr;
};

// What the General page's buttons open. Each runs its dialog modally over
// the owner given and answers whether it closed with OK and stored a change;
// an empty one leaves its button disabled.
struct COptionsLaunchers
{
    std::function<bool(HWND owner)> basic;
    std::function<bool(HWND owner)> view;
    std::function<bool(HWND owner)> appearance;
    std::function<bool(HWND owner)> confirm;
    std::function<bool(HWND owner)> temporary;
};

// A page of the options sheet. Nothing to undo on Cancel: what the pages
// store on OK is not stored yet, and what they did at once stays.
class COptionsPage : public CPropertyPage
{
public:
    COptionsPage(CDialogOptions& sheet, UINT templateId, const wchar_t* title);

    void OnCancel() override {}

protected:
    CDialogOptions& m_sheet;
};

// "General": five launchers of further settings dialogs, each of which
// stores its own settings; a change turns the sheet's Cancel into Close.
class CDialogOptionsGeneral final : public COptionsPage
{
public:
    explicit CDialogOptionsGeneral(CDialogOptions& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override { return true; }
};

// "Services": every registered service with its version and status; the
// properties sheet and the service's own settings dialog open from here.
class CDialogOptionsService final : public COptionsPage
{
public:
    explicit CDialogOptionsService(CDialogOptions& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override { return true; }

    // Properties over the selected row, as the button runs it.
    void ShowSelectedProperties();

private:
    void UpdateButtons();
    void RefreshStatus(int row);
    CServiceReg* GetSelectedReg() const;

    CListCtrl m_list;
    CImageList m_images;
    CString m_enabledText;
    CString m_disabledText;
};

// "Encoding": quality, the background colour of formats without
// transparency, and whether EXIF goes with a processed image.
class CDialogOptionsEncoding final : public COptionsPage
{
public:
    explicit CDialogOptionsEncoding(CDialogOptions& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Each value is written only when it differs from the stored one.
    bool OnOK() override;

    int GetQuality() const { return m_quality; }
    int GetTransColor() const { return m_transColor; }

private:
    void ShowQuality();

    int m_quality = 90;
    int m_transColor = 0xFFFFFF;
    CColorButton m_colorButton;
};

// "Setting Mode": registry, local or portable. The page only records the
// choice; the opener switches the store after OK.
class CDialogOptionsSettingMode final : public COptionsPage
{
public:
    CDialogOptionsSettingMode(CDialogOptions& sheet, int currentMode);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Records the checked radio.
    bool OnOK() override;

    // 0 registry, 1 local, 2 portable; follows the radios while the page is
    // open.
    int GetChosenMode() const { return m_chosen; }

private:
    int m_chosen;
};

// "Color Management": colour management of input and of output devices.
class CDialogOptionsColorManagement final : public COptionsPage
{
public:
    explicit CDialogOptionsColorManagement(CDialogOptions& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
};

// The program's options sheet. The pages edit values that they store on
// OK, or act at once (a service switched off, a dialog of the General page
// that stored a change) and then turn Cancel into Close. Writing the file
// associations, switching the setting mode and committing the store are the
// opener's (ApplyOptionsChoices). Outside the normal run mode the sheet
// shows General, Services, Encoding and Color Management only; the other
// pages exist but are never shown.
class CDialogOptions : public CPropertySheet
{
public:
    static constexpr int kGeneralPage = 0;
    // The start page of "Organize Favorites..." in the normal run mode.
    static constexpr int kFavoritesPage = 3;

    CDialogOptions(HWND parent, bool normalMode, const COptionsSources& sources = COptionsSources());

    void SetTitle(const CString& title) { CPropertySheet::SetTitle(title); }
    // A start page beyond the pages shown starts on the first.
    void SetStartPage(int index);
    bool ShouldAutoCenter() override { return true; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    COptionsLaunchers& GetLaunchers() { return m_launchers; }
    bool IsNormalMode() const { return m_normalMode; }
    CAppContext* GetSettings() const { return m_settings; }
    CServiceMgr* GetServices() const;

    // The Setting Mode page's choice (the current mode until it changes).
    int GetChosenSettingMode() const { return m_settingMode.GetChosenMode(); }
    // Something stored at once (Cancel reads Close since).
    bool HasImmediateChanges() const { return m_immediate; }
    // A page's irrevocable change: Cancel becomes Close.
    void MarkImmediateChange();

    CDialogOptionsGeneral& GetGeneralPage() { return m_general; }
    CDialogOptionsService& GetServicePage() { return m_services; }
    CDialogOptionsFileType& GetFileTypePage() { return m_fileTypes; }
    CDialogOptionsFavorite& GetFavoritePage() { return m_favorites; }
    CDialogOptionsCategory& GetCategoryPage() { return m_categories; }
    CDialogOptionsEncoding& GetEncodingPage() { return m_encoding; }
    CDialogOptionsSettingMode& GetSettingModePage() { return m_settingMode; }
    CDialogOptionsColorManagement& GetColorManagementPage() { return m_colorManagement; }

private:
    bool m_normalMode;
    CAppContext* m_settings;
    CServiceMgr* m_serviceMgr;
    bool m_immediate = false;
    COptionsLaunchers m_launchers;
    CDialogOptionsGeneral m_general;
    CDialogOptionsService m_services;
    CDialogOptionsFileType m_fileTypes;
    CDialogOptionsFavorite m_favorites;
    CDialogOptionsCategory m_categories;
    CDialogOptionsEncoding m_encoding;
    CDialogOptionsSettingMode m_settingMode;
    CDialogOptionsColorManagement m_colorManagement;
};
