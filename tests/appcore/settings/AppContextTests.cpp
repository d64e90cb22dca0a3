// The settings facade: which store it runs on, typed and service access, the
// export, clearing, and moving every setting between the stores.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/FileKeyManager.h"
#include "appcore/settings/FileReplacer.h"
#include "appcore/settings/KeyGuard.h"
#include "appcore/settings/RegistryKeyManager.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string FileWithMode(const char* mode)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<key>\r\n\t<vals>\r\n\t\t<val "
                       "id=\"SettingMode\">") +
           mode + "</val>\r\n\t\t<val id=\"EncodingQuality\">61</val>\r\n\t</vals>\r\n</key>";
}

class AppContextTest : public ::testing::Test
{
protected:
    CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"facade"};
    CString m_file = m_folder / L"Pixavon.xml";

    std::unique_ptr<CAppContext> Make(int runMode = kRunModeNormal)
    {
        auto context = std::make_unique<CAppContext>(m_file, m_root.Path());
        context->SetRunMode(runMode);
        return context;
    }
    bool FileThere() const { return FileExists(m_file); }
};

TEST_F(AppContextTest, ASettingsFileBesideTheProgramSelectsTheXmlStoreAndItsMode)
{
    struct Case
    {
        const char* stored;
        int mode;
    };
    const Case cases[] = {{"1", 1}, {"2", 2}, {"0", 1}, {"3", 1}, {"-1", 1}, {"x", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(CTempFolder::WriteBytes(m_file, Bytes(FileWithMode(c.stored))));
        auto context = Make();
        ASSERT_EQ(context->OpenStore(), 1);
        EXPECT_NE(dynamic_cast<CFileKeyManager*>(context->GetStore()), nullptr);
        EXPECT_EQ(context->GetSettingMode(), c.mode);
        EXPECT_EQ(context->GetEncodingQuality(), 61);
    }
    // Without "SettingMode" the file still means mode 1.
    ASSERT_TRUE(CTempFolder::WriteBytes(m_file, Bytes("<key></key>")));
    auto bare = Make();
    bare->OpenStore();
    EXPECT_EQ(bare->GetSettingMode(), 1);
}

TEST_F(AppContextTest, AFileThatCannotBeParsedStillSelectsTheXmlStoreEmpty)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(m_file, Bytes("<key><vals><val id=\"SettingMode\">2")));
    auto context = Make();
    ASSERT_EQ(context->OpenStore(), 1);
    EXPECT_NE(dynamic_cast<CFileKeyManager*>(context->GetStore()), nullptr);
    EXPECT_EQ(context->GetSettingMode(), 1);
    EXPECT_EQ(context->GetEncodingQuality(), 90);
}

TEST_F(AppContextTest, WithoutAFileTheRegistryStoreIsUsed)
{
    auto context = Make();
    ASSERT_EQ(context->OpenStore(), 1);
    EXPECT_NE(dynamic_cast<CRegistryKeyManager*>(context->GetStore()), nullptr);
    EXPECT_EQ(context->GetSettingMode(), 0);
    EXPECT_TRUE(m_root.Exists());
}

TEST_F(AppContextTest, AnImagePackageRunsOnTheFileInModeZero)
{
    auto context = Make(kRunModePackage);
    ASSERT_EQ(context->OpenStore(), 1);
    EXPECT_NE(dynamic_cast<CFileKeyManager*>(context->GetStore()), nullptr);
    EXPECT_EQ(context->GetSettingMode(), 0);
    EXPECT_EQ(context->WriteInt(nullptr, L"X", 1), 1);
    EXPECT_EQ(context->Save(), 1);
    EXPECT_TRUE(FileThere());
}

