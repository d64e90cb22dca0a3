#include "base/core/Platform.h"

#include "plugins/Paint/commands/Command.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/paper/PaintPaper.h"

namespace paint {

bool CCommand::Attach(CPaintPaper* paper)
{
    if (paper == nullptr)
        return false;
    m_paper = paper;
    return true;
}

CPaintEditor* CCommand::GetEditor() const
{
    return m_paper != nullptr ? m_paper->GetEditor() : nullptr;
}

CPaintDocument* CCommand::GetDocument() const
{
    CPaintEditor* editor = GetEditor();
    return editor != nullptr ? editor->GetDocument() : nullptr;
}

} // namespace paint
