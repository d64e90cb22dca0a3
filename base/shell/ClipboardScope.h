#pragma once

#include "base/core/Platform.h"

// Opens the clipboard for the scope and closes it when the scope ends, if
// it opened.
class CClipboardScope
{
public:
    explicit CClipboardScope(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    ~CClipboardScope()
    {
        if (m_open)
            ::CloseClipboard();
    }
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};