TEST_F(AppContextTest, TheScreenSaverRunsOnDefaultsWithoutAStore)
{
    auto context = Make(kRunModeScreenSaver);
    ASSERT_EQ(context->OpenStore(), 1);
    EXPECT_EQ(context->GetStore(), nullptr);
    int value = 12;
    EXPECT_EQ(context->ReadInt(nullptr, L"EncodingQuality", &value), 0);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(context->WriteInt(nullptr, L"X", 1), 0);
    EXPECT_EQ(context->Save(), 0);
    EXPECT_EQ(context->GetOpenLast(), 1);
    IPersistentKey* key = nullptr;
    EXPECT_EQ(context->OpenKey(nullptr, kKeyAccessRead, 0, &key), 0);
    EXPECT_FALSE(m_root.Exists());
}

TEST_F(AppContextTest, AFirstRunHasNeitherAnAppPathNorAFile)
{
    auto context = Make();
    EXPECT_TRUE(context->IsFirstRun());
    m_root.SetText(nullptr, L"AppPath", L"");
    EXPECT_TRUE(context->IsFirstRun());
    m_root.SetText(nullptr, L"AppPath", L"C:\\Program Files\\Pixavon");
    EXPECT_FALSE(context->IsFirstRun());
    EXPECT_TRUE(HasRegistryAppPath(m_root.Path()));
    RegDeleteTreeW(HKEY_CURRENT_USER, m_root.Path());
    ASSERT_TRUE(CTempFolder::WriteBytes(m_file, Bytes("")));
    EXPECT_FALSE(context->IsFirstRun());
}

TEST_F(AppContextTest, TheWizardsStoreRecordsTheChosenMode)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        auto context = Make();
        ASSERT_EQ(context->CreateStore(mode), 1);
        EXPECT_EQ(context->GetSettingMode(), mode);
        ASSERT_EQ(context->Save(), 1);
        int stored = -1;
        EXPECT_EQ(context->ReadInt(nullptr, L"SettingMode", &stored), 1);
        EXPECT_EQ(stored, mode);
        EXPECT_EQ(FileThere(), mode != 0);
        context->ClearStore();
    }
}

TEST_F(AppContextTest, AServicesValuesNeverTouchTheRootValuesOfTheSameName)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto context = Make();
        ASSERT_EQ(context->CreateStore(mode), 1);
        for (const wchar_t* name : {L"ShowMenu", L"ShowStatus", L"ShowToolBar"}) {
            EXPECT_EQ(context->WriteInt(nullptr, name, 1), 1);
            EXPECT_EQ(context->WriteServiceInt(CString(L"Basic"), CString(name), 0), 1);
            int root = -1;
            int service = -1;
            EXPECT_EQ(context->ReadInt(nullptr, name, &root), 1);
            EXPECT_EQ(context->ReadServiceInt(CString(L"Basic"), CString(name), &service), 1);
            EXPECT_EQ(root, 1);
            EXPECT_EQ(service, 0);
            EXPECT_EQ(context->ReadInt(L"Services\\Basic", name, &service), 1);
        }
        EXPECT_EQ(test::Text(GetServiceSection(L"Basic")), L"Services\\Basic");
        EXPECT_EQ(context->IsServiceEnabled(CString(L"Wia")), 1);
        EXPECT_EQ(context->SetServiceEnabled(CString(L"Wia"), 0), 1);
        EXPECT_EQ(context->IsServiceEnabled(CString(L"Wia")), 0);
        EXPECT_EQ(context->ReadServiceFlag(CString(L"Wia"), CString(L"DataProvider")), 1);
        EXPECT_EQ(context->WriteServiceDword(CString(L"Wia"), CString(L"Mask"), 0xFFFFFFFFu), 1);
        int mask = 0;
        EXPECT_EQ(context->ReadServiceInt(CString(L"Wia"), CString(L"Mask"), &mask), 1);
        EXPECT_EQ(mask, -1);
        EXPECT_EQ(context->WriteServiceString(CString(L"Wia"), CString(L"Device"), L"scanner"), 1);
        CString device;
        EXPECT_EQ(context->ReadServiceString(CString(L"Wia"), CString(L"Device"), device), 1);
        EXPECT_EQ(test::Text(device), L"scanner");
        context->ClearStore();
    }
}

