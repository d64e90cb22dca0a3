#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/implementers/ImplementerBase.h"
#include "window/dialogs/Dialog.h"

// The long result report of an operation: the summary text, and under a
// check box a list of every failed item's address and reason. It opens
// collapsed, the window shortened by the list's area and the list disabled;
// checking the box brings the area back. OK ends it with 1, Cancel (Escape)
// with 2.
//
// Main thread; modal.
class CDialogReportResult : public CDialog
{
public:
    static constexpr UINT kTemplateId = 188;
    static constexpr int kTextId = 1071;
    static constexpr int kDetailsId = 1189;
    static constexpr int kListId = 1182;
    // Column widths at 96 dpi, scaled by the window's.
    static constexpr int kAddressWidth = 200;
    static constexpr int kErrorWidth = 150;

    // errors are lent and must outlive DoModal.
    CDialogReportResult(const COperationErrorList& errors, HWND parent);

    // Empty: the program's name.
    void SetCaption(const wchar_t* caption) { m_caption = caption != nullptr ? caption : L""; }
    void SetText(const wchar_t* text) { m_text = text != nullptr ? text : L""; }

    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsExpanded() const { return m_expanded; }
    int GetDetailHeight() const { return m_detailHeight; }

private:
    // Lengthens or shortens the window by the detail area; nothing when it
    // is already so.
    void Expand(bool expand);

    const COperationErrorList& m_errors;
    CString m_caption;
    CString m_text;
    bool m_expanded = true;
    int m_detailHeight = 0;
};
