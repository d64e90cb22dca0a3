// A library that reaches the program's settings only as a plug-in does:
// through the IPersistentKeyService it is handed, by slot. It carries its own
// IString objects, made and released in this module.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "base/core/PersistentKey.h"

#include <cwchar>

namespace {

// The service's table as a plug-in built against the first release of the
// interface sees it: fixed slots, whatever the header says today.
struct CServiceTable
{
    int(__cdecl* queryInterface)(void*, const GUID&, void**);
    void(__cdecl* release)(void*);
    int(__cdecl* readInt)(void*, const wchar_t*, const wchar_t*, int*);
    int(__cdecl* writeInt)(void*, const wchar_t*, const wchar_t*, int);
    int(__cdecl* readString)(void*, const wchar_t*, const wchar_t*, IString*);
    int(__cdecl* writeString)(void*, const wchar_t*, const wchar_t*, const wchar_t*);
    void* reserved6;
    void* reserved7;
    int(__cdecl* openKey)(void*, const wchar_t*, const wchar_t*, int, int, IPersistentKey**);
    int(__cdecl* closeKey)(void*, IPersistentKey*);
};

const CServiceTable& Table(IPersistentKeyService* service)
{
    return **reinterpret_cast<CServiceTable* const*>(service);
}

} // namespace

// 1 when the object answers for both interface ids by its fixed first slot.
extern "C" __declspec(dllexport) int ModuleQueryService(IKnown* known)
{
    void* service = nullptr;
    void* base = nullptr;
    if (!known->QueryInterface(IID_IPersistentKeyService, &service) ||
        !known->QueryInterface(IID_IKnown, &base))
        return 0;
    return service == static_cast<void*>(static_cast<IPersistentKeyService*>(known)) && base == service ? 1
                                                                                                        : 0;
}

// Writes and reads the plug-in's own settings through the fixed slots.
extern "C" __declspec(dllexport) int ModuleWriteThroughSlots(IPersistentKeyService* service)
{
    const CServiceTable& table = Table(service);
    if (!table.writeInt(service, L"Plugin", L"Count", 41) ||
        !table.writeString(service, L"Plugin", L"Name", L"Sepia"))
        return 0;
    int count = 0;
    if (!table.readInt(service, L"Plugin", L"Count", &count) || count != 41)
        return 0;
    CKnownPtr<CStringImpl> text(new CStringImpl());
    if (!table.readString(service, L"Plugin", L"Name", text.Get()) ||
        wcscmp(text->GetString(), L"Sepia") != 0)
        return 0;
    // A value that is not there leaves the plug-in's default alone.
    int missing = 7;
    if (table.readInt(service, L"Plugin", L"Missing", &missing) || missing != 7)
        return 0;
    return 1;
}

// Opens a key of its section, walks it and closes it again.
extern "C" __declspec(dllexport) int ModuleUseKey(IPersistentKeyService* service)
{
    const CServiceTable& table = Table(service);
    IPersistentKey* key = nullptr;
    if (!table.openKey(service, L"Plugin", L"Presets\\Warm", kKeyAccessReadWrite, 1, &key) || key == nullptr)
        return 0;
    int ok = key->WriteInt(L"Strength", 3) && key->WriteString(L"Label", L"warm");
    CKnownPtr<CStringImpl> name(new CStringImpl());
    ok = ok && key->GetValueCount() == 2 && key->GetValueEntry(0, name.Get(), nullptr, nullptr) &&
         wcscmp(name->GetString(), L"Strength") == 0;
    return table.closeKey(service, key) && ok ? 1 : 0;
}

// The operations refuse null arguments without touching the store.
extern "C" __declspec(dllexport) int ModuleNullArguments(IPersistentKeyService* service)
{
    int value = 5;
    IPersistentKey* key = nullptr;
    return service->ReadInt(L"Plugin", nullptr, &value) == 0 &&
                   service->ReadInt(L"Plugin", L"Count", nullptr) == 0 &&
                   service->WriteInt(nullptr, nullptr, 1) == 0 &&
                   service->ReadString(L"Plugin", L"Name", nullptr) == 0 &&
                   service->WriteString(L"Plugin", L"Name", nullptr) == 0 &&
                   service->OpenKey(L"Plugin", nullptr, kKeyAccessRead, 0, &key) == 0 &&
                   service->OpenKey(L"Plugin", L"X", kKeyAccessRead, 0, nullptr) == 0 &&
                   service->CloseKey(nullptr) == 0 && value == 5
               ? 1
               : 0;
}
