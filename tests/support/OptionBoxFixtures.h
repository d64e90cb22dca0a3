#pragma once

// Stand-ins for the option strip's tests: a paint frame with a hidden window
// and a real editor, controls that record how the option box treats them,
// tools that answer their name, icon and option object, and option objects
// that log when they would load and save.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/options/ToolConfigBox.h"
#include "plugins/Paint/options/ToolConfigItem.h"
#include "plugins/Paint/options/ToolConfigWindow.h"
#include "plugins/Paint/toolbox/ToolBox.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolConfig.h"
#include "support/TestWindows.h"

#include <string>
#include <vector>

namespace test {

// The frame the strip and the tool box live in: a hidden pop-up window, an
// editor without a document, and the flat-look answer a test sets.
class COptionBoxFrame : public paint::CPaintToolFrame
{
public:
    bool flat = false;
    int toolChanges = 0;

    bool Create(int width, int height)
    {
        return m_window.Create(L"option frame", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, nullptr,
                               nullptr, nullptr);
    }

    HWND GetFrameWindow() const override { return m_window.GetHandle(); }
    paint::CPaintEditor* GetEditor() override { return &m_editor; }
    paint::CPaintPaper* GetPaper() override { return nullptr; }
    paint::CViewContext* GetViewContext() override { return nullptr; }
    CColorBox* GetColorBox() override { return nullptr; }
    paint::CToolMgr* GetToolMgr() override { return nullptr; }
    paint::CBrushMgr* GetBrushMgr() override { return nullptr; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int) override { return false; }
    void OnToolChanged() override { ++toolChanges; }
    bool IsFlatStyle() const override { return flat; }

    paint::CPaintEditor& Editor() { return m_editor; }
    CTestWindow& Window() { return m_window; }

private:
    CTestWindow m_window;
    paint::CPaintEditor m_editor;
};

// A control of a given size and label; its window is a plain child, and it
// can be told to fail its creation.
class COptionBoxItem : public paint::CToolConfigItem
{
public:
    COptionBoxItem(int width, int height, const wchar_t* label, bool failCreate = false)
        : m_width(width), m_height(height), m_label(label), m_failCreate(failCreate)
    {}

    int createCalls = 0;
    RECT createdRect{};
    paint::CToolConfigItemObserver* observer = nullptr;

    bool CreateItem(paint::CToolConfigWindow* parent, const RECT& rect,
                    paint::CToolConfigItemObserver* itemObserver) override
    {
        ++createCalls;
        createdRect = rect;
        observer = itemObserver;
        if (m_failCreate)
            return false;
        return m_window.CreateEx(0, nullptr, L"item", WS_CHILD | WS_VISIBLE, rect, parent, 0, nullptr);
    }
    HWND GetItemWindow() const override { return m_window.GetHandle(); }
    int GetItemWidth() const override { return m_width; }
    int GetItemHeight() const override { return m_height; }
    void GetItemLabel(CString& label) const override { label = m_label; }

