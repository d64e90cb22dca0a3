#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/implementers/ImplementerBase.h"

// More errors than this go into the report list instead of a message box.
inline constexpr size_t kOperationReportMaxBoxErrors = 5;

// One line of a report: "name -> Reason: message".
CString FormatOperationError(const COperationError& error);
// The message box's text: the text, a blank line and one line per error
// (just the text when there is none).
CString BuildOperationReportText(const CString& text, const COperationErrorList& errors);

// Tells the user how an operation went: with more than five errors the
// report dialog (CDialogReportResult) with the caption, the text and the
// errors, else an error message box of BuildOperationReportText. A null or empty caption gives the product
// name. Main thread; the active window owns it.
void ShowOperationReport(const wchar_t* caption, const CString& text, const COperationErrorList& errors);
