#include "base/core/Platform.h"

#include "services/basic/FileSystemFolderImageComposer.h"

#include "base/core/Result.h"
#include "base/shell/ShellIcons.h"
#include "image/codecs/ImageBMP.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/BasicTestManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>

namespace {

using test::Bytes;

// Cancelled from the moment the countdown of questions runs out (never when
// it starts below 0).
class CCountdownController : public IDataServiceController
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override
    {
        ++questions;
        if (!cancelled && countdown >= 0 && countdown-- == 0)
            cancelled = 1;
        return cancelled;
    }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 0; }
    HWND GetOwnerWindow() override { return nullptr; }
    int countdown = -1;
    int questions = 0;
    int cancelled = 0;
};

bool IsDark(uint32_t color)
{
    return ((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) < 300;
}

// Whether any pixel of the top-down rectangle is text-dark.
bool HasInk(const CImage& picture, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (IsDark(picture.GetPixelColor(x, picture.GetHeight() - 1 - y, false)))
                return true;
        }
    }
    return false;
}

uint32_t PixelAt(const CImage& picture, int x, int y)
{
    return picture.GetPixelColor(x, picture.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

class FolderImageComposerTest : public ::testing::Test
{
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    void AddFile(const wchar_t* name, const Bytes& bytes)
    {
        ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / name, bytes));
    }

    // Composes and decodes the BMP; the composer is left for inspection.
    int Compose(CFileSystemFolderImageComposer& composer, CImageBMP& picture, CString* format = nullptr)
    {
        IImageData* raw = nullptr;
        CString kind;
        const int result = composer.Compose(&raw, kind);
        CKnownPtr<IImageData> data(raw);
        if (format != nullptr)
            *format = kind;
        if (result == 0 && kind == L"bmp") {
            EXPECT_EQ(picture.Decode(data.Get(), 0), 0);
        }
        return result;
    }

    // The top of the first list row, from the line height and the folder
    // icon's height as the composer lays them out.
    static int ListTop(const CFolderImageComposer& composer)
    {
        int width = 32, height = 32;
        GetSystemIconSize(false, false, width, height);
        const int h = composer.GetLineHeight();
        const int heading = 30 + (height > 0 ? height : 32) + 12 + 3 * (h + 12);
        return heading + h + 12;
    }

    test::CTempFolder m_folder;
    CBasicServiceAccess m_access;
    test::CBasicTestManager m_manager{&m_access};
    CCountdownController m_controller;
};

TEST(FolderImageComposerSlotsTest, TheListSlotsFollowTheLineHeight)
{
    const struct
    {
        int lineHeight, slots;
    } cases[] = {{0, 20}, {20, 20}, {16, 28}, {13, 32}, {30, 12}, {96, 0}, {200, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CFolderImageComposer::ComputeListSlots(c.lineHeight), c.slots) << c.lineHeight;
}

TEST_F(FolderImageComposerTest, TheMostDetailedPictureListsEntriesAndDrawsSamples)
{
    const Bytes first = test::QuadrantJpeg(64, 32);
    const Bytes second = test::QuadrantJpeg(32, 64);
    AddFile(L"a.jpg", first);
    AddFile(L"b.jpg", second);
    AddFile(L"notes.txt", Bytes(100, 'x'));
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"sub", nullptr));

    CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, &m_controller,
                                            CFolderImageComposer::kLevelMost, false);
    CImageBMP picture;
    ASSERT_EQ(Compose(composer, picture), 0);
    EXPECT_EQ(picture.GetWidth(), 600);
    EXPECT_EQ(picture.GetHeight(), 600);
    EXPECT_EQ(composer.GetFileCount(), 3);
    EXPECT_EQ(composer.GetFolderCount(), 1);
    EXPECT_EQ(composer.GetListCount(), 4);
    ASSERT_EQ(composer.GetSampleCount(), 2);
    EXPECT_EQ(m_manager.thumbnailCount, 2);
    EXPECT_EQ(m_manager.lastDataController, static_cast<IDataServiceController*>(&composer));
    EXPECT_EQ(m_manager.lastDecodeController, composer.GetDecodeController());
    // The folder comes first in the list.
    CString name;
    ASSERT_TRUE(composer.GetListName(0, name));
    EXPECT_STREQ(name, L"sub");

    // Two framed boxes down the right side, 108 pixels apart, each showing
    // its sample centred and shrunk to fit.
    const uint32_t shadow = GetSysColor(COLOR_BTNSHADOW);
    const uint32_t frame = (shadow & 0xFF) << 16 | (shadow & 0xFF00) | (shadow >> 16 & 0xFF);
    for (int top : {30, 138}) {
        EXPECT_EQ(PixelAt(picture, 470, top), frame) << top;
        EXPECT_EQ(PixelAt(picture, 565, top + 95), frame) << top;
    }
    // Each sample is shrunk to fit and centred: the wide one's top-left
    // quadrant lies left and high, the tall one's well inside the box.
    const auto isRed = [](uint32_t color) { return (color >> 16 & 0xFF) > 200 && (color >> 8 & 0xFF) < 80; };
    EXPECT_TRUE(isRed(PixelAt(picture, 494, 66)));
    EXPECT_TRUE(isRed(PixelAt(picture, 506, 162)));
    EXPECT_FALSE(isRed(PixelAt(picture, 480, 162)));
    // No third box.
    EXPECT_NE(PixelAt(picture, 470, 246), frame);
    // Text drawn on the title line, beside the icon.
    EXPECT_TRUE(HasInk(picture, 90, 30, 410, 62));
}

