#pragma once

#include "base/core/Platform.h"

#include "window/bars/ToolBar.h"

// A tool bar as a rebar band: its ideal size, the band size update,
// drop-down buttons, image lists from image-list resources, and the chevron
// that the rebar forwards as WM_BAND_CHEVRON_PUSHED. Always created as a band
// child of a rebar. Window thread only.
class CToolBarEx : public CToolBar
{
public:
    CToolBarEx() = default;
    ~CToolBarEx() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The sum of the button widths and the tallest button; true.
    virtual bool GetIdealSize(int& width, int& height);
    // chevron: the chevron in screen coordinates.
    virtual void OnChevronPushed(const RECT& chevron, LPARAM lParam) {}

    bool CreateEx(CWindow* parent, UINT id, DWORD style);
    bool SetDropDown(UINT id, bool whole);
    // Image lists from image-list bitmap resources (-1: none); a normal id of
    // -1 answers false and changes nothing.
    bool LoadImageLists(HINSTANCE instance, int normal, int hot, int disabled, SIZE image, COLORREF mask);
    // The band's minimum height and ideal width; with minimal the band width
    // is 0. The answer of the repaint, 0 when no ideal size was had.
    LRESULT UpdateBandSize(bool minimal);
    int GetBandIndex() const;
    CWindow* GetParentReBar() const;
};
