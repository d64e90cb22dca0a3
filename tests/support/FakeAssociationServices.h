#pragma once

#include "base/core/Platform.h"

#include "operations/associations/AssociationEnvironment.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceInterfaces.h"

#include <memory>
#include <string>
#include <vector>

// Services that offer file types and nothing else, for the association
// engine's tests and benchmark; and a shell that only counts.
namespace test {

// One file type a fake service offers.
struct TypeSpec
{
    std::wstring extension;
    std::wstring description;
    int flags;
    int formatId;
};

class CFakeFileType final : public IFileType
{
public:
    explicit CFakeFileType(const TypeSpec& spec) : m_spec(spec) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (object == nullptr)
            return 0;
        if (!SameGuid(iid, IID_IFileType) && !SameGuid(iid, IID_IKnown))
            return 0;
        *object = static_cast<IFileType*>(this);
        return 1;
    }
    // Owned by its service.
    void Release() override {}
    const wchar_t* GetExtension() override { return m_spec.extension.c_str(); }
    const wchar_t* GetDescription() override { return m_spec.description.c_str(); }
    int GetFlags() override { return m_spec.flags; }
    int GetFormatId() override { return m_spec.formatId; }
    ~CFakeFileType() = default;

private:
    TypeSpec m_spec;
};

class CFakeEnumFileTypes final : public IEnumFileTypes
{
public:
    explicit CFakeEnumFileTypes(const std::vector<std::unique_ptr<CFakeFileType>>& types) : m_types(types) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int Next(IFileType** type) override
    {
        if (type == nullptr || m_next >= m_types.size())
            return 0;
        *type = m_types[m_next++].get();
        return 1;
    }
    void Reset() override { m_next = 0; }

private:
    ~CFakeEnumFileTypes() = default;
    const std::vector<std::unique_ptr<CFakeFileType>>& m_types;
    size_t m_next = 0;
};

// A service that offers file types and nothing else.
class CFakeAssociationService final : public IService, public IFileTypeService
{
public:
    CFakeAssociationService(const wchar_t* key, std::vector<TypeSpec> types) : m_key(key)
    {
        for (const TypeSpec& spec : types)
            m_types.push_back(std::make_unique<CFakeFileType>(spec));
    }
    ~CFakeAssociationService() = default;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (object == nullptr)
            return 0;
        if (SameGuid(iid, IID_IFileTypeService) && m_offersTypes) {
            *object = static_cast<IFileTypeService*>(this);
            return 1;
        }
        if (SameGuid(iid, IID_IService) || SameGuid(iid, IID_IKnown)) {
            *object = static_cast<IService*>(this);
            return 1;
        }
        return 0;
    }
    void Release() override {}
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return m_key.c_str(); }
    const wchar_t* GetName() override { return m_key.c_str(); }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled;
        return 1;
    }
    IServiceManager* GetServiceManager() override { return nullptr; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}
    int EnumFileTypes(IEnumFileTypes** types) override
    {
        if (types == nullptr)
            return 0;
        *types = new CFakeEnumFileTypes(m_types);
        return 1;
    }

    void SetOffersTypes(bool offers) { m_offersTypes = offers; }

private:
    std::wstring m_key;
    std::vector<std::unique_ptr<CFakeFileType>> m_types;
    int m_enabled = 1;
    bool m_offersTypes = true;
};

class CFakeServices final : public IAssociationServices
{
public:
    CFakeAssociationService& Add(const wchar_t* key, std::vector<TypeSpec> types, const wchar_t* path = L"")
    {
        m_services.push_back(std::make_unique<CFakeAssociationService>(key, std::move(types)));
        m_paths.emplace_back(path);
        return *m_services.back();
    }
    void Clear()
    {
        m_services.clear();
        m_paths.clear();
    }
    int GetServiceCount() override { return static_cast<int>(m_services.size()); }
    IService* GetService(int index) override { return m_services[static_cast<size_t>(index)].get(); }
    CString GetServicePath(int index) override { return m_paths[static_cast<size_t>(index)].c_str(); }

private:
    std::vector<std::unique_ptr<CFakeAssociationService>> m_services;
    std::vector<std::wstring> m_paths;
};

class CRecordingShell final : public IAssociationShell
{
public:
    void NotifyAssociationsChanged() override { ++notifications; }
    bool RefreshIconCache() override
    {
        ++refreshes;
        return true;
    }
    int notifications = 0;
    int refreshes = 0;
};

} // namespace test
