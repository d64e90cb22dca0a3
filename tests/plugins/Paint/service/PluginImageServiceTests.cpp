// The paint editor's way to the host: file dialogs with every service's
// filters (through the file-dialog seam), loading, decoding and saving
// through a service manager the test scripts, and the host's processors.
// Saving must replace the target only with a complete file.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "plugins/Paint/service/PluginImageService.h"
#include "plugins/Paint/service/ServiceManagerProvider.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/BorrowedEnum.h"
#include "support/FakeProcessors.h"
#include "support/FakeServiceManager.h"
#include "support/PatternImages.h"
#include "support/TempFolder.h"
#include "window/dialogs/FileDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plugin_image_service_tests {

using paint::CPluginImageService;

// A registered service: its providers (borrowed) and, when given, its open
// and save filters.
class CListedService final : public IService, public IFilterStringService
{
public:
    explicit CListedService(const wchar_t* openFilter = nullptr, const wchar_t* saveFilter = nullptr)
        : m_openFilter(openFilter), m_saveFilter(saveFilter)
    {}

    std::vector<IProvider*> providers;
    int enabled = 1;
    int enumCalls = 0;

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (SameGuid(iid, IID_IFilterStringService) &&
                 (m_openFilter != nullptr || m_saveFilter != nullptr))
            part = static_cast<IFilterStringService*>(this);
        if (part == nullptr)
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override {}
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return L"Listed"; }
    const wchar_t* GetName() override { return L"Listed"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return enabled; }
    int SetEnabled(int value) override
    {
        enabled = value;
        return 1;
    }
    IServiceManager* GetServiceManager() override { return nullptr; }
    int EnumProviders(IEnumProviders** out) override
    {
        ++enumCalls;
        if (out == nullptr || providers.empty())
            return 0;
        if (!m_enumerator)
            m_enumerator.Attach(new test::CBorrowedEnum<IEnumProviders, IProvider>(&providers));
        m_enumerator->Reset();
        *out = m_enumerator.Get();
        return 1;
    }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}
    const wchar_t* GetOpenFilter() override { return m_openFilter; }
    const wchar_t* GetSaveFilter() override { return m_saveFilter; }

private:
    const wchar_t* m_openFilter;
    const wchar_t* m_saveFilter;
    CKnownPtr<IEnumProviders> m_enumerator;
};

// The host as the image service sees it: the services listed, an encoder
// that copies the container it is given (or fails), and loading and
// decoding that hand out a picture the test sets (or fail).
class CScriptedManager final : public test::CFakeServiceManager
{
public:
    std::vector<IService*> services;
    int encodeResult = 0;
    int encodeCalls = 0;
    std::wstring encodedExtension;
    int loadResult = 0;
    int loadCalls = 0;
    std::wstring loadedPath;
    std::wstring loadedExtension;
    int decodeResult = 0;
    std::wstring decodedExtension;
    // What loading and decoding hand out when they succeed.
    CImage picture;

    int GetServiceCount() override { return static_cast<int>(services.size()); }
    IService* GetService(int index) override
    {
        return index >= 0 && index < GetServiceCount() ? services[static_cast<size_t>(index)] : nullptr;
    }
    int EncodeImageDefault(IDataServiceController*, IImageData* source, const wchar_t* extension,
                           IImageData* destination) override
    {
        ++encodeCalls;
        encodedExtension = extension != nullptr ? extension : L"";
        if (encodeResult < 0)
            return encodeResult;
        Stream* from = source;
        Stream* to = destination;
        const uint32_t size = from->GetSize();
        std::vector<uint8_t> bytes(size);
        from->Seek(0, 0, nullptr);
        if (from->Read(bytes.data(), size) != size || to->Write(bytes.data(), size) != size)
            return -1;
        return 0;
    }
    int LoadImage(IDataServiceController*, IDecodeServiceController*, const wchar_t* uri, ILocation*,
                  const wchar_t* extension, IImageUpdate*, IImage** image) override
    {
        ++loadCalls;
        loadedPath = uri != nullptr ? uri : L"";
        loadedExtension = extension != nullptr ? extension : L"";
        return HandOut(loadResult, image);
    }
    int DecodeImageData(IDecodeServiceController*, IImageData*, const wchar_t* extension, const SIZE*,
                        uint32_t, IImageUpdate*, IImage** image) override
    {
        decodedExtension = extension != nullptr ? extension : L"";
        return HandOut(decodeResult, image);
    }

private:
    int HandOut(int result, IImage** image)
    {
        if (result < 0)
            return result;
        auto* copy = new CImage;
        copy->Copy(picture, true, true);
        auto* wrapper = new CImageImpl;
        wrapper->SetImage(copy);
        *image = wrapper;
        return result;
    }
};

