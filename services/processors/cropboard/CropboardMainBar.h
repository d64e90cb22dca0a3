#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/SimpleBar.h"

class CModule;

// The crop board's top bar: menu 271 in the menu band, and a tool bar with
// OK, OK & Save, Crop, the Crop Mode and Crop Size drop-downs and the zoom
// buttons. Tool tips come from a table of command to string number.
// Window thread; the frame owns the bar and its windows go with the frame.
class CCropboardMainBar : public CSimpleBar
{
public:
    static constexpr UINT kBarId = 101;
    static constexpr int kToolButtonCount = 12;

    // module: where menu 271 is read; null for the program's text module,
    // then the program itself.
    explicit CCropboardMainBar(const CModule* module = nullptr) : m_module(module) {}

    bool LoadMenu() override;
    bool LoadToolBar() override;
    bool GetToolTipText(UINT id, CString& text) override;

    // The command ids of the tool bar in order, 0 for a separator.
    static const WORD* GetToolButtonIds();
    // The popup of the bar's menu, at any depth, that holds command id; null
    // when none does.
    HMENU FindSubMenu(UINT id) const;
    static HMENU FindSubMenuIn(HMENU menu, UINT id);

private:
    const CModule* m_module;
};
