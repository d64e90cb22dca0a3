// The loader without a scripted decoder: its jobs go through the item
// routines and the Basic data and decode workers with the real codecs, over
// files the test writes (a photo, a PNG named ".jpg", bytes no codec reads).
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "browser/loader/LoaderFixture.h"
#include "image/codecs/ImagePNG.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/BasicTestManager.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace test;

namespace {

class CCachingManager : public CBasicTestManager
{
public:
    CCachingManager() : CBasicTestManager(&CBasicServiceAccess::GetDefault()) {}
    IPersistentKeyService* GetSettings() override { return &settings; }
    CFakeSettings settings;
};

class CRoutineHost : public CTestHost
{
public:
    IServiceManager* manager = nullptr;
    CCriticalSection dataLock;
    IServiceManager* GetServiceManager() override { return manager; }
    CCriticalSection* GetDataLock() override { return &dataLock; }
};

Bytes PngFile(int width, int height)
{
    CImagePNG png;
    FillQuadrants(png, width, height);
    CMemoryStream stream;
    EXPECT_EQ(png.Encode(&stream), 0);
    return StreamBytes(stream);
}

class RealDecodeTest : public testing::Test
{
protected:
    CTempFolder files;
    CTempFolder cache;
    CCachingManager manager;
    CRoutineHost host;
    CRecordingObserver observer;
    std::unique_ptr<CImageLoader> loader = std::make_unique<CImageLoader>();

    void SetUp() override
    {
        DrainThreadQueue();
        manager.settings.strings[L"CachePath"] = cache.Path().GetText();
        host.manager = &manager;
        host.thumbnailSize = 128;
        loader->Subscribe(&observer);
        ASSERT_EQ(loader->Initialize(&host), 0);
        ASSERT_EQ(loader->Start(), 0);
    }
    void TearDown() override
    {
        loader.reset();
        host.imageCache.Clear();
        host.thumbnailCache.Clear();
        host.items.Clear();
        DrainThreadQueue();
        EXPECT_EQ(CImageTask::GetLiveCount(), 0);
    }

    int AddFile(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = files / name;
        EXPECT_TRUE(CTempFolder::WriteBytes(path, bytes));
        const int index = host.AddItem(path);
        host.GetItem(index)->GetSource()->SetFormat(L"jpg");
        return index;
    }

    void Settle()
    {
        std::vector<int> ids;
        for (int i = 0; i < loader->GetTasks().GetCount(); ++i)
            ids.push_back(loader->GetTasks().GetAt(i)->GetTaskId());
        for (int id : ids) {
            HANDLE event = loader->GetTaskService().GetTaskEvent(id);
            if (event != nullptr) {
                ASSERT_EQ(WaitForSingleObject(event, kHandshakeWait), WAIT_OBJECT_0);
            }
        }
        Pump();
    }

    static SIZE SizeOf(CImageData* data)
    {
        int size[2] = {};
        if (data == nullptr || data->GetImage() == nullptr || !data->GetImage()->GetSize(size))
            return SIZE{-1, -1};
        return SIZE{size[0], size[1]};
    }
};

TEST_F(RealDecodeTest, FullImagesAndThumbnailsOfRealFilesReachTheirItems)
{
    const int photo = AddFile(L"photo.jpg", QuadrantJpeg(640, 480));
    const int misnamed = AddFile(L"drawing.jpg", PngFile(300, 100));
    Bytes noise(4096);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 37 + 11);
    const int broken = AddFile(L"broken.jpg", noise);

    for (int i : {photo, misnamed, broken}) {
        ASSERT_EQ(loader->LoadImage(i, false, 0), 0);
        ASSERT_EQ(loader->LoadThumbnail(i, false), 0);
    }
    Settle();
    EXPECT_FALSE(loader->HasTasks());

    struct Expected
    {
        int index;
        SIZE full;
        SIZE thumbnail;
    };
    for (const Expected& e :
         {Expected{photo, {640, 480}, {128, 96}}, Expected{misnamed, {300, 100}, {128, 42}}}) {
        CImageItem* item = host.GetItem(e.index);
        SCOPED_TRACE(e.index);
        ASSERT_EQ(item->GetImageState(), kLoadStateLoaded);
        ASSERT_EQ(item->GetThumbnailState(), kLoadStateLoaded);
        EXPECT_EQ(SizeOf(item->GetImageData()).cx, e.full.cx);
        EXPECT_EQ(SizeOf(item->GetImageData()).cy, e.full.cy);
        EXPECT_EQ(SizeOf(item->GetThumbnailData()).cx, e.thumbnail.cx);
        EXPECT_EQ(SizeOf(item->GetThumbnailData()).cy, e.thumbnail.cy);
        EXPECT_EQ(item->GetTaskFlags(), 0u);
    }
    // The PNG's real type and both items' sizes went to the controller.
    const std::string misnamedPrefix = std::to_string(misnamed) + " ";
    bool typed = false, photoSized = false;
    for (const std::string& update : host.updates) {
        if (update.rfind(misnamedPrefix, 0) == 0 &&
            (std::stoul(update.substr(misnamedPrefix.size())) & 4) != 0)
            typed = true;
        if (update == std::to_string(photo) + " 8 640x480" ||
            (update.rfind(std::to_string(photo) + " ", 0) == 0 &&
             update.find("640x480") != std::string::npos))
            photoSized = true;
    }
    EXPECT_TRUE(typed);
    EXPECT_TRUE(photoSized);

    CImageItem* bad = host.GetItem(broken);
    EXPECT_EQ(bad->GetImageState(), kLoadStateFailed);
    EXPECT_EQ(bad->GetThumbnailState(), kLoadStateFailed);
    EXPECT_EQ(bad->GetTaskFlags(), 0u);
    for (const std::string& call : observer.Completions()) {
        if (call.rfind("completed(" + std::to_string(broken) + ",", 0) == 0) {
            EXPECT_NE(call.find(",-"), std::string::npos) << call;
        }
    }
}

TEST_F(RealDecodeTest, AThumbnailIsMadeFromTheLoadedFullImageWhileItStaysCached)
{
    const int photo = AddFile(L"photo.jpg", QuadrantJpeg(800, 400));
    ASSERT_EQ(loader->LoadImage(photo, false, 0), 0);
    Settle();
    ASSERT_EQ(host.GetItem(photo)->GetImageState(), kLoadStateLoaded);
    CImageData* full = host.GetItem(photo)->GetImageData();
    // Without its file, the thumbnail can only come from the loaded image.
    ASSERT_TRUE(DeleteFileW(host.GetItem(photo)->GetSource()->GetUri()));
    ASSERT_EQ(loader->LoadThumbnail(photo, false), 0);
    Settle();
    ASSERT_EQ(host.GetItem(photo)->GetThumbnailState(), kLoadStateLoaded);
    EXPECT_EQ(SizeOf(host.GetItem(photo)->GetThumbnailData()).cx, 128);
    EXPECT_EQ(SizeOf(host.GetItem(photo)->GetThumbnailData()).cy, 64);
    EXPECT_EQ(host.GetItem(photo)->GetImageData(), full);
    EXPECT_EQ(SizeOf(full).cx, 800);
}

} // namespace
