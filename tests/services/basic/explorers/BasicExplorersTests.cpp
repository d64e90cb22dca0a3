// The Basic service's explorers: the list the provider hands out, what each
// explorer answers, and every worker's run against a scripted prompter, with
// new image files written at every bit depth and decoded back.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataFile.h"
#include "image/raster/Image.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/EncodeProviderBasic.h"
#include "services/basic/ExplorerProviderBasic.h"
#include "services/basic/explorers/ContextMenuExplorersBasic.h"
#include "services/basic/explorers/NewImageFile.h"
#include "services/basic/explorers/ScriptedExplorerPrompter.h"
#include "services/manager/FakeServices.h"
#include "services/model/ExplorerParams.h"
#include "support/FakeServiceManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kSaveFilter[] = L"PNG File(*.png)|*.png|BMP File(*.bmp)|*.bmp|";

// Encodes through the Basic encoder, as the program's manager does.
class CEncodingManager : public test::CFakeServiceManager
{
public:
    int HasEncodeProvider(const wchar_t* extension) override { return m_encoder->IsSupported(extension); }
    IEncodeProvider* FindEncodeProvider(const wchar_t* extension) override
    {
        return m_encoder->IsSupported(extension) ? m_encoder.Get() : nullptr;
    }
    int GetSaveFilter(IString* filter) override
    {
        if (filter == nullptr)
            return 0;
        filter->SetString(kSaveFilter);
        return 1;
    }

private:
    CBasicServiceAccess m_access;
    CKnownPtr<CEncodeProviderBasic> m_encoder{new CEncodeProviderBasic(nullptr, &m_access)};
};

// A result text the caller owns, as the program hands them.
class CAnswer
{
public:
    IString* Get() { return m_text.Get(); }
    std::wstring Text() const { return m_text->GetString(); }

private:
    CKnownPtr<CStringImpl> m_text{new CStringImpl(L"unchanged")};
};

struct ExplorerRow
{
    const wchar_t* key;
    const GUID* kind;
    const wchar_t* name;
    int order;
};

// The enumerator's order, after the on-site pane's place.
const ExplorerRow kExplorers[] = {
    {L"FileNewExplorer", &IID_IOpenExplorer, L"File", 0},
    {L"FileOpenExplorer", &IID_IOpenExplorer, L"Files", 0},
    {L"FolderOpenExplorer", &IID_IOpenExplorer, L"Folder", 1},
    {L"FolderStorageExplorer", &IID_IStorageFolderExplorer, L"Folder", 1},
    {L"FileStorageExplorer", &IID_IStorageFileExplorer, L"File", 0},
    {L"FileNewContextExplorer", &IID_IContextMenuExplorer, L"New File", 0},
    {L"FolderNewExplorer", &IID_IContextMenuExplorer, L"New Folder", 0},
    {L"MailStorageExplorer", &IID_IStorageFileExplorer, L"Mail Recipient", 0},
};

class BasicExplorersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        IEnumExplorers* raw = nullptr;
        ASSERT_EQ(m_provider->EnumExplorers(&raw), 1);
        m_explorers = raw;
    }

    // The explorer of that key, lent by the enumerator.
    IExplorer* Find(const wchar_t* key)
    {
        m_explorers->Reset();
        IExplorer* explorer = nullptr;
        while (m_explorers->Next(&explorer)) {
            if (explorer != nullptr && std::wstring(explorer->GetKey()) == key)
                return explorer;
        }
        ADD_FAILURE() << "no explorer " << std::string(key, key + wcslen(key));
        return nullptr;
    }

    template <class TKind, class TSession> CKnownPtr<TSession> Session(const wchar_t* key, const GUID& kind)
    {
        void* part = nullptr;
        IExplorer* explorer = Find(key);
        EXPECT_NE(explorer, nullptr);
        if (explorer == nullptr || !explorer->QueryInterface(kind, &part))
            return CKnownPtr<TSession>();
        TSession* session = nullptr;
        EXPECT_EQ(static_cast<TKind*>(part)->CreateService(&session), 1);
        return CKnownPtr<TSession>(session);
    }
    CKnownPtr<IOpenExplorerService> Open(const wchar_t* key)
    {
        return Session<IOpenExplorer, IOpenExplorerService>(key, IID_IOpenExplorer);
    }
    CKnownPtr<IStorageFileExplorerService> StorageFile(const wchar_t* key)
    {
        return Session<IStorageFileExplorer, IStorageFileExplorerService>(key, IID_IStorageFileExplorer);
    }
    CKnownPtr<IContextMenuExplorerService> ContextMenu(const wchar_t* key)
    {
        return Session<IContextMenuExplorer, IContextMenuExplorerService>(key, IID_IContextMenuExplorer);
    }
    IContextMenuExplorer* ContextMenuExplorer(const wchar_t* key)
    {
        void* part = nullptr;
        IExplorer* explorer = Find(key);
        return explorer != nullptr && explorer->QueryInterface(IID_IContextMenuExplorer, &part)
                   ? static_cast<IContextMenuExplorer*>(part)
                   : nullptr;
    }

    test::CScriptedExplorerPrompter m_prompter;
    CEncodingManager m_manager;
    CKnownPtr<test::CFakeService> m_service{new test::CFakeService(L"Basic")};
    CKnownPtr<CExplorerProviderBasic> m_provider{new CExplorerProviderBasic(m_service.Get())};
    IEnumExplorers* m_explorers = nullptr;
    test::CTempFolder m_folder;
};

TEST_F(BasicExplorersTest, ListsTheEightOffSiteExplorersInOrderWithTheMailExplorerLast)
{
    m_explorers->Reset();
    std::vector<IExplorer*> listed;
    IExplorer* explorer = nullptr;
    while (m_explorers->Next(&explorer))
        listed.push_back(explorer);
    // The on-site "My Computer" pane leads the list.
    ASSERT_FALSE(listed.empty());
    EXPECT_STREQ(listed.front()->GetKey(), L"FileSystemOnSiteExplorer");
    listed.erase(listed.begin());
    ASSERT_EQ(listed.size(), std::size(kExplorers));
    for (size_t i = 0; i < listed.size(); ++i) {
        const ExplorerRow& row = kExplorers[i];
        SCOPED_TRACE(i);
        ASSERT_NE(listed[i], nullptr);
        EXPECT_STREQ(listed[i]->GetKey(), row.key);
        EXPECT_STREQ(listed[i]->GetName(), row.name);
        EXPECT_EQ(listed[i]->GetOrder(), row.order);
        EXPECT_EQ(listed[i]->GetProvider(), m_provider.Get());
        GUID kind{};
        EXPECT_EQ(listed[i]->GetKind(&kind), 1);
        EXPECT_TRUE(SameGuid(kind, *row.kind));
        EXPECT_EQ(listed[i]->GetKind(nullptr), 0);
        // Every one answers the off-site part and its kind with itself.
        void* offSite = nullptr;
        void* kindPart = nullptr;
        ASSERT_EQ(listed[i]->QueryInterface(IID_IOffSiteExplorer, &offSite), 1);
        ASSERT_EQ(listed[i]->QueryInterface(*row.kind, &kindPart), 1);
        EXPECT_EQ(offSite, kindPart);
        EXPECT_EQ(static_cast<IOffSiteExplorer*>(offSite)->OpensDialog(), 1);
        EXPECT_EQ(listed[i]->QueryInterface(IID_IOnSiteExplorer, &offSite), 0);
    }
}

TEST_F(BasicExplorersTest, HandsOutTheSameEnumeratorWhereItStands)
{
    m_explorers->Reset();
    IExplorer* first = nullptr;
    ASSERT_EQ(m_explorers->Next(&first), 1);
    IEnumExplorers* again = nullptr;
    ASSERT_EQ(m_provider->EnumExplorers(&again), 1);
    EXPECT_EQ(again, m_explorers);
    IExplorer* second = nullptr;
    ASSERT_EQ(again->Next(&second), 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_provider->EnumExplorers(nullptr), 0);
}

