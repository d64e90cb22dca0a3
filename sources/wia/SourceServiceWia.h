#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "sources/common/CaptureWriter.h"
#include "sources/wia/WiaCapturer.h"
#include "sources/wia/WiaManager.h"
#include "sources/wia/WiaManagerCallback.h"
#include "window/core/MessageDispatcher.h"

#include <atomic>

class CAppContext;
class COutputFormatSetting;

// One acquisition of the Acquire service: Search opens the location's
// device (by its name, or the one WIA chooses), runs the device's own
// acquisition dialog and has every chosen image written straight into a
// capture file, band by band, each reported to the controller as a new item;
// then the acquisition window offers "Continue Acquire..." until it is
// closed or the caller cancels, which posts the window its close message
// from the cancelling thread.
//
// Made by the source provider for one search and released by its caller.
// Everything but the cancel callback runs on the searching thread, which
// the search initialises for COM (apartment model) while it runs.
class CSourceServiceWia final : public CSourceServiceBase, private CWiaManagerCallback
{
public:
    // creator: makes the WIA device manager (null: the system's). settings:
    // where the acquisition window keeps its placement; null takes the
    // program's.
    CSourceServiceWia(ISourceProvider* provider, const COutputFormatSetting& output,
                      WiaDeviceManagerCreator creator = nullptr, CAppContext* settings = nullptr);

    const CCaptureWriter& GetWriter() const { return m_writer; }
    const CString& GetDevice() const { return m_device; }
    CWiaCapturer& GetCapturer() { return m_capturer; }

protected:
    ~CSourceServiceWia() override = default;

    // -1 without a controller, when WIA cannot be started or the window
    // cannot be made; -7 for a location that is not the Acquire service's;
    // -3 when a device dialog or the caller cancels; the device's opening
    // error; 0 when the user closes the acquisition window.
    int OnSearch(const wchar_t* uri) override;

private:
    int CreateDataCallback(IWiaDataCallback** callback) override;
    int OnTransferComplete(IWiaDataCallback* callback, int result) override;
    int GetFormat(GUID* format) override;
    int IsCancelled() override;

    int Acquire();
    int RunWindow();
    const wchar_t* GetBaseSegment() const;
    static int CancelRun(void* context);

    CString m_uri;
    CString m_device;
    int m_formatOverride = -1;
    WiaDeviceManagerCreator m_creator;
    CCaptureWriter m_writer;
    CWiaManager m_manager;
    CWiaCapturer m_capturer;
    CMessageDispatcher m_dispatcher;
    // The acquisition window while its loop runs, for the cancelling thread.
    std::atomic<HWND> m_runWindow{nullptr};
};
