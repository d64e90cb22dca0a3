#include "base/core/Platform.h"

#include "transitions/TransitionRegSplit.h"

#include "transitions/TransitionControls.h"
#include "transitions/TransitionProfileSplit.h"
#include "transitions/TransitionSplitGradient.h"
#include "transitions/TransitionSplitShow.h"
#include "transitions/TransitionSplitSlide.h"
#include "transitions/TransitionSplitStretch.h"

using namespace TransitionControls;

namespace {

std::unique_ptr<CTransitionSplit> MakeSplit(int renderer)
{
    switch (renderer) {
    case 0:
        return std::make_unique<CTransitionSplitShow>();
    case 1:
        return std::make_unique<CTransitionSplitSlide>();
    case 2:
        return std::make_unique<CTransitionSplitStretch>();
    case 3:
        return std::make_unique<CTransitionSplitGradient>();
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<CTransitionProfile> CTransitionRegSplit::NewProfile() const
{
    return std::make_unique<CTransitionProfileSplit>(m_index);
}

std::unique_ptr<CTransition> CTransitionRegSplit::CreateTransition(const CTransitionProfile& profile) const
{
    const auto* split = dynamic_cast<const CTransitionProfileSplit*>(&profile);
    std::unique_ptr<CTransitionSplit> renderer = split != nullptr ? MakeSplit(m_renderer) : nullptr;
    if (!renderer || !renderer->Initialize())
        return nullptr;
    renderer->SetDuration(split->GetDuration());
    if (split->GetBands() != 0)
        renderer->SetBands(split->GetBands());
    renderer->SetMotion(split->GetMotion());
    renderer->SetOrientation(split->GetOrientation());
    renderer->SetStyle(split->GetStyle());
    return renderer;
}

int CTransitionRegSplit::CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                                          int offset)
{
    offset = CTransitionRegBand::CreateControlsEx(dialog, profile, placeholderId, offset);
    const auto* split = dynamic_cast<const CTransitionProfileSplit*>(&profile);
    offset = CreateListRow(dialog, placeholderId, offset, kMotionId, LoadTransitionText(kMotionLabelId),
                           kTransitionMotions, 2, split != nullptr ? split->GetMotion() : 0);
    offset =
        CreateListRow(dialog, placeholderId, offset, kOrientationId, LoadTransitionText(kOrientationLabelId),
                      kTransitionOrientations, 3, split != nullptr ? split->GetOrientation() : 0);
    return CreateListRow(dialog, placeholderId, offset, kStyleId, LoadTransitionText(kStyleLabelId),
                         kTransitionStyles, m_twoStyles ? 2 : 3, split != nullptr ? split->GetStyle() : 0);
}

bool CTransitionRegSplit::OnControlCommand(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    return CTransitionRegBand::OnControlCommand(dialog, wParam, lParam) || IsListCommand(kStyleId, wParam) ||
           IsListCommand(kMotionId, wParam) || IsListCommand(kOrientationId, wParam);
}

bool CTransitionRegSplit::DestroyControls(HWND dialog)
{
    CTransitionRegBand::DestroyControls(dialog);
    DestroyRow(dialog, kMotionId);
    DestroyRow(dialog, kOrientationId);
    DestroyRow(dialog, kStyleId);
    return true;
}

bool CTransitionRegSplit::ReadControls(HWND dialog, CTransitionProfile& profile) const
{
    int motion = 0;
    int orientation = 0;
    int style = 0;
    if (!CTransitionRegBand::ReadControls(dialog, profile) || !ReadSelection(dialog, kMotionId, motion) ||
        !ReadSelection(dialog, kOrientationId, orientation) || !ReadSelection(dialog, kStyleId, style))
        return false;
    // A list with nothing selected answers -1; the setters keep 0 for it.
    if (auto* split = dynamic_cast<CTransitionProfileSplit*>(&profile)) {
        split->SetMotion(motion);
        split->SetOrientation(orientation);
        split->SetStyle(style);
    }
    return true;
}
