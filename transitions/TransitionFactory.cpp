#include "base/core/Platform.h"

#include "transitions/TransitionFactory.h"

#include "transitions/Transition.h"
#include "transitions/TransitionProfile.h"
#include "transitions/TransitionRegBorder.h"
#include "transitions/TransitionRegFade.h"
#include "transitions/TransitionRegSplit.h"

#include <cwchar>

namespace {

struct CBandKind
{
    const wchar_t* key;
    UINT nameId;
    int renderer;
    bool twoStyles;
};

// Registration order is the kind number stored in profiles: never reorder.
constexpr CBandKind kBorderKinds[] = {
    {L"BorderShow", 1450, 0, true},
    {L"BorderGradient", 1453, 3, true},
    {L"BorderSlide", 1451, 1, false},
    {L"BorderStretch", 1452, 2, false},
};
constexpr CBandKind kSplitKinds[] = {
    {L"SplitShow", 1454, 0, true},
    {L"SplitGradient", 1457, 3, true},
    {L"SplitSlide", 1455, 1, false},
    {L"SplitStretch", 1456, 2, false},
};

} // namespace

CTransitionFactory::CTransitionFactory() = default;

CTransitionFactory::~CTransitionFactory()
{
    DeleteAll();
}

void CTransitionFactory::RegisterBuiltIns()
{
    Register(std::make_unique<CTransitionRegFade>());
    for (const CBandKind& kind : kBorderKinds)
        Register(
            std::make_unique<CTransitionRegBorder>(kind.key, kind.nameId, kind.renderer, kind.twoStyles));
    for (const CBandKind& kind : kSplitKinds)
        Register(std::make_unique<CTransitionRegSplit>(kind.key, kind.nameId, kind.renderer, kind.twoStyles));
}

void CTransitionFactory::Register(std::unique_ptr<CTransitionReg> reg)
{
    if (!reg)
        return;
    reg->SetIndex(GetCount());
    m_regs.push_back(std::move(reg));
}

void CTransitionFactory::DeleteAll()
{
    m_regs.clear();
}

CTransitionReg* CTransitionFactory::GetReg(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_regs[static_cast<size_t>(index)].get();
}

CTransitionReg* CTransitionFactory::FindReg(const wchar_t* key) const
{
    if (key == nullptr)
        return nullptr;
    for (const auto& reg : m_regs) {
        if (std::wcscmp(reg->GetKey(), key) == 0)
            return reg.get();
    }
    return nullptr;
}

std::unique_ptr<CTransition> CTransitionFactory::CreateTransition(const CTransitionProfile* profile) const
{
    CTransitionReg* reg = profile != nullptr ? GetReg(profile->GetKind()) : nullptr;
    return reg != nullptr ? reg->CreateTransition(*profile) : nullptr;
}

void CTransitionFactory::ReleaseTransition(std::unique_ptr<CTransition> transition)
{
    transition.reset();
}

CString CTransitionFactory::FormatProfile(const CTransitionProfile* profile) const
{
    CTransitionReg* reg = profile != nullptr ? GetReg(profile->GetKind()) : nullptr;
    if (reg == nullptr)
        return CString();
    CString text(reg->GetKey());
    text += L"(";
    text += profile->Format();
    text += L")";
    return text;
}

std::unique_ptr<CTransitionProfile> CTransitionFactory::ParseProfile(const wchar_t* text) const
{
    if (text == nullptr || *text == 0)
        return nullptr;
    const wchar_t* open = std::wcschr(text, L'(');
    if (open == nullptr || open == text)
        return nullptr;
    const wchar_t* close = std::wcschr(open + 1, L')');
    if (close == nullptr || close == open + 1)
        return nullptr;
    const CString key(text, 0, static_cast<size_t>(open - text));
    CTransitionReg* reg = FindReg(key);
    if (reg == nullptr)
        return nullptr;
    std::unique_ptr<CTransitionProfile> profile = reg->NewProfile();
    const CString parameters(open + 1, 0, static_cast<size_t>(close - open - 1));
    if (!profile || !profile->Parse(parameters))
        return nullptr;
    return profile;
}

void CTransitionFactory::OnLanguageChanged()
{
    for (const auto& reg : m_regs)
        reg->ResetName();
}

CTransitionFactory* GetTransitionFactory()
{
    static std::unique_ptr<CTransitionFactory> factory = [] {
        auto made = std::make_unique<CTransitionFactory>();
        made->RegisterBuiltIns();
        return made;
    }();
    return factory.get();
}
