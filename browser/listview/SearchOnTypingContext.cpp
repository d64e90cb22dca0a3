#include "base/core/Platform.h"

#include "browser/listview/SearchOnTypingContext.h"

#include "browser/controller/ImageController.h"

#include <cwctype>

namespace {

// The search ignores case, so "b" after "B" is the same letter repeated and
// keeps cycling instead of looking for "Bb".
bool SameLetter(wchar_t a, wchar_t b)
{
    return std::towupper(a) == std::towupper(b);
}

} // namespace

CSearchOnTypingContext::~CSearchOnTypingContext()
{
    KillTimer();
}

void CSearchOnTypingContext::Bind(HWND window, UINT_PTR timerId)
{
    if (window != m_window || timerId != m_timerId)
        KillTimer();
    m_window = window;
    m_timerId = timerId;
}

void CSearchOnTypingContext::Reset()
{
    m_text.Assign(L"");
    m_mixed = false;
    KillTimer();
}

void CSearchOnTypingContext::KillTimer()
{
    if (m_timerRunning && m_window != nullptr && ::IsWindow(m_window))
        ::KillTimer(m_window, m_timerId);
    m_timerRunning = false;
}

int CSearchOnTypingContext::Find(CImageController* controller, int activeIndex, wchar_t character)
{
    if (character < L' ' || character == 0x7F)
        return -1;

    const wchar_t single[2] = {character, 0};
    const wchar_t* searched = nullptr;
    int start = 0;
    if (!m_text.IsEmpty() && (m_mixed || !SameLetter(character, m_text[m_text.GetLength() - 1]))) {
        m_mixed = true;
        m_text.AppendChar(character);
        searched = m_text.GetText();
        start = activeIndex;
    } else {
        // A repeated letter (or the first one) looks for that letter alone
        // past the active item, so each press moves on to the next match.
        m_text.AppendChar(character);
        searched = single;
        start = activeIndex + 1;
    }

    if (m_window != nullptr && ::SetTimer(m_window, m_timerId, kForgetDelay, nullptr) != 0)
        m_timerRunning = true;

    if (controller == nullptr)
        return -1;
    return controller->FindNextItemByPrefix(searched, start);
}

bool CSearchOnTypingContext::OnTimer(UINT_PTR id)
{
    if (m_window == nullptr || id != m_timerId)
        return false;
    Reset();
    return true;
}
