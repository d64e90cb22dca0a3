#pragma once

#include "base/core/Platform.h"

#include "program/operations/ListViewOperations.h"
#include "operations/options/PrintOption.h"

#include <functional>

class CAppContext;
class CCategoryMgr;
class CExplorerCatalog;

// Everything the list view asks of the program: the rename, delete, move and
// properties of CListViewOperations, plus the clipboard (copy, cut, paste,
// addresses), the delete question, the category folders, the wallpaper, the
// print options with the page they print, and the save-as explorer. The
// application owns one and lends it to its thumbnail view. Main thread only,
// with OLE initialised for the clipboard.
class CProgramListViewOperations : public CListViewOperations
{
public:
    // The print options dialog: gets the owner, the image (to show, never to
    // change), the document name and the options to edit; answers the
    // dialog's end (IDOK to print).
    using PrintOptionsRunner =
        std::function<int(HWND owner, IImage* image, const wchar_t* documentName, CPrintOption& option)>;

    // Null settings or categories: the program's.
    explicit CProgramListViewOperations(CAppContext* settings = nullptr, CCategoryMgr* categories = nullptr);
    ~CProgramListViewOperations() override = default;

    CProgramListViewOperations(const CProgramListViewOperations&) = delete;
    CProgramListViewOperations& operator=(const CProgramListViewOperations&) = delete;

    bool CopyToClipboard(CImageController* controller, const CPositionSet& positions, DWORD effect) override;
    bool CanPaste() override;
    bool CanAcceptNewItems(CImageController* controller) override;
    int Paste(CImageController* controller, HWND owner) override;
    bool CopyAddresses(CImageController* controller, HWND owner, const CPositionSet& positions) override;
    bool Confirm(HWND owner, const wchar_t* valueName, const wchar_t* text, UINT icon) override;
    bool GetCategoryFolder(wchar_t typed, CString& folder) override;
    int SetWallpaper(CImageController* controller, int index, int style) override;
    bool RunPrintOptions(HWND owner, IImage* image, const wchar_t* documentName) override;
    void PrintPage(HDC dc, IImage* image) override;
    int SaveItemWith(CImageController* controller, int index, HWND owner, IExplorer* explorer) override;

    // Without a runner no dialog shows and the page prints with the options
    // as they are.
    void SetPrintOptionsRunner(PrintOptionsRunner runner) { m_printOptionsRunner = std::move(runner); }
    // Runs the program's print options dialog from now on.
    void UsePrintOptionsDialog();
    CPrintOption& GetPrintOption() { return m_printOption; }
    // The save filters the save-as explorer offers; null: the program's.
    void SetExplorerCatalog(CExplorerCatalog* catalog) { m_catalog = catalog; }

private:
    CAppContext* Settings() const;
    CCategoryMgr* Categories() const;

    CAppContext* m_settings;
    CCategoryMgr* m_categories;
    CExplorerCatalog* m_catalog = nullptr;
    CPrintOption m_printOption;
    PrintOptionsRunner m_printOptionsRunner;
};
