#pragma once

#include "base/core/Platform.h"

#include "dialogs/batch/BatchOptionPage.h"
#include "operations/options/BatchOptions.h"
#include "window/dialogs/Dialog.h"
#include "window/dialogs/PropertySheet.h"
#include "window/dialogs/Wizard.h"

class IImage;

// The option sheets and wizards of the batch jobs. Each holds its options
// record: the caller fills it (with the item selection) before DoModal and
// copies it back after IDOK. DoModal answers IDOK only when the page took
// valid fields and the sheet ended with OK or Finish; IDCANCEL otherwise.
// The module gives the templates (null: the program). Main thread only.

// Pages of the jobs: each binds its fields to its record.
class CBatchConvertPage : public CBatchOptionPage
{
public:
    CBatchConvertPage(CModule* module, CBatchConvertOption& option);

protected:
    void Load() override;
    bool Save() override;

private:
    CBatchConvertOption& m_option;
};

class CBatchRenamePage : public CBatchOptionPage
{
public:
    CBatchRenamePage(CModule* module, CBatchRenameOption& option);

protected:
    void Load() override;
    bool Save() override;

private:
    CBatchRenameOption& m_option;
};

class CSearchByImageSizePage : public CBatchOptionPage
{
public:
    CSearchByImageSizePage(CModule* module, CSearchByImageSizeOption& option);

protected:
    void Load() override;
    bool Save() override;

private:
    CSearchByImageSizeOption& m_option;
};

class CBatchEncryptPage : public CBatchOptionPage
{
public:
    CBatchEncryptPage(CModule* module, CBatchEncryptOption& option);

protected:
    void Load() override;
    bool Save() override;

private:
    CBatchEncryptOption& m_option;
};

class CCreatePackagePage : public CBatchOptionPage
{
public:
    CCreatePackagePage(CModule* module, CPackageJobOption& option);

protected:
    void Load() override;
    bool Save() override;

private:
    CPackageJobOption& m_option;
};

class CDialogBatchConvertOption : public CPropertySheet
{
public:
    explicit CDialogBatchConvertOption(HWND parent, CModule* module = nullptr);
    CBatchConvertOption& GetOptions() { return m_options; }
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }
    int DoModal() override;

private:
    CBatchConvertOption m_options;
    CBatchConvertPage m_page;
};

class CDialogBatchRenameWizard : public CWizard
{
public:
    explicit CDialogBatchRenameWizard(HWND parent, CModule* module = nullptr);
    CBatchRenameOption& GetOptions() { return m_options; }
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }
    int DoModal() override;

private:
    CBatchRenameOption m_options;
    CBatchRenamePage m_page;
};

class CDialogSearchByImageSizeWizard : public CWizard
{
public:
    explicit CDialogSearchByImageSizeWizard(HWND parent, CModule* module = nullptr);
    CSearchByImageSizeOption& GetOptions() { return m_options; }
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }
    int DoModal() override;

private:
    CSearchByImageSizeOption m_options;
    CSearchByImageSizePage m_page;
};

// Encrypting asks the password twice; decrypting once.
class CDialogBatchEncrypt : public CWizard
{
public:
    CDialogBatchEncrypt(HWND parent, bool encrypt, CModule* module = nullptr);
    CBatchEncryptOption& GetOptions() { return m_options; }
    void SetFolder(const CString& folder) { m_options.folder = folder; }
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }
    int DoModal() override;

private:
    CBatchEncryptOption m_options;
    CBatchEncryptPage m_page;
};

class CDialogCreatePackageWizard : public CWizard
{
public:
    explicit CDialogCreatePackageWizard(HWND parent, CModule* module = nullptr);
    CPackageJobOption& GetOptions() { return m_options; }
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void AddSheetFlags(DWORD flags) { m_header.dwFlags |= flags; }
    int DoModal() override;

protected:
    CPackageJobOption m_options;
    CCreatePackagePage m_page;
};

// The package wizard for a screen saver, under its own title. Without an
// open location it starts on the list of files (set with
// SetNoOpenLocation).
class CDialogCreateScreenSaverWizard : public CDialogCreatePackageWizard
{
public:
    explicit CDialogCreateScreenSaverWizard(HWND parent, CModule* module = nullptr);
    void SetNoOpenLocation();
};

class CDialogBatchPrintOption : public CDialog
{
public:
    explicit CDialogBatchPrintOption(HWND parent, CModule* module = nullptr);
    CBatchPrintOption& GetOptions() { return m_options; }
    // Lent, may be null; only its size is shown.
    void SetPreviewImage(IImage* image) { m_preview = image; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CBatchPrintOption m_options;
    IImage* m_preview = nullptr;
};

// The module of the batch templates when a dialog is given none: the
// program's own executable.
CModule* GetBatchDialogModule();