// The worker's chain, cut when the test says so.
class CManagerLink final : public paint::CServiceManagerProvider
{
public:
    IServiceManager* manager = nullptr;
    IServiceManager* GetServiceManager() override { return manager; }
};

// What the file-dialog stand-in saw and answers.
struct DialogScript
{
    int calls = 0;
    bool open = false;
    std::wstring filter;
    std::wstring fileName;
    std::wstring folder;
    DWORD flags = 0;
    const wchar_t* answer = nullptr;
};
DialogScript* g_dialogScript = nullptr;

// The filter as the system gets it, NULs shown as "|", up to the double NUL.
std::wstring ReadFilter(const wchar_t* filter)
{
    std::wstring text;
    if (filter == nullptr)
        return text;
    for (const wchar_t* part = filter; *part != L'\0'; part += wcslen(part) + 1) {
        text += part;
        text += L'|';
    }
    return text;
}

BOOL Answer(OPENFILENAMEW* record, bool open)
{
    DialogScript& script = *g_dialogScript;
    ++script.calls;
    script.open = open;
    script.filter = ReadFilter(record->lpstrFilter);
    script.fileName = record->lpstrFile != nullptr ? record->lpstrFile : L"";
    script.folder = record->lpstrInitialDir != nullptr ? record->lpstrInitialDir : L"";
    script.flags = record->Flags;
    if (script.answer == nullptr)
        return FALSE;
    wcsncpy(record->lpstrFile, script.answer, record->nMaxFile);
    return TRUE;
}
BOOL WINAPI AnswerOpen(OPENFILENAMEW* record)
{
    return Answer(record, true);
}
BOOL WINAPI AnswerSave(OPENFILENAMEW* record)
{
    return Answer(record, false);
}

class PluginImageServiceTest : public ::testing::Test
{
protected:
    PluginImageServiceTest() : m_service(&m_link) { m_link.manager = &m_manager; }
    void SetUp() override
    {
        g_dialogScript = &m_dialog;
        FileDialogSystem system;
        system.getOpenFileName = &AnswerOpen;
        system.getSaveFileName = &AnswerSave;
        m_previousDialogs = SetFileDialogSystem(system);
    }
    void TearDown() override
    {
        SetFileDialogSystem(m_previousDialogs);
        g_dialogScript = nullptr;
    }

    // The files in the test's folder.
    int FileCount() const
    {
        WIN32_FIND_DATAW data;
        const CString pattern = m_folder / L"*";
        HANDLE find = ::FindFirstFileW(pattern, &data);
        if (find == INVALID_HANDLE_VALUE)
            return 0;
        int count = 0;
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ++count;
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return count;
    }

    static bool ReadBack(const std::vector<uint8_t>& bytes, CImage& image)
    {
        CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
        Stream* stream = data.Get();
        if (bytes.empty() ||
            stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size() ||
            !stream->Seek(0, 0, nullptr))
            return false;
        CImageDataHelper reader(stream);
        return reader.DecodeImage(&image, 0) >= 0;
    }

    test::CTempFolder m_folder;
    CScriptedManager m_manager;
    CManagerLink m_link;
    CPluginImageService m_service;
    DialogScript m_dialog;
    FileDialogSystem m_previousDialogs;
};

TEST_F(PluginImageServiceTest, SaveImageWritesTheEncodedImageAndLeavesNoOtherFile)
{
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 13, 7, 32, true));
    const CString target = m_folder / L"picture.png";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(target, test::CTempFolder::Bytes("old contents")));

    EXPECT_TRUE(m_service.SaveImage(target, picture, L"png"));
    EXPECT_EQ(m_manager.encodeCalls, 1);
    EXPECT_EQ(m_manager.encodedExtension, L"png");
    CImage saved;
    ASSERT_TRUE(ReadBack(test::CTempFolder::ReadBytes(target), saved));
    EXPECT_EQ(pattern_images::Difference(picture, saved), "");
    EXPECT_EQ(FileCount(), 1);
}

