#pragma once

#include "base/core/Platform.h"

#include "base/collections/IntArray.h"
#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "window/core/Window.h"

#include <memory>
#include <vector>

// One news message as the updater delivers it: the text to scroll, the
// address a click opens (may be empty) and the UTC time from which it is no
// longer shown.
struct CNewsMessage
{
    CString text;
    CString link;
    SYSTEMTIME expiry = {};
};

// The news the image window runs in its ticker: the messages in order, how
// long the ticker is shown and then hidden (seconds, as the feed says them)
// and the text that tells one feed from the next. A plain copy of the
// updater's message list, so that the windows need not link the updater.
struct CNewsFeed
{
    static constexpr int kDefaultShowSeconds = 300;
    static constexpr int kDefaultHideSeconds = 1800;
    static constexpr int kMostSeconds = 86400;

    std::vector<CNewsMessage> messages;
    int showSeconds = 0;
    int hideSeconds = 0;
    CString identity;

    // The show time in milliseconds: the feed's seconds in 1..86400, else
    // the default. A feed cannot keep the ticker away for ever nor flash it.
    int GetShowMilliseconds() const;
    // The hide time in milliseconds: the feed's seconds in 0..86400 (0: the
    // ticker is never hidden), else the default.
    int GetHideMilliseconds() const;
    // Removes the messages whose expiry is at or before now; the number
    // removed.
    int DropExpired(const SYSTEMTIME& now);
};

// True when expiry is at or before now (both UTC). A time the system cannot
// read counts as long past, so a broken date never keeps a message.
bool IsNewsExpired(const SYSTEMTIME& expiry, const SYSTEMTIME& now);

// The ticker's clock. Everything that asks for the current UTC time on the
// viewer's behalf calls GetUtcNow, so a test can set the time: SetUtcClock
// installs a function that answers instead of the system and returns the one
// it replaced; null puts GetSystemTime back. Process-wide; swapped only while
// no other thread reads the clock.
using UtcClock = void (*)(SYSTEMTIME* now);
UtcClock SetUtcClock(UtcClock clock);
void GetUtcNow(SYSTEMTIME* now);

// One text of the ticker: what it says, where a click takes it, its size in
// the ticker's bold font and the x of each copy now on screen, left to right.
class CTextFrame
{
public:
    CTextFrame(const CString& text, const CString& link) : m_text(text), m_link(link) {}

    const CString& GetText() const { return m_text; }
    const CString& GetLink() const { return m_link; }
    bool HasLink() const { return !m_link.IsEmpty(); }
    SIZE GetSize() const { return m_size; }
    void SetSize(SIZE size) { m_size = size; }
    CIntArray& GetPositions() { return m_positions; }
    const CIntArray& GetPositions() const { return m_positions; }

private:
    CString m_text;
    CString m_link;
    SIZE m_size = {0, 0};
    CIntArray m_positions;
};

// A child window that scrolls a row of short texts from right to left, like
// a news ticker, and opens a text's link when it is clicked. The image window
// runs the updater's news in one inside its title strip.
//
// Each tick of timer kTimerId moves every text left by the step; a text
// enters at the right edge once the one before it has left the gap behind
// it, and after the last text the first comes again while looping. The
// pointer over a text pauses the scrolling and underlines a linked text in
// the hover colour; a click on it opens the link, but only a web address
// (http or https): the feed comes from the network, and a local program or
// share path must not start on a click.
//
// Window thread only. The window owns its texts and its two fonts; the owner
// stops and clears it before destroying it.
class CScrollTextWindow : public CWindow
{
public:
    static constexpr UINT_PTR kTimerId = 2025;
    static constexpr UINT kDefaultInterval = 20;
    static constexpr int kDefaultGap = 50;
    // The program's own hand cursor, for systems without one.
    static constexpr int kHandCursorResource = 248;

    CScrollTextWindow();
    ~CScrollTextWindow() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A visible "STATIC" child with the notify style and no text.
    bool Create(HWND parent, const RECT& rect, UINT id);
    using CWindow::Create;

    // Appends a text; false when it cannot be held.
    bool AddItem(const CString& text, const CString& link);
    // Deletes every text and empties the screen.
    void Clear();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const CTextFrame* GetItem(int index) const;

    // False without texts. Otherwise measures every text and places the
    // first at the right edge, then starts the timer.
    bool Start();
    // Kills the timer and empties the screen.
    void Stop();
    // Kills the timer, keeping the texts where they are.
    void Pause();
    // False without texts; otherwise the timer runs again.
    bool Resume();
    bool IsRunning() const { return m_running; }

    void SetColors(COLORREF text, COLORREF hover, COLORREF link, COLORREF background);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetHoverColor() const { return m_hoverColor; }
    COLORREF GetLinkColor() const { return m_linkColor; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetInterval(UINT milliseconds) { m_interval = milliseconds; }
    UINT GetInterval() const { return m_interval; }
    void SetStep(int pixels) { m_step = pixels; }
    int GetStep() const { return m_step; }
    void SetGap(int pixels) { m_gap = pixels; }
    int GetGap() const { return m_gap; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetLoop() const { return m_loop; }

    // The client area less 2 pixels on every side.
    const RECT& GetTextRect() const { return m_textRect; }
    // The item of each text now on screen, left to right; an item shows more
    // than once when it is short and the loop brings it round again.
    const CIntArray& GetOnScreen() const { return m_onScreen; }
    // The item under the pointer (-1 for none) and whether the scrolling is
    // paused for it.
    int GetHoveredItem() const { return m_hoveredItem; }
    bool IsHovering() const { return m_hovering; }
    // The item whose text covers the client point, -1 for none.
    int HitTest(POINT point) const;

    // One tick's move, as the timer makes it.
    void Tick();

private:
    void CreateFonts();
    void Measure();
    void PlaceAtRightEdge(int item);
    void Paint(HDC dc);
    void OnSize();
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnLeftButtonUp(POINT point);
    bool OnSetCursor();
    void StartTimer();
    void KillTimer();
    void InvalidateText();

    std::vector<std::unique_ptr<CTextFrame>> m_items;
    CIntArray m_onScreen;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_hoverColor = RGB(255, 0, 0);
    COLORREF m_linkColor = RGB(54, 160, 201);
    COLORREF m_backgroundColor;
    UINT m_interval = kDefaultInterval;
    int m_step = 1;
    int m_gap = kDefaultGap;
    bool m_loop = true;
    bool m_running = false;
    RECT m_textRect = {0, 0, 0, 0};
    CGdiObject<HFONT> m_boldFont;
    CGdiObject<HFONT> m_underlinedFont;
    int m_lineHeight = 0;
    int m_hoveredItem = -1;
    bool m_hovering = false;
    // Whether the scrolling ran when the pointer paused it.
    bool m_resumeOnLeave = false;
};
