#include "base/core/Platform.h"

#include "program/application/WallpaperList.h"

#include "program/application/Application.h"
#include "program/application/ProgramFrameCommandServices.h"
#include "support/SettingsStore.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The slider and the settings as the list functions see them, recorded.
class FakeSliderHost : public CWallpaperSliderHost
{
public:
    CString path;
    bool elsewhere = false;
    bool running = false;
    int stopResult = 0;
    int startResult = 0;
    CAppContext* settings = nullptr;
    std::vector<std::wstring> log;

    CString GetListFilePath() override { return path; }
    bool IsRunningElsewhere() override { return elsewhere; }
    bool IsRunningHere() override { return running; }
    void SetList(bool replace, const CStringArray& addresses) override
    {
        std::wstring entry = replace ? L"replace" : L"add";
        for (int i = 0; i < addresses.GetSize(); ++i)
            entry += L" " + std::wstring(addresses[i].GetText());
        log.push_back(entry);
    }
    int Stop() override
    {
        log.push_back(L"stop");
        if (stopResult >= 0)
            running = false;
        return stopResult;
    }
    int Start() override
    {
        log.push_back(L"start");
        if (startResult >= 0)
            running = true;
        return startResult;
    }
    CAppContext* GetSettings() override { return settings; }
};

CStringArray Addresses(std::initializer_list<const wchar_t*> items)
{
    CStringArray array;
    for (const wchar_t* item : items)
        array.Add(CString(item));
    return array;
}

std::vector<uint8_t> Utf16File(std::initializer_list<const wchar_t*> lines)
{
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    for (const wchar_t* line : lines) {
        for (const wchar_t* c = line; *c != 0; ++c) {
            bytes.push_back(static_cast<uint8_t>(*c & 0xFF));
            bytes.push_back(static_cast<uint8_t>(*c >> 8));
        }
        for (char c : {'\r', '\n'}) {
            bytes.push_back(static_cast<uint8_t>(c));
            bytes.push_back(0);
        }
    }
    return bytes;
}

class WallpaperListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_settings.CreateStore(kSettingModeLocal), 1);
        m_host.path = m_folder / L"PixavonWallpapers.lst";
        m_host.settings = &m_settings;
        SetWallpaperSliderHost(&m_host);
    }
    void TearDown() override { SetWallpaperSliderHost(nullptr); }

    std::vector<uint8_t> ListBytes() const { return test::CTempFolder::ReadBytes(m_host.path.GetText()); }
    void WriteProgress()
    {
        m_settings.WriteInt(L"WallpaperSlider", L"Position", 12);
        m_settings.WriteInt(L"WallpaperSlider", L"CurrentPosition", 5);
        m_settings.WriteString(L"WallpaperSlider", L"CurrentAddress", L"C:\\x.jpg");
        m_settings.WriteString(L"WallpaperSlider", L"CurrentStatus", L"shown");
        m_settings.WriteInt(L"WallpaperSlider", L"Direction", 0);
    }
    bool ProgressReset()
    {
        int position = -7, current = -7, direction = -7;
        CString address(L"?"), status(L"?");
        m_settings.ReadInt(L"WallpaperSlider", L"Position", &position);
        m_settings.ReadInt(L"WallpaperSlider", L"CurrentPosition", &current);
        m_settings.ReadInt(L"WallpaperSlider", L"Direction", &direction);
        m_settings.ReadString(L"WallpaperSlider", L"CurrentAddress", address);
        m_settings.ReadString(L"WallpaperSlider", L"CurrentStatus", status);
        return position == 0 && current == -1 && direction == 1 && address.IsEmpty() && status.IsEmpty();
    }

    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"Pixavon.xml", L"Software\\PixavonTests\\unused"};
    FakeSliderHost m_host;
};

TEST_F(WallpaperListTest, AppendingToAMissingListCreatesItWithAByteOrderMark)
{
    EXPECT_EQ(SaveWallpaperList(kWallpaperListAppend, Addresses({L"C:\\a.jpg", L"D:\\b c.png"}), false), 0);
    EXPECT_EQ(ListBytes(), Utf16File({L"C:\\a.jpg", L"D:\\b c.png"}));
    EXPECT_EQ(SaveWallpaperList(kWallpaperListAppend, Addresses({L"E:\\d.bmp"}), false), 0);
    EXPECT_EQ(ListBytes(), Utf16File({L"C:\\a.jpg", L"D:\\b c.png", L"E:\\d.bmp"}));
}

TEST_F(WallpaperListTest, ReplacingStartsTheListAfresh)
{
    SaveWallpaperList(kWallpaperListAppend, Addresses({L"C:\\a.jpg", L"C:\\b.jpg"}), false);
    EXPECT_EQ(SaveWallpaperList(kWallpaperListReplace, Addresses({L"C:\\z.jpg"}), false), 0);
    EXPECT_EQ(ListBytes(), Utf16File({L"C:\\z.jpg"}));
    EXPECT_EQ(SaveWallpaperList(kWallpaperListReplace, Addresses({}), false), 0);
    EXPECT_EQ(ListBytes(), Utf16File({}));
}