// Encoding used to truncate the target first, so a failed encode left an
// empty file where the picture was.
TEST_F(PluginImageServiceTest, AFailedEncodeLeavesTheOldFileAsItWas)
{
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 8, 8, 24));
    const CString target = m_folder / L"kept.jpg";
    const std::vector<uint8_t> old = test::CTempFolder::Bytes("the picture that was there");
    ASSERT_TRUE(test::CTempFolder::WriteBytes(target, old));
    m_manager.encodeResult = -13;

    EXPECT_FALSE(m_service.SaveImage(target, picture, L"jpg"));
    EXPECT_EQ(test::CTempFolder::ReadBytes(target), old);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(PluginImageServiceTest, SaveImageRefusesWithoutWhatItNeeds)
{
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 4, 4, 24));
    CImage empty;
    const CString target = m_folder / L"new.png";
    struct RefusalRow
    {
        const char* name;
        bool cutChain;
        const CImage* image;
        const wchar_t* extension;
    };
    const RefusalRow rows[] = {{"no manager", true, &picture, L"png"},
                               {"no pixels", false, &empty, L"png"},
                               {"no extension", false, &picture, nullptr}};
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.name);
        m_link.manager = row.cutChain ? nullptr : &m_manager;
        EXPECT_FALSE(m_service.SaveImage(target, *row.image, row.extension));
        EXPECT_EQ(::GetFileAttributesW(target), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(m_manager.encodeCalls, 0);
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(PluginImageServiceTest, SaveImageIntoAMissingFolderFailsCleanly)
{
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 4, 4, 24));
    EXPECT_FALSE(m_service.SaveImage(m_folder / L"missing\\picture.png", picture, L"png"));
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(PluginImageServiceTest, LoadImageAsksTheHostWithThePathsExtension)
{
    ASSERT_TRUE(pattern_images::MakePattern(m_manager.picture, 6, 5, 24));
    CImage loaded;
    EXPECT_TRUE(m_service.LoadImage(L"C:\\pictures\\photo.jpeg", loaded));
    EXPECT_EQ(m_manager.loadedPath, L"C:\\pictures\\photo.jpeg");
    EXPECT_EQ(m_manager.loadedExtension, L"jpeg");
    EXPECT_EQ(pattern_images::Difference(m_manager.picture, loaded), "");
}

TEST_F(PluginImageServiceTest, LoadImageRefusesWithoutExtensionManagerOrHostImage)
{
    ASSERT_TRUE(pattern_images::MakePattern(m_manager.picture, 6, 5, 24));
    CImage loaded;
    EXPECT_FALSE(m_service.LoadImage(L"C:\\pictures\\photo", loaded));
    EXPECT_FALSE(m_service.LoadImage(nullptr, loaded));
    EXPECT_EQ(m_manager.loadCalls, 0);
    m_manager.loadResult = -14;
    EXPECT_FALSE(m_service.LoadImage(L"C:\\a.png", loaded));
    EXPECT_EQ(m_manager.loadCalls, 1);
    m_link.manager = nullptr;
    m_manager.loadResult = 0;
    EXPECT_FALSE(m_service.LoadImage(L"C:\\a.png", loaded));
    EXPECT_EQ(m_manager.loadCalls, 1);
    EXPECT_FALSE(loaded.IsValid());
}

TEST_F(PluginImageServiceTest, DecodeImageDataAnswersTheHostsResult)
{
    ASSERT_TRUE(pattern_images::MakePattern(m_manager.picture, 3, 9, 32, true));
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImage decoded;
    EXPECT_EQ(m_service.DecodeImageData(data.Get(), L"bmp", decoded), 0);
    EXPECT_EQ(m_manager.decodedExtension, L"bmp");
    EXPECT_EQ(pattern_images::Difference(m_manager.picture, decoded), "");

    m_manager.decodeResult = -14;
    EXPECT_EQ(m_service.DecodeImageData(data.Get(), L"bmp", decoded), -14);
    m_link.manager = nullptr;
    EXPECT_EQ(m_service.DecodeImageData(data.Get(), L"bmp", decoded), -1);
}

TEST_F(PluginImageServiceTest, OpenDialogListsEveryServicesOpenFiltersThenAllFiles)
{
    CListedService first(L"PNG Files(*.png)|*.png|", L"PNG|*.png|");
    CListedService plain;
    CListedService second(L"JPEG Files(*.jpg)|*.jpg", nullptr);
    m_manager.services = {&first, &plain, &second};
    m_dialog.answer = L"D:\\chosen\\b.jpg";
    CString path(L"C:\\start\\a.png");

    EXPECT_TRUE(m_service.ShowOpenDialog(nullptr, path));
    EXPECT_STREQ(path, L"D:\\chosen\\b.jpg");
    EXPECT_EQ(m_dialog.calls, 1);
    EXPECT_TRUE(m_dialog.open);
    EXPECT_EQ(m_dialog.filter, L"PNG Files(*.png)|*.png|JPEG Files(*.jpg)|*.jpg|All Files(*.*)|*.*|");
    EXPECT_EQ(m_dialog.fileName, L"a.png");
    EXPECT_EQ(m_dialog.folder.rfind(L"C:\\start", 0), 0u) << m_dialog.folder;
}

