#include "base/core/Platform.h"

#include "plugins/Paint/undo/CommandStack.h"

#include "plugins/Paint/commands/Command.h"

namespace paint {

CCommandStack::~CCommandStack()
{
    Clear();
}

bool CCommandStack::Push(std::unique_ptr<CCommand> command)
{
    if (!command)
        return false;
    m_commands.push_back(std::move(command));
    return true;
}

std::unique_ptr<CCommand> CCommandStack::Pop()
{
    if (m_commands.empty())
        return nullptr;
    std::unique_ptr<CCommand> top = std::move(m_commands.back());
    m_commands.pop_back();
    return top;
}

CCommand* CCommandStack::GetTop() const
{
    return m_commands.empty() ? nullptr : m_commands.back().get();
}

void CCommandStack::Clear()
{
    while (!m_commands.empty())
        m_commands.pop_back();
}

void CCommandStack::TrimTo(int count)
{
    const size_t keep = count > 0 ? static_cast<size_t>(count) : 0;
    if (m_commands.size() > keep)
        m_commands.erase(m_commands.begin(), m_commands.end() - static_cast<std::ptrdiff_t>(keep));
}

} // namespace paint
