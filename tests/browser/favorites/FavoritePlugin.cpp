// A plug-in library that offers favorites through its service, loaded by the
// service manager as the program loads plug-ins. Two exports let the test
// see how many enumerators it handed out and how many are still alive.
#include "base/core/Platform.h"

#include "services/model/FavoriteInterfaces.h"
#include "services/model/ServiceManager.h"

#include <cwchar>
#include <new>
#include <string>

namespace {

long g_enumeratorsMade = 0;
long g_enumeratorsAlive = 0;

class CPluginFavorite final : public IFavorite
{
public:
    CPluginFavorite(const wchar_t* name, std::wstring first, std::wstring second)
        : m_name(name), m_uris{std::move(first), std::move(second)}
    {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IFavorite))
            return 0;
        if (object != nullptr)
            *object = static_cast<IFavorite*>(this);
        return 1;
    }
    // The enumerator owns its favorites.
    void Release() override {}
    const wchar_t* GetName() override { return m_name; }
    int GetUriCount() override { return 2; }
    int GetUri(int index, wchar_t* buffer, int* length) override
    {
        if (length == nullptr || index < 0 || index >= 2)
            return 0;
        const std::wstring& uri = m_uris[index];
        if (buffer == nullptr) {
            *length = static_cast<int>(uri.size() + 1);
            return 1;
        }
        if (*length <= 0)
            return 0;
        const size_t room = static_cast<size_t>(*length - 1);
        const size_t copied = uri.size() < room ? uri.size() : room;
        wmemcpy(buffer, uri.c_str(), copied);
        buffer[copied] = L'\0';
        *length = static_cast<int>(copied + 1);
        return 1;
    }

private:
    const wchar_t* m_name;
    std::wstring m_uris[2];
};

class CPluginFavorites final : public IEnumFavorites
{
public:
    CPluginFavorites()
        : m_favorites{{L"Holiday", L"C:\\Holiday", L"\\\\server\\photos\\Holiday"},
                      {L"", L"C:\\Nameless", L""},
                      {L"Long", std::wstring(300, L'x'), L""}}
    {
        ++g_enumeratorsMade;
        ++g_enumeratorsAlive;
    }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int Next(IFavorite** favorite) override
    {
        if (favorite == nullptr || m_next >= 3)
            return 0;
        *favorite = &m_favorites[m_next++];
        return 1;
    }

protected:
    ~CPluginFavorites() override { --g_enumeratorsAlive; }

private:
    CPluginFavorite m_favorites[3];
    int m_next = 0;
};

class CFavoriteService final : public IService, public IFavoriteProvider
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (SameGuid(iid, IID_IFavoriteProvider))
            part = static_cast<IFavoriteProvider*>(this);
        else
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override { delete this; }
    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        return 1;
    }
    const wchar_t* GetKey() override { return L"FavoritePlugin"; }
    const wchar_t* GetName() override { return L"FavoritePlugin"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}
    int EnumFavorites(IEnumFavorites** favorites) override
    {
        if (favorites == nullptr)
            return 0;
        *favorites = new (std::nothrow) CPluginFavorites();
        return *favorites != nullptr ? 1 : 0;
    }

protected:
    ~CFavoriteService() override = default;

private:
    IServiceManager* m_manager = nullptr;
};

class CFactory final : public IInterfaceFactory
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IInterfaceFactory))
            return 0;
        if (object != nullptr)
            *object = static_cast<IInterfaceFactory*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int CreateInterface(const GUID* iid, void** object) override
    {
        if (object == nullptr)
            return -17;
        if (iid == nullptr || (!SameGuid(*iid, IID_IService) && !SameGuid(*iid, IID_IKnown)))
            return -7;
        CFavoriteService* service = new (std::nothrow) CFavoriteService();
        if (service == nullptr)
            return -20;
        *object = static_cast<IService*>(service);
        return 0;
    }

protected:
    ~CFactory() override = default;
};

} // namespace

extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    if (factory == nullptr)
        return -17;
    if (iid == nullptr || (!SameGuid(*iid, IID_IService) && !SameGuid(*iid, IID_IKnown)))
        return -7;
    *factory = new (std::nothrow) CFactory();
    return *factory != nullptr ? 0 : -20;
}

extern "C" __declspec(dllexport) long FavoritePluginEnumeratorsMade()
{
    return g_enumeratorsMade;
}

extern "C" __declspec(dllexport) long FavoritePluginEnumeratorsAlive()
{
    return g_enumeratorsAlive;
}