    // The item window's rectangle in its parent's client area.
    RECT WindowRect() const
    {
        RECT rect{};
        GetWindowRect(m_window.GetHandle(), &rect);
        MapWindowPoints(nullptr, GetParent(m_window.GetHandle()), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

private:
    int m_width;
    int m_height;
    CString m_label;
    bool m_failCreate;
    CTestWindow m_window;
};

// A solid square icon of one colour, for finding the tool icon's pixels.
inline CIcon CreateSolidOptionIcon(int side, COLORREF color)
{
    CClientDC screen(nullptr);
    CGdiObject<HBITMAP> colour(CreateCompatibleBitmap(screen, side, side));
    CGdiObject<HBITMAP> mask(CreateBitmap(side, side, 1, 1, nullptr));
    {
        CMemoryDC dc(CreateCompatibleDC(screen));
        CSelectedObject selected(dc, colour);
        const RECT all{0, 0, side, side};
        CGdiObject<HBRUSH> brush(CreateSolidBrush(color));
        FillRect(dc, &all, brush);
    }
    {
        CMemoryDC dc(CreateCompatibleDC(screen));
        CSelectedObject selected(dc, mask);
        const RECT all{0, 0, side, side};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    return CIcon(CreateIconIndirect(&info));
}

// A tool that answers its name, icon and option object and counts its
// activations; everything else is inert.
class COptionBoxTool : public paint::CTool
{
public:
    COptionBoxTool(const wchar_t* name, paint::CToolConfig* config, HICON icon = nullptr)
        : m_name(name), m_config(config), m_icon(icon)
    {}

    int activations = 0;
    int deactivations = 0;

    const wchar_t* GetName() const override { return m_name; }
    const wchar_t* GetDisplayName() const override { return m_name; }
    HICON GetIcon() const override { return m_icon; }
    void* GetConfig() override { return m_config; }
    bool IsCurrent() const override { return false; }
    bool CanActivate() override { return true; }
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
    bool HasPendingEdit() const override { return false; }
    bool CancelEdit() override { return false; }
    int OnLButtonDown(paint::CCanvas*, POINT) override { return 0; }
    int OnLButtonUp(paint::CCanvas*, POINT) override { return 0; }
    int OnRButtonDown(paint::CCanvas*, POINT) override { return 0; }
    int OnRButtonUp(paint::CCanvas*, POINT) override { return 0; }
    int OnLButtonDblClk(paint::CCanvas*, POINT) override { return 0; }
    int OnMouseMove(paint::CCanvas*, POINT) override { return 0; }
    int OnKeyDown(paint::CCanvas*, UINT, UINT) override { return 0; }
    HCURSOR GetCursor(paint::CCanvas*, POINT) override { return nullptr; }
    bool HasShortcutKey() const override { return false; }
    int GetShortcutKey() const override { return -1; }
    int OnTimer(paint::CCanvas*, POINT, UINT_PTR) override { return 0; }

private:
    const wchar_t* m_name;
    paint::CToolConfig* m_config;
    HICON m_icon;
};

// An option object that logs "create <name>" and "destroy <name>" where a
// real one would load and save its tool's settings; its box is a plain child
// window of the strip. It can be told to fail its creation.
class COptionBoxConfig : public paint::CToolConfig
{
public:
    COptionBoxConfig(const wchar_t* name, std::vector<std::wstring>& log) : m_name(name), m_log(log) {}
    ~COptionBoxConfig() = default;

    bool failCreate = false;
    RECT createdRect{};
    int createdMargin = -1;
    // Whether the box window still existed when Destroy was asked for.
    bool windowAtDestroy = false;
    paint::CTool* tool = nullptr;

    bool Create(paint::CToolConfigBox* host, const RECT& rect, int margin) override
    {
        m_log.push_back(L"create " + m_name);
        createdRect = rect;
        createdMargin = margin;
        if (failCreate)
            return false;
        return m_window.CreateEx(0, nullptr, L"options", WS_CHILD | WS_VISIBLE, rect, host, 0, nullptr);
    }
    bool Destroy() override
    {
        m_log.push_back(L"destroy " + m_name);
        windowAtDestroy = IsWindow(m_window.GetHandle()) != FALSE;
        return m_window.DestroyWindow();
    }
    HWND GetWindow() const override { return m_window.GetHandle(); }
    paint::CTool* GetTool() const override { return tool; }

private:
    std::wstring m_name;
    std::vector<std::wstring>& m_log;
    CTestWindow m_window;
};

// The strip inside a frame of the given size, laid out at the frame's top.
class COptionBoxStrip
{
public:
    COptionBoxFrame frame;
    paint::CToolBox toolBox;
    paint::CToolConfigBox host;

    bool Create(int width, int height)
    {
        if (!frame.Create(width, height + 20))
            return false;
        toolBox.SetFrame(&frame);
        if (!host.Create(&frame, &toolBox))
            return false;
        return host.MoveWindow(0, 0, width, height) != FALSE;
    }
};

} // namespace test
