#pragma once

#include "base/core/Platform.h"

#include "window/panes/Splitter.h"

namespace paint {

class CPaintPaper;

// An empty splitter on the paint frame's left, made and attached like the
// right bar but never filled or placed: it keeps no pane windows.
//
// Window thread only; the object destroys its window when it goes first.
class CLeftBar : public CSplitter
{
public:
    CLeftBar() = default;
    ~CLeftBar() override;

    int Create(CWindow* parent) { return CreateSplitter(parent); }
    // To the pane windows, which never exist; 1.
    int Attach(CPaintPaper* paper) { return 1; }
    int Detach() { return 1; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace paint
