// The program's editor road over real files and the real manager with its
// Basic service: an editor that opens the item by its address, one that is
// handed the file's bytes and one that is handed the decoded picture each
// get what their input kind promises, and what they answer changes the item
// (or not) as the answer says; a cancel changes nothing, an editor's data
// reaches the file, and a write the file refuses loses nothing.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "operations/storage/StorageRoutines.h"
#include "program/application/ProgramFrameOperations.h"
#include "program/operations/ScriptedPrompter.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ImageSourceLocalFile.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/FakeStorageServices.h"
#include "support/QuietEditor.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes SolidPng(int width, int height, uint32_t color)
{
    CImagePNG image;
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y, color, false);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream), 0);
    return test::StreamBytes(stream);
}

// Width, height and the centre pixel of a PNG file's bytes; 0 x 0 when it
// does not decode.
struct Picture
{
    int width = 0;
    int height = 0;
    uint32_t centre = 0;
};

Picture DecodePng(const Bytes& bytes)
{
    Picture picture;
    if (bytes.empty())
        return picture;
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    CImagePNG image;
    if (image.Decode(&stream, 0) < 0 || !image.IsValid())
        return picture;
    picture.width = static_cast<int>(image.GetWidth());
    picture.height = static_cast<int>(image.GetHeight());
    picture.centre = image.GetPixelColor(picture.width / 2, picture.height / 2, false) & 0xFFFFFFu;
    return picture;
}

CImageDataMemory* MemoryDataOf(const Bytes& bytes)
{
    auto* data = new CImageDataMemory();
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

Bytes BytesOf(IImageData* data)
{
    Bytes bytes;
    if (data == nullptr || !data->Seek(0, 0, nullptr))
        return bytes;
    uint8_t block[4096];
    for (;;) {
        const uint32_t read = data->Read(block, sizeof block);
        if (read == 0)
            break;
        bytes.insert(bytes.end(), block, block + read);
    }
    return bytes;
}

// An editor of one input kind whose session runs the test's script as its
// modal run.
class CScriptedEditor final : public test::CQuietEditorSession
{
public:
    CScriptedEditor() : CQuietEditorSession(L"scripted", 1) { inputMode = kInputByUri; }

    using Script = std::function<int(CEditorServiceParam& param)>;

    Script script;
    int opened = 0;

    int Open(CEditorServiceParam* param) override
    {
        ++opened;
        return script ? script(*param) : 0;
    }
};

// The item changes the controller reports.
class CUpdateLog : public CImageControllerObserver
{
public:
    std::vector<uint32_t> masks;
    int modified = 0;
    int OnItemUpdated(int, uint32_t mask) override
    {
        masks.push_back(mask);
        return 0;
    }
    int OnImageModified(int) override
    {
        ++modified;
        return 0;
    }
};

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

class ProgramFrameEditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = test::StartCachedManager(m_settings, m_cache);
        SetOperationServiceManager(m_manager.get());
        m_path = m_files / L"photo.png";
        m_original = SolidPng(8, 6, kRed);
        ASSERT_TRUE(test::CTempFolder::WriteBytes(m_path, m_original));
        auto* source = new CImageSourceLocalFile(nullptr);
        source->SetUri(m_path);
        source->SetName(L"photo.png");
        source->SetExtension(L"png");
        source->SetFormat(L"png");
        m_controller.AddItem(new CImageItem(source));
        m_controller.Subscribe(&m_log);
    }
    void TearDown() override
    {
        m_controller.Unsubscribe(&m_log);
        SetOperationServiceManager(nullptr);
        m_manager->UnloadServices();
    }

    // The item's picture decoded in memory, as the loader leaves it.
    void GiveDecodedPicture(int width, int height, uint32_t color)
    {
        auto* image = new CImageImpl;
        auto* pixels = new CImage(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
        pixels->FillRect(0, 0, width, height, color);
        image->SetImage(pixels);
        m_decoded.SetImage(image);
        CImageItem* item = m_controller.GetItem(0);
        item->SetImageData(&m_decoded);
        item->SetImageState(kLoadStateLoaded);
    }
    CImage* DecodedPicture() { return static_cast<CImageImpl*>(m_decoded.GetImage())->GetImage(); }
    int History()
    {
        CModifiedImageItem* record = m_controller.GetModifiedItem(m_controller.GetItem(0));
        return record != nullptr ? record->GetHistory().GetUndoCount() : 0;
    }
    Bytes FileNow() const { return test::CTempFolder::ReadBytes(m_path); }
    int Run(CScriptedEditor& editor) { return m_operations.RunEditorService(&m_controller, 0, &editor); }

    test::CTempFolder m_files;
    test::CTempFolder m_cache;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
    // Declared before the controller so that it outlives the item.
    CImageData m_decoded;
    CImageController m_controller;
    CUpdateLog m_log;
    test::CScriptedPrompter m_prompter;
    CProgramFrameOperations m_operations{nullptr};
    CString m_path;
    Bytes m_original;
};