TEST_F(PluginImageServiceTest, SaveDialogListsSaveFiltersAndAsksBeforeOverwriting)
{
    CListedService first(L"open only|*.x|", L"PNG|*.png|");
    CListedService second(nullptr, L"BMP|*.bmp|");
    m_manager.services = {&first, &second};
    m_dialog.answer = L"C:\\out\\saved.bmp";
    CString path(L"C:\\out\\draft.png");

    EXPECT_TRUE(m_service.ShowSaveDialog(nullptr, path));
    EXPECT_STREQ(path, L"C:\\out\\saved.bmp");
    EXPECT_FALSE(m_dialog.open);
    EXPECT_EQ(m_dialog.filter, L"PNG|*.png|BMP|*.bmp|");
    EXPECT_EQ(m_dialog.fileName, L"draft.png");
    const DWORD wanted = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    EXPECT_EQ(m_dialog.flags & wanted, wanted);
}

TEST_F(PluginImageServiceTest, ACancelledDialogLeavesThePath)
{
    m_dialog.answer = nullptr;
    CString path(L"C:\\keep\\me.png");
    EXPECT_FALSE(m_service.ShowOpenDialog(nullptr, path));
    EXPECT_FALSE(m_service.ShowSaveDialog(nullptr, path));
    EXPECT_STREQ(path, L"C:\\keep\\me.png");
    EXPECT_EQ(m_dialog.calls, 2);
}

TEST_F(PluginImageServiceTest, ProcessorsComeFromEveryProcessorProviderInRegistrationOrder)
{
    CListedService first;
    CListedService second;
    auto* firstProvider = new test::CFakeProcessorProvider(&first);
    auto* secondProvider = new test::CFakeProcessorProvider(&second);
    const CKnownPtr<IProcessorProvider> ownFirst(firstProvider);
    const CKnownPtr<IProcessorProvider> ownSecond(secondProvider);
    IProcessor* a = firstProvider->Add(new test::CFakeProcessor(L"A", L""));
    IProcessor* b = secondProvider->Add(new test::CFakeProcessor(L"B", L""));
    IProcessor* c = secondProvider->Add(new test::CFakeProcessor(L"C", L""));
    // A provider of another kind in between is passed over.
    CListedService editorOnly;
    struct CEditorKindProvider final : public IEditorProvider
    {
        int QueryInterface(const GUID&, void**) override { return 0; }
        void Release() override {}
        const wchar_t* GetName() override { return L""; }
        const wchar_t* GetDescription() override { return L""; }
        int IsEnabled() override { return 1; }
        int SetEnabled(int) override { return 1; }
        int GetKind(GUID* kind) override
        {
            *kind = IID_IEditorProvider;
            return 1;
        }
        IService* GetService() override { return nullptr; }
        int EnumEditors(IEnumEditors**) override { return 0; }
    } editorProvider;
    first.providers = {firstProvider, &editorProvider};
    second.providers = {secondProvider};
    m_manager.services = {&first, &editorOnly, &second};

    const std::vector<IProcessor*>& processors = m_service.GetProcessors();
    EXPECT_EQ(processors, (std::vector<IProcessor*>{a, b, c}));
    // Gathered once: the host is not walked again.
    const int walks = first.enumCalls;
    EXPECT_EQ(&m_service.GetProcessors(), &processors);
    EXPECT_EQ(first.enumCalls, walks);
}

TEST_F(PluginImageServiceTest, WithoutAManagerNoProcessorsAndALaterCallStillLooks)
{
    CListedService service;
    auto* provider = new test::CFakeProcessorProvider(&service);
    const CKnownPtr<IProcessorProvider> own(provider);
    IProcessor* only = provider->Add(new test::CFakeProcessor(L"Only", L""));
    service.providers = {provider};
    m_manager.services = {&service};
    m_link.manager = nullptr;
    EXPECT_TRUE(m_service.GetProcessors().empty());
    m_link.manager = &m_manager;
    EXPECT_EQ(m_service.GetProcessors(), (std::vector<IProcessor*>{only}));
}

TEST_F(PluginImageServiceTest, AProcessorIsUsableOnlyWhileItsProviderAndServiceAreEnabled)
{
    CListedService service;
    auto* provider = new test::CFakeProcessorProvider(&service);
    const CKnownPtr<IProcessorProvider> own(provider);
    IProcessor* processor = provider->Add(new test::CFakeProcessor(L"P", L""));
    struct UsableRow
    {
        int providerEnabled;
        int serviceEnabled;
        bool usable;
    };
    const UsableRow rows[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
    for (const UsableRow& row : rows) {
        provider->enabled = row.providerEnabled;
        service.enabled = row.serviceEnabled;
        EXPECT_EQ(m_service.IsProcessorUsable(processor), row.usable)
            << row.providerEnabled << " " << row.serviceEnabled;
    }
    EXPECT_FALSE(m_service.IsProcessorUsable(nullptr));
    test::CFakeProcessor orphan(L"orphan", L"");
    EXPECT_FALSE(m_service.IsProcessorUsable(&orphan));
}

} // namespace plugin_image_service_tests
