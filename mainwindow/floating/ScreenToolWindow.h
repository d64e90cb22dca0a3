#pragma once

#include "base/core/Platform.h"

#include <functional>

#include "mainwindow/floating/FloatingWindow.h"

class CMainFrameContext;

// The screen tool window: the tool strip and the carousel of thumbnails that
// the main window shows at the bottom of its client area in the modern style
// and floats at a screen edge in full screen. Either part can be shrunk to a
// thin strip. Window thread only; the object destroys its window at the
// latest.
class CScreenToolWindow : public CFloatingWindow
{
public:
    using CloseHandler = std::function<void()>;

    CScreenToolWindow() = default;
    ~CScreenToolWindow() override;

    // Lock and auto-hide come from the context's tool-bar bit. False on
    // failure.
    virtual bool Create(HWND owner, DWORD style, const CMainFrameContext& context);
    using CFloatingWindow::Create;
    // Tool size, carousel and tool-strip shrinking.
    virtual void ApplyContext(const CMainFrameContext& context);
    virtual void OnSkinChanged();
    virtual void ShrinkCarousel(bool shrink);
    virtual void ShrinkToolStrip(bool shrink);
    void SetToolSize(int size) { m_toolSize = size; }
    int GetToolSize() const { return m_toolSize; }
    bool IsCarouselShrunk() const { return m_carouselShrunk != 0; }
    bool IsToolStripShrunk() const { return m_toolStripShrunk != 0; }
    int GetSkinReloads() const { return m_skinReloads; }
    void SetCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }
    // The strip height the frame gives the docked window.
    int GetBarHeight() const;

    int GetTitle(CString& title) override;
    void OnClose() override;

protected:
    void Resize();

    int m_toolSize = 1;
    int m_carouselShrunk = 0;
    int m_toolStripShrunk = 0;
    int m_skinReloads = 0;
    CloseHandler m_closeHandler;
};
