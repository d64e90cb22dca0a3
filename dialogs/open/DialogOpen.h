#pragma once

#include "base/core/Platform.h"

#include "browser/filters/Filter.h"
#include "dialogs/common/FormDialog.h"

#include <vector>

// The open dialog: the locations to open, one a line, "Open in new &window",
// "&Search options" and the name patterns of the search filter. The entries
// are taken on OK; what to open is the caller's.
class CDialogOpen : public CFormDialog
{
public:
    static constexpr UINT kTemplateId = 103;
    static constexpr int kPathsId = 1001;
    static constexpr int kNewWindowId = 1002;
    static constexpr int kSearchOptionsId = 1003;
    static constexpr int kNamePatternsId = 1004;

    explicit CDialogOpen(HWND parent);

    void SetPaths(std::vector<CString> paths) { m_paths = std::move(paths); }
    void SetFilter(const CFilter& filter) { m_filter = filter; }
    void SetOpenInNewWindow(bool checked) { m_newWindow = checked; }
    void SetSearchOptions(bool checked) { m_searchOptions = checked; }

    // The non-empty lines, trimmed, in their order.
    const std::vector<CString>& GetPaths() const { return m_paths; }
    bool IsOpenInNewWindow() const { return m_newWindow; }
    bool IsSearchOptions() const { return m_searchOptions; }
    const CFilter& GetFilter() const { return m_filter; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    std::vector<CString> m_paths;
    CFilter m_filter;
    bool m_newWindow = false;
    bool m_searchOptions = false;
};

// Splits text into its lines, each trimmed of blanks; empty lines are left
// out.
std::vector<CString> SplitLines(const wchar_t* text);
// The lines joined with CR LF.
CString JoinLines(const std::vector<CString>& lines);
