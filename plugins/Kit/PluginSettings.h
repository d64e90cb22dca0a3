#pragma once

#include "base/core/Platform.h"

#include "base/core/PersistentKey.h"
#include "base/text/String.h"

namespace kit {

// The plug-in's own settings, kept in its section under "Services" in the
// host's store through the facade the host lends at Initialize. Every read
// leaves the caller's default in place and answers 0 while no facade is set
// or the key is empty, so windows may read their settings before the
// service was initialised.
class CPluginSettings
{
public:
    // Made on first use; deleted when the library is unloaded.
    static CPluginSettings* GetInstance();
    static bool Exists();

    // The host's facade; lent, never released here.
    void SetStore(IPersistentKeyService* store) { m_store = store; }
    IPersistentKeyService* GetStore() const { return m_store; }

private:
    CPluginSettings() = default;

    IPersistentKeyService* m_store = nullptr;
};

} // namespace kit
