#include "base/core/Platform.h"

#include "plugins/Paint/commands/SwapLayerCommand.h"

#include "plugins/Paint/document/PaintDocument.h"

#include <utility>

namespace paint {

bool CSwapLayerCommand::Init(CPaintPaper* paper, int first, int second)
{
    if (!Attach(paper))
        return false;
    CPaintDocument* document = GetDocument();
    if (document == nullptr || document->GetLayer(first) == nullptr || document->GetLayer(second) == nullptr)
        return false;
    m_first = first;
    m_second = second;
    return true;
}

bool CSwapLayerCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    if (document == nullptr || !document->SwapLayers(m_first, m_second))
        return false;
    std::swap(m_first, m_second);
    return true;
}

} // namespace paint