TEST_F(BasicExplorersTest, OnlyTheNewFileExplorerCreatesNew)
{
    for (const wchar_t* key : {L"FileNewExplorer", L"FileOpenExplorer", L"FolderOpenExplorer"}) {
        void* part = nullptr;
        ASSERT_EQ(Find(key)->QueryInterface(IID_IOpenExplorer, &part), 1);
        EXPECT_EQ(static_cast<IOpenExplorer*>(part)->CreatesNew(), std::wstring(key) == L"FileNewExplorer");
        EXPECT_EQ(static_cast<IOpenExplorer*>(part)->CreateService(nullptr), 0);
    }
}

TEST_F(BasicExplorersTest, WorkersAnswerTheirExplorerAndInterface)
{
    CKnownPtr<IOpenExplorerService> session = Open(L"FileOpenExplorer");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->GetExplorer(), Find(L"FileOpenExplorer"));
    void* part = nullptr;
    EXPECT_EQ(session->QueryInterface(IID_IOpenExplorerService, &part), 1);
    EXPECT_EQ(part, session.Get());
    EXPECT_EQ(session->QueryInterface(IID_IStorageFileExplorerService, &part), 0);
    EXPECT_EQ(session->Run(nullptr), 0);
}

TEST_F(BasicExplorersTest, OneChosenFileIsAnsweredWithoutQuotes)
{
    m_prompter.openPaths = {L"C:\\pictures\\a b.jpg"};
    CAnswer address;
    COpenExplorerParam param;
    param.filter = L"JPG File(*.jpg)|*.jpg|";
    param.address = address.Get();
    EXPECT_EQ(Open(L"FileOpenExplorer")->Run(&param), 1);
    EXPECT_EQ(address.Text(), L"C:\\pictures\\a b.jpg");
    EXPECT_EQ(m_prompter.openFilter, L"All Files(*.*)|*.*|JPG File(*.jpg)|*.jpg|");
}

TEST_F(BasicExplorersTest, SeveralChosenFilesAreQuotedAndJoinedByOneBlank)
{
    m_prompter.openPaths = {L"C:\\a.jpg", L"C:\\b c.png"};
    CAnswer address;
    COpenExplorerParam param;
    param.address = address.Get();
    EXPECT_EQ(Open(L"FileOpenExplorer")->Run(&param), 1);
    EXPECT_EQ(address.Text(), L"\"C:\\a.jpg\" \"C:\\b c.png\"");
    // A request without a filter still gets the all-files entry.
    EXPECT_EQ(m_prompter.openFilter, L"All Files(*.*)|*.*|");
}

TEST_F(BasicExplorersTest, CancelledOrUnanswerableRunsAnswerZeroAndWriteNothing)
{
    CAnswer address;
    COpenExplorerParam param;
    param.address = address.Get();
    m_prompter.confirmOpen = false;
    m_prompter.openPaths = {L"C:\\a.jpg"};
    EXPECT_EQ(Open(L"FileOpenExplorer")->Run(&param), 0);
    EXPECT_EQ(Open(L"FolderOpenExplorer")->Run(&param), 0);
    EXPECT_EQ(address.Text(), L"unchanged");
    // Without a result text there is nothing to answer into.
    m_prompter.confirmOpen = true;
    m_prompter.folder = L"C:\\pictures";
    param.address = nullptr;
    EXPECT_EQ(Open(L"FileOpenExplorer")->Run(&param), 0);
    EXPECT_EQ(Open(L"FolderOpenExplorer")->Run(&param), 0);
}

