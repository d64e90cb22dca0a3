#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "sources/common/CaptureWriter.h"
#include "sources/window/WindowCaptureSaver.h"
#include "sources/window/WindowCapturer.h"
#include "window/core/MessageDispatcher.h"

#include <atomic>

class CAppContext;
class COutputFormatSetting;

// One capture run of the Window service: Search opens the capture window and
// runs a message loop of its own on the calling thread (the browser's search
// thread) until the window is closed by its close box or by the caller's
// cancel, which posts the window its close message from the cancelling
// thread. Every capture is written at once through the worker's capture
// writer (a copy of the service's settings taken when the worker was made)
// and reported to the controller as a new item.
//
// Made by the source provider for one search and released by its caller;
// everything but the cancel callback runs on the searching thread.
class CSourceServiceWindow final : public CSourceServiceBase, public CWindowCaptureSaver
{
public:
    // settings: where the capture window keeps "AutoHide" and "Pos"; null
    // takes the program's.
    CSourceServiceWindow(ISourceProvider* provider, const COutputFormatSetting& output,
                         CAppContext* settings = nullptr);

    // The capture window's saver: writes the bitmap and reports the item;
    // the writer's code (0 when the controller took the item).
    int SaveCapture(HDC memoryDC, HBITMAP bitmap) override;

    const CCaptureWriter& GetWriter() const { return m_writer; }
    const CString& GetType() const { return m_type; }
    CWindowCapturer& GetCapturer() { return m_capturer; }

protected:
    ~CSourceServiceWindow() override = default;

    // -1 without a controller or when the capture window cannot be made, -7
    // for a location that is not the Window service's, otherwise 0.
    int OnSearch(const wchar_t* uri) override;

private:
    static int CancelRun(void* context);

    CString m_uri;
    CString m_type;
    CCaptureWriter m_writer;
    CWindowCapturer m_capturer;
    CMessageDispatcher m_dispatcher;
    // The capture window while its loop runs, for the cancelling thread.
    std::atomic<HWND> m_runWindow{nullptr};
};
