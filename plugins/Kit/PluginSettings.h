#pragma once

#include "base/core/Platform.h"

#include "base/core/PersistentKey.h"
#include "base/text/String.h"

namespace kit {

class CPaintFrameContext;

// The plug-in's settings section, which is its service key; each library
// defines it.
const wchar_t* GetSettingsSection();

// The plug-in's own settings, kept in its section under "Services" in the
// host's store through the facade the host lends at Initialize. Every read
// leaves the caller's default in place and answers 0 while no facade is set
// or the key is empty, so windows may read their settings before the
// service was initialised. A prefix, where taken, is glued in front of the
// key without a separator; "" means none. Main thread only: the singleton is
// made without a lock, and the host's facade locks each access itself.
class CPluginSettings
{
public:
    // Made on first use (none only when memory ran out); deleted when the
    // library is unloaded.
    static CPluginSettings* GetInstance();
    static bool Exists();

    // The host's facade; lent, never released here.
    void SetStore(IPersistentKeyService* store) { m_store = store; }
    IPersistentKeyService* GetStore() const { return m_store; }

    // value is in/out: it keeps the caller's default when nothing is stored.
    // Answers what the host's read answers, or 0 without store or key.
    int GetInt(const wchar_t* key, int& value) const;
    int GetIntPrefixed(const wchar_t* prefix, const wchar_t* key, int& value) const;
    // The same read at the root of the host's store, outside every service
    // section: for the host's own settings a plug-in follows.
    int GetRootInt(const wchar_t* key, int& value) const;
    // 1 with text replaced by the stored string; 0 with text unchanged.
    int GetString(const wchar_t* key, CString& text) const;
    // Enable flags are on unless stored off.
    int IsEnabled(const wchar_t* key) const;
    int IsServiceEnabled() const;

    // Answer what the host's write answers, or 0 without store or key.
    int SetInt(const wchar_t* key, int value) const;
    int SetIntPrefixed(const wchar_t* prefix, const wchar_t* key, int value) const;
    int SetEnabled(const wchar_t* key, int value) const;
    int SetServiceEnabled(int value) const;
    // 1 when the host wrote the text, else 0.
    int SetString(const wchar_t* key, const wchar_t* text) const;

    // The paint frame's view flags. Both answer 1: a flag that cannot be
    // read keeps its default, and every flag is written even after a failed
    // write.
    int LoadFrameContext(const wchar_t* prefix, CPaintFrameContext& context) const;
    int SaveFrameContext(const wchar_t* prefix, const CPaintFrameContext& context) const;

    // Flags, show command and normal rectangle. A placement never saved loads
    // as flags 0, show command SW_SHOWNORMAL and an empty rectangle; loading
    // answers 1. Saving stops at the first write that fails and answers 1 only
    // when every value was written.
    int LoadWindowPlacement(const wchar_t* prefix, WINDOWPLACEMENT& placement) const;
    int SaveWindowPlacement(const wchar_t* prefix, const WINDOWPLACEMENT& placement) const;

private:
    CPluginSettings() = default;
    // Answers 0 when the new store is ready; a negative answer would drop it.
    int Init() { return 0; }

    IPersistentKeyService* m_store = nullptr;
};

} // namespace kit