// --- by address ---

TEST_F(ProgramFrameEditors, AnEditorByAddressGetsTheAddressAndTheItemIsReadAgainWithWhatItReported)
{
    CScriptedEditor editor;
    editor.inputMode = kInputByUri;
    const Bytes greener = SolidPng(4, 4, kGreen);
    editor.script = [&](CEditorServiceParam& param) {
        EXPECT_EQ(param.inputKind, kInputByUri);
        EXPECT_EQ(param.inputMode, kInputByUri);
        EXPECT_STREQ(param.uri, m_path.GetText());
        EXPECT_STREQ(param.itemUri, m_path.GetText());
        EXPECT_STREQ(param.name, L"photo.png");
        EXPECT_EQ(param.location, m_controller.GetItem(0)->GetSource()->GetLocation());
        EXPECT_EQ(param.input, nullptr);
        EXPECT_TRUE(m_controller.IsSearchMergeHeld());
        // The editor writes the file itself and says so.
        EXPECT_TRUE(test::CTempFolder::WriteBytes(param.uri, greener));
        EXPECT_NE(param.update, nullptr);
        if (param.update != nullptr) {
            param.update->SetFileSize(static_cast<int64_t>(greener.size()));
            param.update->SetMask(param.update->GetMask() | kUpdateFileSize);
        }
        param.result = kEditorResultApply;
        return 1;
    };
    EXPECT_EQ(Run(editor), 1);
    ASSERT_EQ(m_log.masks.size(), 1u);
    EXPECT_EQ(m_log.masks[0], kUpdateReloadImage | kUpdateReloadThumbnail | kUpdateFileSize);
    EXPECT_EQ(m_controller.GetItem(0)->GetSource()->GetFileSize(), static_cast<int64_t>(greener.size()));
    EXPECT_EQ(FileNow(), greener);
    EXPECT_TRUE(m_prompter.Silent());
    EXPECT_FALSE(m_controller.IsSearchMergeHeld());

    // Without a report of its own the item is still read again.
    m_log.masks.clear();
    editor.script = [](CEditorServiceParam& param) {
        param.result = kEditorResultApplyAndSave;
        return 1;
    };
    EXPECT_EQ(Run(editor), 1);
    EXPECT_EQ(m_log.masks, (std::vector<uint32_t>{kUpdateReloadImage | kUpdateReloadThumbnail}));
}

TEST_F(ProgramFrameEditors, ACancelOrAnAnswerNobodyKnowsChangesNothing)
{
    const struct
    {
        const char* name;
        int inputMode;
        int ran;
        int result;
    } cases[] = {
        {"by address, cancelled", kInputByUri, 1, kEditorResultNothing},
        {"by address, did not run", kInputByUri, 0, kEditorResultApply},
        {"by address, unknown result", kInputByUri, 1, 7},
        {"file data, cancelled", kInputItemData, 1, kEditorResultNothing},
        {"file data, did not run", kInputItemData, 0, kEditorResultApplyAndSave},
        {"file data, unknown result", kInputItemData, 1, -1},
        {"picture, cancelled", kInputCurrentImage, 1, kEditorResultNothing},
        {"picture, unknown result", kInputCurrentImage, 1, 3},
    };
    GiveDecodedPicture(8, 6, kRed);
    const Bytes other = SolidPng(2, 2, kGreen);
    for (const auto& c : cases) {
        CScriptedEditor editor;
        editor.inputMode = c.inputMode;
        editor.script = [&](CEditorServiceParam& param) {
            // Whatever it left behind is released, and never applied.
            if (param.output != nullptr)
                *param.output = MemoryDataOf(other);
            if (param.update != nullptr)
                param.update->SetMask(kUpdateRemoved);
            param.result = c.result;
            return c.ran;
        };
        EXPECT_EQ(Run(editor), c.ran) << c.name;
        EXPECT_EQ(editor.opened, 1) << c.name;
        EXPECT_EQ(FileNow(), m_original) << c.name;
        EXPECT_EQ(m_controller.GetItemCount(), 1) << c.name;
        EXPECT_TRUE(m_log.masks.empty()) << c.name;
        EXPECT_EQ(m_log.modified, 0) << c.name;
        EXPECT_EQ(DecodedPicture()->GetWidth(), 8u) << c.name;
        EXPECT_EQ(History(), 0) << c.name;
    }
    EXPECT_TRUE(m_prompter.Silent());
}

