#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

#include <functional>

class CCategory;
class CCategoryMgr;

// Adds or edits one category: its name, the folder its items go to and the
// one-character shortcut key (a digit or a letter, kept upper-case, or none).
// OK is offered only while name and folder are given, the key is acceptable
// and the folder is not a file; OK then leaves the dialog open, without a
// message, while another category has the key or the folder cannot be made.
// The template is built in memory. Main thread only.
class CDialogModifyCategory : public CDialog
{
public:
    static constexpr int kTemplateId = 143;
    static constexpr int kBrowseId = 1002;
    static constexpr int kNameId = 1010;
    static constexpr int kFolderId = 1012;
    static constexpr int kKeyId = 1014;

    // Gets the folder shown, answers true with the chosen one.
    using FolderChooser = std::function<bool(HWND owner, CString& folder)>;

    explicit CDialogModifyCategory(HWND parent);
    ~CDialogModifyCategory() override = default;

    // The category being edited (lent; its own key does not count as taken),
    // null when adding one.
    void SetCategory(const CCategory* category) { m_category = category; }
    const CCategory* GetCategory() const { return m_category; }
    void SetName(const wchar_t* name) { m_name = name != nullptr ? name : L""; }
    const CString& GetName() const { return m_name; }
    void SetFolder(const wchar_t* folder) { m_folder = folder != nullptr ? folder : L""; }
    const CString& GetFolder() const { return m_folder; }
    void SetKey(const wchar_t* key) { m_key = key != nullptr ? key : L""; }
    const CString& GetKey() const { return m_key; }
    // The categories whose keys are taken; null: the program's.
    void SetCategoryManager(CCategoryMgr* categories) { m_categories = categories; }
    // The "..." button's chooser; empty: the system's folder browser.
    void SetFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

    // The key as stored: empty, or its first character upper-cased when that
    // is a digit or a letter A to Z. False for any other key.
    static bool NormalizeKey(const CString& typed, CString& key);

    // IDOK or IDCANCEL (also for a template that cannot be built).
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateOkButton();
    void OnBrowse();
    void OnOk();

    const CCategory* m_category = nullptr;
    CCategoryMgr* m_categories = nullptr;
    FolderChooser m_chooser;
    CString m_name;
    CString m_folder;
    CString m_key;
};
