#include "base/core/Platform.h"

#include "plugins/Paint/panes/RightBar.h"

#include "plugins/Paint/frame/PaintFrame.h"
#include "plugins/Paint/panes/HistoryWindow.h"
#include "plugins/Paint/panes/LayerWindow.h"

namespace paint {

CRightBar::CRightBar() = default;

CRightBar::~CRightBar()
{
    m_historyWindow.reset();
    m_layerWindow.reset();
    // The window's messages come to this object; it must not outlive it.
    if (m_window != nullptr)
        DestroyWindow();
}

int CRightBar::Create(CPaintFrame* frame)
{
    if (frame == nullptr)
        return 0;
    m_frame = frame;
    m_target = frame->GetCommandTarget();
    return CreateSplitter(frame);
}

int CRightBar::Create(CWindow* parent)
{
    m_frame = nullptr;
    m_target = nullptr;
    return CreateSplitter(parent);
}

bool CRightBar::MakeLayerWindow()
{
    auto window = std::make_unique<CLayerWindow>(m_target);
    window->SetFrame(m_frame);
    if (!window->Create(m_window))
        return false;
    m_layerWindow = std::move(window);
    return true;
}

bool CRightBar::MakeHistoryWindow()
{
    auto window = std::make_unique<CHistoryWindow>(m_target);
    if (!window->Create(m_window))
        return false;
    m_historyWindow = std::move(window);
    return true;
}

LRESULT CRightBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT created = CSplitter::HandleMessage(message, wParam, lParam);
        if (created != 0)
            return created;
        if (!MakeLayerWindow() || !MakeHistoryWindow())
            return -1;
        SetCenterAndPane(m_layerWindow.get(), kBottom, m_historyWindow.get());
        return 0;
    }
    return CSplitter::HandleMessage(message, wParam, lParam);
}

int CRightBar::ShowLayers(int flag)
{
    if (!flag) {
        if (!IsLayersVisible())
            return 0;
        m_layerWindow->Hide();
        SetCenterWindow(nullptr);
        return 1;
    }
    if (IsLayersVisible())
        return 1;
    if (m_layerWindow && m_layerWindow->GetHandle() != nullptr)
        m_layerWindow->Show();
    else if (!MakeLayerWindow())
        return 0;
    SetCenterWindow(m_layerWindow.get());
    return 1;
}

int CRightBar::ShowHistory(int flag)
{
    if (!flag) {
        if (!IsHistoryVisible())
            return 0;
        m_historyWindow->Hide();
        SetPane(kBottom, nullptr);
        return 1;
    }
    if (IsHistoryVisible())
        return 1;
    if (m_historyWindow && m_historyWindow->GetHandle() != nullptr)
        m_historyWindow->Show();
    else if (!MakeHistoryWindow())
        return 0;
    SetPane(kBottom, m_historyWindow.get());
    return 1;
}

int CRightBar::IsLayersVisible() const
{
    return m_layerWindow && m_layerWindow->GetHandle() != nullptr && m_layerWindow->IsShown() ? 1 : 0;
}

int CRightBar::IsHistoryVisible() const
{
    return m_historyWindow && m_historyWindow->GetHandle() != nullptr && m_historyWindow->IsShown() ? 1 : 0;
}

int CRightBar::Attach(CPaintPaper* paper)
{
    if (m_layerWindow)
        m_layerWindow->Attach(paper);
    if (m_historyWindow)
        m_historyWindow->Attach(paper);
    return 1;
}

int CRightBar::Detach()
{
    if (m_historyWindow)
        m_historyWindow->Detach();
    if (m_layerWindow)
        m_layerWindow->Detach();
    return 1;
}

int CRightBar::GetToolTipText(UINT command, CString& text)
{
    return m_layerWindow && m_layerWindow->GetToolTipText(command, text) ? 1 : 0;
}

} // namespace paint
