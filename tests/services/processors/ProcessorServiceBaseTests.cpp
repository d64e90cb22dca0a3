#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "services/processors/ProcessorServiceArray.h"
#include "services/processors/ProcessorTestDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using test::CAddingProcessor;
using test::CAddingService;
using test::CProcessorLog;

// The blue byte of every pixel of frame f starts at 10 * f + x; widths differ
// by frame, so order and count can both be read back.
CImage* MakeFrame(int frame, int bits)
{
    auto* image = new CImage();
    EXPECT_TRUE(image->Create(static_cast<uint32_t>(3 + frame), 2, static_cast<uint32_t>(bits), false, true));
    const int bytes = bits / 8;
    for (int row = 0; row < image->GetHeight(); ++row) {
        BYTE* pixel = image->GetRow(row);
        for (int x = 0; x < image->GetWidth(); ++x, pixel += bytes)
            pixel[0] = static_cast<BYTE>(10 * frame + x);
    }
    return image;
}

CKnownPtr<CImageDataMemory> MakeContainer(int frames, int bits)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageArray images;
    for (int frame = 0; frame < frames; ++frame)
        images.Add(MakeFrame(frame, bits));
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    EXPECT_EQ(helper.EncodeFrames(&images, 0, 0, 0), 0);
    data->Seek(0, 0, nullptr);
    return data;
}

// Each frame's width and its blue bytes in order.
std::vector<std::vector<int>> ReadFrames(CImageDataMemory* data)
{
    std::vector<std::vector<int>> frames;
    data->Seek(0, 0, nullptr);
    CImageArray images;
    CImageDataHelper helper(static_cast<Stream*>(data));
    if (helper.DecodeFrames(&images, 0) != 0)
        return frames;
    for (int index = 0; index < images.GetSize(); ++index) {
        const CImage* image = images.GetAt(index);
        std::vector<int> values{image->GetWidth()};
        const int bytes = image->GetBitCount() / 8;
        const BYTE* pixel = image->GetRow(0);
        for (int x = 0; x < image->GetWidth(); ++x, pixel += bytes)
            values.push_back(pixel[0]);
        frames.push_back(values);
    }
    return frames;
}

CKnownPtr<CImageDataMemory> MakeBytes(const std::string& bytes)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

class ProcessorServiceBaseTest : public ::testing::Test
{
protected:
    CKnownPtr<CAddingService> NewService()
    {
        IProcessorService* service = nullptr;
        EXPECT_EQ(m_processor.CreateService(&service), 1);
        return CKnownPtr<CAddingService>(static_cast<CAddingService*>(service));
    }

    CProcessorLog m_log;
    CAddingProcessor m_processor{nullptr, &m_log};
};

struct CFramesCase
{
    int frames;
    int bits;
};

TEST_F(ProcessorServiceBaseTest, ApplyChangesEveryFrameAndKeepsTheirCountAndOrder)
{
    for (const CFramesCase& c :
         {CFramesCase{1, 24}, CFramesCase{3, 24}, CFramesCase{3, 32}, CFramesCase{5, 32}}) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.bits));
        m_log.applied = 0;
        CKnownPtr<CImageDataMemory> data = MakeContainer(c.frames, c.bits);
        CKnownPtr<CAddingService> service = NewService();
        service->SetAmount(100);
        ASSERT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 1);
        EXPECT_EQ(m_log.applied, c.frames);
        EXPECT_EQ(data->GetPosition(), 0u) << "left at its start for the next step";
        const std::vector<std::vector<int>> frames = ReadFrames(data.Get());
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames);
        for (int frame = 0; frame < c.frames; ++frame) {
            ASSERT_EQ(frames[frame][0], 3 + frame);
            for (int x = 0; x < 3 + frame; ++x)
                EXPECT_EQ(frames[frame][1 + x], 10 * frame + x + 100);
        }
    }
}

TEST_F(ProcessorServiceBaseTest, AChainRunsItsServicesInOrderOnTheSameData)
{
    CKnownPtr<CImageDataMemory> data = MakeContainer(2, 24);
    CProcessorServiceArray chain;
    for (int amount : {1, 20, 100}) {
        CKnownPtr<CAddingService> service = NewService();
        service->SetAmount(amount);
        ASSERT_TRUE(chain.Add(service.Detach()));
    }
    for (int index = 0; index < chain.GetCount(); ++index)
        ASSERT_EQ(chain.GetAt(index)->Apply(static_cast<IImageData*>(data.Get())), 1) << index;
    const std::vector<std::vector<int>> frames = ReadFrames(data.Get());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1][1], 10 + 121);
}

TEST_F(ProcessorServiceBaseTest, DataThatIsNoContainerOrAFailingFrameAnswersZero)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is no frame container at all"},
        {"a JPEG start", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKnownPtr<CImageDataMemory> data = MakeBytes(c.bytes);
        CKnownPtr<CAddingService> service = NewService();
        EXPECT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 0);
        m_log.shownWidth = -1;
        EXPECT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), 0);
        EXPECT_EQ(m_log.shownWidth, -1) << "no dialog for data that cannot be read";
    }
    // A truncated container.
    CKnownPtr<CImageDataMemory> whole = MakeContainer(2, 24);
    std::string bytes(whole->GetSize(), '\0');
    whole->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    for (size_t cut : {bytes.size() / 2, bytes.size() - 1, size_t(8)}) {
        SCOPED_TRACE(cut);
        CKnownPtr<CImageDataMemory> data = MakeBytes(bytes.substr(0, cut));
        EXPECT_EQ(NewService()->Apply(static_cast<IImageData*>(data.Get())), 0);
    }
    EXPECT_EQ(NewService()->Apply(static_cast<IImageData*>(nullptr)), 0);

    // The second frame's processing fails: the whole run fails.
    CKnownPtr<CImageDataMemory> data = MakeContainer(3, 24);
    m_log.applied = 0;
    m_log.failOnApply = 2;
    EXPECT_EQ(NewService()->Apply(static_cast<IImageData*>(data.Get())), 0);
}

