// What the start-up, DDE and last-address opens make of the addresses they
// were given: a single image is browsed in its folder with the image
// selected, and the kind of location chooses the screen mode or the window.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/controller/ImageController.h"
#include "browser/open/OpenRequest.h"
#include "mainwindow/frame/FakeOpenServices.h"
#include "mainwindow/frame/OpenClassification.h"
#include "support/TempFolder.h"
#include "support/QuietController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::CQuietController;

class OpenClassification : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CreateDirectoryW(m_folder / L"pics", nullptr);
        for (const wchar_t* name : {L"a.jpg", L"b.zip", L"c.txt", L"d.raw"})
            ASSERT_TRUE(
                test::CTempFolder::WriteBytes(m_folder / (std::wstring(L"pics\\") + name).c_str(), {1}));
        m_manager.sourceKinds[std::wstring()] = 0;
        m_manager.sourceKinds[L"zip"] = 1;
        m_manager.decoders = {L"jpg", L"raw"};
        m_manager.viewers[L"raw"] = &m_viewer;
    }
    void TearDown() override { GetAppContext()->SetFolderRecursive(0); }

    CString Pics() const
    {
        CString path = m_folder / L"pics";
        return path;
    }
    CString File(const wchar_t* name) const { return m_folder / (std::wstring(L"pics\\") + name).c_str(); }

    test::CTempFolder m_folder;
    test::CFakeOffSiteViewer m_viewer;
    test::CLocationServiceManager m_manager;
};

TEST_F(OpenClassification, ASingleImageFileGivesItsFolderAndItsPath)
{
    struct CCase
    {
        const wchar_t* name;
        int expected;
    };
    const CCase cases[] = {
        {L"a.jpg", kLocationScreen},
        // An off-site viewer claims it: the window shows, the viewer opens it.
        {L"d.raw", kLocationWindow},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.name).c_str());
        CString name, folder;
        EXPECT_EQ(ClassifyLocation(&m_manager, COpenRequest(File(c.name)), name, folder), c.expected);
        EXPECT_STREQ(name, File(c.name));
        EXPECT_STREQ(folder, Pics());
    }
}

TEST_F(OpenClassification, TheFolderAddressFollowsTheFolderOptions)
{
    GetAppContext()->SetFolderRecursive(1);
    CString name, folder;
    EXPECT_EQ(ClassifyLocation(&m_manager, COpenRequest(File(L"a.jpg")), name, folder), kLocationScreen);
    EXPECT_STREQ(folder, (std::wstring(L"folders:///") + Pics().GetText()).c_str());
}

TEST_F(OpenClassification, OtherLocationsAreOpenedAsGivenOrInTheWindow)
{
    struct CCase
    {
        const wchar_t* what;
        CStringArray addresses;
        int expected;
    };
    CStringArray two;
    two.Add(File(L"a.jpg"));
    two.Add(File(L"d.raw"));
    CStringArray none;
    CCase cases[] = {
        {L"two files", two, kLocationAsGiven},
        {L"no address", none, kLocationAsGiven},
        {L"missing file", {}, kLocationAsGiven},
        {L"folder", {}, kLocationAsGiven},
        // A file that holds images is a location of its own.
        {L"container file", {}, kLocationScreen},
        {L"file no decoder reads", {}, kLocationScreen},
    };
    cases[2].addresses.Add(File(L"gone.jpg"));
    cases[3].addresses.Add(Pics());
    cases[4].addresses.Add(File(L"b.zip"));
    cases[5].addresses.Add(File(L"c.txt"));
    for (const CCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.what).c_str());
        CString name(L"stale"), folder(L"kept");
        COpenRequest request(c.addresses);
        EXPECT_EQ(ClassifyLocation(&m_manager, request, name, folder), c.expected);
        EXPECT_TRUE(name.IsEmpty());
        EXPECT_STREQ(folder, L"kept");
        // Nothing but a single image rewrites the request.
        bool single = true;
        EXPECT_EQ(PrepareLocationRequest(&m_manager, request, &single), c.expected);
        EXPECT_FALSE(single);
        ASSERT_EQ(request.addresses.GetSize(), c.addresses.GetSize());
        for (int i = 0; i < c.addresses.GetSize(); ++i)
            EXPECT_STREQ(request.addresses[i], c.addresses[i]);
        EXPECT_EQ(request.selectName, 0);
    }
}

TEST_F(OpenClassification, AFileWithoutAFolderPartIsOpenedAsGiven)
{
    wchar_t previous[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryW(Pics()));
    CString name, folder;
    EXPECT_EQ(ClassifyLocation(&m_manager, COpenRequest(L"a.jpg"), name, folder), kLocationAsGiven);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(folder.IsEmpty());
    ::SetCurrentDirectoryW(previous);
}

TEST_F(OpenClassification, WithoutAManagerNoFileIsAnImage)
{
    CString name, folder;
    EXPECT_EQ(ClassifyLocation(nullptr, COpenRequest(File(L"a.jpg")), name, folder), kLocationScreen);
    EXPECT_TRUE(folder.IsEmpty());
}

TEST_F(OpenClassification, ASingleImageBecomesItsFolderWithTheImageSelected)
{
    COpenRequest request(File(L"a.jpg"), 1);
    bool single = false;
    EXPECT_EQ(PrepareLocationRequest(&m_manager, request, &single), kLocationScreen);
    EXPECT_TRUE(single);
    ASSERT_EQ(request.addresses.GetSize(), 1);
    EXPECT_STREQ(request.addresses[0], Pics());
    EXPECT_EQ(request.selectName, 1);
    EXPECT_STREQ(request.nameToSelect, File(L"a.jpg"));
    // "/h" survives the rewrite.
    EXPECT_EQ(request.dontRemember, 1);
}

TEST(OpenMode, TheScreenModeIsForImagesAndForFoldersWhenAsked)
{
    struct CCase
    {
        int classification;
        bool singleImage;
        int folderFullScreen;
        bool screen;
    };
    const CCase cases[] = {
        {kLocationScreen, true, 0, true},   {kLocationScreen, true, 1, true},
        {kLocationWindow, true, 1, false},  {kLocationAsGiven, false, 0, false},
        {kLocationAsGiven, false, 1, true}, {kLocationScreen, false, 1, false},
        {kLocationWindow, false, 1, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.classification << " " << c.singleImage << " " << c.folderFullScreen);
        EXPECT_EQ(OpensInScreenMode(c.classification, c.singleImage, c.folderFullScreen), c.screen);
    }
}

// A controller whose search does nothing, so a browse opens without threads.

TEST(OpenInPlace, ALockedControllerOrAnOpenBrowseWithoutSameWindowRefuses)
{
    EXPECT_TRUE(CanOpenLocationInPlace(nullptr, 0));
    test::CFakeServiceManager manager;
    CQuietController controller;
    controller.SetServiceManager(&manager);
    ASSERT_EQ(controller.Initialize(), 0);
    EXPECT_TRUE(CanOpenLocationInPlace(&controller, 0));
    controller.Lock();
    EXPECT_FALSE(CanOpenLocationInPlace(&controller, 1));
    controller.Unlock();
    ASSERT_EQ(controller.Open(COpenRequest(L"C:\\somewhere"), nullptr), 0);
    EXPECT_TRUE(CanOpenLocationInPlace(&controller, 1));
    EXPECT_FALSE(CanOpenLocationInPlace(&controller, 0));
    controller.Lock();
    EXPECT_FALSE(CanOpenLocationInPlace(&controller, 1));
    controller.Unlock();
    controller.Uninitialize();
}

} // namespace
