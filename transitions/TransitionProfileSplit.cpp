#include "base/core/Platform.h"

#include "transitions/TransitionProfileSplit.h"

#include "transitions/TransitionTexts.h"

namespace {

constexpr const wchar_t kMotionName[] = L"Motion";
constexpr const wchar_t kOrientationName[] = L"Orientation";
constexpr const wchar_t kStyleName[] = L"Style";

// Sets value to the index of text among names; false when none matches.
template <size_t N> bool ReadName(const CTransitionEnumName (&names)[N], const CString& text, int& value)
{
    const int index = FindTransitionName(names, text);
    if (index < 0)
        return false;
    value = index;
    return true;
}

} // namespace

CTransitionProfileSplit::CTransitionProfileSplit(int kind, unsigned duration, int bands, int motion,
                                                 int orientation, int style)
    : CTransitionProfileBand(kind, duration, bands)
{
    SetMotion(motion);
    SetOrientation(orientation);
    SetStyle(style);
}

bool CTransitionProfileSplit::Equals(const CTransitionProfile& other) const
{
    if (!CTransitionProfileBand::Equals(other))
        return false;
    const auto* split = dynamic_cast<const CTransitionProfileSplit*>(&other);
    return split != nullptr && split->m_motion == m_motion && split->m_orientation == m_orientation &&
           split->m_style == m_style;
}

std::unique_ptr<CTransitionProfile> CTransitionProfileSplit::Clone() const
{
    return std::make_unique<CTransitionProfileSplit>(*this);
}

CString CTransitionProfileSplit::Format() const
{
    CString list = CTransitionProfileBand::Format();
    AppendItem(list, kMotionName, kTransitionMotions[m_motion].text);
    AppendItem(list, kOrientationName, kTransitionOrientations[m_orientation].text);
    AppendItem(list, kStyleName, kTransitionStyles[m_style].text);
    return list;
}

CString CTransitionProfileSplit::Describe() const
{
    CString list = CTransitionProfileBand::Describe();
    AppendItem(list, LoadTransitionText(kMotionLabelId),
               LoadTransitionText(kTransitionMotions[m_motion].displayId));
    AppendItem(list, LoadTransitionText(kOrientationLabelId),
               LoadTransitionText(kTransitionOrientations[m_orientation].displayId));
    AppendItem(list, LoadTransitionText(kStyleLabelId),
               LoadTransitionText(kTransitionStyles[m_style].displayId));
    return list;
}

bool CTransitionProfileSplit::SetParameter(const CString& name, const CString& value)
{
    if (CTransitionProfileBand::SetParameter(name, value))
        return true;
    if (name == kMotionName)
        return ReadName(kTransitionMotions, value, m_motion);
    if (name == kOrientationName)
        return ReadName(kTransitionOrientations, value, m_orientation);
    if (name == kStyleName)
        return ReadName(kTransitionStyles, value, m_style);
    return false;
}

void CTransitionProfileSplit::SetMotion(int motion)
{
    m_motion = NormalizeTransitionValue(kTransitionMotions, motion);
}

void CTransitionProfileSplit::SetOrientation(int orientation)
{
    m_orientation = NormalizeTransitionValue(kTransitionOrientations, orientation);
}

void CTransitionProfileSplit::SetStyle(int style)
{
    m_style = NormalizeTransitionValue(kTransitionStyles, style);
}
