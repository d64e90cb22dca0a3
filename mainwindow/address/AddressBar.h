#pragma once

#include "base/core/Platform.h"

#include "mainwindow/address/AddressBoxHandler.h"
#include "mainwindow/address/AddressComboBox.h"
#include "mainwindow/address/AddressEditObserver.h"
#include "window/bars/ToolBar.h"

class CMainBar;

// The address band of the main bar: the address box over a separator that
// takes the room the "Go" button leaves. Enter, a choice from the list and
// "Go" open the text through the main bar; without one they do nothing.
// Window thread only.
class CAddressBar : public CToolBar, public CAddressBoxHandler, public CAddressEditObserver
{
public:
    static constexpr UINT kBoxId = 105;
    static constexpr UINT kGoCommand = 30251;
    static constexpr UINT kGoBitmapId = 198;
    static constexpr int kDropDownHeight = 200;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnEnter() override;
    int OnDropFiles(HDROP drop) override;
    int OnHover(int hover) override { return 0; }

    // program: the module holding the "Go" picture (null: this program).
    bool Create(CWindow* parent, UINT id, DWORD style, HMODULE program = nullptr);
    void SetMainBar(CMainBar* mainBar) { m_mainBar = mainBar; }
    void Layout();
    LRESULT UpdateBandSize(bool fixed);
    CAddressComboBox& GetBox() { return m_box; }

private:
    CAddressComboBox m_box;
    CMainBar* m_mainBar = nullptr;
};
