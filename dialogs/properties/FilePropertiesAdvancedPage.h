#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/controls/ListCtrl.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/PropertyPage.h"
#include "window/images/ImageList.h"

#include <vector>

// One row of the Advanced page: a property's name and its value text.
struct FilePropertyRow
{
    CString name;
    CString value;
};

// The Advanced page of the file properties sheet: every property and
// metadata attribute of one item as name and value rows, read before the
// sheet runs. Its template is built in memory. Main thread only.
class CFilePropertiesAdvancedPage : public CPropertyPage
{
public:
    static constexpr int kListId = 1210;
    // Column widths at 96 dpi.
    static constexpr int kNameWidth = 140;
    static constexpr int kValueWidth = 160;

    CFilePropertiesAdvancedPage();
    ~CFilePropertiesAdvancedPage() override = default;

    void SetRows(std::vector<FilePropertyRow> rows) { m_rows = std::move(rows); }
    const std::vector<FilePropertyRow>& GetRows() const { return m_rows; }

    // Whether OK reached this page: a sheet closed with OK on this page
    // before the General page was ever shown tells it here.
    bool WasApplied() const { return m_applied; }
    void ResetApplied() { m_applied = false; }

    // Builds the template and points the page record at it; false when it
    // cannot be built. Call before every run.
    bool PrepareTemplate();

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnApply() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<FilePropertyRow> m_rows;
    CDlgTemplate m_template;
    CListCtrl m_list;
    CImageList m_images;
    bool m_applied = false;
};
