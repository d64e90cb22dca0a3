#pragma once

// A data provider whose reads answer through a test's script: the script
// gets the address read and hands over a new data object (or fails), so a
// test decides what a source's bytes are, where the reader leaves them and
// where they break off.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <functional>
#include <utility>

namespace test {

using DataReadScript = std::function<int(const wchar_t* uri, IImageData** data)>;

class CScriptedDataProvider : public IDataProvider
{
public:
    explicit CScriptedDataProvider(DataReadScript script = {}) : read(std::move(script)) {}

    DataReadScript read;
    // Reads begun, whatever they answered.
    int reads = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"scripted data"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    int CanRead(const wchar_t*) override { return 1; }
    int CanReadFile(const wchar_t*) override { return 1; }
    int CreateService(IDataService** worker) override
    {
        *worker = new CReader(this);
        return 1;
    }

private:
    class CReader : public IDataService
    {
    public:
        explicit CReader(CScriptedDataProvider* provider) : m_provider(provider) {}
        int QueryInterface(const GUID&, void**) override { return 0; }
        void Release() override { delete this; }
        IDataProvider* GetProvider() override { return m_provider; }
        void SetController(IDataServiceController*) override {}
        int Execute(CDataServiceParam* param) override
        {
            ++m_provider->reads;
            return m_provider->read ? m_provider->read(param->uri, param->data) : kResultFail;
        }

    private:
        ~CReader() override = default;
        CScriptedDataProvider* m_provider;
    };
};

} // namespace test
