#pragma once

#include "base/core/Platform.h"

#include "dialogs/batch/BatchOptionPage.h"
#include "dialogs/batch/PackageWizard.h"
#include "image/raster/Image.h"
#include "operations/options/BatchOptions.h"
#include "operations/print/PrintPreview.h"

#include <functional>
#include <vector>
#include "window/dialogs/Dialog.h"
#include "window/dialogs/PropertySheet.h"
#include "window/dialogs/Wizard.h"

class CAppContext;
class IImage;
class IProcessor;

// The option sheets and wizards of the batch jobs. Each holds its options
// record: the caller fills it (with the item selection) before DoModal and
// copies it back after IDOK. DoModal answers IDOK only when the page took
// valid fields and the sheet ended with OK or Finish; IDCANCEL otherwise.
// The module gives the templates (null: the program). Main thread only.

// Pages of the jobs: each binds its fields to its record.
// The target extension that entry (0-based) of a joined save-filter text
// ("description|*.a;*.b|...") gives: its last pattern after "*.", empty when
// that holds a star or the entry is missing.
CString TargetExtensionOfFilter(const wchar_t* filter, int entry);

// The storage-folder explorers the "..." button beside the output folder
// offers: their names with whether each may run now, the run of one (true
// with the folder it chose) and the menu's tracking (the chosen command, 0
// for none), each replaceable for tests.
struct CDestinationExplorers
{
    struct CEntry
    {
        CString name;
        bool enabled = true;
    };
    std::function<std::vector<CEntry>()> list;
    std::function<bool(int index, HWND owner, CString& folder)> choose;
    std::function<UINT(HMENU menu, HWND owner, POINT screen)> track;
};

class CBatchConvertPage : public CBatchOptionPage
{
public:
    CBatchConvertPage(CModule* module, CBatchConvertOption& option);
    // The joined save filters the Type list shows; without any no type can
    // be chosen and OK is refused.
    void SetSaveFilters(const CString& filters) { m_filters = filters; }
    // Without a list the "..." button offers no explorer.
    void SetDestinationExplorers(CDestinationExplorers explorers) { m_explorers = std::move(explorers); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Load() override;
    bool Save() override;

private:
    void EnableDestination();
    void ShowQuality();
    // The menu below "...": the chosen explorer's folder replaces the
    // output folder's text.
    void ChooseDestination();

    CBatchConvertOption& m_option;
    CString m_filters;
    CDestinationExplorers m_explorers;
};

// The convert sheet's second page: the transformation, running-number names
// and the conflict action.
class CBatchConvertAdvancedPage : public CBatchOptionPage
{
public:
    CBatchConvertAdvancedPage(CModule* module, CBatchConvertOption& option);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Where the transformation sheet finds the processors it offers (lent),
    // asked each time the sheet opens; none without a source.
    void SetProcessorSource(std::function<std::vector<IProcessor*>()> source)
    {
        m_processors = std::move(source);
    }

protected:
    void Load() override;
    bool Save() override;

private:
    void ShowTransformation();
    void EnableNaming();

    CBatchConvertOption& m_option;
    std::function<std::vector<IProcessor*>()> m_processors;
};

// The rename page with a preview of what the template makes of the first
// few names.
class CBatchRenamePage : public CBatchOptionPage
{
public:
    static constexpr size_t kMaxPreviewRows = 10;

    CBatchRenamePage(CModule* module, CBatchRenameOption& option);
    // The names the preview shows, in item order; more than ten are cut.
    void SetPreviewNames(std::vector<CString> names);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Load() override;
    bool Save() override;

private:
    // The fields as a template, on a copy of the option's; false when a
    // field is refused (refused, may be null, then names the part: "name",
    // "extension" or "reference") or nothing would change.
    bool ReadTemplate(CRenamingTemplate& renaming, const wchar_t** refused);
    void FillPreview();
    // Each template list only while its switch is on; "Don't rename if
    // doesn't match" with the reference.
    void EnableTemplates();

