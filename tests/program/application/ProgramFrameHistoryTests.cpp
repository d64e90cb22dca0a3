// The program's turns, flips and history steps of the current image: each
// turn or flip is the image library's own and one undoable step, the history
// steps walk back and forth through the pictures, and an edit whose state
// the history cannot keep, or a step that has nowhere to go, leaves the
// picture and its history as they were.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "program/application/ProgramFrameOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every pixel a colour of its own, so any turn or flip shows.
void Paint(CImage& image)
{
    for (int row = 0; row < static_cast<int>(image.GetHeight()); ++row)
        for (int x = 0; x < static_cast<int>(image.GetWidth()); ++x)
            image.FillRect(x, row, 1, 1, static_cast<uint32_t>(0x101010 * (row * 4 + x + 1)));
}

std::vector<uint8_t> Pixels(const CImage& image)
{
    std::vector<uint8_t> pixels;
    pixels.push_back(static_cast<uint8_t>(image.GetWidth()));
    pixels.push_back(static_cast<uint8_t>(image.GetHeight()));
    for (int row = 0; row < static_cast<int>(image.GetHeight()); ++row)
        for (int x = 0; x < static_cast<int>(image.GetWidth()); ++x) {
            const BYTE* pixel = const_cast<CImage&>(image).GetPixelAddress(x, row);
            pixels.insert(pixels.end(), pixel, pixel + 3);
        }
    return pixels;
}

// The user's temporary folder made unreachable while it lives: an undo
// history cannot make its file then.
class CUnreachableTempFolder
{
public:
    CUnreachableTempFolder()
    {
        for (const wchar_t* name : {L"TMP", L"TEMP"}) {
            wchar_t value[MAX_PATH] = L"";
            const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
            m_saved.emplace_back(name, length > 0 && length < MAX_PATH ? value : L"");
            ::SetEnvironmentVariableW(name, L"Z:\\no such folder\\for undo states");
        }
    }
    ~CUnreachableTempFolder()
    {
        for (const auto& [name, value] : m_saved)
            ::SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
    }
    CUnreachableTempFolder(const CUnreachableTempFolder&) = delete;
    CUnreachableTempFolder& operator=(const CUnreachableTempFolder&) = delete;

private:
    std::vector<std::pair<std::wstring, std::wstring>> m_saved;
};

class CModifiedLog : public CImageControllerObserver
{
public:
    int modified = 0;
    int OnImageModified(int) override
    {
        ++modified;
        return 0;
    }
};

class ProgramFrameHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* image = new CImageImpl;
        auto* pixels = new CImage(4, 3, 24);
        Paint(*pixels);
        image->SetImage(pixels);
        m_decoded.SetImage(image);
        auto* loaded = new CImageItem(nullptr);
        loaded->SetImageData(&m_decoded);
        loaded->SetImageState(kLoadStateLoaded);
        m_controller.AddItem(loaded);
        m_controller.Subscribe(&m_log);
        m_original = Pixels(Picture());
    }
    void TearDown() override { m_controller.Unsubscribe(&m_log); }

    CImage& Picture() { return *static_cast<CImageImpl*>(m_decoded.GetImage())->GetImage(); }
    CModifiedImageItem* Record() { return m_controller.GetModifiedItem(m_controller.GetItem(0)); }
    int Undos() { return Record() != nullptr ? Record()->GetHistory().GetUndoCount() : 0; }
    int Redos() { return Record() != nullptr ? Record()->GetHistory().GetRedoCount() : 0; }
    // What the image library itself makes of the picture as it is now.
    std::vector<uint8_t> Expected(int kind, int value)
    {
        CImage result;
        CImage copy(Picture(), true, true);
        if (kind == 0 && value == 90)
            copy.RotateRight(&result);
        else if (kind == 0 && value == 180)
            copy.Rotate180(&result);
        else if (kind == 0 && value == 270)
            copy.RotateLeft(&result);
        else if (value == 0)
            copy.Mirror();
        else
            copy.FlipVertical();
        return Pixels(kind == 0 ? result : copy);
    }
    int Step(int step) { return m_operations.StepImageHistory(&m_controller, 0, step); }

    // Declared first so that it outlives the controller's items.
    CImageData m_decoded;
    CImageController m_controller;
    CModifiedLog m_log;
    CProgramFrameOperations m_operations{nullptr};
    std::vector<uint8_t> m_original;
};

TEST_F(ProgramFrameHistory, EachTurnAndFlipIsTheImageLibrarysOwnAndOneUndoableStep)
{
    const struct
    {
        int kind;
        int value;
    } cases[] = {{0, 90}, {0, 180}, {0, 270}, {1, 0}, {1, 1}};
    int steps = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
        const std::vector<uint8_t> expected = Expected(c.kind, c.value);
        ASSERT_EQ(m_operations.RotateFlipImage(&m_controller, 0, c.kind, c.value), kResultOk);
        EXPECT_EQ(Pixels(Picture()), expected);
        EXPECT_EQ(Undos(), ++steps);
    }
    EXPECT_EQ(m_log.modified, steps);
    EXPECT_TRUE(m_controller.HasUnsavedItems());
}

