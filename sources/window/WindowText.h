#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

// The built-in English texts of the string numbers in WindowResourceIds.h.
inline constexpr size_t kWindowTextCount = 15;
extern const CTextEntry kWindowTexts[kWindowTextCount];

// The Window service's and capture window's texts by string number, from the
// program's language module and, when it lacks one, from the built-in
// English texts. Any thread.
CString LoadWindowText(UINT id);
// A format text checked against its built-in form, so a language module
// cannot make it read other arguments than the capture window passes.
CString LoadWindowFormat(UINT id);
