// Scaling a decoded image into its thumbnail: the size rule, and the job's
// cancel callback pointed at the scaling for exactly as long as it runs.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "services/imaging/ImageRoutines.h"
#include "services/model/WorkerInterfaces.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CSettingsManager : public test::CFakeServiceManager
{
public:
    IPersistentKeyService* GetSettings() override { return &settings; }
    test::CFakeSettings settings;
};

CKnownPtr<CImageImpl> Picture(int width, int height)
{
    CKnownPtr<CImageImpl> image(new CImageImpl);
    auto* raster = new CImage;
    raster->Create(width, height, 24);
    image->SetImage(raster);
    return image;
}

struct ScaleCase
{
    const char* what;
    int width;
    int height;
    SIZE size;
    bool noSize;
    int expectedWidth;
    int expectedHeight;
};

TEST(FinishThumbnail, FitsTheSquareKeepsTheAspectAndNeverEnlarges)
{
    const ScaleCase cases[] = {
        {"a landscape picture", 640, 480, {96, 96}, false, 96, 72},
        {"a portrait picture into a larger edge", 300, 600, {160, 160}, false, 80, 160},
        {"0 x 0 is the plain square", 640, 480, {0, 0}, false, 96, 72},
        {"no size is the plain square", 480, 640, {}, true, 72, 96},
        {"a small picture stays as it is", 40, 30, {96, 96}, false, 40, 30},
    };
    for (const ScaleCase& c : cases) {
        test::CTempFolder cache;
        CSettingsManager manager;
        manager.settings.strings[L"CachePath"] = cache.Path().GetText();
        CKnownPtr<CImageImpl> image = Picture(c.width, c.height);
        IImage* scaled = nullptr;
        ASSERT_EQ(FinishThumbnail(&manager, L"C:/a.jpg", 0, c.noSize ? nullptr : &c.size, image.Get(),
                                  &scaled, nullptr, nullptr),
                  kResultOk)
            << c.what;
        CKnownPtr<IImage> thumbnail(scaled);
        int measured[2] = {};
        ASSERT_EQ(thumbnail->GetSize(measured), 1);
        EXPECT_EQ(measured[0], c.expectedWidth) << c.what;
        EXPECT_EQ(measured[1], c.expectedHeight) << c.what;
        // The decoded image itself is untouched.
        ASSERT_EQ(image->GetSize(measured), 1);
        EXPECT_EQ(measured[0], c.width) << c.what;
    }
}

TEST(FinishThumbnail, TheJobsCancelStopsTheScalingOfThisImageAndIsRemovedAfterwards)
{
    test::CTempFolder cache;
    CSettingsManager manager;
    manager.settings.strings[L"CachePath"] = cache.Path().GetText();
    CKnownPtr<CImageImpl> image = Picture(640, 480);
    test::CRecordingDecodeController controller;
    const SIZE size{96, 96};
    ASSERT_EQ(FinishThumbnail(&manager, L"C:/a.jpg", 0, &size, image.Get(), nullptr, nullptr, &controller),
              kResultOk);
    // Registered for the scaling, removed after it.
    EXPECT_EQ(controller.registrations, (std::vector<bool>{true, false}));
    ASSERT_NE(controller.armed, nullptr);
    // What the job fires on cancel is the cancel of the image being scaled.
    EXPECT_FALSE(image->GetImage()->IsCancelled());
    controller.armed(controller.armedContext);
    EXPECT_TRUE(image->GetImage()->IsCancelled());
}

} // namespace
