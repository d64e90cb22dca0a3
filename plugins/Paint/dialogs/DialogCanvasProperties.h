#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogProperties.h"

namespace paint {

// The canvas-size dialog with its anchor grid (template 235): the size of
// CDialogProperties and where the old picture stays on the new canvas. Nine
// push buttons in three rows (ids 1059 to 1067 from the top left) stand for
// the anchors; the selected one shows the anchor mark and a click moves the
// selection. The anchor travels as flags: 1 centre horizontally, 2 right,
// 4 centre vertically, 8 bottom (0 top-left). Flags that name no anchor (3 or
// 12 in one direction) select the top or left side of that direction.
//
// Window thread only; made on the caller's stack.
class CDialogCanvasProperties : public CDialogProperties
{
public:
    static constexpr int kAnchorCount = 9;

    explicit CDialogCanvasProperties(HWND parent);
    ~CDialogCanvasProperties() override = default;

    void SetAnchorFlags(int flags) { m_selected = AnchorIndexFromFlags(flags); }
    int GetAnchorFlags() const { return AnchorFlagsFromIndex(m_selected); }
    // 0 to 8, row by row from the top left.
    int GetSelectedAnchor() const { return m_selected; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    static int AnchorIndexFromFlags(int flags);
    static int AnchorFlagsFromIndex(int index);

private:
    void SelectAnchor(int index);

    int m_selected = 0;
    HICON m_anchorIcon = nullptr;
};

} // namespace paint