TEST_F(ProcessorServiceBaseTest, ShowOptionsPreviewsTheFirstFrameOrAnEmptyImage)
{
    CKnownPtr<CAddingService> service = NewService();
    CKnownPtr<CImageDataMemory> data = MakeContainer(3, 24);
    data->Seek(0, 2, nullptr);
    ASSERT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), 1);
    EXPECT_EQ(m_log.shownWidth, 3) << "frame 0, wherever the data's position was";
    EXPECT_EQ(m_log.shownHeight, 2);

    ASSERT_EQ(service->ShowOptions(nullptr, nullptr), 1);
    EXPECT_EQ(m_log.shownWidth, 0) << "no data: the dialog gets an empty image";
}

TEST_F(ProcessorServiceBaseTest, ACancelledDialogLeavesTheOptionsAndAConfirmedOneChangesOnlyItsService)
{
    CKnownPtr<CAddingService> service = NewService();
    service->SetAmount(5);
    CKnownPtr<CAddingService> clone(static_cast<CAddingService*>(service->Clone()));
    ASSERT_TRUE(clone);

    m_log.dialogAnswer = 0;
    m_log.confirmAmount = 42;
    EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 0);
    EXPECT_EQ(service->GetAmount(), 5);

    m_log.dialogAnswer = 1;
    EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 1);
    EXPECT_EQ(service->GetAmount(), 42);
    EXPECT_EQ(clone->GetAmount(), 5) << "a clone made before keeps its options";
    EXPECT_EQ(NewService()->GetAmount(), 1) << "a new service starts from the defaults";
}

TEST_F(ProcessorServiceBaseTest, TheBaseOperationsOfAServiceWithoutItsOwn)
{
    // A service that overrides nothing but Clone: one image applies as a
    // no-op and the options need no dialog.
    class CPlainService final : public CProcessorServiceBase
    {
    public:
        explicit CPlainService(IProcessor* processor) : CProcessorServiceBase(processor) {}
        IProcessorService* Clone() override { return new CPlainService(GetProcessor()); }
    };
    CKnownPtr<CPlainService> service(new CPlainService(&m_processor));
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 24, false, true));
    EXPECT_EQ(service->Apply(&image), 1);
    EXPECT_EQ(service->ShowImageOptions(nullptr, &image), 1);
    EXPECT_EQ(service->GetProcessor(), &m_processor);
    EXPECT_EQ(service->GetController(), nullptr);
    auto* controller = reinterpret_cast<IController*>(0x1234);
    service->SetController(controller);
    EXPECT_EQ(service->GetController(), controller);
}

TEST_F(ProcessorServiceBaseTest, QueryInterfaceAnswersItsIdentitiesAndLeavesTheOutAloneOtherwise)
{
    CKnownPtr<CAddingService> service = NewService();
    struct Case
    {
        const GUID* iid;
        int answer;
    };
    const Case cases[] = {
        {&IID_IKnown, 1}, {&IID_IProcessorService, 1}, {&IID_IProcessor, 0}, {&IID_IProcessorProvider, 0}};
    for (const Case& c : cases) {
        void* out = reinterpret_cast<void*>(0x5);
        EXPECT_EQ(service->QueryInterface(*c.iid, &out), c.answer);
        EXPECT_EQ(out, c.answer == 1 ? static_cast<void*>(static_cast<IProcessorService*>(service.Get()))
                                     : reinterpret_cast<void*>(0x5));
        EXPECT_EQ(service->QueryInterface(*c.iid, nullptr), c.answer);
    }
    void* out = reinterpret_cast<void*>(0x5);
    EXPECT_EQ(m_processor.QueryInterface(IID_IProcessorService, &out), 0);
    EXPECT_EQ(out, reinterpret_cast<void*>(0x5));
    EXPECT_EQ(m_processor.QueryInterface(IID_IProcessor, &out), 1);
    EXPECT_EQ(out, static_cast<void*>(static_cast<IProcessor*>(&m_processor)));
}

TEST_F(ProcessorServiceBaseTest, CreateServiceNeedsAnOutPointerAndStoresNothingWhenNoneIsMade)
{
    EXPECT_EQ(m_processor.CreateService(nullptr), 0);
    // A processor whose service is not there yet.
    class CLaterProcessor final : public CProcessorBase
    {
    public:
        CLaterProcessor() : CProcessorBase(nullptr) {}
        UINT GetNameId() const override { return 1653; }
        UINT GetCategoryId() const override { return 0; }
    };
    CLaterProcessor later;
    IProcessorService* out = reinterpret_cast<IProcessorService*>(0x9);
    EXPECT_EQ(later.CreateService(&out), 0);
    EXPECT_EQ(out, reinterpret_cast<IProcessorService*>(0x9));
    EXPECT_STREQ(later.GetName(), L"Gamma");
    EXPECT_STREQ(later.GetDescription(), L"Adjust gamma parameter of the image.");
    EXPECT_EQ(later.GetCategory(), nullptr);
}

} // namespace