TEST_F(AppContextTest, StoredNamesAreKeptExactlyAsTheyAreSpelt)
{
    auto context = Make();
    ASSERT_EQ(context->CreateStore(1), 1);
    context->WriteInt(nullptr, L"LauchStartup", 1);
    context->WriteInt(nullptr, L"AutoSlideInerval", 5000);
    context->WriteInt(L"WallpaperSlider", L"SlideInterval", 30);
    ASSERT_EQ(context->Save(), 1);
    const std::vector<uint8_t> file = CTempFolder::ReadBytes(m_file);
    const std::string text(file.begin(), file.end());
    EXPECT_NE(text.find("id=\"LauchStartup\""), std::string::npos);
    EXPECT_NE(text.find("id=\"AutoSlideInerval\">5000<"), std::string::npos);
    EXPECT_NE(text.find("<key id=\"WallpaperSlider\">"), std::string::npos);
    int interval = 0;
    EXPECT_EQ(context->ReadInt(nullptr, L"SlideInterval", &interval), 0);
}

TEST_F(AppContextTest, DeleteValueAndKeyGuards)
{
    auto context = Make();
    ASSERT_EQ(context->CreateStore(1), 1);
    context->WriteInt(L"A\\B", L"X", 1);
    EXPECT_EQ(context->DeleteValue(L"A\\B", L"X"), 1);
    EXPECT_EQ(context->DeleteValue(L"A\\B", L"X"), 0);
    EXPECT_EQ(context->DeleteValue(L"Missing", L"X"), 0);
    {
        IPersistentKey* key = nullptr;
        ASSERT_EQ(context->OpenKey(L"A", kKeyAccessReadWrite, 0, &key), 1);
        CKeyGuard guard(*context, key);
        EXPECT_EQ(guard->WriteInt(L"Y", 2), 1);
    }
    int value = 0;
    EXPECT_EQ(context->ReadInt(L"A", L"Y", &value), 1);
    EXPECT_EQ(value, 2);
}

TEST_F(AppContextTest, ExportWritesTheWholeStoreIntoAFileOfTheSameFormat)
{
    auto context = Make();
    ASSERT_EQ(context->CreateStore(0), 1);
    context->WriteInt(nullptr, L"EncodingQuality", 70);
    context->WriteString(L"Services\\Basic", L"Folder", L"C:\\x");
    const uint8_t bytes[] = {5, 6, 7};
    m_root.SetRaw(nullptr, L"ToolBarData", REG_BINARY, bytes, sizeof(bytes));
    const CString target = m_folder / L"Exported.xml";
    ASSERT_EQ(context->ExportSettingsToFile(target), 1);
    auto exported = CreateFileKeyManager(target);
    int quality = 0;
    EXPECT_EQ(exported->ReadInt(nullptr, L"EncodingQuality", &quality), 1);
    EXPECT_EQ(quality, 70);
    CString folder;
    EXPECT_EQ(exported->ReadString(L"Services\\Basic", L"Folder", folder), 1);
    EXPECT_EQ(test::Text(folder), L"C:\\x");
    const std::vector<uint8_t> file = CTempFolder::ReadBytes(target);
    EXPECT_NE(std::string(file.begin(), file.end()).find("<val id=\"ToolBarData\" type=\"b\">BQYH</val>"),
              std::string::npos);
    // The registry store is left as it was.
    EXPECT_TRUE(m_root.Exists(L"Services\\Basic"));
    EXPECT_EQ(context->ExportSettingsToFile(m_folder / L"missing\\Exported.xml"), 0);
    EXPECT_EQ(context->ExportSettingsToFile(nullptr), 0);
    context->ClearStore();
}

