#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceInterfaces.h"

namespace test {

// A service with or without an ITempFileService part, saying hasFiles when
// asked whether it keeps temporary files and counting the clean-ups asked
// of it. Release does nothing: tests own it.
class CFakeTempFileService : public IService, public ITempFileService
{
public:
    explicit CFakeTempFileService(bool hasPart = true, int hasFiles = 1)
        : m_hasPart(hasPart), m_hasFiles(hasFiles)
    {}
    virtual ~CFakeTempFileService() = default;

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (m_hasPart && SameGuid(iid, IID_ITempFileService))
            part = static_cast<ITempFileService*>(this);
        else
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override {}
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return L"TempFiles"; }
    const wchar_t* GetName() override { return L"TempFiles"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return nullptr; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}
    int HasTempFiles() override { return m_hasFiles; }
    int ClearTempFiles() override
    {
        ++clears;
        return 1;
    }

    int clears = 0;

private:
    bool m_hasPart;
    int m_hasFiles;
};

} // namespace test