TEST_F(FolderImageComposerTest, LevelsDecideWhatIsGathered)
{
    AddFile(L"a.jpg", test::QuadrantJpeg(16, 8));
    AddFile(L"b.txt", Bytes(10, 'x'));
    const struct
    {
        int level;
        int files;
        int samples;
        int thumbnails;
    } cases[] = {
        {CFolderImageComposer::kLevelLeast, 0, 0, 0},
        {CFolderImageComposer::kLevelOptimized, 2, 1, 1},
        {CFolderImageComposer::kLevelList, 2, 0, 0},
        {CFolderImageComposer::kLevelMost, 2, 1, 1},
    };
    for (const auto& c : cases) {
        m_manager.thumbnailCount = 0;
        CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, nullptr, c.level, false);
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, picture), 0) << c.level;
        EXPECT_EQ(composer.GetFileCount(), c.files) << c.level;
        EXPECT_EQ(composer.GetSampleCount(), c.samples) << c.level;
        EXPECT_EQ(m_manager.thumbnailCount, c.thumbnails) << c.level;
        EXPECT_FALSE(composer.IsMinimal()) << c.level;
    }
}

TEST_F(FolderImageComposerTest, TheOptimizedLevelStopsAfter100Items)
{
    for (int i = 0; i < 150; ++i)
        AddFile((L"f" + std::to_wstring(i) + L".txt").c_str(), Bytes{1});
    CFileSystemFolderImageComposer optimized(m_folder.Path(), &m_manager, nullptr,
                                             CFolderImageComposer::kLevelOptimized, false);
    EXPECT_TRUE(optimized.Gather());
    EXPECT_TRUE(optimized.IsTruncated());
    EXPECT_EQ(optimized.GetFileCount(), 100);

    CFileSystemFolderImageComposer full(m_folder.Path(), &m_manager, nullptr,
                                        CFolderImageComposer::kLevelList, false);
    EXPECT_TRUE(full.Gather());
    EXPECT_FALSE(full.IsTruncated());
    EXPECT_EQ(full.GetFileCount(), 150);
    EXPECT_EQ(full.GetListCount(), full.GetListSlots());
}

TEST_F(FolderImageComposerTest, AFullListLeavesItsLastSlotForTheEllipsis)
{
    CFileSystemFolderImageComposer probe(m_folder.Path(), &m_manager, nullptr,
                                         CFolderImageComposer::kLevelList, false);
    const int slots = probe.GetListSlots();
    ASSERT_GE(slots, 4);
    const int half = slots / 2;
    const int h = probe.GetLineHeight();
    int iconWidth = 16, iconHeight = 16;
    GetSystemIconSize(true, false, iconWidth, iconHeight);
    const int lastRow = ListTop(probe) + (half - 1) * (h + 12);

    for (int extra : {0, 5}) {
        test::CTempFolder folder;
        for (int i = 0; i < slots + extra; ++i)
            ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / (L"n" + std::to_wstring(i) + L".txt").c_str(),
                                                      Bytes{1}));
        CFileSystemFolderImageComposer composer(folder.Path(), &m_manager, nullptr,
                                                CFolderImageComposer::kLevelList, false);
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, picture), 0);
        const bool more = extra > 0;
        // The second column's last row: its number where "..." would be, and
        // a name only when every entry fits.
        EXPECT_TRUE(HasInk(picture, 250, lastRow, 270, lastRow + h)) << extra;
        EXPECT_EQ(HasInk(picture, iconWidth + 280, lastRow, 450, lastRow + h), !more) << extra;
        // Below the last row nothing more is listed.
        EXPECT_FALSE(HasInk(picture, 30, lastRow + h + 12, 450, lastRow + 2 * h + 12)) << extra;
    }
}

TEST_F(FolderImageComposerTest, AnEmptyFolderShowsZeroCounts)
{
    CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, nullptr,
                                            CFolderImageComposer::kLevelMost, false);
    CImageBMP picture;
    ASSERT_EQ(Compose(composer, picture), 0);
    EXPECT_EQ(composer.GetFileCount(), 0);
    EXPECT_EQ(composer.GetFolderCount(), 0);
    EXPECT_EQ(composer.GetListCount(), 0);
    // The heading line is drawn, no list row below it.
    const int listTop = ListTop(composer);
    const int h = composer.GetLineHeight();
    EXPECT_TRUE(HasInk(picture, 30, listTop - h - 12, 410, listTop - 12));
    EXPECT_FALSE(HasInk(picture, 30, listTop, 450, listTop + h));
}

