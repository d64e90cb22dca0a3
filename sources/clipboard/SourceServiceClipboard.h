#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "sources/clipboard/ClipboardAccess.h"
#include "sources/clipboard/ClipboardViewer.h"
#include "sources/common/CaptureWriter.h"
#include "window/core/MessageDispatcher.h"

class COutputFormatSetting;

// One clipboard watch: Search joins the clipboard viewer chain with a hidden
// window and runs a message loop on the calling thread (the browser's search
// thread) until the controller cancels the search. What the clipboard holds
// when the watch starts, and after each change, is written as a capture file
// through the capture writer and added to the controller: a picture (CF_DIB,
// else CF_BITMAP) always, text (CF_UNICODETEXT, else CF_TEXT) only where some
// service decodes "txt". The location's kind limits that to pictures
// ("image") or text ("text").
//
// The clipboard is shared with every program: the watch copies what it
// reads, after checking a packed DIB against its block, and closes the
// clipboard before it encodes or writes anything.
//
// Everything runs on the thread that calls Search; the cancel function alone
// runs on the cancelling thread and only posts the viewer's close message.
class CSourceServiceClipboard final : public CSourceServiceBase,
                                      public CMessageDispatcher,
                                      private CClipboardViewer::CHandler
{
public:
    // The writer takes its own copy of settings.
    CSourceServiceClipboard(ISourceProvider* provider, const COutputFormatSetting& settings);

    // Puts access in place of the system's clipboard; not owned, null puts
    // the system's back. For tests.
    void SetClipboardAccess(CClipboardAccess* access);

    // Sets the watch up for uri as Search does, without running it: the
    // kind, the capture name template, format and alpha of its elements.
    // -7 for a location that is not the clipboard's.
    int PrepareWatch(const wchar_t* uri);

    // Reads the clipboard once and captures what it holds: 0 when an item
    // was added or the kind leaves the content alone (and for a bitmap
    // already captured), -5 for an empty clipboard, -7 when it holds no
    // picture or text, -1 when it cannot be opened or read or no service
    // decodes the capture's format (text where a service decodes "txt" has
    // no writer yet: -7), -25 for a packed DIB that does not fit its block,
    // else the capture writer's or the controller's code.
    int ReadClipboard();

    // The watch's state as the tests see it.
    const CString& GetKind() const { return m_kind; }
    const CCaptureWriter& GetWriter() const { return m_writer; }
    HWND GetViewerWindow() const { return m_viewer.GetHandle(); }

protected:
    ~CSourceServiceClipboard() override;

    // -1 without a controller or when the viewer cannot be made, -7 for a
    // location that is not the clipboard's, else 0 when the watch ends.
    int OnSearch(const wchar_t* uri) override;

private:
    int OnClipboardChanged() override { return ReadClipboard(); }
    int RunWatch();
    int ReadPicture(UINT format);
    int ReadText(UINT format);
    int SaveText(const CString& text);
    IServiceManager* GetServiceManager();

    static int CancelCapture(void* context);

    CCaptureWriter m_writer;
    CClipboardAccess m_systemClipboard;
    CClipboardAccess* m_clipboard = &m_systemClipboard;
    CClipboardViewer m_viewer;
    CString m_uri;
    CString m_kind;
    // A bitmap handle is announced again while it stays on the clipboard.
    HANDLE m_lastBitmap = nullptr;
};
