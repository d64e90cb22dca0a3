#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/lists/OwnerDrawListBox.h"

namespace paint {

class CPaintPaper;

// The list of the history window. It keeps the attached paper and never
// gets an item: the history pane shows an empty list. Window thread only.
class CHistoryListBox : public COwnerDrawListBox
{
public:
    CHistoryListBox() = default;
    ~CHistoryListBox() override = default;

    // A visible child list with a vertical scroll bar and a static edge,
    // empty rectangle; true when it was made.
    bool Create(HWND parent, UINT id);
    // 0 for null.
    int Attach(CPaintPaper* paper);
    int Detach();
    CPaintPaper* GetPaper() const { return m_paper; }

private:
    CPaintPaper* m_paper = nullptr;
};

} // namespace paint
