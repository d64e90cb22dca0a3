#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

class Stream;

// The RichEdit 2.0 control ("RichEdit20W"), its library loaded from the system
// folder on first creation and kept for the process.
class CRichEditCtrl : public CWindow
{
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // Streams RTF from the stream's current position (plain text goes in as
    // window text); 0 without a stream, else the control's reply.
    LRESULT StreamInRtf(Stream* stream);
};
