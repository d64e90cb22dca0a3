#pragma once

// A colour box in a shown parent window, an observer that logs what the box
// tells, and a stand-in for the system colour dialog that records what it was
// given and answers as the test says.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/colors/ColorBox.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

inline bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

namespace colortest {

inline std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(value));
    return text;
}

inline LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

inline POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

inline void Click(HWND window, POINT point)
{
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(point.x, point.y));
    SendMessageW(window, WM_LBUTTONUP, 0, At(point.x, point.y));
}

inline std::wstring TextOf(HWND window)
{
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    return text;
}

class CLogObserver : public CColorBoxObserver
{
public:
    std::vector<std::string> log;
    void OnForeColorChanged(uint32_t color) override { log.push_back("fore " + Hex(color)); }
    void OnBackColorChanged(uint32_t color) override { log.push_back("back " + Hex(color)); }
};

// The colour dialog's stand-in. One at a time; it answers OK with m_answer
// when m_ok is set, else cancel.
class CFakeColorDialog
{
public:
    CFakeColorDialog() : m_previous(CColorBox::SetChooseColorFunction(&Choose)) { s_current = this; }
    ~CFakeColorDialog()
    {
        CColorBox::SetChooseColorFunction(m_previous);
        s_current = nullptr;
    }
    CFakeColorDialog(const CFakeColorDialog&) = delete;
    CFakeColorDialog& operator=(const CFakeColorDialog&) = delete;

    bool m_ok = false;
    COLORREF m_answer = 0;
    int m_calls = 0;
    COLORREF m_initial = 0;
    DWORD m_flags = 0;
    HWND m_owner = nullptr;
    COLORREF* m_custom = nullptr;

private:
    static BOOL WINAPI Choose(CHOOSECOLORW* choice)
    {
        CFakeColorDialog* self = s_current;
        ++self->m_calls;
        self->m_initial = choice->rgbResult;
        self->m_flags = choice->Flags;
        self->m_owner = choice->hwndOwner;
        self->m_custom = choice->lpCustColors;
        if (!self->m_ok)
            return FALSE;
        choice->rgbResult = self->m_answer;
        return TRUE;
    }

    static inline CFakeColorDialog* s_current = nullptr;
    CColorBox::ChooseColorFunction m_previous;
};

class ColorBoxFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 600, nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_box.Create(&m_parent));
        // Hidden windows collect no update regions and cannot take the focus.
        ShowWindow(m_parent, SW_SHOWNA);
        m_box.MoveWindow(0, 0, 300, 500);
        m_box.AddObserver(&m_observer);
    }
    void TearDown() override
    {
        ReleaseCapture();
        m_box.RemoveObserver(&m_observer);
        m_box.DestroyWindow();
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }
    // A point of a ground-box part that no other part covers, in the ground
    // box's client coordinates: the background's bottom-right corner, the
    // others' top-left.
    POINT GroundPart(int part)
    {
        RECT rect{};
        m_box.GetGroundBox().GetPartRect(part, rect);
        if (part == CColorGroundBox::kBackground)
            return POINT{rect.right - 3, rect.bottom - 3};
        return POINT{rect.left + 2, rect.top + 2};
    }
    POINT SwatchCentre(int index)
    {
        RECT rect{};
        m_box.GetPicker().GetItemRect(index, &rect);
        return CentreOf(rect);
    }

    CTestWindow m_parent;
    CColorBox m_box;
    CLogObserver m_observer;
};

} // namespace colortest
