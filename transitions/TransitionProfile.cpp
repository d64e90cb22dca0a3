#include "base/core/Platform.h"

#include "transitions/TransitionProfile.h"

#include "transitions/TransitionFactory.h"
#include "transitions/TransitionReg.h"
#include "transitions/TransitionTexts.h"

#include <cwchar>

namespace {

constexpr const wchar_t kDurationName[] = L"Duration";

} // namespace

CTransitionProfile::CTransitionProfile(int kind, unsigned duration) : m_kind(kind)
{
    SetDuration(duration);
}

bool CTransitionProfile::Equals(const CTransitionProfile& other) const
{
    return m_kind == other.m_kind && m_duration == other.m_duration;
}

std::unique_ptr<CTransitionProfile> CTransitionProfile::Clone() const
{
    return std::make_unique<CTransitionProfile>(m_kind, m_duration);
}

bool CTransitionProfile::Parse(const wchar_t* text)
{
    if (text == nullptr)
        return true;
    const wchar_t* piece = text;
    while (*piece != 0) {
        const wchar_t* end = std::wcschr(piece, L',');
        const size_t length = end != nullptr ? static_cast<size_t>(end - piece) : std::wcslen(piece);
        const CString item(piece, 0, length);
        const size_t equals = std::wcscspn(item.GetText(), L"=");
        if (length == 0 || equals >= length || equals + 1 == length)
            return false;
        if (!SetParameter(CString(item.GetText(), 0, equals), CString(item.GetText(), equals + 1, length)))
            return false;
        if (end == nullptr)
            break;
        piece = end + 1;
    }
    return true;
}

CString CTransitionProfile::Format() const
{
    CString list;
    AppendItem(list, kDurationName, CString(m_duration));
    return list;
}

CString CTransitionProfile::Describe() const
{
    CString list;
    AppendItem(list, LoadTransitionText(kDurationLabelId), CString(m_duration));
    return list;
}

bool CTransitionProfile::SetParameter(const CString& name, const CString& value)
{
    if (!(name == kDurationName))
        return false;
    const long long milliseconds = ReadNumber(value);
    if (milliseconds < 0 || milliseconds > static_cast<long long>(kMaxDuration))
        return false;
    SetDuration(static_cast<unsigned>(milliseconds));
    return true;
}

void CTransitionProfile::SetDuration(unsigned milliseconds)
{
    m_duration = milliseconds <= kMaxDuration ? milliseconds : kDefaultDuration;
}

CString CTransitionProfile::GetKindName() const
{
    const CTransitionFactory* factory = GetTransitionFactory();
    CTransitionReg* reg = factory != nullptr ? factory->GetReg(m_kind) : nullptr;
    return reg != nullptr ? reg->GetName() : CString();
}

void CTransitionProfile::AppendItem(CString& list, const wchar_t* name, const wchar_t* value)
{
    if (!list.IsEmpty())
        list += L',';
    list += name;
    list += L'=';
    list += value;
}

long long CTransitionProfile::ReadNumber(const CString& value)
{
    // wcstoll saturates at its limits, so a long run of digits stays out of
    // range instead of wrapping into it.
    return std::wcstoll(value.GetText(), nullptr, 10);
}