TEST_F(BasicExplorersTest, FolderExplorersAnswerTheChosenFolder)
{
    m_prompter.folder = L"C:\\pictures\\holiday";
    CAnswer address;
    COpenExplorerParam open;
    open.address = address.Get();
    EXPECT_EQ(Open(L"FolderOpenExplorer")->Run(&open), 1);
    EXPECT_EQ(address.Text(), L"C:\\pictures\\holiday");

    CKnownPtr<IStorageFolderExplorerService> storage =
        Session<IStorageFolderExplorer, IStorageFolderExplorerService>(L"FolderStorageExplorer",
                                                                       IID_IStorageFolderExplorer);
    CAnswer folder;
    CStorageFolderExplorerParam param;
    param.folder = folder.Get();
    EXPECT_EQ(storage->Run(&param), 1);
    EXPECT_EQ(folder.Text(), L"C:\\pictures\\holiday");
}

TEST_F(BasicExplorersTest, SaveToFileSplitsTheChosenPathAndHandsTheExtraTextBack)
{
    m_prompter.savePath = L"C:\\out\\photo.final.png";
    CAnswer folder, name, extension, extra;
    CStorageFileExplorerParam param;
    param.filter = kSaveFilter;
    param.fileName = L"photo.jpg";
    param.extra = L"keep me";
    param.answerFolder = folder.Get();
    param.answerFileName = name.Get();
    param.answerExtension = extension.Get();
    param.answerExtra = extra.Get();
    EXPECT_EQ(StorageFile(L"FileStorageExplorer")->Run(&param), 1);
    EXPECT_EQ(folder.Text(), L"C:\\out\\");
    EXPECT_EQ(name.Text(), L"photo.final.png");
    EXPECT_EQ(extension.Text(), L"png");
    EXPECT_EQ(extra.Text(), L"keep me");
    EXPECT_EQ(m_prompter.saveInitialName, L"photo.jpg");
    EXPECT_EQ(m_prompter.saveFilter, kSaveFilter);
    EXPECT_EQ(m_prompter.saveFlags, kExplorerSaveFlags);

    m_prompter.savePath.clear();
    EXPECT_EQ(StorageFile(L"FileStorageExplorer")->Run(&param), 0);
}

struct MailCase
{
    const wchar_t* initialName;
    int run;
    const wchar_t* fileName;
    const wchar_t* extension;
};

TEST_F(BasicExplorersTest, MailExplorerAnswersTheMailFolderWithoutADialog)
{
    const MailCase cases[] = {
        {L"photo.png", 1, L"photo.png", L"png"}, {L"photo", 1, L"photo", L"jpg"},
        {L"photo.", 1, L"photo.", L"jpg"},       {nullptr, 1, L"Untitled.jpg", L"jpg"},
        {L"", 0, L"unchanged", L"unchanged"},
    };
    for (const MailCase& c : cases) {
        SCOPED_TRACE(c.initialName != nullptr ? std::wstring(c.initialName) : L"(none)");
        CAnswer folder, name, extension, extra;
        CStorageFileExplorerParam param;
        param.fileName = c.initialName;
        param.extra = L"x";
        param.answerFolder = folder.Get();
        param.answerFileName = name.Get();
        param.answerExtension = extension.Get();
        param.answerExtra = extra.Get();
        EXPECT_EQ(StorageFile(L"MailStorageExplorer")->Run(&param), c.run);
        EXPECT_EQ(folder.Text(), c.run ? L"mail:" : L"unchanged");
        EXPECT_EQ(name.Text(), c.fileName);
        EXPECT_EQ(extension.Text(), c.extension);
    }
    EXPECT_TRUE(m_prompter.asked.empty());
}

