// The updater's side of the main frame in the program: the offer built over
// the updater's record and the observer that forwards to the frame, without
// a frame and with the dialog and the download played by the test.
#include "base/core/Platform.h"

#include "program/application/ProgramFrameUpdates.h"
#include "appcore/settings/AppContext.h"
#include "base/text/Compare.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "mainwindow/frame/SoftwareUpdateGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::CTempFolder;

namespace {

CUpdateComponent Component(const wchar_t* id, bool selected)
{
    CUpdateComponent component;
    component.id = id;
    component.name = id;
    component.version = 2;
    component.SetFlag(CUpdateComponent::kSelected, selected);
    return component;
}

// The dialog keeps what the test says; the offer is the index's list as it
// is; the download lands in a folder the test names.
class CPlayedOffer : public CProgramUpdateOffer
{
public:
    using CProgramUpdateOffer::CProgramUpdateOffer;

    int dialogAnswer = 1;
    std::vector<bool> keep;
    int downloadAnswer = 0;
    CString folder;
    int downloads = 0;

protected:
    bool BuildOffer(const CUpdateComponentList& components, CUpdateComponentList& offer) override
    {
        offer = components;
        return !offer.empty();
    }
    int RunUpdateDialog(HWND, CUpdateComponentList& offer) override
    {
        for (size_t i = 0; i < offer.size() && i < keep.size(); ++i)
            offer[i].SetFlag(CUpdateComponent::kSelected, keep[i]);
        return dialogAnswer;
    }
    int DownloadComponents(HWND, const CUpdateComponentList&, CString& into) override
    {
        ++downloads;
        into = folder;
        return downloadAnswer;
    }
};

class ProgramFrameUpdates : public ::testing::Test
{
protected:
    ProgramFrameUpdates() : m_settings(m_store / L"Pixavon.xml")
    {
        m_settings.CreateStore(kSettingModeLocal);
    }

    CUpdateIndex Index()
    {
        CUpdateIndex index;
        index.updated = L"2026-12-01T10:00:00Z";
        index.version = L"2.0";
        index.executableName = L"Pixavon.exe";
        index.components = {Component(L"Pixavon.exe", true), Component(L"Plugin.dll", true)};
        return index;
    }

