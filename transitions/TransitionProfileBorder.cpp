#include "base/core/Platform.h"

#include "transitions/TransitionProfileBorder.h"

#include "transitions/TransitionTexts.h"

namespace {

constexpr const wchar_t kOriginName[] = L"Origin";
constexpr const wchar_t kStyleName[] = L"Style";

} // namespace

CTransitionProfileBorder::CTransitionProfileBorder(int kind, unsigned duration, int bands, int origin,
                                                   int style)
    : CTransitionProfileBand(kind, duration, bands)
{
    SetOrigin(origin);
    SetStyle(style);
}

bool CTransitionProfileBorder::Equals(const CTransitionProfile& other) const
{
    if (!CTransitionProfileBand::Equals(other))
        return false;
    const auto* border = dynamic_cast<const CTransitionProfileBorder*>(&other);
    return border != nullptr && border->m_origin == m_origin && border->m_style == m_style;
}

std::unique_ptr<CTransitionProfile> CTransitionProfileBorder::Clone() const
{
    return std::make_unique<CTransitionProfileBorder>(*this);
}

CString CTransitionProfileBorder::Format() const
{
    CString list = CTransitionProfileBand::Format();
    AppendItem(list, kOriginName, kTransitionOrigins[m_origin].text);
    AppendItem(list, kStyleName, kTransitionStyles[m_style].text);
    return list;
}

CString CTransitionProfileBorder::Describe() const
{
    CString list = CTransitionProfileBand::Describe();
    AppendItem(list, LoadTransitionText(kOriginLabelId),
               LoadTransitionText(kTransitionOrigins[m_origin].displayId));
    AppendItem(list, LoadTransitionText(kStyleLabelId),
               LoadTransitionText(kTransitionStyles[m_style].displayId));
    return list;
}

bool CTransitionProfileBorder::SetParameter(const CString& name, const CString& value)
{
    if (CTransitionProfileBand::SetParameter(name, value))
        return true;
    if (name == kOriginName) {
        const int origin = FindTransitionName(kTransitionOrigins, value);
        if (origin < 0)
            return false;
        m_origin = origin;
        return true;
    }
    if (name == kStyleName) {
        const int style = FindTransitionName(kTransitionStyles, value);
        if (style < 0)
            return false;
        m_style = style;
        return true;
    }
    return false;
}

void CTransitionProfileBorder::SetOrigin(int origin)
{
    m_origin = NormalizeTransitionValue(kTransitionOrigins, origin);
}

void CTransitionProfileBorder::SetStyle(int style)
{
    m_style = NormalizeTransitionValue(kTransitionStyles, style);
}
