#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenBarEnvironment.h"
#include "window/bars/CoolToolBar.h"

// The cool tool bar of the main window's screen modes: frames and separators
// from the visual manager, tips from the main bar's button texts. Window
// thread only.
class CMainCoolToolBar : public CCoolToolBar
{
public:
    static constexpr const wchar_t* kDataName = L"ScreenToolBarData";

    explicit CMainCoolToolBar(const CScreenBarEnvironment& environment) : m_environment(environment) {}
    ~CMainCoolToolBar() override = default;

    bool OnCreateBar() override;
    void OnButtonsCreated() override { OnButtonsCreated(true); }
    // The bar keeps no arrangement of its own, so the stored one only goes
    // out to the registry and straight back; 1 when the export succeeded.
    int OnButtonsCreated(bool restore);
    void DrawSeparator(HDC dc, int index, const RECT& rect) override;
    void DrawButtonFrame(HDC dc, int index, const RECT& rect, int state) override;
    bool GetToolTipText(UINT id, CString& text) override;

    const CScreenBarEnvironment& GetEnvironment() const { return m_environment; }

protected:
    CScreenBarEnvironment m_environment;
};
