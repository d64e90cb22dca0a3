#pragma once

#include "base/core/Platform.h"

#include "base/core/PersistentKey.h"

class CAppContext;

// The settings facade as services and plug-in libraries see it. Its
// operations take a service key where the facade's own take a section, so
// they cannot share names with them on one class; this part of the facade
// forwards to it. It lives and dies with the facade: Release does nothing.
class CPersistentKeyService : public IPersistentKeyService
{
public:
    explicit CPersistentKeyService(CAppContext& context) : m_context(context) {}
    virtual ~CPersistentKeyService() = default;

    CPersistentKeyService(const CPersistentKeyService&) = delete;
    CPersistentKeyService& operator=(const CPersistentKeyService&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    int ReadInt(const wchar_t* serviceKey, const wchar_t* name, int* value) override;
    int WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value) override;
    int ReadString(const wchar_t* serviceKey, const wchar_t* name, IString* value) override;
    int WriteString(const wchar_t* serviceKey, const wchar_t* name, const wchar_t* value) override;
    // Both answer 0.
    int Reserved6() override;
    int Reserved7() override;
    int OpenKey(const wchar_t* serviceKey, const wchar_t* path, int access, int create,
                IPersistentKey** key) override;
    int CloseKey(IPersistentKey* key) override;

private:
    CAppContext& m_context;
};
