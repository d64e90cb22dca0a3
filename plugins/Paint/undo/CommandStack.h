#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

namespace paint {

class CCommand;

// An owning stack of commands; the top is the last element.
class CCommandStack
{
public:
    CCommandStack() = default;
    CCommandStack(const CCommandStack&) = delete;
    CCommandStack& operator=(const CCommandStack&) = delete;
    ~CCommandStack();

    // False for null; on success the stack owns the command.
    bool Push(std::unique_ptr<CCommand> command);
    // The top, or null when empty.
    std::unique_ptr<CCommand> Pop();
    CCommand* GetTop() const;
    bool IsEmpty() const { return m_commands.empty(); }
    int GetCount() const { return static_cast<int>(m_commands.size()); }
    // Deletes every command, top first.
    void Clear();
    // Deletes commands from the bottom until at most count remain.
    void TrimTo(int count);

private:
    std::vector<std::unique_ptr<CCommand>> m_commands;
};

} // namespace paint
