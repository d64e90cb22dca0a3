#pragma once

#include "base/core/Platform.h"

// What a clipboard watch asks of the clipboard, in the order it asks: which
// format to read, then open, take that format's data, close. By default the
// system's clipboard; a test puts a scripted one in its place to hand the
// reader formats and blocks that no program would put on the real one.
//
// Used on the watch's thread only.
class CClipboardAccess
{
public:
    CClipboardAccess() = default;
    virtual ~CClipboardAccess() = default;

    CClipboardAccess(const CClipboardAccess&) = delete;
    CClipboardAccess& operator=(const CClipboardAccess&) = delete;

    // The first of formats that the clipboard holds; 0 when it is empty, -1
    // when it holds none of them (GetPriorityClipboardFormat).
    virtual int GetPriorityFormat(const UINT* formats, int count)
    {
        return GetPriorityClipboardFormat(const_cast<UINT*>(formats), count);
    }
    // False when another window holds the clipboard open.
    virtual bool Open(HWND owner) { return OpenClipboard(owner) != FALSE; }
    // The clipboard's handle, still owned by the clipboard; null when the
    // format is not there or cannot be rendered.
    virtual HANDLE GetData(UINT format) { return GetClipboardData(format); }
    virtual void Close() { CloseClipboard(); }
};