// --- the file's bytes ---

TEST_F(ProgramFrameEditors, AnEditorOfTheFilesBytesGetsThemAndItsDataBecomesTheFile)
{
    CScriptedEditor editor;
    editor.inputMode = kInputItemData;
    const Bytes greener = SolidPng(5, 3, kGreen);
    Bytes given;
    editor.script = [&](CEditorServiceParam& param) {
        EXPECT_EQ(param.inputKind, kInputItemData);
        EXPECT_EQ(param.uri, nullptr);
        EXPECT_EQ(param.update, nullptr);
        given = BytesOf(param.input);
        *param.output = MemoryDataOf(greener);
        param.result = kEditorResultApply;
        return 1;
    };
    EXPECT_EQ(Run(editor), 1);
    EXPECT_EQ(given, m_original);
    EXPECT_EQ(FileNow(), greener);
    const Picture stored = DecodePng(FileNow());
    EXPECT_EQ(stored.width, 5);
    EXPECT_EQ(stored.centre, kGreen);
    ASSERT_EQ(m_log.masks.size(), 1u);
    EXPECT_EQ(m_log.masks[0] & (kUpdateReloadImage | kUpdateReloadThumbnail),
              kUpdateReloadImage | kUpdateReloadThumbnail);
    EXPECT_TRUE(m_prompter.Silent());
}

