#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"

// Closes a key opened through the facade (and so leaves the settings lock)
// when the scope ends, early returns included. Belongs to the thread that
// opened the key.
class CKeyGuard
{
public:
    CKeyGuard(CAppContext& context, IPersistentKey* key) : m_context(context), m_key(key) {}
    ~CKeyGuard()
    {
        if (m_key != nullptr)
            m_context.CloseKey(m_key);
    }

    CKeyGuard(const CKeyGuard&) = delete;
    CKeyGuard& operator=(const CKeyGuard&) = delete;

    IPersistentKey* Get() const { return m_key; }
    IPersistentKey* operator->() const { return m_key; }

private:
    CAppContext& m_context;
    IPersistentKey* m_key;
};
