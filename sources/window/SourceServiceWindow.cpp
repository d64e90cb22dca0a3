#include "base/core/Platform.h"

#include "sources/window/SourceServiceWindow.h"

#include "base/core/Result.h"
#include "sources/window/WindowUri.h"

CSourceServiceWindow::CSourceServiceWindow(ISourceProvider* provider, const COutputFormatSetting& output,
                                           CAppContext* settings)
    : CSourceServiceBase(provider), m_writer(output), m_capturer(settings)
{}

int CSourceServiceWindow::OnSearch(const wchar_t* uri)
{
    ISourceServiceController* controller = GetController();
    if (controller == nullptr)
        return kResultFail;
    CString path;
    if (!ParseWindowUri(uri, &m_type, &path, false))
        return kResultNotSupported;
    CCaptureUriElements elements;
    SplitCapturePath(path, elements);
    m_writer.SetFormatOverride(elements.format);
    // A fresh template: its serial numbers and "<$starttime>" start with
    // this run.
    m_writer.SetFileNameTemplate(elements.nameTemplate);
    m_writer.SetFallbackBase(m_type.IsEmpty() ? L"Screen" : m_type.GetText());
    m_uri = uri;

    if (!m_capturer.Create(this, controller->GetOwnerWindow()))
        return kResultFail;
    CWindow* previous = m_dispatcher.SetMainWindow(&m_capturer);
    m_runWindow = m_capturer.GetHandle();
    controller->SetCancelCallback(&CancelRun, this);
    // A cancel that came before the callback was set still ends the run.
    if (controller->IsCancelled())
        PostMessageW(m_capturer.GetHandle(), CWindowCapturer::kCloseMessage, 0, 0);
    // The capture window posts the quit when it is destroyed.
    m_dispatcher.Run();
    controller->SetCancelCallback(nullptr, nullptr);
    m_runWindow = nullptr;
    m_dispatcher.SetMainWindow(previous);
    return kResultOk;
}

int CSourceServiceWindow::CancelRun(void* context)
{
    // Runs on the cancelling thread: the window is only told, so that it is
    // destroyed on its own thread.
    auto* self = static_cast<CSourceServiceWindow*>(context);
    if (self == nullptr)
        return kResultFail;
    if (HWND window = self->m_runWindow.load(); window != nullptr)
        PostMessageW(window, CWindowCapturer::kCloseMessage, 0, 0);
    return kResultOk;
}

int CSourceServiceWindow::SaveCapture(HDC, HBITMAP bitmap)
{
    return m_writer.Capture(CCaptureImage::FromBitmap(bitmap), GetController(), GetProvider(),
                            m_type.IsEmpty() ? L"Screen" : m_type.GetText());
}
