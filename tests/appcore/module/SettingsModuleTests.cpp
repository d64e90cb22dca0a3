// A separately built library uses the facade as a plug-in does, through the
// fixed slots of IPersistentKeyService.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

namespace {

template <class Function> Function Entry(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class SettingsModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryW(L"" PIXAVON_TEST_SETTINGS_MODULE);
        ASSERT_NE(m_module, nullptr);
        ASSERT_EQ(m_context.CreateStore(kSettingModeLocal), 1);
        m_context.EndStartupMode();
    }
    void TearDown() override
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }

    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"module"};
    CAppContext m_context{m_folder / L"Pixavon.xml", m_root.Path()};
    HMODULE m_module = nullptr;
};

TEST_F(SettingsModule, APlugInFindsTheServiceByItsInterfaceIds)
{
    auto query = Entry<int (*)(IKnown*)>(m_module, "ModuleQueryService");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query(m_context.GetKeyService()), 1);
    void* object = nullptr;
    EXPECT_EQ(m_context.GetKeyService()->QueryInterface(IID_IPersistentKey, &object), 0);
    EXPECT_EQ(object, nullptr);
    // Release belongs to the host: a plug-in's call changes nothing.
    m_context.GetKeyService()->Release();
    EXPECT_EQ(m_context.GetKeyService()->WriteInt(nullptr, L"Alive", 1), 1);
}

TEST_F(SettingsModule, APlugInsValuesLiveInItsServiceSection)
{
    auto write = Entry<int (*)(IPersistentKeyService*)>(m_module, "ModuleWriteThroughSlots");
    auto useKey = Entry<int (*)(IPersistentKeyService*)>(m_module, "ModuleUseKey");
    ASSERT_TRUE(write && useKey);
    EXPECT_EQ(write(m_context.GetKeyService()), 1);
    EXPECT_EQ(useKey(m_context.GetKeyService()), 1);
    int value = 0;
    EXPECT_EQ(m_context.ReadInt(L"Services\\Plugin", L"Count", &value), 1);
    EXPECT_EQ(value, 41);
    EXPECT_EQ(m_context.ReadInt(nullptr, L"Count", &value), 0);
    EXPECT_EQ(m_context.ReadInt(L"Services\\Plugin\\Presets\\Warm", L"Strength", &value), 1);
    EXPECT_EQ(value, 3);
    // The key was closed: the lock is free for another thread.
    EXPECT_FALSE(m_context.GetLockWaiterCount());
}

TEST_F(SettingsModule, NullArgumentsAnswerZeroWithoutTouchingTheStore)
{
    auto nulls = Entry<int (*)(IPersistentKeyService*)>(m_module, "ModuleNullArguments");
    ASSERT_NE(nulls, nullptr);
    EXPECT_EQ(nulls(m_context.GetKeyService()), 1);
    EXPECT_EQ(m_context.GetKeyService()->Reserved6(), 0);
    EXPECT_EQ(m_context.GetKeyService()->Reserved7(), 0);
}

TEST_F(SettingsModule, ANullServiceKeyAddressesTheRootOfTheStore)
{
    IPersistentKeyService* service = m_context.GetKeyService();
    EXPECT_EQ(service->WriteInt(nullptr, L"AtRoot", 4), 1);
    int value = 0;
    EXPECT_EQ(m_context.ReadInt(nullptr, L"AtRoot", &value), 1);
    EXPECT_EQ(value, 4);
    IPersistentKey* key = nullptr;
    ASSERT_EQ(service->OpenKey(nullptr, L"X", kKeyAccessReadWrite, 1, &key), 1);
    EXPECT_EQ(key->WriteInt(L"In", 1), 1);
    EXPECT_EQ(service->CloseKey(key), 1);
    EXPECT_EQ(m_context.ReadInt(L"X", L"In", &value), 1);
}

} // namespace
