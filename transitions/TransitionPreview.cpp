#include "base/core/Platform.h"

#include "transitions/TransitionPreview.h"

#include "appcore/settings/AppContext.h"
#include "transitions/Transition.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Layout.h"

namespace {

// The application workspace colour as a brush value (colour index + 1).
HBRUSH WorkspaceBrush()
{
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
}

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF787878;
constexpr uint32_t kCheckBoardColor = 0x808080;
// Draw flags: the check board under transparent parts, and colour
// management.
constexpr uint32_t kDrawCheckBoard = 1 | 4;
constexpr uint32_t kDrawColorManaged = 8;

} // namespace

CTransitionPreview::CTransitionPreview(CAppContext* settings, CTransitionThemeMgr* themes)
    : m_settings(settings), m_player(themes), m_runner(settings)
{}

CTransitionPreview::~CTransitionPreview()
{
    m_runner.StopThread();
}

CAppContext* CTransitionPreview::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

bool CTransitionPreview::Create(HWND owner, UINT id)
{
    if (!CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, owner,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr))
        return false;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ::UpdateWindow(m_window);
    m_runner.Initialize(this);
    ::InvalidateRect(m_window, nullptr, TRUE);
    return true;
}

bool CTransitionPreview::SetSampleImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid())
        return false;
    if (!m_samples[0].Copy(*image, true, false) || !m_samples[1].Copy(m_samples[0], true, false) ||
        !m_samples[1].Mirror()) {
        m_samples[0].Destroy();
        m_samples[1].Destroy();
        return false;
    }
    return true;
}

bool CTransitionPreview::EnsureSampleImages()
{
    RECT client{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    if (m_samples[0].IsValid() || client.right <= 0 || client.bottom <= 0)
        return true;
    const auto width = static_cast<uint32_t>(client.right);
    const auto height = static_cast<uint32_t>(client.bottom);
    if (m_samples[0].Create(width, height, 24) && m_samples[1].Create(width, height, 24)) {
        m_samples[0].FillRect(client, kWhite);
        m_samples[1].FillRect(client, kGrey);
    }
    return true;
}

void CTransitionPreview::SetTheme(const CTransitionTheme* theme)
{
    if (theme == nullptr)
        return;
    if (m_window != nullptr)
        ::KillTimer(m_window, kPauseTimer);
    m_runner.CancelTransition();
    m_player.SetTheme(theme);
    StartNext();
}

void CTransitionPreview::Play()
{
    StartNext();
    m_playing = true;
}

void CTransitionPreview::Pause()
{
    m_runner.CancelTransition();
    m_playing = false;
}

void CTransitionPreview::StartNext()
{
    const int shown = m_shown;
    m_runner.Start(shown, 1 - shown, 0);
    m_shown = 1 - shown;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}

HDC CTransitionPreview::GetDC()
{
    return ::GetDC(m_window);
}

void CTransitionPreview::ReleaseDC(HDC dc)
{
    ::ReleaseDC(m_window, dc);
}

void CTransitionPreview::GetClientRect(RECT* rect)
{
    *rect = RECT{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, rect);
}

HBRUSH CTransitionPreview::GetBackgroundBrush()
{
    return WorkspaceBrush();
}

int CTransitionPreview::IsReady(int, int, int)
{
    return m_samples[0].IsValid() && m_samples[1].IsValid() ? 1 : 0;
}

void CTransitionPreview::DrawFromImage(HDC dc, const RECT& rect)
{
    DrawSample(m_runner.GetFromIndex(), dc, rect);
}

void CTransitionPreview::DrawToImage(HDC dc, const RECT& rect)
{
    DrawSample(m_runner.GetToIndex(), dc, rect);
}

void CTransitionPreview::GetFromImageSize(SIZE* size)
{
    *size = m_samples[0].IsValid() ? SIZE{m_samples[0].GetWidth(), m_samples[0].GetHeight()} : SIZE{};
}

void CTransitionPreview::GetToImageSize(SIZE* size)
{
    GetFromImageSize(size);
}

void CTransitionPreview::OnTransitionFinished()
{
    // The worker never waits for the window thread.
    ::PostMessageW(m_window, kFinishedMessage, 0, 0);
}

std::unique_ptr<CTransition> CTransitionPreview::CreateTransition(int direction, int mode)
{
    return m_player.GetNextTransition(direction, mode);
}

void CTransitionPreview::ReleaseTransition(std::unique_ptr<CTransition> transition)
{
    CTransitionThemePlayer::ReleaseTransition(std::move(transition));
}

void CTransitionPreview::DrawSample(int index, HDC dc, const RECT& rect)
{
    const CImage& sample = m_samples[index == 1 ? 1 : 0];
    if (!sample.IsValid())
        return;
    uint32_t flags = 0;
    const uint32_t background = kCheckBoardColor;
    if (m_checkBoard)
        flags |= kDrawCheckBoard;
    CAppContext* settings = Settings();
    if (settings != nullptr && settings->GetEnableOutputColorManagement() != 0)
        flags |= kDrawColorManaged;
    sample.DrawInRect(dc, rect, nullptr, &background, flags);
}

RECT CTransitionPreview::ShownRect()
{
    RECT client{};
    GetClientRect(&client);
    RECT shown = client;
    SIZE size{};
    GetFromImageSize(&size);
    FitSizeToRect(size, shown, 0, 0.0f);
    CenterRectInRect(client, shown);
    return shown;
}

void CTransitionPreview::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_window, &paint);
    if (dc != nullptr && !m_runner.PaintFrame(dc))
        DrawSample(m_shown, dc, ShownRect());
    ::EndPaint(m_window, &paint);
}

LRESULT CTransitionPreview::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        int checkBoard = 0;
        CAppContext* settings = Settings();
        if (settings != nullptr)
            settings->ReadInt(nullptr, L"ShowCheckBoard", &checkBoard);
        m_checkBoard = checkBoard != 0;
        return 0;
    }
    case WM_DESTROY:
        ::KillTimer(m_window, kPauseTimer);
        m_runner.StopThread();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        if (!m_runner.PaintBackground(reinterpret_cast<HDC>(wParam))) {
            RECT client{};
            GetClientRect(&client);
            const RECT shown = ShownRect();
            FillRectExcluding(reinterpret_cast<HDC>(wParam), client, WorkspaceBrush(), &shown, 1);
        }
        return 1;
    case WM_TIMER:
        if (wParam == kPauseTimer) {
            ::KillTimer(m_window, kPauseTimer);
            StartNext();
            return 0;
        }
        break;
    case kFinishedMessage:
        if (m_playing)
            ::SetTimer(m_window, kPauseTimer, kPauseMilliseconds, nullptr);
        return 0;
    default:
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