TEST_F(WallpaperListTest, UnknownModesWriteNothingAndUnusableFilesFail)
{
    EXPECT_EQ(SaveWallpaperList(2, Addresses({L"C:\\a.jpg"}), false), 0);
    EXPECT_EQ(SaveWallpaperList(-1, Addresses({L"C:\\a.jpg"}), false), 0);
    EXPECT_FALSE(FileExists(m_host.path));

    m_host.path = m_folder / L"missing folder\\PixavonWallpapers.lst";
    EXPECT_EQ(SaveWallpaperList(kWallpaperListAppend, Addresses({L"C:\\a.jpg"}), false), -1);
    m_host.path = L"";
    EXPECT_EQ(SaveWallpaperList(kWallpaperListReplace, Addresses({L"C:\\a.jpg"}), false), -1);
}

TEST_F(WallpaperListTest, ARunningSliderReceivesTheNonEmptyAddressesWhenNotified)
{
    const CStringArray addresses = Addresses({L"C:\\a.jpg", L"", L"C:\\b.jpg"});
    SaveWallpaperList(kWallpaperListAppend, addresses, true); // not running: nothing handed over
    EXPECT_TRUE(m_host.log.empty());
    m_host.running = true;
    SaveWallpaperList(kWallpaperListAppend, addresses, false);
    EXPECT_TRUE(m_host.log.empty());
    SaveWallpaperList(kWallpaperListAppend, addresses, true);
    SaveWallpaperList(kWallpaperListReplace, addresses, true);
    EXPECT_EQ(m_host.log,
              (std::vector<std::wstring>{L"add C:\\a.jpg C:\\b.jpg", L"replace C:\\a.jpg C:\\b.jpg"}));
}

TEST_F(WallpaperListTest, TheFramesAddAppendsEachAddressAndARunningSliderTakesItWithoutARestart)
{
    test::CSettingsStore store(L"WallpaperListAdd");
    CApplication application(nullptr, &store.Settings());
    CProgramFrameCommandServices services(application);
    m_host.running = true;
    EXPECT_EQ(services.AppendToWallpaperList(Addresses({L"C:\\a.jpg"})), 0);
    EXPECT_EQ(services.AppendToWallpaperList(Addresses({L"D:\\b c.png"})), 0);
    EXPECT_EQ(ListBytes(), Utf16File({L"C:\\a.jpg", L"D:\\b c.png"}));
    EXPECT_EQ(m_host.log, (std::vector<std::wstring>{L"add C:\\a.jpg", L"add D:\\b c.png"}));

    // A list that cannot be written is answered, and the slider hears of
    // nothing.
    m_host.log.clear();
    m_host.path = m_folder / L"missing folder\\PixavonWallpapers.lst";
    EXPECT_LT(services.AppendToWallpaperList(Addresses({L"E:\\c.jpg"})), 0);
    EXPECT_TRUE(m_host.log.empty());
}

TEST_F(WallpaperListTest, ASliderOfAnotherInstanceIsLeftAloneButTheListIsWritten)
{
    m_host.elsewhere = true;
    m_host.running = true;
    WriteProgress();
    EXPECT_EQ(SaveWallpaperListAndRestart(kWallpaperListReplace, Addresses({L"C:\\n.jpg"})), 0);
    EXPECT_EQ(ListBytes(), Utf16File({L"C:\\n.jpg"}));
    EXPECT_TRUE(m_host.log.empty());
    EXPECT_FALSE(ProgressReset());
}

TEST_F(WallpaperListTest, ReplacingWhileStoppedResetsTheProgressWithoutStarting)
{
    WriteProgress();
    EXPECT_EQ(SaveWallpaperListAndRestart(kWallpaperListReplace, Addresses({L"C:\\n.jpg"})), 0);
    EXPECT_TRUE(ProgressReset());
    EXPECT_TRUE(m_host.log.empty());
}

TEST_F(WallpaperListTest, ARunningSliderIsStoppedAndStartedAroundTheReset)
{
    m_host.running = true;
    WriteProgress();
    EXPECT_EQ(RestartWallpaperSlider(kWallpaperListReplace), 0);
    EXPECT_EQ(m_host.log, (std::vector<std::wstring>{L"stop", L"start"}));
    EXPECT_TRUE(ProgressReset());

    m_host.log.clear();
    WriteProgress();
    EXPECT_EQ(RestartWallpaperSlider(kWallpaperListAppend), 0); // appending keeps the progress
    EXPECT_FALSE(ProgressReset());
    EXPECT_EQ(m_host.log, (std::vector<std::wstring>{L"stop", L"start"}));
}

TEST_F(WallpaperListTest, FailuresToStopOrStartAreAnswered)
{
    m_host.running = true;
    m_host.stopResult = -1;
    WriteProgress();
    EXPECT_EQ(RestartWallpaperSlider(kWallpaperListReplace), -1);
    EXPECT_EQ(m_host.log, (std::vector<std::wstring>{L"stop"}));
    EXPECT_FALSE(ProgressReset());

    m_host.log.clear();
    m_host.stopResult = 0;
    m_host.startResult = -9;
    EXPECT_EQ(RestartWallpaperSlider(kWallpaperListReplace), -9);
    EXPECT_EQ(m_host.log, (std::vector<std::wstring>{L"stop", L"start"}));
}

TEST_F(WallpaperListTest, NoRestartWhenTheListCannotBeWritten)
{
    m_host.running = true;
    m_host.path = m_folder / L"missing folder\\list.lst";
    EXPECT_EQ(SaveWallpaperListAndRestart(kWallpaperListReplace, Addresses({L"C:\\n.jpg"})), -1);
    EXPECT_TRUE(m_host.log.empty());
}

} // namespace
