#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

namespace paint {

class CAbstractTool;
class CPaintToolFrame;

// The ordered list of every tool of a paint frame, in the order the tool box
// shows them (the identity table in ToolInfo.h). It owns the tools, binds
// each to itself (and so to the frame), answers lookups by position and by
// internal name, and writes the accelerator entries that select tools by
// their letter.
//
// Window thread only. The frame owns the manager and outlives it.
class CToolMgr
{
public:
    // The command of tool i is kFirstToolCommand + i.
    static constexpr UINT kFirstToolCommand = 41001;

    CToolMgr();
    // Deletes the tools from the last to the first.
    ~CToolMgr();
    CToolMgr(const CToolMgr&) = delete;
    CToolMgr& operator=(const CToolMgr&) = delete;

    // Stores the frame, then creates every tool of the table in order (only
    // the selection tools, the two move tools, the colour picker, drag and
    // zoom when restricted: the viewers' set). Tools already held are
    // deleted first. True.
    bool CreateTools(CPaintToolFrame* frame, bool restricted);
    // Appends the tool and binds it to the manager; a null tool is refused.
    bool Add(std::unique_ptr<CAbstractTool> tool);
    // Null when the index is negative or not below the count.
    CAbstractTool* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_tools.size()); }
    // The frame given to CreateTools; null before.
    CPaintToolFrame* GetFrame() const { return m_frame; }
    void SetFrame(CPaintToolFrame* frame) { m_frame = frame; }

    // Searches from the last tool to the first for an exact, case-sensitive
    // match of GetName; -1 when none (or for a null name).
    int IndexOfName(const wchar_t* name) const;
    CAbstractTool* FindByName(const wchar_t* name) const;
    // For every tool, in order, that HasShortcutKey: one entry with
    // FVIRTKEY | FNOINVERT, the tool's GetShortcutKey and the command
    // baseCommand + its index. Writes at most capacity entries and answers
    // the number written; GetShortcutCount tells how many there are.
    int BuildAccelerators(ACCEL* entries, int capacity, UINT baseCommand = kFirstToolCommand) const;
    int GetShortcutCount() const;

private:
    void DeleteTools();

    std::vector<std::unique_ptr<CAbstractTool>> m_tools;
    CPaintToolFrame* m_frame = nullptr;
};

} // namespace paint
