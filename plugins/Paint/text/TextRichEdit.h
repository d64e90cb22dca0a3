#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/Window.h"

namespace paint {

// The multi-line edit of the text input window (the system "edit" control,
// id 301): scroll bars both ways, Enter breaks the line. Every message
// offered to it before translation is translated and dispatched here, so
// that keys typed into it reach it and never the accelerators of the input
// window or of the paint editor (whose tool letters would otherwise switch
// tools). Window thread only.
class CTextRichEdit : public CWindow
{
public:
    static constexpr UINT kId = 301;

    bool Create(CWindow* parent, const RECT& rect);
    // Sets the text; line feeds become the edit's line breaks.
    void SetText(const wchar_t* text);
    // The text with the edit's line breaks turned into line feeds.
    CString GetText() const;

    bool PreTranslateMessage(MSG* message) override;
};

} // namespace paint