TEST_F(AppContextTest, ClearStoreRemovesEverySettingOfEitherStore)
{
    auto registry = Make();
    ASSERT_EQ(registry->CreateStore(0), 1);
    registry->WriteInt(L"A", L"X", 1);
    EXPECT_EQ(registry->ClearStore(), 1);
    EXPECT_FALSE(m_root.Exists());

    auto file = Make();
    ASSERT_EQ(file->CreateStore(1), 1);
    file->WriteInt(L"A", L"X", 1);
    ASSERT_EQ(file->Save(), 1);
    EXPECT_EQ(file->ClearStore(), 1);
    EXPECT_FALSE(FileThere());
    int value = 0;
    EXPECT_EQ(file->ReadInt(L"A", L"X", &value), 0);

    auto none = Make(kRunModeScreenSaver);
    none->OpenStore();
    EXPECT_EQ(none->ClearStore(), 0);
}

// The same settings, written into whichever store a facade has.
void FillSettings(CAppContext& context)
{
    context.WriteInt(nullptr, L"EncodingQuality", 55);
    context.WriteString(nullptr, L"LastAddress", L"C:\\Bilder");
    context.WriteInt(L"Services\\Basic", L"IsShowFolder", 0);
    context.WriteString(L"Services\\Basic\\Columns", L"Order", L"1,2,3");
    IPersistentKey* key = nullptr;
    ASSERT_EQ(context.OpenKey(nullptr, kKeyAccessReadWrite, 0, &key), 1);
    const uint8_t bytes[] = {1, 0, 2, 0xFF};
    key->WriteValue(L"ToolBarData", kKeyValueBinary, bytes, sizeof(bytes));
    context.CloseKey(key);
}

