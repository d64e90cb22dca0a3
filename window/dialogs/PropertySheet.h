#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"
#include "window/dialogs/PropertyPage.h"

#include <vector>

// Runs a set of pages modally in the common control's property sheet. The
// sheet does not own its pages (they are usually members of a derived sheet);
// it copies their records at every run, so a sheet may run again and page
// titles set between runs take effect. Window thread only.
class CPropertySheet : public CDialog
{
public:
    // A null parent becomes the window active now.
    explicit CPropertySheet(CModule* module, HWND parent = nullptr);
    ~CPropertySheet() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // 2 (IDCANCEL) without pages or with a null page, showing nothing; the
    // control's own -1 when it fails.
    int DoModal() override;

    // False for a null page.
    bool AddPage(CPropertyPage* page);
    void SetTitle(const CString& title);
    LRESULT SetTitleEx(const wchar_t* text, UINT flags);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // No range check, as for an array.
    CPropertyPage* GetPage(int index) const { return m_pages[static_cast<size_t>(index)]; }
    // -1 when the page is not in the list.
    int GetPageIndex(const CPropertyPage* page) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // Before a run: the start page; during one: switches at once.
    LRESULT SetActivePage(int index);
    LRESULT SetActivePageOf(const CPropertyPage* page);
    LRESULT SetFinishText(const wchar_t* text);
    bool IsWizard() const;

    // The records of the current (or last) run, in page order; null past the end.
    const PROPSHEETPAGEW* GetPageRecord(int index) const;
    int GetPageRecordCount() const { return m_recordCount; }

protected:
    static int CALLBACK SheetCallback(HWND window, UINT message, LPARAM lParam);
    // False without pages or with a null page.
    bool BuildPageRecords();

    PROPSHEETHEADERW m_header{};
    // The control walks the records by each one's dwSize, which is smaller
    // than the structure the headers declare: the records sit at that stride.
    std::vector<BYTE> m_records;
    int m_recordCount = 0;
    CString m_caption;
    std::vector<CPropertyPage*> m_pages;
};