    CBatchRenameOption& m_option;
    std::vector<CString> m_names;
    bool m_previewReady = false;
};

// The size search's first page: which items are searched.
class CSearchByImageSizePage : public CBatchOptionPage
{
public:
    CSearchByImageSizePage(CModule* module, CSearchByImageSizeOption& option);

protected:
    void Load() override {}
    bool Save() override { return true; }

private:
    CSearchByImageSizeOption& m_option;
};

// The size search's rule and its four limits. Leaving the page stores them,
// then refuses a maximum below its minimum (for the area rule, the product
// of the maxima below that of the minima) without a box.
class CSearchBySizeRulePage : public CBatchOptionPage
{
public:
    CSearchBySizeRulePage(CModule* module, CSearchByImageSizeOption& option);

protected:
    void Load() override;
    bool Save() override;

private:
    CSearchByImageSizeOption& m_option;
};

// The list file the matches are written to; "..." chooses it with the save
// dialog.
class CSearchBySizeOutputPage : public CBatchOptionPage
{
public:
    // Answers true with the chosen path; the path holds the edit's text.
    using FileChooser = std::function<bool(HWND owner, const CString& filter, CString& path)>;

    CSearchBySizeOutputPage(CModule* module, CSearchByImageSizeOption& option);
    // Null puts back the system's save dialog.
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Load() override;
    bool Save() override;

private:
    CSearchByImageSizeOption& m_option;
    FileChooser m_chooser;
};

// The encrypt wizard's folder page: the folder with its chooser, the type
// list offering the open filters of all services, and the walk choices.
class CBatchEncryptPage : public CBatchOptionPage
{
public:
    CBatchEncryptPage(CModule* module, CBatchEncryptOption& option);
    // The joined open filters ("description|patterns|...") whose
    // descriptions the type list offers.
    void SetOpenFilters(const CString& filters) { m_filters = filters; }
    // Lent; null: the program's.
    void SetSettings(CAppContext* settings) { m_settings = settings; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Load() override;
    bool Save() override;

private:
    CBatchEncryptOption& m_option;
    CString m_filters;
    CAppContext* m_settings = nullptr;
};

// The encrypt wizard's second page: the password, its confirmation
// (encrypting only) and the identifier. Finishing an encryption asks first.
class CBatchPasswordPage : public CBatchOptionPage
{
public:
    CBatchPasswordPage(CModule* module, CBatchEncryptOption& option);
    bool OnWizardFinish() override;

protected:
    void Load() override;
    bool Save() override;

private:
    CBatchEncryptOption& m_option;
};

// A job's sheet or wizard (Sheet: CPropertySheet or CWizard) of one page
// over the job's options record, which it holds; defined for the jobs below.
template <class Sheet, class Options, class Page> class CBatchJobSheet : public Sheet
{
public:
    CBatchJobSheet(HWND parent, CModule* module);
    Options& GetOptions() { return m_options; }
    void AddSheetFlags(DWORD flags) { this->m_header.dwFlags |= flags; }
    int DoModal() override;

protected:
    Options m_options;
    Page m_page;
};

class CDialogBatchConvertOption
    : public CBatchJobSheet<CPropertySheet, CBatchConvertOption, CBatchConvertPage>
{
public:
    explicit CDialogBatchConvertOption(HWND parent, CModule* module = nullptr);
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void SetSaveFilters(const CString& filters) { m_page.SetSaveFilters(filters); }
    void SetDestinationExplorers(CDestinationExplorers explorers)
    {
        m_page.SetDestinationExplorers(std::move(explorers));
    }
    void SetProcessorSource(std::function<std::vector<IProcessor*>()> source)
    {
        m_advanced.SetProcessorSource(std::move(source));
    }

private:
    CBatchConvertAdvancedPage m_advanced;
};

class CDialogBatchRenameWizard : public CBatchJobSheet<CWizard, CBatchRenameOption, CBatchRenamePage>
{
public:
    explicit CDialogBatchRenameWizard(HWND parent, CModule* module = nullptr) : CBatchJobSheet(parent, module)
    {}
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void SetPreviewNames(std::vector<CString> names) { m_page.SetPreviewNames(std::move(names)); }
};

// Three pages: the range, the rule with its limits, and the list file.
class CDialogSearchByImageSizeWizard
    : public CBatchJobSheet<CWizard, CSearchByImageSizeOption, CSearchByImageSizePage>
{
public:
    explicit CDialogSearchByImageSizeWizard(HWND parent, CModule* module = nullptr);
    void SetPreviewImage(IImage* image) { m_page.SetPreviewImage(image); }
    void SetFileChooser(CSearchBySizeOutputPage::FileChooser chooser)
    {
        m_outputPage.SetFileChooser(std::move(chooser));
    }
    int DoModal() override;

private:
    CSearchBySizeRulePage m_rulePage;
    CSearchBySizeOutputPage m_outputPage;
};

// A folder page and a password page; encrypting asks the password twice,
// decrypting once.
class CDialogBatchEncrypt : public CBatchJobSheet<CWizard, CBatchEncryptOption, CBatchEncryptPage>
{
public:
    CDialogBatchEncrypt(HWND parent, bool encrypt, CModule* module = nullptr);
    void SetFolder(const CString& folder) { m_options.folder = folder; }
    // The open filters the type list offers; where the folder chooser's
    // memory lives (lent; null: the program's).
    void SetOpenFilters(const CString& filters) { m_page.SetOpenFilters(filters); }
    void SetSettings(CAppContext* settings) { m_page.SetSettings(settings); }
    int DoModal() override;

private:
    CBatchPasswordPage m_passwordPage;
};

// The batch print options: the images on a page, the automatic orientation
// of pages of one image, the cell margins in whole millimetres and the
// transformations, beside a preview of the page with the sample in each
// cell. The images on a page and the cell margins are edited in the print
// option given with SetPrintOption (the program's, which every print dialog
// edits) as they change; OK copies it into the options, Cancel puts only the
// images on a page back.
class CDialogBatchPrintOption : public CDialog
{
public:
    explicit CDialogBatchPrintOption(HWND parent, CModule* module = nullptr);
    CBatchPrintOption& GetOptions() { return m_options; }
    // Copies the sample the preview shows; false (nothing kept) for null or
    // an empty image.
    bool SetImage(const CImage* image);
    // The option every print dialog edits, lent for the dialog's run; none:
    // the dialog edits a copy of its options' layout.
    void SetPrintOption(CPrintOption* shared) { m_shared = shared; }
    // Where the transformation sheet finds the processors it offers (lent),
    // asked each time the sheet opens.
    void SetProcessorSource(std::function<std::vector<IProcessor*>()> source)
    {
        m_processors = std::move(source);
    }
    CPrintPreview& GetPreview() { return m_preview; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPrintOption& Shared() { return m_shared != nullptr ? *m_shared : m_ownLayout; }
    void CreatePreview();
    // Several images to a page use the cell margins; one image a page may
    // turn to the image instead.
    void EnableControls();
    void ShowMargins();
    // The four edits in page-setup units; false, with the first edit that
    // holds no whole number focused, when one is empty or refused.
    bool ReadMargins(RECT& margins, bool focusRefused);
    void RunTransformation();
    // The print options over the shared option, then the preview anew.
    void RunPrintOptions();

    CBatchPrintOption m_options;
    CPrintPreview m_preview;
    CImage m_sample;
    CPrintOption* m_shared = nullptr;
    CPrintOption m_ownLayout;
    int m_initialImagesPerPage = 0;
    bool m_initialised = false;
    std::function<std::vector<IProcessor*>()> m_processors;
};

// The module of the batch templates when a dialog is given none: the
// program's own executable.
CModule* GetBatchDialogModule();