void ExpectSettings(CAppContext& context)
{
    int value = 0;
    EXPECT_EQ(context.ReadInt(nullptr, L"EncodingQuality", &value), 1);
    EXPECT_EQ(value, 55);
    CString text;
    EXPECT_EQ(context.ReadString(nullptr, L"LastAddress", text), 1);
    EXPECT_EQ(test::Text(text), L"C:\\Bilder");
    EXPECT_EQ(context.ReadInt(L"Services\\Basic", L"IsShowFolder", &value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(context.ReadString(L"Services\\Basic\\Columns", L"Order", text), 1);
    EXPECT_EQ(test::Text(text), L"1,2,3");
    IPersistentKey* key = nullptr;
    ASSERT_EQ(context.OpenKey(nullptr, kKeyAccessRead, 0, &key), 1);
    uint8_t bytes[8] = {};
    int size = sizeof(bytes);
    int type = -1;
    EXPECT_EQ(key->GetValueInfo(L"ToolBarData", nullptr, &type), 1);
    EXPECT_EQ(key->ReadValue(L"ToolBarData", bytes, &size), 1);
    context.CloseKey(key);
    EXPECT_EQ(type, kKeyValueBinary);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(bytes[3], 0xFF);
}

TEST_F(AppContextTest, SwitchingModesMovesEverySettingInEveryDirection)
{
    struct Case
    {
        int from;
        int to;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {1, 0}, {2, 0}, {1, 2}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        {
            auto context = Make();
            ASSERT_EQ(context->CreateStore(c.from), 1);
            FillSettings(*context);
            ASSERT_EQ(context->Save(), 1);
            context->EndStartupMode();
            ASSERT_EQ(context->SetSettingMode(c.to), 1);
            EXPECT_EQ(context->GetSettingMode(), c.to);
            ExpectSettings(*context);
            int stored = -1;
            EXPECT_EQ(context->ReadInt(nullptr, L"SettingMode", &stored), 1);
            EXPECT_EQ(stored, c.to);
            // The old store is gone, the new one is on disk.
            EXPECT_EQ(FileThere(), c.to != 0);
            EXPECT_EQ(m_root.Exists(), c.to == 0);
        }
        // The next start finds the same settings in the same mode.
        auto restarted = Make();
        ASSERT_EQ(restarted->OpenStore(), 1);
        EXPECT_EQ(restarted->GetSettingMode(), c.to);
        ExpectSettings(*restarted);
        restarted->ClearStore();
        ASSERT_FALSE(FileThere());
        ASSERT_FALSE(m_root.Exists());
    }
}

TEST_F(AppContextTest, SwitchingToTheCurrentModeWritesNothing)
{
    auto context = Make();
    ASSERT_EQ(context->CreateStore(1), 1);
    EXPECT_EQ(context->SetSettingMode(1), 1);
    EXPECT_FALSE(FileThere());
    EXPECT_EQ(context->SetSettingMode(5), 0);
    EXPECT_EQ(context->GetSettingMode(), 1);
}

// A replacer that cannot write, as on a read-only folder or a full disk.
class CRefusingReplacer : public CFileReplacer
{
protected:
    bool Write(CFile&, const uint8_t*, DWORD) override { return false; }
};

TEST_F(AppContextTest, ASwitchToAFileThatCannotBeWrittenKeepsTheRegistryStore)
{
    CRefusingReplacer replacer;
    auto context = Make();
    context->SetFileReplacer(&replacer);
    ASSERT_EQ(context->CreateStore(0), 1);
    FillSettings(*context);
    context->EndStartupMode();
    EXPECT_EQ(context->SetSettingMode(1), 0);
    EXPECT_EQ(context->GetSettingMode(), 0);
    EXPECT_NE(dynamic_cast<CRegistryKeyManager*>(context->GetStore()), nullptr);
    ExpectSettings(*context);
    EXPECT_FALSE(FileThere());
    EXPECT_TRUE(test::ListFolder(m_folder.Path()).empty());
    context->ClearStore();
}

TEST_F(AppContextTest, ASwitchBetweenFileModesThatCannotBeWrittenKeepsTheMode)
{
    CRefusingReplacer replacer;
    auto context = Make();
    ASSERT_EQ(context->CreateStore(1), 1);
    FillSettings(*context);
    ASSERT_EQ(context->Save(), 1);
    const std::vector<uint8_t> before = CTempFolder::ReadBytes(m_file);
    context->SetFileReplacer(&replacer);
    auto* store = dynamic_cast<CFileKeyManager*>(context->GetStore());
    ASSERT_NE(store, nullptr);
    store->SetReplacer(&replacer);
    EXPECT_EQ(context->SetSettingMode(2), 0);
    EXPECT_EQ(context->GetSettingMode(), 1);
    int stored = -1;
    EXPECT_EQ(context->ReadInt(nullptr, L"SettingMode", &stored), 1);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(CTempFolder::ReadBytes(m_file), before);
}

TEST_F(AppContextTest, ASwitchToTheRegistryThatFailsHalfWayKeepsTheFileAndRemovesTheHalfCopy)
{
    auto context = Make();
    ASSERT_EQ(context->CreateStore(1), 1);
    FillSettings(*context);
    // The registry takes value names of at most 16383 characters.
    const std::wstring longName(20000, L'n');
    ASSERT_EQ(context->WriteInt(L"Z", longName.c_str(), 1), 1);
    ASSERT_EQ(context->Save(), 1);
    const std::vector<uint8_t> before = CTempFolder::ReadBytes(m_file);
    EXPECT_EQ(context->SetSettingMode(0), 0);
    EXPECT_EQ(context->GetSettingMode(), 1);
    ExpectSettings(*context);
    EXPECT_EQ(CTempFolder::ReadBytes(m_file), before);
    EXPECT_FALSE(m_root.Exists());
}

TEST_F(AppContextTest, TheRegistryStagingPairGoesThroughTheStore)
{
    auto context = Make();
    ASSERT_EQ(context->CreateStore(0), 1);
    CString path;
    EXPECT_EQ(context->ExportValueToRegistry(CString(L"ToolBarData"), 1, path), 1);
    EXPECT_EQ(test::Text(path), test::Text(m_root.Path()) + L"\\");
    EXPECT_EQ(context->ImportValueFromRegistry(CString(L"ToolBarData"), 1), 1);
    context->ClearStore();
}

} // namespace
