#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "browser/filters/Filter.h"
#include "window/dialogs/Dialog.h"

class CAppContext;

// What the open dialog needs of the program beyond the settings: the file
// types of the services and the browse menu with its open explorers. The
// caller lends it for the dialog's run; main thread only.
class COpenDialogHost
{
public:
    virtual ~COpenDialogHost() = default;
    // Adds the descriptions of the services' open filters to the type box.
    virtual void FillTypes(HWND combo) = 0;
    // The menu shown under "&Browse...", rebuilt for this showing and lent
    // until the next call; null when there is none.
    virtual HMENU PrepareBrowseMenu() = 0;
    // Whether the menu's command id can be chosen now.
    virtual bool IsBrowseCommandEnabled(UINT id) = 0;
    // Runs the chosen command; true with the address it gave.
    virtual bool RunBrowseCommand(UINT id, HWND owner, CString& address) = 0;
    // The popup-menu messages of the dialog (WM_INITMENUPOPUP,
    // WM_MEASUREITEM, WM_DRAWITEM), offered first; true when drawn here.
    virtual bool HandleMenuMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }
};

// The open dialog: an address (several as "quoted" parts of one line) with
// the open history to choose from, a browse menu of the open explorers,
// "Open in new &window", and the search options, which fold away while they
// do not apply. OK splits the addresses, corrects the filter and saves it
// when it restricts anything; what to open is the caller's. Modal; main
// thread only.
class CDialogOpen : public CDialog
{
public:
    static constexpr UINT kTemplateId = 103;
    // The browse menu's open explorers: first id + the explorer's index.
    static constexpr UINT kFirstExplorerCommand = 44001;
    static constexpr UINT kLastExplorerCommand = 44200;
    // Posted to itself after a choice in the address list, which reaches the
    // edit only after the notification.
    static constexpr UINT kAddressChosenMessage = WM_APP + 100;

    // settings null: the program's; host null: no file types and no browse
    // menu.
    explicit CDialogOpen(HWND parent, CAppContext* settings = nullptr, COpenDialogHost* host = nullptr);

    void SetNewWindow(bool newWindow) { m_newWindow = newWindow ? 1 : 0; }

    // After IDOK: the addresses, at least one.
    const CStringArray& GetAddresses() const { return m_addresses; }
    bool IsNewWindow() const { return m_newWindow != 0; }
    bool IsSearchOptions() const { return m_searchOptions != 0; }
    // As corrected on OK; its on flag is set only with "Search options".
    const CFilter& GetFilter() const { return m_filter; }
    // Whether the search options are shown (not folded away).
    bool IsExpanded() const { return m_expanded != 0; }

    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillAddresses();
    void FillSearchOptions();
    void UpdateState();
    void Expand(bool expand);
    void ShowBrowseMenu();
    void EnableBrowseItems(HMENU menu);
    void RunBrowseCommand(UINT id);
    void OnOk();
    void ReadSearchOptions();

    CAppContext* m_settings;
    COpenDialogHost* m_host;
    CStringArray m_addresses;
    int m_newWindow = 0;
    int m_searchOptions = 0;
    CFilter m_filter;
    // Pixels the search options add to the dialog's height.
    int m_extraHeight = 0;
    int m_expanded = 1;
};

// The bound typed into a size box: its leading digits read in 64 bits (a
// text without digits is 0), so a value past 32 bits reaches the filter,
// which clamps it, instead of wrapping.
int64_t ReadSizeBound(const wchar_t* text);