TEST_F(ProgramFrameEditors, AWriteTheFileRefusesIsToldAndLosesNothing)
{
    CScriptedEditor editor;
    editor.inputMode = kInputItemData;
    editor.script = [&](CEditorServiceParam& param) {
        *param.output = MemoryDataOf(SolidPng(5, 3, kGreen));
        param.result = kEditorResultApplyAndSave;
        return 1;
    };
    {
        // Another program reads the file and lets nobody write it meanwhile.
        CKernelHandle reader(
            ::CreateFileW(m_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(reader);
        EXPECT_EQ(Run(editor), 1);
    }
    EXPECT_EQ(FileNow(), m_original);
    EXPECT_TRUE(m_log.masks.empty());
    ASSERT_EQ(m_prompter.errors.size(), 1u);
    const std::wstring told = m_prompter.errors[0];
    EXPECT_EQ(told.rfind(L"Failed to save " + std::wstring(m_path.GetText()) + L" -> Error: ", 0), 0u)
        << told;

    // An editor that answers without data leaves the file as well.
    m_prompter.errors.clear();
    editor.script = [](CEditorServiceParam& param) {
        param.result = kEditorResultApply;
        return 1;
    };
    EXPECT_EQ(Run(editor), 1);
    EXPECT_EQ(FileNow(), m_original);
    EXPECT_TRUE(m_log.masks.empty());
    EXPECT_TRUE(m_prompter.Silent());
}

TEST_F(ProgramFrameEditors, AnItemWhoseFileCannotBeReadRunsNoEditorOfItsBytes)
{
    ASSERT_TRUE(::DeleteFileW(m_path));
    CScriptedEditor editor;
    editor.inputMode = kInputItemData;
    editor.script = [](CEditorServiceParam& param) {
        param.result = kEditorResultApply;
        return 1;
    };
    EXPECT_EQ(Run(editor), 0);
    EXPECT_EQ(editor.opened, 0);
    // Nor one of a kind nobody knows, nor one without an address.
    editor.inputMode = 3;
    EXPECT_EQ(Run(editor), 0);
    m_controller.GetItem(0)->GetSource()->SetUri(L"");
    editor.inputMode = kInputByUri;
    EXPECT_EQ(Run(editor), 0);
    EXPECT_EQ(editor.opened, 0);
    EXPECT_TRUE(m_log.masks.empty());
}

TEST_F(ProgramFrameEditors, AnItemThatLeftTheListWhileTheEditorRanTakesNothingNorDoesTheNextOne)
{
    const CString other = m_files / L"other.png";
    const Bytes otherBytes = SolidPng(3, 3, kRed);
    ASSERT_TRUE(test::CTempFolder::WriteBytes(other, otherBytes));
    for (int kind : {kInputByUri, kInputItemData}) {
        SCOPED_TRACE(kind);
        CScriptedEditor editor;
        editor.inputMode = kind;
        editor.script = [&](CEditorServiceParam& param) {
            // The item goes and another takes its place.
            EXPECT_EQ(m_controller.RemoveItem(0), 0);
            test::AddTestItem(m_controller, other, L"other.png", L"png");
            *param.output = MemoryDataOf(SolidPng(5, 3, kGreen));
            param.result = kEditorResultApply;
            return 1;
        };
        EXPECT_EQ(Run(editor), 0);
        EXPECT_EQ(FileNow(), m_original);
        EXPECT_EQ(test::CTempFolder::ReadBytes(other), otherBytes);
        EXPECT_TRUE(m_log.masks.empty());
        EXPECT_TRUE(m_prompter.Silent());
        // The next round edits the photo again.
        EXPECT_EQ(m_controller.RemoveItem(0), 0);
        test::AddTestItem(m_controller, m_path, L"photo.png", L"png");
    }
}

// --- the decoded picture ---

TEST_F(ProgramFrameEditors, APictureAcceptedAndToBeSavedIsAnEditInTheHistoryAndTheFile)
{
    GiveDecodedPicture(8, 6, kRed);
    CScriptedEditor editor;
    editor.inputMode = kInputCurrentImage;
    editor.script = [](CEditorServiceParam& param) {
        EXPECT_EQ(param.inputKind, kInputCurrentImage);
        EXPECT_NE(param.input, nullptr);
        CImage edited(3, 2, 24);
        edited.FillRect(0, 0, 3, 2, kGreen);
        auto* output = new CImageDataMemory();
        CImageDataHelper writer(static_cast<Stream*>(output));
        EXPECT_TRUE(writer.EncodeImage(&edited));
        *param.output = output;
        param.result = kEditorResultApplyAndSave;
        return 1;
    };
    EXPECT_EQ(Run(editor), 1);
    EXPECT_EQ(DecodedPicture()->GetWidth(), 3u);
    EXPECT_EQ(History(), 1);
    EXPECT_EQ(m_log.modified, 1);
    const Picture saved = DecodePng(FileNow());
    EXPECT_EQ(saved.width, 3);
    EXPECT_EQ(saved.height, 2);
    EXPECT_EQ(saved.centre, kGreen);
    CModifiedImageItem* record = m_controller.GetModifiedItem(m_controller.GetItem(0));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsDirty());
}

TEST_F(ProgramFrameEditors, APictureWhoseSaveIsRefusedIsToldAndStaysAnEditToSave)
{
    GiveDecodedPicture(8, 6, kRed);
    CScriptedEditor editor;
    editor.inputMode = kInputCurrentImage;
    editor.script = [](CEditorServiceParam& param) {
        CImage edited(3, 2, 24);
        edited.FillRect(0, 0, 3, 2, kGreen);
        auto* output = new CImageDataMemory();
        CImageDataHelper writer(static_cast<Stream*>(output));
        EXPECT_TRUE(writer.EncodeImage(&edited));
        *param.output = output;
        param.result = kEditorResultApplyAndSave;
        return 1;
    };
    {
        // Another program reads the file and lets nobody write it meanwhile.
        CKernelHandle reader(
            ::CreateFileW(m_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(reader);
        EXPECT_EQ(Run(editor), 1);
    }
    EXPECT_EQ(DecodedPicture()->GetWidth(), 3u);
    EXPECT_EQ(History(), 1);
    EXPECT_EQ(FileNow(), m_original);
    CModifiedImageItem* record = m_controller.GetModifiedItem(m_controller.GetItem(0));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsDirty());
    EXPECT_TRUE(m_controller.HasUnsavedItems());
    ASSERT_EQ(m_prompter.reports.size(), 1u);
    ASSERT_EQ(m_prompter.reports[0].errors.size(), 1u);
    EXPECT_NE(m_prompter.reports[0].errors[0].find(m_path.GetText()), std::wstring::npos)
        << m_prompter.reports[0].errors[0];
}

TEST_F(ProgramFrameEditors, APictureThatDoesNotDecodeIsNoEdit)
{
    GiveDecodedPicture(8, 6, kRed);
    CScriptedEditor editor;
    editor.inputMode = kInputCurrentImage;
    editor.script = [](CEditorServiceParam& param) {
        *param.output = MemoryDataOf(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
        param.result = kEditorResultApplyAndSave;
        return 1;
    };
    EXPECT_EQ(Run(editor), 0);
    EXPECT_EQ(DecodedPicture()->GetWidth(), 8u);
    EXPECT_EQ(History(), 0);
    EXPECT_EQ(FileNow(), m_original);
    EXPECT_EQ(m_log.modified, 0);
}

} // namespace
