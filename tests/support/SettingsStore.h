#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <memory>

namespace test {

// A settings facade on a registry store of its own below the test root (or,
// for image packages, on an XML file in a temporary folder), removed
// afterwards. Values are planted and inspected through the registry itself.
class CSettingsStore
{
public:
    explicit CSettingsStore(const wchar_t* tag, int runMode = kRunModeNormal) : m_root(tag)
    {
        m_context = std::make_unique<CAppContext>(m_folder / L"Pixavon.xml", m_root.Path());
        m_context->SetRunMode(runMode);
        m_context->OpenStore();
    }

    CAppContext& Settings() { return *m_context; }
    const CTestRegistryRoot& Root() const { return m_root; }
    bool SetInt(const wchar_t* name, DWORD value, const wchar_t* path = nullptr) const
    {
        return m_root.SetDword(path, name, value);
    }
    bool Has(const wchar_t* name, const wchar_t* path = nullptr) const
    {
        std::vector<uint8_t> data;
        return m_root.GetRaw(path, name, data);
    }

private:
    CTempFolder m_folder;
    CTestRegistryRoot m_root;
    std::unique_ptr<CAppContext> m_context;
};

} // namespace test