TEST_F(FolderImageComposerTest, AFolderThatCannotBeReadShowsTheAccessFailedStatus)
{
    CFileSystemFolderImageComposer composer(m_folder / L"missing", &m_manager, nullptr,
                                            CFolderImageComposer::kLevelMost, false);
    CImageBMP picture;
    ASSERT_EQ(Compose(composer, picture), 0);
    EXPECT_TRUE(composer.IsMinimal());
    EXPECT_EQ(composer.GetListCount(), 0);
}

TEST_F(FolderImageComposerTest, CancellationFailsThePictureAtEveryStep)
{
    AddFile(L"a.jpg", test::QuadrantJpeg(16, 8));
    AddFile(L"b.jpg", test::QuadrantJpeg(16, 8));
    // Count the questions of a whole run, then cancel at each of them.
    CCountdownController counting;
    {
        CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, &counting,
                                                CFolderImageComposer::kLevelMost, false);
        CImageBMP picture;
        ASSERT_EQ(Compose(composer, picture), 0);
    }
    ASSERT_GT(counting.questions, 3);
    for (int step = 0; step < counting.questions; ++step) {
        CCountdownController cancelling;
        cancelling.countdown = step;
        CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, &cancelling,
                                                CFolderImageComposer::kLevelMost, false);
        CImageBMP picture;
        const int result = Compose(composer, picture);
        // A question asked by the sample's own workers that is cancelled
        // only drops that sample; the composer's next question still fails.
        EXPECT_EQ(result, kResultUnavailable) << step;
    }
}

TEST_F(FolderImageComposerTest, TheFirstImageLevelHandsOutThatImagesData)
{
    const Bytes jpeg = test::QuadrantJpeg(16, 8);
    AddFile(L"a.jpg", jpeg);
    CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, nullptr,
                                            CFolderImageComposer::kLevelFirstImage, false);
    IImageData* raw = nullptr;
    CString format;
    ASSERT_EQ(composer.Compose(&raw, format), 0);
    CKnownPtr<IImageData> data(raw);
    EXPECT_STREQ(format, L"jpg");
    EXPECT_EQ(data->GetSize(), jpeg.size());
    EXPECT_EQ(m_manager.readCount, 1);

    test::CTempFolder empty;
    CFileSystemFolderImageComposer without(empty.Path(), &m_manager, nullptr,
                                           CFolderImageComposer::kLevelFirstImage, false);
    CImageBMP picture;
    ASSERT_EQ(Compose(without, picture, &format), 0);
    EXPECT_STREQ(format, L"bmp");
    EXPECT_EQ(picture.GetWidth(), 600);
}

TEST_F(FolderImageComposerTest, TheIconLevelGivesTheFolderIcon)
{
    CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, nullptr,
                                            CFolderImageComposer::kLevelIcon, false);
    CImageBMP picture;
    CString format;
    const int result = Compose(composer, picture, &format);
    // Wine may have no icon for a folder; then the picture fails cleanly.
    if (result == 0) {
        EXPECT_STREQ(format, L"bmp");
        EXPECT_GT(picture.GetWidth(), 0);
        EXPECT_LT(picture.GetWidth(), 600);
    } else {
        EXPECT_EQ(result, kResultUnavailable);
    }
    EXPECT_EQ(composer.Compose(nullptr, format), kResultFail);
}

TEST_F(FolderImageComposerTest, TheComposerIsASilentControllerWithTwoParts)
{
    CFileSystemFolderImageComposer composer(m_folder.Path(), &m_manager, &m_controller,
                                            CFolderImageComposer::kLevelLeast, false);
    void* part = nullptr;
    for (const GUID* iid :
         {&IID_IKnown, &IID_IController, &IID_IInteractiveController, &IID_IDataServiceController}) {
        ASSERT_EQ(composer.QueryInterface(*iid, &part), 1);
        EXPECT_EQ(part, static_cast<IDataServiceController*>(&composer));
    }
    ASSERT_EQ(composer.QueryInterface(IID_IDecodeServiceController, &part), 1);
    EXPECT_EQ(part, composer.GetDecodeController());
    EXPECT_EQ(composer.QueryInterface(IID_IImageUpdate, &part), 0);
    EXPECT_EQ(composer.IsSilent(), 1);
    EXPECT_EQ(composer.GetDecodeController()->IsSilent(), 1);
    EXPECT_EQ(composer.GetOwnerWindow(), nullptr);
    EXPECT_EQ(composer.GetDecodeController()->IsCancelled(), 0);
    m_controller.cancelled = 1;
    EXPECT_EQ(composer.GetDecodeController()->IsCancelled(), 1);
}

} // namespace
