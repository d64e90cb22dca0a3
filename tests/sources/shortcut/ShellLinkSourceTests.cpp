#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/shell/ShellFiles.h"
#include "services/basic/LocationAddress.h"
#include "services/model/ImageUpdate.h"
#include "sources/list/ContainerTestSupport.h"
#include "sources/shortcut/ServiceShellLink.h"
#include "image/data/ImageData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CListingController;
using test::CTempFolder;

std::vector<uint8_t> AllBytes(IImageData* data)
{
    std::vector<uint8_t> bytes(data->GetSize());
    data->Seek(0, 0, nullptr);
    if (!bytes.empty())
        bytes.resize(data->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

class ShellLinkSource : public test::CSourcesFixture
{
protected:
    ShellLinkSource()
    {
        MakePictures();
        WriteText(m_files / L"photo.jpg", "the photo's bytes");
        WriteText(m_files / L"notes.txt", "n");
        CreateDirectoryW(m_files / L"links", nullptr);
    }

    std::wstring Path(const wchar_t* name) { return std::wstring((m_files / name).GetText()); }

    // links\<name>.lnk pointing at target, made by the shell's own object.
    std::wstring Link(const wchar_t* name, const std::wstring& target)
    {
        EXPECT_TRUE(
            CreateShortcut(target.c_str(), name, nullptr, nullptr, nullptr, m_files / L"links", nullptr, 0))
            << "shortcut " << name;
        return Path((std::wstring(L"links\\") + name + L".lnk").c_str());
    }

    // The ShellLink service's providers: 0 the source, 1 the data provider.
    IProvider* LinkProvider(int index)
    {
        IService* service = Manager()->GetService(Manager()->GetServiceCount() - 1);
        EXPECT_STREQ(service->GetKey(), L"ShellLink");
        IProvider* raw = nullptr;
        IEnumProviders* providers = nullptr;
        if (service->EnumProviders(&providers) != 1)
            return nullptr;
        for (int i = 0; i <= index; ++i) {
            if (providers->Next(&raw) != 1)
                return nullptr;
        }
        return raw;
    }
    ISourceProvider* Provider() { return static_cast<ISourceProvider*>(LinkProvider(0)); }
    IDataProvider* DataProvider() { return static_cast<IDataProvider*>(LinkProvider(1)); }

    std::vector<std::wstring> Found(const std::wstring& location, int* result = nullptr)
    {
        CListingController controller;
        const int answer = Search(location.c_str(), controller);
        if (result != nullptr)
            *result = answer;
        EXPECT_FALSE(controller.HasCallback());
        return controller.Uris();
    }
};

// What is accepted: a shortcut to a folder, an image, a container a source
// opens, another shortcut or a list; in either spelling. What is not: a
// shortcut to a text file, to a target that is gone, a link URI with an
// authority, a file that is no shortcut.
TEST_F(ShellLinkSource, AcceptsShortcutsWhoseTargetsCanBeShown)
{
    WriteText(m_files / L"album.zip", "z");
    WriteText(m_files / L"gone.jpg", "g");
    const std::wstring folder = Link(L"folder", Path(L"pictures"));
    const std::wstring photo = Link(L"photo", Path(L"photo.jpg"));
    const std::wstring archive = Link(L"archive", Path(L"album.zip"));
    const std::wstring text = Link(L"text", Path(L"notes.txt"));
    const std::wstring gone = Link(L"gone", Path(L"gone.jpg"));
    ASSERT_TRUE(DeleteFileW(m_files / L"gone.jpg"));
    const std::wstring twice = Link(L"twice", folder);
    WriteText(m_files / L"links\\fake.lnk", "no shortcut");

    struct CCase
    {
        std::wstring text;
        bool accepted;
        std::wstring target;
    };
    const CCase cases[] = {
        {folder, true, Path(L"pictures")},
        {L"link:///" + folder, true, Path(L"pictures")},
        {L"LINK:///" + folder + L"/", true, Path(L"pictures")},
        {photo, true, Path(L"photo.jpg")},
        {archive, true, Path(L"album.zip")},
        {twice, true, folder},
        {text, false, L""},
        {gone, false, L""},
        {L"link://host/" + folder, false, L""},
        {Path(L"links\\fake.lnk"), false, L""},
        {Path(L"links\\missing.lnk"), false, L""},
        {Path(L"photo.jpg"), false, L""},
    };
    ISourceProvider* provider = Provider();
    ASSERT_NE(provider, nullptr);
    for (const CCase& c : cases) {
        CString target;
        EXPECT_EQ(ResolveLinkUri(Manager(), c.text.c_str(), nullptr, &target), c.accepted) << c.text;
        EXPECT_EQ(provider->CanSearch(c.text.c_str()), c.accepted ? 1 : 0) << c.text;
        int kind = -1;
        EXPECT_EQ(provider->IsContainer(c.text.c_str(), &kind), c.accepted ? 1 : 0) << c.text;
        CKnownPtr<CStringImpl> resolved(new CStringImpl());
        EXPECT_EQ(provider->ResolveUri(c.text.c_str(), resolved.Get()), c.accepted ? 1 : 0) << c.text;
        if (c.accepted) {
            EXPECT_EQ(kind, 1) << c.text;
            EXPECT_STREQ(target, c.target.c_str()) << c.text;
            EXPECT_STREQ(resolved->GetString(), c.target.c_str()) << c.text;
        }
        EXPECT_EQ(DataProvider()->CanRead(c.text.c_str()), c.accepted ? 1 : 0) << c.text;
    }

    // The worker itself refuses what the provider refuses.
    ISourceService* raw = nullptr;
    ASSERT_EQ(provider->CreateService(&raw), 1);
    CKnownPtr<ISourceService> worker(raw);
    EXPECT_EQ(worker->Search(folder.c_str()), kResultFail) << "no controller";
    CListingController controller;
    worker->SetController(&controller);
    EXPECT_EQ(worker->Search(gone.c_str()), kResultFail);
    EXPECT_EQ(worker->Search(text.c_str()), kResultFail);
    EXPECT_EQ(worker->Search(L""), kResultFail);
    EXPECT_TRUE(controller.items.empty());
}

// A shortcut lists what its target's own source lists, with that source's
// URIs; its parent is the folder that holds the target.
TEST_F(ShellLinkSource, ListsTheTargetAsItsOwnSourceDoes)
{
    WriteText(m_files / L"album.zip", "z");
    const std::wstring list = Path(L"show.lst");
    ASSERT_TRUE(WriteListFile(
        list.c_str(), {CString(Path(L"photo.jpg").c_str()), CString(Path(L"pictures").c_str())}, true));
    const std::wstring folder = Link(L"folder", Path(L"pictures"));
    const struct
    {
        std::wstring shortcut;
        std::wstring target;
    } cases[] = {
        {folder, Path(L"pictures")},
        {L"link:///" + folder, Path(L"pictures")},
        {Link(L"photo", Path(L"photo.jpg")), Path(L"photo.jpg")},
        {Link(L"archive", Path(L"album.zip")), Path(L"album.zip")},
        {Link(L"list", list), list},
        {Link(L"twice", folder), Path(L"pictures")},
    };
    for (const auto& c : cases) {
        int result = 1;
        const std::vector<std::wstring> found = Found(c.shortcut, &result);
        EXPECT_EQ(result, kResultOk) << c.shortcut;
        EXPECT_EQ(found, Found(c.target)) << c.shortcut;
        EXPECT_FALSE(found.empty()) << c.shortcut;
    }
    EXPECT_EQ(Found(folder).size(), 3u); // inner, a.jpg, b.png

    CKnownPtr<CStringImpl> parent(new CStringImpl());
    ASSERT_EQ(Provider()->GetParentUri(folder.c_str(), parent.Get()), 1);
    CKnownPtr<CStringImpl> expected(new CStringImpl());
    ASSERT_TRUE(GetFolderSourceUri(Path(L"pictures").c_str(), expected.Get()));
    EXPECT_STREQ(parent->GetString(), expected->GetString());
    EXPECT_EQ(Provider()->GetParentUri(Path(L"notes.txt").c_str(), parent.Get()), 0);
}

// The data of a shortcut is its target's, with the target's format.
TEST_F(ShellLinkSource, ReadsTheTargetsDataAndFormat)
{
    const std::wstring photo = Link(L"photo", Path(L"photo.jpg"));
    for (const std::wstring& location : {photo, L"link:///" + photo, Link(L"twice", photo)}) {
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        IImageData* raw = nullptr;
        ASSERT_EQ(Manager()->ReadData(nullptr, location.c_str(), nullptr, update.Get(), &raw), kResultOk)
            << location;
        CKnownPtr<IImageData> data(raw);
        EXPECT_EQ(AllBytes(data.Get()), CTempFolder::ReadBytes(m_files / L"photo.jpg")) << location;
        EXPECT_STREQ(update->GetFormat(), L"jpg") << location;
        EXPECT_NE(update->GetMask() & kUpdateFormat, 0u) << location;
    }

    // The data worker itself refuses a shortcut that does not resolve.
    IDataService* rawWorker = nullptr;
    ASSERT_EQ(DataProvider()->CreateService(&rawWorker), 1);
    CKnownPtr<IDataService> worker(rawWorker);
    const std::wstring text = Link(L"text", Path(L"notes.txt"));
    IImageData* raw = nullptr;
    CDataServiceParam param;
    param.uri = text.c_str();
    param.data = &raw;
    EXPECT_EQ(worker->Execute(&param), kResultNotSupported);
    EXPECT_EQ(raw, nullptr);
    param.uri = L"";
    EXPECT_EQ(worker->Execute(&param), kResultFail);
}

// Shortcuts in a ring are never accepted, and a shortcut to a list that
// names the shortcut lists the list's other items once: both end.
TEST_F(ShellLinkSource, CyclesThroughShortcutsEnd)
{
    // ring: first -> second -> first. The second is made first, pointing at
    // the photo, then pointed at the first.
    const std::wstring second = Link(L"second", Path(L"photo.jpg"));
    const std::wstring first = Link(L"first", second);
    Link(L"second", first);
    CString target;
    ASSERT_TRUE(ResolveShortcut(second.c_str(), target));
    ASSERT_STREQ(target, first.c_str());
    EXPECT_FALSE(ResolveLinkUri(Manager(), first.c_str(), nullptr, nullptr));
    EXPECT_EQ(Provider()->CanSearch(second.c_str()), 0);
    EXPECT_TRUE(Found(first).empty());

    // loop.lst names the photo and a shortcut to loop.lst itself.
    const std::wstring list = Path(L"loop.lst");
    const std::wstring back = Path(L"links\\back.lnk");
    ASSERT_TRUE(
        WriteListFile(list.c_str(), {CString(Path(L"photo.jpg").c_str()), CString(back.c_str())}, true));
    ASSERT_EQ(Link(L"back", list), back);
    EXPECT_EQ(Found(back), (std::vector<std::wstring>{Path(L"photo.jpg")}));
    EXPECT_EQ(Found(list), (std::vector<std::wstring>{Path(L"photo.jpg")}));
}

} // namespace
