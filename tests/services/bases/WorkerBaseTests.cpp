#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/raster/Image.h"
#include "services/bases/WorkerBases.h"
#include "support/RecordingControllers.h"

#include <gtest/gtest.h>

namespace {

// Counts the requests that reach the worker's own operation.
class CCountingDecoder : public CDecodeServiceBase
{
public:
    explicit CCountingDecoder(int* served) : CDecodeServiceBase(nullptr), m_served(served) {}

    void Tie(CImage* image) { TieCancelToImage(image); }
    void Untie() { UntieCancel(); }

protected:
    int OnDecode(CDecodeServiceParam& param) override
    {
        ++*m_served;
        return 0;
    }

private:
    int* m_served;
};

TEST(WorkerBase, TheCancelTieSetsTheImagesFlagAndIsRemovedAgain)
{
    int served = 0;
    CKnownPtr<CCountingDecoder> worker(new CCountingDecoder(&served));
    CImage image(4, 4, 24);
    // Without a controller nothing is registered anywhere.
    worker->Tie(&image);
    worker->Untie();

    test::CRecordingDecodeController controller;
    worker->SetController(&controller);
    worker->Tie(&image);
    ASSERT_NE(controller.callback, nullptr);
    EXPECT_EQ(controller.context, &image);
    EXPECT_FALSE(image.IsCancelled());
    EXPECT_EQ(controller.callback(controller.context), 0);
    EXPECT_TRUE(image.IsCancelled());
    EXPECT_EQ(controller.callback(nullptr), -1);
    worker->Untie();
    EXPECT_EQ(controller.callback, nullptr);
    EXPECT_EQ(controller.context, nullptr);
}

TEST(WorkerBase, ARequestThatCannotBeServedNeverReachesTheWorker)
{
    int served = 0;
    CKnownPtr<CCountingDecoder> worker(new CCountingDecoder(&served));
    IImage* image = nullptr;
    CDecodeServiceParam param;
    param.extension = L"jpg";
    param.image = &image;
    param.flags = 0x8;
    EXPECT_EQ(worker->Decode(&param), -1);
    EXPECT_EQ(worker->Decode(nullptr), -1);
    EXPECT_EQ(served, 0);
    param.flags = kDecodeFlagInfoOnly;
    EXPECT_EQ(worker->Decode(&param), 0);
    EXPECT_EQ(served, 1);
}

TEST(WorkerBase, AnswersIKnownAndItsWorkerInterfaceOnly)
{
    int served = 0;
    CKnownPtr<CCountingDecoder> worker(new CCountingDecoder(&served));
    void* object = reinterpret_cast<void*>(0x99);
    for (const GUID* foreign : {&IID_IDataService, &IID_IDecodeProvider, &IID_IController}) {
        EXPECT_EQ(worker->QueryInterface(*foreign, &object), 0);
        EXPECT_EQ(object, reinterpret_cast<void*>(0x99));
    }
    EXPECT_EQ(worker->QueryInterface(IID_IDecodeService, &object), 1);
    EXPECT_EQ(object, static_cast<IDecodeService*>(worker.Get()));
    EXPECT_EQ(worker->QueryInterface(IID_IKnown, nullptr), 1);
}

} // namespace
