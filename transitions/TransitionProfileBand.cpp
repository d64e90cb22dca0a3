#include "base/core/Platform.h"

#include "transitions/TransitionProfileBand.h"

#include "transitions/TransitionTexts.h"

namespace {

constexpr const wchar_t kBandsName[] = L"Bands";

} // namespace

CTransitionProfileBand::CTransitionProfileBand(int kind, unsigned duration, int bands)
    : CTransitionProfile(kind, duration)
{
    SetBands(bands);
}

bool CTransitionProfileBand::Equals(const CTransitionProfile& other) const
{
    if (!CTransitionProfile::Equals(other))
        return false;
    const auto* band = dynamic_cast<const CTransitionProfileBand*>(&other);
    return band != nullptr && band->m_bands == m_bands;
}

std::unique_ptr<CTransitionProfile> CTransitionProfileBand::Clone() const
{
    return std::make_unique<CTransitionProfileBand>(*this);
}

CString CTransitionProfileBand::Format() const
{
    CString list = CTransitionProfile::Format();
    AppendItem(list, kBandsName, CString(m_bands));
    return list;
}

CString CTransitionProfileBand::Describe() const
{
    CString list = CTransitionProfile::Describe();
    AppendItem(list, LoadTransitionText(kBandsLabelId), CString(m_bands));
    return list;
}

bool CTransitionProfileBand::SetParameter(const CString& name, const CString& value)
{
    if (CTransitionProfile::SetParameter(name, value))
        return true;
    if (!(name == kBandsName))
        return false;
    const long long bands = ReadNumber(value);
    SetBands(bands >= 1 && bands <= kMaxBands ? static_cast<int>(bands) : 1);
    return true;
}

void CTransitionProfileBand::SetBands(int bands)
{
    m_bands = bands >= 1 && bands <= kMaxBands ? bands : 1;
}
