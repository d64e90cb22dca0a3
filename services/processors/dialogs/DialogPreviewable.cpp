#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"

#include "appcore/controls/DialogPrompts.h"
#include "base/system/Module.h"
#include "services/processors/ProcessorText.h"
#include "services/processors/dialogs/PreviewLayout.h"

#include <new>

namespace {

constexpr UINT kPreviewingTextId = 1684;
constexpr UINT kHintTextId = 1976;
// The preview view's own control number; templates never use it.
constexpr UINT kPreviewViewId = 0x7F08;

CString LoadText(UINT id)
{
    CString text;
    LoadProcessorText(id, text);
    return text;
}

} // namespace

CModule* GetProcessorDialogModule()
{
    static CModule module;
    static const bool initialised = module.Initialize(::GetModuleHandleW(nullptr));
    (void)initialised;
    return &module;
}

CDialogPreviewable::CDialogPreviewable(CModule* module, UINT templateId, HWND owner)
    : CResizableDialog(module, templateId, owner)
{}

CDialogPreviewable::~CDialogPreviewable()
{
    // A dialog whose window never got WM_DESTROY must not leave a worker
    // rendering into this object.
    StopRenderService();
}

bool CDialogPreviewable::SetImage(CImage* image)
{
    if (image == nullptr)
        return false;
    m_source.TakeOver(*image, true);
    return true;
}

void CDialogPreviewable::GetStatusText(CString& text)
{
    text = LoadText(kHintTextId);
}

void CDialogPreviewable::SetStatus(bool previewing)
{
    CString text;
    if (previewing)
        text = LoadText(kPreviewingTextId);
    else
        GetStatusText(text);
    ::SetDlgItemTextW(m_window, kStatusId, text);
}

void CDialogPreviewable::StartPreview()
{
    // Waiting here keeps one render at a time; the cancelled task's record
    // goes, so its completion never arrives.
    if (m_tasks != nullptr)
        m_tasks->CancelAllTasks(true);
    SetStatus(true);
    if (m_tasks != nullptr)
        m_tasks->AddTask(this, nullptr, 0, nullptr);
}

int CDialogPreviewable::Execute(void*, int)
{
    return Render();
}

void CDialogPreviewable::Cancel(void*)
{
    m_result.SetCancelled(true);
}

void CDialogPreviewable::OnTaskCompleted(void*, int, int result)
{
    if (result == kRenderCancelled)
        return;
    SetStatus(false);
    // A failed render shows what it left, so the user sees why.
    m_preview.SetImage(&m_result);
}

void CDialogPreviewable::BeginRender()
{
    m_result.SetCancelled(false);
    if (m_source.IsValid())
        m_result.Copy(m_source, true, true);
}

int CDialogPreviewable::EndRender() const
{
    return m_result.IsCancelled() ? kRenderCancelled : kRenderOk;
}

void CDialogPreviewable::CreatePreview()
{
    HWND box = ::GetDlgItem(m_window, kPreviewBoxId);
    if (!m_preview.Create(m_window, kPreviewViewId))
        return;
    if (box == nullptr)
        return;
    RECT rect{};
    ::GetWindowRect(box, &rect);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(m_preview.GetHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(box, SW_HIDE);
}

int CDialogPreviewable::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    SetDialogIcons(m_window);
    CreatePreview();
    InitControls();
    std::unique_ptr<CTaskService> tasks(new (std::nothrow) CTaskService);
    const UINT threads = 1;
    if (tasks != nullptr && tasks->Create(1, &threads, nullptr) >= 0 && tasks->Start() >= 0)
        m_tasks = std::move(tasks);
    else if (tasks != nullptr)
        tasks->Destroy();
    if (m_source.IsValid())
        StartPreview();
    return CResizableDialog::OnInitDialog(wParam, lParam);
}

void CDialogPreviewable::InitLayout()
{
    m_layout.Init(m_window, CResizeLayout::kStay, CResizeLayout::kMove);
    AnchorPreviewItems(m_layout, m_preview.GetHandle());
}

void CDialogPreviewable::StopRenderService()
{
    if (m_tasks == nullptr)
        return;
    m_tasks->Stop();
    m_tasks->Destroy();
    m_tasks.reset();
}

LRESULT CDialogPreviewable::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        StopRenderService();
    return CResizableDialog::HandleMessage(message, wParam, lParam);
}