TEST_F(BasicExplorersTest, ContextMenuExplorersApplyOnlyToAnExistingFolderByPathOrFileUrl)
{
    const CString file = m_folder / L"picture.png";
    CKernelHandle handle(CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_NE(handle.Get(), INVALID_HANDLE_VALUE);
    handle.Close();
    CString folderUrl(L"file:///");
    folderUrl += m_folder.Path();
    CString foldersUri(L"folders:///");
    foldersUri += m_folder.Path();
    struct Case
    {
        const wchar_t* uri;
        int flag;
        int applicable;
    } cases[] = {
        {m_folder.Path(), 0, 1},     {folderUrl, 0, 1}, {m_folder.Path(), 1, 0},
        {foldersUri, 0, 0},          {file, 0, 0},      {L"C:\\no such folder here\\", 0, 0},
        {L"zip:///C:\\a.zip", 0, 0}, {L"", 0, 0},       {nullptr, 0, 0},
    };
    for (const wchar_t* key : {L"FileNewContextExplorer", L"FolderNewExplorer"}) {
        IContextMenuExplorer* explorer = ContextMenuExplorer(key);
        ASSERT_NE(explorer, nullptr);
        EXPECT_EQ(explorer->UsesSelection(), 0);
        EXPECT_EQ(explorer->Reserved11(), 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.uri != nullptr ? std::wstring(c.uri) : L"(null)");
            EXPECT_EQ(explorer->IsApplicable(c.uri, c.flag, nullptr), c.applicable);
            if (!c.applicable) {
                EXPECT_EQ(ContextMenu(key)->Run(nullptr, c.uri, c.flag, nullptr), 0);
            }
        }
    }
    EXPECT_TRUE(m_prompter.asked.empty());
}

