#include "base/core/Platform.h"

#include "sources/wia/SourceServiceWia.h"

#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "sources/wia/AcquireUri.h"
#include "sources/wia/WiaDataCallback.h"

#include <objbase.h>

#include <new>

namespace {

// The capture format number of a format a device delivered: the Acquire
// service saves BMP, PNG and JPEG, and takes anything else as BMP.
int FormatNumberOf(const GUID& received)
{
    const CString extension = CWiaManager::ExtensionOfFormat(received);
    if (extension == L"jpg")
        return 0;
    if (extension == L"png")
        return 2;
    return 1;
}

} // namespace

CSourceServiceWia::CSourceServiceWia(ISourceProvider* provider, const COutputFormatSetting& output,
                                     WiaDeviceManagerCreator creator, CAppContext* settings)
    : CSourceServiceBase(provider), m_creator(creator), m_writer(output), m_capturer(settings)
{}

int CSourceServiceWia::OnSearch(const wchar_t* uri)
{
    if (GetController() == nullptr)
        return kResultFail;
    CString path;
    if (!ParseAcquireUri(uri, &m_device, &path, false))
        return kResultNotSupported;
    CCaptureUriElements elements;
    SplitCapturePath(path, elements);
    m_formatOverride = elements.format;
    m_writer.SetFormatOverride(m_formatOverride);
    // A fresh template: its serial numbers and "<$starttime>" start with
    // this acquisition.
    m_writer.SetFileNameTemplate(elements.nameTemplate);
    m_uri = uri;

    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int result = Acquire();
    m_manager.Close();
    // A thread that already ran COM in another model keeps it: only a
    // successful initialisation here is undone.
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}

int CSourceServiceWia::Acquire()
{
    if (!m_manager.Create(this, m_creator))
        return kResultFail;
    const int opened = m_device.IsEmpty() ? m_manager.OpenDevice(nullptr, L"")
                                          : m_manager.OpenDeviceByName(nullptr, m_device);
    if (opened < 0)
        return opened;
    if (m_manager.AcquireImages(nullptr) == kResultCancelled || IsCancelled())
        return kResultCancelled;
    for (;;) {
        const int result = RunWindow();
        if (result < 0)
            return result;
        if (IsCancelled())
            return kResultCancelled;
        if (!m_capturer.ShouldContinue())
            return kResultOk;
        m_manager.AcquireImages(nullptr);
        if (IsCancelled())
            return kResultCancelled;
    }
}

int CSourceServiceWia::RunWindow()
{
    ISourceServiceController* controller = GetController();
    if (!m_capturer.Create())
        return kResultFail;
    CWindow* previous = m_dispatcher.SetMainWindow(&m_capturer);
    m_runWindow = m_capturer.GetHandle();
    controller->SetCancelCallback(&CancelRun, this);
    // A cancel that came before the callback was set still ends the window.
    if (controller->IsCancelled())
        PostMessageW(m_capturer.GetHandle(), CWiaCapturer::kCloseMessage, 0, 0);
    // The window posts the quit when it is destroyed.
    m_dispatcher.Run();
    controller->SetCancelCallback(nullptr, nullptr);
    m_runWindow = nullptr;
    m_dispatcher.SetMainWindow(previous);
    return kResultOk;
}

int CSourceServiceWia::CancelRun(void* context)
{
    // Runs on the cancelling thread: the window is only told, so that it is
    // destroyed on its own thread.
    auto* self = static_cast<CSourceServiceWia*>(context);
    if (self == nullptr)
        return kResultFail;
    if (HWND window = self->m_runWindow.load(); window != nullptr)
        PostMessageW(window, CWiaCapturer::kCloseMessage, 0, 0);
    return kResultOk;
}

const wchar_t* CSourceServiceWia::GetBaseSegment() const
{
    return m_device.IsEmpty() ? L"Picture" : m_device.GetText();
}

int CSourceServiceWia::CreateDataCallback(IWiaDataCallback** out)
{
    if (out == nullptr)
        return kResultFail;
    *out = nullptr;
    CString fileName;
    m_writer.BuildCaptureName(fileName);
    CString path;
    if (m_writer.MakeCapturePath(fileName, path) < 0)
        return kResultFail;
    CComPtr<CWiaDataCallback> callback(new (std::nothrow) CWiaDataCallback(this));
    if (!callback) {
        if (m_writer.GetSettings().GetFileLocation() != 0)
            ForceDeleteFile(path);
        return kResultFail;
    }
    if (m_writer.GetSettings().GetFileLocation() != 0) {
        // The temporary file was just made empty for this image; the item
        // keeps the rendered name.
        if (!callback->Open(path, fileName, CREATE_ALWAYS)) {
            ForceDeleteFile(path);
            return kResultFail;
        }
        *out = callback.Detach();
        return kResultOk;
    }
    // Never over an existing file: a template that renders a name again (a
    // fixed name, serials starting over in a later run) takes a free one
    // beside it.
    CWiaDataCallback* writer = callback.Get();
    const int opened = CCaptureWriter::OpenUnderFreeName(path, [writer](const CString& candidate) {
        CString name;
        GetPathFileName(candidate, name);
        return writer->Open(candidate, name, CREATE_NEW);
    });
    if (opened < 0)
        return kResultFail;
    *out = callback.Detach();
    return kResultOk;
}

int CSourceServiceWia::OnTransferComplete(IWiaDataCallback* callback, int result)
{
    if (callback == nullptr)
        return kResultFail;
    // Only this worker's own callbacks come back here.
    auto* data = static_cast<CWiaDataCallback*>(callback);
    const bool closed = data->Close();
    if (result < 0 || !closed || data->IsIncomplete() || data->GetWrittenSize() == 0) {
        ForceDeleteFile(data->GetPath());
        return kResultOk;
    }
    // The item's format follows what the device delivered, which may differ
    // from what it was asked for; the file keeps the name it was made with. A
    // device that named no format delivered what it was asked for.
    const GUID& received = data->GetReceivedFormat();
    if (!IsEqualGUID(received, GUID{}))
        m_writer.SetFormatOverride(FormatNumberOf(received));
    const int added = m_writer.AddCapturedItem(GetController(), GetProvider(), GetBaseSegment(),
                                               data->GetPath(), data->GetName());
    m_writer.SetFormatOverride(m_formatOverride);
    return added == kResultNotSupported ? kResultNotSupported : kResultOk;
}

int CSourceServiceWia::GetFormat(GUID* format)
{
    if (format != nullptr)
        *format = CWiaManager::FormatOfNumber(m_writer.GetCaptureFormat());
    return 1;
}

int CSourceServiceWia::IsCancelled()
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr ? controller->IsCancelled() : 0;
}