    CTempFolder m_store;
    CAppContext m_settings;
};

TEST_F(ProgramFrameUpdates, TheOfferKeepsWhatTheDialogLeftSelectedAndMarksTheStore)
{
    CPlayedOffer offer(Index(), &m_settings, nullptr, 1033);
    ASSERT_TRUE(offer.CollectComponents());
    offer.MarkShown();
    CString shown;
    ASSERT_TRUE(m_settings.ReadString(nullptr, L"UpdateShown", shown));
    // Just written: the quiet hour has not passed.
    EXPECT_FALSE(IsTimeTextElapsed(shown, 3600));
    offer.keep = {false, true};
    EXPECT_EQ(offer.RunDialog(nullptr), 1);
    ASSERT_EQ(offer.GetKeptCount(), 1);
    EXPECT_EQ(offer.GetKept()[0].id, CString(L"Plugin.dll"));
    offer.MarkUpdated();
    CString updated;
    ASSERT_TRUE(m_settings.ReadString(nullptr, L"Updated", updated));
    EXPECT_EQ(updated, CString(L"2026-12-01T10:00:00Z"));

    // Declined: nothing is kept from an earlier answer.
    offer.dialogAnswer = 2;
    EXPECT_EQ(offer.RunDialog(nullptr), 2);
    EXPECT_EQ(offer.GetKeptCount(), 0);
}

TEST_F(ProgramFrameUpdates, ADownloadOfAnUnsignedListIsNeverStarted)
{
    CTempFolder download;
    CPlayedOffer offer(Index(), &m_settings, nullptr, 1033);
    offer.folder = download.Path();
    ASSERT_TRUE(offer.CollectComponents());
    ASSERT_EQ(offer.RunDialog(nullptr), 1);

    offer.downloadAnswer = -3;
    // A stale answer from the caller does not survive a failed download.
    CDownloadedUpdate stale(nullptr, {}, download.Path(), L"Pixavon.exe", 1033);
    IDownloadedUpdate* update = &stale;
    EXPECT_EQ(offer.Download(nullptr, &update), -3);
    EXPECT_EQ(update, nullptr);
    EXPECT_EQ(offer.Download(nullptr, nullptr), -1);

    offer.downloadAnswer = 0;
    ASSERT_EQ(offer.Download(nullptr, &update), 0);
    ASSERT_NE(update, nullptr);
    // The record's component list carries no signature: the package does
    // not check out, whatever the folder holds.
    EXPECT_TRUE(CTempFolder::WriteBytes(download / L"Pixavon.exe", CTempFolder::Bytes("MZ")));
    EXPECT_FALSE(update->IsVerified());
}

TEST_F(ProgramFrameUpdates, WithoutAFrameTheObserverLeavesEverythingToTheUpdater)
{
    CProgramFrameUpdates observer(&m_settings, nullptr, nullptr, 1033);
    CBackgroundData background;
    auto raster = std::make_unique<CImage>(4u, 4u, 24u);
    CKnownPtr<CImageImpl> picture(new CImageImpl);
    picture->SetImage(raster.release());
    background.image.Attach(picture.Detach());
    background.link = L"https://pixavon.example/";
    EXPECT_EQ(observer.OnBackground(&background), -1);
    // The payload still owns the picture and releases it.
    EXPECT_NE(background.image.Get(), nullptr);
    EXPECT_EQ(observer.OnBackground(nullptr), -1);

    CUpdateIndex index = Index();
    EXPECT_EQ(observer.OnUpdateAvailable(&index), -4);
    EXPECT_EQ(observer.OnUpdateAvailable(nullptr), -4);
    CUpdateMessageList messages;
    messages.messages.resize(1);
    messages.messages[0].text = L"Hello";
    EXPECT_EQ(observer.OnMessages(&messages), -4);
    EXPECT_EQ(observer.OnMessages(nullptr), -1);
    std::unique_ptr<IFrameUpdateOffer> offer;
    EXPECT_EQ(observer.FetchUpdate(offer), -1);
    EXPECT_EQ(offer, nullptr);
}

TEST_F(ProgramFrameUpdates, TheUpdatersMessagesBecomeTheTickersFeed)
{
    CUpdateMessageList list;
    list.play = 45;
    list.idle = -7;
    list.updated = L"2026-12-15T20:00:00Z";
    SYSTEMTIME expiry{};
    expiry.wYear = 2027;
    expiry.wMonth = 1;
    expiry.wDay = 5;
    const struct
    {
        const wchar_t* text;
        const wchar_t* link;
        const wchar_t* kept;
    } messages[] = {
        {L"Version 9", L"https://pixavon.example/9", L"https://pixavon.example/9"},
        {L"", L"https://pixavon.example/empty", nullptr},
        {L"Plain", L"", L""},
        {L"Local program", L"C:\\Windows\\system32\\calc.exe", L""},
        {L"Share", L"\\\\server\\share\\run.exe", L""},
        {L"Shouted", L"HTTP://PIXAVON.EXAMPLE/", L"HTTP://PIXAVON.EXAMPLE/"},
    };
    for (const auto& m : messages) {
        CUpdateMessage message;
        message.text = m.text;
        message.link = m.link;
        message.expire = expiry;
        list.messages.push_back(message);
    }
    const CNewsFeed feed = CProgramFrameUpdates::MakeNewsFeed(list);
    EXPECT_EQ(feed.showSeconds, 45);
    EXPECT_EQ(feed.hideSeconds, -7);
    // The ticker's own clamps apply to what the list said.
    EXPECT_EQ(feed.GetHideMilliseconds(), CNewsFeed::kDefaultHideSeconds * 1000);
    EXPECT_STREQ(feed.identity.GetText(), L"2026-12-15T20:00:00Z");
    std::vector<std::wstring> texts;
    std::vector<std::wstring> links;
    for (const CNewsMessage& news : feed.messages) {
        texts.emplace_back(news.text.GetText());
        links.emplace_back(news.link.GetText());
        EXPECT_EQ(news.expiry.wYear, 2027);
        EXPECT_EQ(news.expiry.wDay, 5);
    }
    std::vector<std::wstring> wantedTexts;
    std::vector<std::wstring> wantedLinks;
    for (const auto& m : messages) {
        if (m.kept == nullptr)
            continue;
        wantedTexts.emplace_back(m.text);
        wantedLinks.emplace_back(m.kept);
    }
    EXPECT_EQ(texts, wantedTexts);
    EXPECT_EQ(links, wantedLinks);

    const CNewsFeed empty = CProgramFrameUpdates::MakeNewsFeed(CUpdateMessageList());
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_TRUE(empty.identity.IsEmpty());
}

} // namespace
