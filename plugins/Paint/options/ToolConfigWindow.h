#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ToolConfigItem.h"
#include "window/core/Window.h"

#include <vector>

namespace paint {

class CAbstractTool;
class CToolConfigBox;

// A tool's option box: a row of controls, each with its label drawn to its
// left and a separator between neighbours, laid out left to right and
// centred vertically in the strip.
//
// The items are members of the derived box; this window only points at them,
// in the order they were added. The box and its items keep their values
// while no window exists, so the configuration can read and write them at
// any time.
//
// Window thread only.
class CToolConfigWindow : public CWindow, public CToolConfigItemObserver
{
public:
    // Between two shown items; the separator sits in its middle.
    static constexpr int kItemGap = 10;
    static constexpr int kSeparatorInset = 4;

    CToolConfigWindow() = default;
    ~CToolConfigWindow() override;

    // Creates the box as a visible child of the host strip at rect, together
    // with every item's window; false when the box or any item fails.
    bool Create(CToolConfigBox* host, const RECT& rect);

    // Stores the tool whose options this box shows; true.
    virtual bool SetTool(CAbstractTool* tool);
    // Whether the item takes part in layout and painting.
    virtual bool IsItemShown(CToolConfigItem* item) const;
    // Moves the item windows to their places in the row.
    virtual void LayoutItems();

    // Passes the change to the tool's option-changed notification.
    void OnItemChanged(CToolConfigItem* item, int index) override;

    // Appends the item; false for null.
    bool AddItem(CToolConfigItem* item);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CToolConfigItem* GetItem(int index) const;

    // Null until Create.
    CToolConfigBox* GetHost() const { return m_host; }
    CAbstractTool* GetConfigTool() const { return m_tool; }

    // The horizontal range [left, right) of every item in the client area,
    // in item order; hidden items get an empty range.
    void GetItemRanges(const RECT& client, std::vector<RECT>& ranges) const;

protected:
    // Forgets every item, for a box that fills its row again.
    void ClearItems() { m_items.clear(); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The flat look of the frame the box is shown in; false without a host.
    bool IsFlatStyle() const;

private:
    int OnCreate();
    void OnPaint();
    bool OnEraseBackground(HDC dc);
    void DrawBackground(HDC dc, const RECT& client) const;

    CToolConfigBox* m_host = nullptr;
    CAbstractTool* m_tool = nullptr;
    std::vector<CToolConfigItem*> m_items;
};

} // namespace paint
