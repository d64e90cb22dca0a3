#include "base/core/Platform.h"

#include "transitions/TransitionFactory.h"

#include <memory>

namespace {

struct CKindEntry
{
    const wchar_t* key;
    const wchar_t* name;
};

constexpr CKindEntry kKinds[] = {
    {L"None", L"None"},
    {L"Fade", L"Fade"},
    {L"SlideLeft", L"Slide Left"},
    {L"SlideRight", L"Slide Right"},
    {L"SlideUp", L"Slide Up"},
    {L"SlideDown", L"Slide Down"},
};

} // namespace

CTransitionFactory::CTransitionFactory()
{
    for (const CKindEntry& entry : kKinds)
        m_kinds.push_back({entry.key, CString(entry.name)});
}

const CTransitionFactory::CKind* CTransitionFactory::GetKind(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_kinds[static_cast<size_t>(index)];
}

int CTransitionFactory::FindKind(const wchar_t* key) const
{
    if (key == nullptr)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (::lstrcmpiW(m_kinds[static_cast<size_t>(i)].key, key) == 0)
            return i;
    }
    return -1;
}

void CTransitionFactory::ReloadNames()
{
    // The names have no translated texts yet: the built-in ones are restored
    // so a language change never leaves a stale or empty name.
    for (size_t i = 0; i < m_kinds.size() && i < std::size(kKinds); ++i)
        m_kinds[i].name = kKinds[i].name;
}

CTransitionFactory* GetTransitionFactory()
{
    static std::unique_ptr<CTransitionFactory> factory = std::make_unique<CTransitionFactory>();
    return factory.get();
}
