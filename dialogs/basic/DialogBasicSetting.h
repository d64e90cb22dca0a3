#pragma once

#include "base/core/Platform.h"

#include "appcore/shortcuts/Shortcuts.h"
#include "operations/associations/AssociationEnvironment.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"

class CAppContext;
class CDialogBasicSetting;
class CFolderView;
class CImageListView;
class CPasswordHandler;

// The shell work of the Shortcuts page: shortcuts, the uninstall entry and
// the environment of the desktop background verbs. The program's own calls
// the shortcut functions and takes the program's association environment
// with the sheet's settings; tests derive to see the calls and to make the
// uninstall entry fail without touching the machine's real one.
class CBasicSettingShell
{
public:
    virtual ~CBasicSettingShell() = default;

    virtual bool CreateStartMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName);
    virtual bool RemoveStartMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName);
    virtual bool CreateDesktopShortcut(const wchar_t* name);
    virtual bool RemoveDesktopShortcut(const wchar_t* name);
    virtual bool CreateQuickLaunchShortcut(const wchar_t* name);
    virtual bool RemoveQuickLaunchShortcut(const wchar_t* name);
    virtual bool CreateUninstallEntry(const wchar_t* displayName, const wchar_t* publisher);
    virtual bool RemoveUninstallEntry();
    // What the desktop verbs are written with; settings is the sheet's.
    virtual CAssociationEnvironment GetAssociationEnvironment(CAppContext& settings);
};

// What the sheet works on, all lent by the opener and outliving the sheet.
// Null views skip their values silently; a null password handler leaves its
// two options disabled; a null shell is the program's own.
struct CBasicSettingTargets
{
    // Null: the program's facade.
    CAppContext* settings = nullptr;
    CImageListView* thumbnailView = nullptr;
    CFolderView* folderView = nullptr;
    CPasswordHandler* passwords = nullptr;
    CBasicSettingShell* shell = nullptr;
    // The product name the shortcuts and the uninstall entry carry, the
    // uninstall shortcut's name and the publisher; an empty product name
    // becomes "Pixavon".
    CShortcutNames names;
};

// One page of the sheet: the values it showed when it opened and whether
// its OK stored anything.
class CBasicSettingPage : public CPropertyPage
{
public:
    CBasicSettingPage(CDialogBasicSetting& sheet, UINT templateId);

    bool IsChanged() const { return m_changed != 0; }
    void OnCancel() override {}

protected:
    void SetCheck(int id, int checked) { CheckDlgButton(id, checked != 0 ? BST_CHECKED : BST_UNCHECKED); }
    int GetCheck(int id) const { return IsDlgButtonChecked(id) ? 1 : 0; }
    void EnableItem(int id, bool enable);
    CAppContext& Settings() const;
    const CBasicSettingTargets& Targets() const;
    // An error box over the page; the text from the string table, else
    // the built-in one.
    void ShowFailure(UINT textId, const wchar_t* builtIn);

    CDialogBasicSetting& m_sheet;
    int m_changed = 0;
};

// "General": explorer, saving and other behaviour. OK stores nothing unless
// a box differs; then every value goes to its setter in one group (the
// cached setters write only what differs, "IsFolderRecursive", "OpenLast"
// and "FolderSingleExpand" are written whatever they hold) and the single
// expand choice reaches the folder view at once.
class CDialogBasicSettingGeneral final : public CBasicSettingPage
{
public:
    static constexpr int kBoxCount = 12;

    explicit CDialogBasicSettingGeneral(CDialogBasicSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    int m_shown[kBoxCount] = {};
};

// "Thumbnail": the two browse settings and the thumbnail view's flags.
class CDialogBasicSettingThumbnail final : public CBasicSettingPage
{
public:
    explicit CDialogBasicSettingThumbnail(CDialogBasicSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    void EnableHideKnown();

    int m_iconFromFile = 0;
    int m_showFolder = 0;
};

// "Shortcuts": the program's shortcuts, its uninstall entry and the desktop
// background verbs, each changed item made or removed on OK.
class CDialogBasicSettingShortcut final : public CBasicSettingPage
{
public:
    explicit CDialogBasicSettingShortcut(CDialogBasicSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    int ReadMenuBits() const;

    int m_startMenu = 0;
    int m_desktop = 0;
    int m_quickLaunch = 0;
    int m_uninstall = 0;
    int m_menuBits = 0;
};

// "Encryption": encrypted images, the password store's two options and
// the thumbnail view's encrypt icon. The remembered passwords leave the
// store when saving is switched off, and that counts as a change, so the
// owner commits a store that no longer holds them.
class CDialogBasicSettingEncrypt final : public CBasicSettingPage
{
public:
    explicit CDialogBasicSettingEncrypt(CDialogBasicSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    int m_enableEncrypted = 0;
    int m_sharePassword = 0;
    int m_savePassword = 0;
    int m_showPassword = 0;
};

// "Software Update": whether the updater checks.
class CDialogBasicSettingUpdate final : public CBasicSettingPage
{
public:
    explicit CDialogBasicSettingUpdate(CDialogBasicSetting& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    int m_checkUpdate = 0;
};

// The basic settings sheet: five pages (Shortcuts only in the normal run
// mode of a program the installer did not set up) that store what differs
// on OK. The owner sets the caption, runs the sheet and, on IDOK with
// IsChanged, commits the store (or, inside another sheet, turns its Cancel
// into Close). OK and Cancel only; main thread.
class CDialogBasicSetting : public CPropertySheet
{
public:
    // center: the sheet centres itself on its owner when it opens.
    CDialogBasicSetting(HWND parent, int center, const CBasicSettingTargets& targets = {});

    // True when any page stored a change on OK.
    bool IsChanged() const;
    bool HasShortcutPage() const { return m_hasShortcuts; }

    void SetTitle(const wchar_t* title) { CPropertySheet::SetTitle(CString(title)); }
    void SetTitle(const CString& title) { CPropertySheet::SetTitle(title); }
    bool ShouldAutoCenter() override { return m_center != 0; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    CAppContext& GetSettings() const { return *m_settings; }
    const CBasicSettingTargets& GetTargets() const { return m_targets; }
    CBasicSettingShell& GetShell() { return m_targets.shell != nullptr ? *m_targets.shell : m_ownShell; }

private:
    CBasicSettingTargets m_targets;
    CAppContext* m_settings;
    CBasicSettingShell m_ownShell;
    int m_center;
    bool m_hasShortcuts = false;
    CDialogBasicSettingGeneral m_general;
    CDialogBasicSettingThumbnail m_thumbnail;
    CDialogBasicSettingShortcut m_shortcut;
    CDialogBasicSettingEncrypt m_encrypt;
    CDialogBasicSettingUpdate m_update;
};