TEST_F(ProgramFrameHistory, UnknownTurnsAndFlipsChangeNothing)
{
    const struct
    {
        int kind;
        int value;
    } cases[] = {{0, 0}, {0, 45}, {0, -90}, {0, 360}, {1, 2}, {1, -1}, {2, 90}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m_operations.RotateFlipImage(&m_controller, 0, c.kind, c.value), kResultUnknownValue)
            << c.kind << " " << c.value;
    EXPECT_LT(m_operations.RotateFlipImage(&m_controller, 1, 0, 90), 0);
    EXPECT_LT(m_operations.RotateFlipImage(nullptr, 0, 0, 90), 0);
    EXPECT_EQ(Pixels(Picture()), m_original);
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(m_log.modified, 0);
}

TEST_F(ProgramFrameHistory, ATurnWhoseStateTheHistoryCannotKeepLeavesThePicture)
{
    {
        CUnreachableTempFolder unreachable;
        EXPECT_LT(m_operations.RotateFlipImage(&m_controller, 0, 0, 90), 0);
        EXPECT_LT(m_operations.RotateFlipImage(&m_controller, 0, 1, 0), 0);
    }
    EXPECT_EQ(Pixels(Picture()), m_original);
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(m_log.modified, 0);
    // Nothing to undo either: the picture never changed.
    EXPECT_LT(Step(IFrameOperations::kHistoryUndo), 0);
    // Once the folder is back the same turn goes through.
    EXPECT_EQ(m_operations.RotateFlipImage(&m_controller, 0, 0, 90), kResultOk);
    EXPECT_EQ(Undos(), 1);
}

TEST_F(ProgramFrameHistory, UndoRedoAndUndoAllWalkThroughThePictures)
{
    ASSERT_EQ(m_operations.RotateFlipImage(&m_controller, 0, 0, 90), kResultOk);
    const std::vector<uint8_t> turned = Pixels(Picture());
    ASSERT_EQ(m_operations.RotateFlipImage(&m_controller, 0, 1, 1), kResultOk);
    const std::vector<uint8_t> flipped = Pixels(Picture());
    ASSERT_NE(turned, flipped);

    ASSERT_EQ(Step(IFrameOperations::kHistoryUndo), kResultOk);
    EXPECT_EQ(Pixels(Picture()), turned);
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(Redos(), 1);
    ASSERT_EQ(Step(IFrameOperations::kHistoryRedo), kResultOk);
    EXPECT_EQ(Pixels(Picture()), flipped);
    EXPECT_EQ(Redos(), 0);
    // Nothing left to redo: the picture stays.
    EXPECT_LT(Step(IFrameOperations::kHistoryRedo), 0);
    EXPECT_EQ(Pixels(Picture()), flipped);

    ASSERT_EQ(Step(IFrameOperations::kHistoryUndoAll), kResultOk);
    EXPECT_EQ(Pixels(Picture()), m_original);
    EXPECT_EQ(Undos(), 0);
    EXPECT_LT(Step(IFrameOperations::kHistoryUndo), 0);
    EXPECT_LT(Step(IFrameOperations::kHistoryUndoAll), 0);
    EXPECT_EQ(Pixels(Picture()), m_original);
    // Redo after Undo All gives the edits back one at a time.
    ASSERT_EQ(Step(IFrameOperations::kHistoryRedo), kResultOk);
    EXPECT_EQ(Pixels(Picture()), turned);
    ASSERT_EQ(Step(IFrameOperations::kHistoryRedo), kResultOk);
    EXPECT_EQ(Pixels(Picture()), flipped);
    EXPECT_EQ(Step(7), kResultUnknownValue);
    EXPECT_EQ(Pixels(Picture()), flipped);
}

TEST_F(ProgramFrameHistory, ABusyPictureIsNeitherTurnedNorStepped)
{
    ASSERT_EQ(m_operations.RotateFlipImage(&m_controller, 0, 0, 180), kResultOk);
    const std::vector<uint8_t> turned = Pixels(Picture());
    m_controller.GetItem(0)->SetTaskFlag(kTaskWriteBack, true);
    EXPECT_LT(m_operations.RotateFlipImage(&m_controller, 0, 0, 90), 0);
    EXPECT_LT(Step(IFrameOperations::kHistoryUndo), 0);
    m_controller.GetItem(0)->SetTaskFlag(kTaskWriteBack, false);
    EXPECT_EQ(Pixels(Picture()), turned);
    EXPECT_EQ(Undos(), 1);
}

} // namespace
