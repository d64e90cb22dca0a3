#include "base/core/Platform.h"

#include "transitions/TransitionRegBorder.h"

#include "transitions/TransitionBorderGradient.h"
#include "transitions/TransitionBorderShow.h"
#include "transitions/TransitionBorderSlide.h"
#include "transitions/TransitionBorderStretch.h"
#include "transitions/TransitionControls.h"
#include "transitions/TransitionProfileBorder.h"

using namespace TransitionControls;

namespace {

std::unique_ptr<CTransitionBorder> MakeBorder(int renderer)
{
    switch (renderer) {
    case 0:
        return std::make_unique<CTransitionBorderShow>();
    case 1:
        return std::make_unique<CTransitionBorderSlide>();
    case 2:
        return std::make_unique<CTransitionBorderStretch>();
    case 3:
        return std::make_unique<CTransitionBorderGradient>();
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<CTransitionProfile> CTransitionRegBorder::NewProfile() const
{
    return std::make_unique<CTransitionProfileBorder>(m_index);
}

std::unique_ptr<CTransition> CTransitionRegBorder::CreateTransition(const CTransitionProfile& profile) const
{
    const auto* border = dynamic_cast<const CTransitionProfileBorder*>(&profile);
    std::unique_ptr<CTransitionBorder> renderer = border != nullptr ? MakeBorder(m_renderer) : nullptr;
    if (!renderer || !renderer->Initialize())
        return nullptr;
    renderer->SetDuration(border->GetDuration());
    if (border->GetBands() != 0)
        renderer->SetBands(border->GetBands());
    renderer->SetOrigin(border->GetOrigin());
    renderer->SetStyle(border->GetStyle());
    return renderer;
}

int CTransitionRegBorder::CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                                           int offset)
{
    offset = CTransitionRegBand::CreateControlsEx(dialog, profile, placeholderId, offset);
    const auto* border = dynamic_cast<const CTransitionProfileBorder*>(&profile);
    offset = CreateListRow(dialog, placeholderId, offset, kOriginId, LoadTransitionText(kOriginLabelId),
                           kTransitionOrigins, 8, border != nullptr ? border->GetOrigin() : 0);
    return CreateListRow(dialog, placeholderId, offset, kStyleId, LoadTransitionText(kStyleLabelId),
                         kTransitionStyles, m_twoStyles ? 2 : 3, border != nullptr ? border->GetStyle() : 0);
}

bool CTransitionRegBorder::OnControlCommand(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    return CTransitionRegBand::OnControlCommand(dialog, wParam, lParam) || IsListCommand(kOriginId, wParam) ||
           IsListCommand(kStyleId, wParam);
}

bool CTransitionRegBorder::DestroyControls(HWND dialog)
{
    CTransitionRegBand::DestroyControls(dialog);
    DestroyRow(dialog, kOriginId);
    DestroyRow(dialog, kStyleId);
    return true;
}

bool CTransitionRegBorder::ReadControls(HWND dialog, CTransitionProfile& profile) const
{
    int origin = 0;
    int style = 0;
    if (!CTransitionRegBand::ReadControls(dialog, profile) || !ReadSelection(dialog, kOriginId, origin) ||
        !ReadSelection(dialog, kStyleId, style))
        return false;
    // A list with nothing selected answers -1; the setters keep 0 for it.
    if (auto* border = dynamic_cast<CTransitionProfileBorder*>(&profile)) {
        border->SetOrigin(origin);
        border->SetStyle(style);
    }
    return true;
}