TEST_F(BasicExplorersTest, NewFolderProposesTheFirstFreeNumberedName)
{
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"New Folder", nullptr));
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"New Folder (1)", nullptr));
    m_prompter.enteredName = L"Holiday";
    EXPECT_EQ(ContextMenu(L"FolderNewExplorer")->Run(nullptr, m_folder.Path(), 0, nullptr), 1);
    EXPECT_EQ(m_prompter.proposedName, L"New Folder (2)");
    EXPECT_EQ(m_prompter.nameCaption, L"Folder Name");
    EXPECT_NE(GetFileAttributesW(m_folder / L"Holiday"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(BasicExplorersTest, NewFolderReplacesForbiddenCharactersAndRefusesAnEmptyName)
{
    struct Case
    {
        const wchar_t* entered;
        int run;
        const wchar_t* created;
    } cases[] = {
        {L"a/b", 1, L"a_b"},
        {L"*?:", 1, L"___"},
        {L"", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        m_prompter.enteredName = c.entered;
        EXPECT_EQ(ContextMenu(L"FolderNewExplorer")->Run(nullptr, m_folder.Path(), 0, nullptr), c.run);
        if (c.created != nullptr) {
            const DWORD attributes = GetFileAttributesW(m_folder / c.created);
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
            EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
        }
    }
    EXPECT_TRUE(m_prompter.errors.empty());
    // The first proposal in an empty folder is the plain name.
    EXPECT_EQ(m_prompter.proposedName, L"New Folder");
}

TEST_F(BasicExplorersTest, NewFolderThatCannotBeCreatedIsReported)
{
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"Taken", nullptr));
    m_prompter.enteredName = L"Taken";
    EXPECT_EQ(ContextMenu(L"FolderNewExplorer")->Run(nullptr, m_folder.Path(), 0, nullptr), 0);
    ASSERT_EQ(m_prompter.errors.size(), 1u);
    EXPECT_EQ(m_prompter.errors[0],
              L"Failed to create folder \"Taken\"! Please check whether the folder with "
              L"the same name exists or not.");
    // A cancelled entry creates nothing and says nothing.
    m_prompter.confirmName = false;
    EXPECT_EQ(ContextMenu(L"FolderNewExplorer")->Run(nullptr, m_folder.Path(), 0, nullptr), 0);
    EXPECT_EQ(m_prompter.errors.size(), 1u);
}

// Decodes a written file with the codec of its format.
template <class TCodec> bool DecodeFile(const CString& path, TCodec& image)
{
    CKnownPtr<CImageDataFile> file(new CImageDataFile);
    if (!file->Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return false;
    return image.Decode(file.Get(), 0) >= 0;
}

uint32_t ColorAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

struct DepthCase
{
    int bits;
    uint32_t color;
    // What a pixel decodes to.
    uint32_t expected;
};

TEST_F(BasicExplorersTest, NewImageFilesAreWrittenAtEveryBitDepth)
{
    const DepthCase cases[] = {
        {1, 0xFFFFFFFFu, 0xFFFFFF}, {1, 0xFF000000u, 0x000000},  {4, 0xFFFF0000u, 0xFF0000},
        {8, 0xFF0000FFu, 0x0000FF}, {24, 0xFF123456u, 0x123456}, {32, 0xFF00FF00u, 0x00FF00},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.bits);
        const CString path = m_folder / (std::wstring(L"new") + std::to_wstring(c.bits) + L"-" +
                                         std::to_wstring(c.color) + L".bmp")
                                            .c_str();
        const CNewImageOptions options{7, 5, c.bits, c.color};
        ASSERT_EQ(CreateNewImageFile(&m_manager, path, options), 1);
        CImageBMP image;
        ASSERT_TRUE(DecodeFile(path, image));
        EXPECT_EQ(image.GetWidth(), 7);
        EXPECT_EQ(image.GetHeight(), 5);
        EXPECT_EQ(ColorAt(image, 0, 0), c.expected);
        EXPECT_EQ(ColorAt(image, 6, 4), c.expected);
    }
    EXPECT_TRUE(m_prompter.errors.empty());
}

TEST_F(BasicExplorersTest, PaletteImagesMakeATranslucentBackgroundTheTransparentEntry)
{
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        CImage image;
        ASSERT_TRUE(CreateBlankImage(CNewImageOptions{3, 2, bits, 0x00FFFFFFu}, image));
        ASSERT_TRUE(image.HasTransparentIndex());
        EXPECT_EQ(image.GetPaletteEntry(static_cast<uint8_t>(image.GetTransparentIndex())) & 0xFFFFFF,
                  0xFFFFFFu);
        EXPECT_EQ(image.GetPixelIndex(0, 0), image.GetTransparentIndex());
        // An opaque colour marks nothing.
        CImage opaque;
        ASSERT_TRUE(CreateBlankImage(CNewImageOptions{3, 2, bits, 0xFFFFFFFFu}, opaque));
        EXPECT_FALSE(opaque.HasTransparentIndex());
    }
    CImage image;
    ASSERT_TRUE(CreateBlankImage(CNewImageOptions{3, 2, 1, 0xFFFFFFFFu}, image));
    EXPECT_EQ(image.GetPaletteEntry(0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.GetPaletteEntry(1) & 0xFFFFFF, 0xFFFFFFu);
    // The true-colour depths get the fill alone, alpha included at 32 bits.
    ASSERT_TRUE(CreateBlankImage(CNewImageOptions{3, 2, 32, 0x80102030u}, image));
    EXPECT_EQ(image.GetPixelColor(2, 1, true), 0x80102030u);
}

TEST_F(BasicExplorersTest, NewImageFileFailuresAreReportedAndWriteNothing)
{
    struct Case
    {
        const wchar_t* name;
        CNewImageOptions options;
        const wchar_t* error;
    } cases[] = {
        {L"x.xyz", {4, 4, 24, 0xFFFFFFFFu}, L"No encode provider is found for the format you selected."},
        {L"noextension",
         {4, 4, 24, 0xFFFFFFFFu},
         L"No encode provider is found for the format you selected."},
        {L"zero.png",
         {0, 4, 24, 0xFFFFFFFFu},
         L"Failed to create image with the options you selected. Please confirm the options and try again."},
        {L"depth.png",
         {4, 4, 16, 0xFFFFFFFFu},
         L"Failed to create image with the options you selected. Please confirm the options and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.errors.clear();
        const CString path = m_folder / c.name;
        EXPECT_EQ(CreateNewImageFile(&m_manager, path, c.options), 0);
        ASSERT_EQ(m_prompter.errors.size(), 1u);
        EXPECT_EQ(m_prompter.errors[0], c.error);
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    }
    m_prompter.errors.clear();
    const CString unreachable = m_folder / L"missing folder\\new.png";
    EXPECT_EQ(CreateNewImageFile(&m_manager, unreachable, CNewImageOptions{4, 4, 24, 0xFFFFFFFFu}), 0);
    ASSERT_EQ(m_prompter.errors.size(), 1u);
    EXPECT_EQ(m_prompter.errors[0],
              std::wstring(L"Failed to save image to file ") + unreachable.GetText() + L".");
}

TEST_F(BasicExplorersTest, NewFileExplorerWritesTheImageAndAnswersItsPath)
{
    const CString path = m_folder / L"fresh.png";
    m_prompter.savePath = path.GetText();
    m_prompter.newImage = CNewImageOptions{9, 4, 24, 0xFF00FF00u};
    CAnswer address;
    COpenExplorerParam param;
    param.filter = kSaveFilter;
    param.flags = kOpenExplorerFlagColorManagement;
    param.address = address.Get();
    EXPECT_EQ(Open(L"FileNewExplorer")->Run(&param), 1);
    EXPECT_EQ(address.Text(), path.GetText());
    EXPECT_EQ(m_prompter.saveFilter, kSaveFilter);
    EXPECT_EQ(m_prompter.saveInitialName, L"");
    EXPECT_EQ(m_prompter.saveFlags, kExplorerSaveFlags);
    // The dialog starts from nothing at 24 bits on opaque white, with the
    // request's colour option.
    EXPECT_EQ(m_prompter.newImageStart.width, 0);
    EXPECT_EQ(m_prompter.newImageStart.height, 0);
    EXPECT_EQ(m_prompter.newImageStart.bitsPerPixel, 24);
    EXPECT_EQ(m_prompter.newImageStart.backgroundColor, 0xFFFFFFFFu);
    EXPECT_EQ(m_prompter.newImageColorOption, 1);
    CImagePNG image;
    ASSERT_TRUE(DecodeFile(path, image));
    EXPECT_EQ(image.GetWidth(), 9);
    EXPECT_EQ(image.GetHeight(), 4);
    EXPECT_EQ(ColorAt(image, 8, 3), 0x00FF00u);
}

TEST_F(BasicExplorersTest, NewFileExplorerCancelledInEitherDialogWritesNothing)
{
    const CString path = m_folder / L"never.png";
    CAnswer address;
    COpenExplorerParam param;
    param.address = address.Get();
    EXPECT_EQ(Open(L"FileNewExplorer")->Run(&param), 0);
    EXPECT_EQ(m_prompter.asked, std::vector<std::wstring>{L"save"});
    m_prompter.savePath = path.GetText();
    m_prompter.confirmNewImage = false;
    EXPECT_EQ(Open(L"FileNewExplorer")->Run(&param), 0);
    EXPECT_EQ(address.Text(), L"unchanged");
    EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
}

TEST_F(BasicExplorersTest, NewFileHereStartsInTheFolderWithTheServicesSaveFilter)
{
    const CString path = m_folder / L"here.bmp";
    m_prompter.savePath = path.GetText();
    m_prompter.newImage = CNewImageOptions{2, 3, 8, 0xFFFFFFFFu};
    EXPECT_EQ(ContextMenu(L"FileNewContextExplorer")->Run(nullptr, m_folder.Path(), 0, nullptr), 1);
    EXPECT_EQ(m_prompter.saveFolder, m_folder.Path().GetText());
    EXPECT_EQ(m_prompter.saveFilter, kSaveFilter);
    EXPECT_EQ(m_prompter.newImageColorOption, 0);
    CImageBMP image;
    ASSERT_TRUE(DecodeFile(path, image));
    EXPECT_EQ(image.GetBitCount(), 8);
    EXPECT_EQ(ColorAt(image, 1, 2), 0xFFFFFFu);
}

} // namespace
