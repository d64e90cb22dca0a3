#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"

#include <new>

namespace kit {

// The one enumerator a provider lends of what it lists: a TEnum made for the
// provider on the first request and rewound on every one, so each walk
// starts at the front. Held by the provider, which releases it with itself;
// callers never release what they are lent. Main thread.
template <class TEnumInterface, class TEnum> class CLentEnumerator
{
public:
    // 0 for a null out-pointer or when the enumerator cannot be made.
    template <class TProvider> int Lend(TProvider* provider, TEnumInterface** enumerator)
    {
        if (enumerator == nullptr)
            return 0;
        if (!m_enumerator) {
            m_enumerator.Attach(new (std::nothrow) TEnum(provider));
            if (!m_enumerator)
                return 0;
        }
        m_enumerator->Reset();
        *enumerator = m_enumerator.Get();
        return 1;
    }

private:
    CKnownPtr<TEnumInterface> m_enumerator;
};

} // namespace kit
