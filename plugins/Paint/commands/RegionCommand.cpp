#include "base/core/Platform.h"

#include "plugins/Paint/commands/RegionCommand.h"

#include "plugins/Paint/commands/RegionSnapshot.h"
#include "plugins/Paint/commands/SnapshotStream.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"

namespace paint {

bool CRegionCommand::Init(CPaintPaper* paper, const RECT& rect, bool firstRun)
{
    if (IsRectEmpty(&rect) || !Attach(paper))
        return false;
    CImageSurface* layer = GetLayerImage();
    if (layer == nullptr || !WorkSurfaceHoldsLayer(*paper, GetLayerIndex()))
        return false;
    RECT clipped;
    if (!ClipToLayer(*layer, rect, clipped))
        return false;
    if (!TakeSnapshot(m_snapshot, paper->GetWorkSurface(), clipped))
        return false;
    m_rect = clipped;
    m_firstRun = firstRun;
    return true;
}

bool CRegionCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    CImageSurface* layer = GetLayerImage();
    if (document == nullptr || layer == nullptr || !FitsSnapshot(m_snapshot, *layer, m_rect))
        return false;
    if (!ExchangeSnapshot(m_snapshot, *layer, m_rect))
        return false;
    document->NotifyLayerChanged(GetLayerIndex());
    if (m_firstRun)
        RefreshWorkRects(*GetPaper(), &m_rect, 1);
    else
        m_firstRun = true;
    return true;
}

bool CRegionCommand::ReadData(Stream* stream)
{
    CSurface decoded;
    if (!ReadSnapshot(stream, decoded) || !HasRectSize(decoded, m_rect))
        return false;
    return m_snapshot.TakeOver(decoded, true);
}

bool CRegionCommand::WriteData(Stream* stream)
{
    if (!WriteSnapshot(stream, m_snapshot))
        return false;
    m_snapshot.Destroy();
    return true;
}

} // namespace paint
