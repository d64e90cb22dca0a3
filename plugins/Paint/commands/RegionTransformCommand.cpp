#include "base/core/Platform.h"

#include "plugins/Paint/commands/RegionTransformCommand.h"

#include "plugins/Paint/commands/RegionSnapshot.h"
#include "plugins/Paint/commands/SnapshotStream.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"

#include <utility>

namespace paint {

bool CRegionTransformCommand::Prepare(CPaintPaper* paper, const RECT& rectA, const RECT& rectB,
                                      RECT& clippedA, RECT& clippedB)
{
    if (!Attach(paper))
        return false;
    CImageSurface* layer = GetLayerImage();
    if (layer == nullptr)
        return false;
    if (!ClipToLayer(*layer, rectA, clippedA))
        SetRectEmpty(&clippedA);
    if (!ClipToLayer(*layer, rectB, clippedB))
        SetRectEmpty(&clippedB);
    return !IsRectEmpty(&clippedA) || !IsRectEmpty(&clippedB);
}

bool CRegionTransformCommand::Init(CPaintPaper* paper, const RECT& rectA, const CImage* imageA,
                                   const RECT& rectB, const CImage* imageB, bool firstRun)
{
    RECT clippedA, clippedB;
    if (!Prepare(paper, rectA, rectB, clippedA, clippedB))
        return false;
    CSurface snapshotA, snapshotB;
    if (!IsRectEmpty(&clippedA)) {
        RECT source = clippedA;
        OffsetRect(&source, -rectA.left, -rectA.top);
        if (imageA == nullptr || !TakeSnapshot(snapshotA, *imageA, source))
            return false;
    }
    if (!IsRectEmpty(&clippedB)) {
        RECT source = clippedB;
        OffsetRect(&source, -rectB.left, -rectB.top);
        if (imageB == nullptr || !TakeSnapshot(snapshotB, *imageB, source))
            return false;
    }
    Adopt(snapshotA, snapshotB, clippedA, clippedB, firstRun);
    return true;
}

bool CRegionTransformCommand::InitFromWorkSurface(CPaintPaper* paper, const RECT& rectA, const RECT& rectB,
                                                  bool firstRun)
{
    RECT clippedA, clippedB;
    if (!Prepare(paper, rectA, rectB, clippedA, clippedB) || !WorkSurfaceHoldsLayer(*paper, GetLayerIndex()))
        return false;
    const CSurface& work = paper->GetWorkSurface();
    CSurface snapshotA, snapshotB;
    if (!IsRectEmpty(&clippedA) && !TakeSnapshot(snapshotA, work, clippedA))
        return false;
    if (!IsRectEmpty(&clippedB) && !TakeSnapshot(snapshotB, work, clippedB))
        return false;
    Adopt(snapshotA, snapshotB, clippedA, clippedB, firstRun);
    return true;
}

void CRegionTransformCommand::Adopt(CSurface& snapshotA, CSurface& snapshotB, const RECT& rectA,
                                    const RECT& rectB, bool firstRun)
{
    m_snapshotA.TakeOver(snapshotA, true);
    m_snapshotB.TakeOver(snapshotB, true);
    m_rectA = rectA;
    m_rectB = rectB;
    m_firstRun = firstRun;
    m_reversed = false;
}

bool CRegionTransformCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    CImageSurface* layer = GetLayerImage();
    if (document == nullptr || layer == nullptr)
        return false;
    const bool hasA = !IsRectEmpty(&m_rectA);
    const bool hasB = !IsRectEmpty(&m_rectB);
    // Both checked before either exchange, so a run never stops half-way.
    if ((hasA && !FitsSnapshot(m_snapshotA, *layer, m_rectA)) ||
        (hasB && !FitsSnapshot(m_snapshotB, *layer, m_rectB)))
        return false;

    struct Step
    {
        bool used;
        CSurface* snapshot;
        const RECT* rect;
    };
    Step steps[2] = {{hasA, &m_snapshotA, &m_rectA}, {hasB, &m_snapshotB, &m_rectB}};
    if (m_reversed)
        std::swap(steps[0], steps[1]);
    bool changed = false;
    for (Step& step : steps) {
        if (!step.used)
            continue;
        if (!ExchangeSnapshot(*step.snapshot, *layer, *step.rect))
            return false;
        changed = true;
    }
    m_reversed = !m_reversed;
    if (changed)
        document->NotifyLayerChanged(GetLayerIndex());

    if (m_firstRun) {
        RECT rects[2];
        int count = 0;
        if (hasA)
            rects[count++] = m_rectA;
        if (hasB)
            rects[count++] = m_rectB;
        RefreshWorkRects(*GetPaper(), rects, count);
    } else {
        m_firstRun = true;
    }
    return true;
}

bool CRegionTransformCommand::ReadData(Stream* stream)
{
    CSurface decodedA, decodedB;
    bool emptyA = true, emptyB = true;
    if (!ReadSizedSnapshot(stream, decodedA, emptyA) || !ReadSizedSnapshot(stream, decodedB, emptyB))
        return false;
    // Each record must match its rectangle: present exactly when the
    // rectangle is not empty, and of its size.
    if (emptyA != IsRectEmpty(&m_rectA) || emptyB != IsRectEmpty(&m_rectB))
        return false;
    if ((!emptyA && !HasRectSize(decodedA, m_rectA)) || (!emptyB && !HasRectSize(decodedB, m_rectB)))
        return false;
    m_snapshotA.TakeOver(decodedA, true);
    m_snapshotB.TakeOver(decodedB, true);
    return true;
}

bool CRegionTransformCommand::WriteData(Stream* stream)
{
    const bool hasA = !IsRectEmpty(&m_rectA);
    const bool hasB = !IsRectEmpty(&m_rectB);
    // A snapshot that is gone (written before, never read back) must not be
    // recorded as an empty one.
    if ((hasA && !m_snapshotA.IsValid()) || (hasB && !m_snapshotB.IsValid()))
        return false;
    if (!WriteSizedSnapshot(stream, hasA ? &m_snapshotA : nullptr) ||
        !WriteSizedSnapshot(stream, hasB ? &m_snapshotB : nullptr))
        return false;
    m_snapshotA.Destroy();
    m_snapshotB.Destroy();
    return true;
}

} // namespace paint
