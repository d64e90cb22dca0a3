#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/panes/HistoryListBox.h"
#include "plugins/Paint/panes/ToolWindowEx.h"

class CToolBarCmdTarget;

namespace paint {

class CPaintPaper;

// The history pane: a titled window ("History") over an empty list. The
// right bar makes it its bottom pane and the frame keeps it hidden; its
// close button does nothing. Window thread only.
class CHistoryWindow : public CToolWindowEx
{
public:
    static constexpr UINT kListId = 101;

    // target: the frame's command target, null without a frame.
    explicit CHistoryWindow(CToolBarCmdTarget* target = nullptr) : m_target(target) {}
    ~CHistoryWindow() override;

    int Attach(CPaintPaper* paper) { return m_list.Attach(paper); }
    int Detach() { return m_list.Detach(); }

    CHistoryListBox& GetList() { return m_list; }
    CToolBarCmdTarget* GetCmdTarget() const { return m_target; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(WPARAM type, LPARAM size) override;

private:
    CToolBarCmdTarget* m_target;
    CHistoryListBox m_list;
};

} // namespace paint
