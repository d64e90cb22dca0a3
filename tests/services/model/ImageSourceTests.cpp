#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/shell/SystemUtilities.h"
#include "image/metadata/ImageAttributes.h"
#include "services/model/CachedFileLocation.h"
#include "services/model/ImageSourceCachedFile.h"
#include "services/model/ImageSourceLocalFile.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/ImageUpdate.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CCountedAttributes : public CImageAttributes
{
public:
    explicit CCountedAttributes(int* destroyed) : m_destroyed(destroyed) {}

protected:
    ~CCountedAttributes() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// A location of another kind than the cached-file one.
class COtherLocation : public ILocation
{
public:
    explicit COtherLocation(int* destroyed) : m_destroyed(destroyed) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_ILocation))
            return 0;
        if (object != nullptr)
            *object = this;
        return 1;
    }
    void Release() override { delete this; }
    ILocation* Clone() override { return new COtherLocation(m_destroyed); }
    const wchar_t* GetText3() override { return L""; }
    int GetValue4() override { return 0; }
    const wchar_t* GetText5() override { return L""; }

protected:
    virtual ~COtherLocation() { ++*m_destroyed; }

private:
    int* m_destroyed;
};

std::wstring Text(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : std::wstring(L"<null>");
}

TEST(ImageSource, ANewSourceKnowsNothingYet)
{
    CKnownPtr<CImageSourceBase> source(new CImageSourceVirtualFile(nullptr));
    EXPECT_EQ(source->GetWidth(), 0);
    EXPECT_EQ(source->GetHeight(), 0);
    EXPECT_EQ(source->GetFileSize(), -1);
    uint64_t time = 5;
    EXPECT_EQ(source->GetModifiedTime(&time), 1);
    EXPECT_EQ(time, 0u);
    EXPECT_EQ(source->GetCreatedTime(&time), 1);
    EXPECT_EQ(time, 0u);
    EXPECT_EQ(source->GetFrameCount(), -1);
    EXPECT_EQ(source->GetItemFlags(), 0);
    EXPECT_EQ(source->GetAttributes(), nullptr);
    EXPECT_EQ(source->GetLocation(), nullptr);
    EXPECT_EQ(Text(source->GetUri()), L"");
    EXPECT_EQ(Text(source->GetDecryptedName()), L"");
    EXPECT_EQ(source->Reserved24(), -7);
}

TEST(ImageSource, SettersRefuseWhatTheyCannotTake)
{
    CKnownPtr<CImageSourceBase> source(new CImageSourceVirtualFile(nullptr));
    ASSERT_EQ(source->SetWidth(10), 1);
    EXPECT_EQ(source->SetWidth(-1), 0);
    EXPECT_EQ(source->GetWidth(), 10);
    ASSERT_EQ(source->SetHeight(20), 1);
    EXPECT_EQ(source->SetHeight(-5), 0);
    EXPECT_EQ(source->GetHeight(), 20);
    ASSERT_EQ(source->SetUri(L"a.jpg"), 1);
    EXPECT_EQ(source->SetUri(nullptr), 0);
    EXPECT_EQ(Text(source->GetUri()), L"a.jpg");
    EXPECT_EQ(source->GetUriLength(), 5);
    EXPECT_EQ(source->SetFormat(nullptr), 0);
    EXPECT_EQ(source->SetModifiedTime(nullptr), 0);
    EXPECT_EQ(source->GetModifiedTime(nullptr), 0);
    // The name setter answers 0 in every case.
    EXPECT_EQ(source->SetName(L"a name"), 0);
    EXPECT_EQ(Text(source->GetName()), L"a name");
    EXPECT_EQ(source->SetName(nullptr), 0);
    EXPECT_EQ(Text(source->GetName()), L"a name");
}

TEST(ImageSource, ItemFlagHelpersSetAndClearBits)
{
    CKnownPtr<CImageSourceBase> source(new CImageSourceVirtualFile(nullptr));
    source->SetItemFlag(kItemFlagContainer | kItemFlagContainerFile, true);
    EXPECT_EQ(source->GetItemFlags(), 0xC);
    source->SetItemFlag(kItemFlagContainerFile, false);
    EXPECT_EQ(source->HasItemFlag(kItemFlagContainerFile), 0);
    EXPECT_EQ(source->HasItemFlag(kItemFlagContainer), 1);
    source->SetItemFlags(0x30);
    EXPECT_EQ(source->GetItemFlags(), 0x30);
}

TEST(ImageSource, SetAttributesReleasesTheSetItHeld)
{
    int destroyed = 0;
    {
        CKnownPtr<CImageSourceBase> source(new CImageSourceVirtualFile(nullptr));
        source->SetAttributes(new CCountedAttributes(&destroyed));
        source->SetAttributes(new CCountedAttributes(&destroyed));
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(ImageSource, OnlyTheCachedFileSourceKeepsACachedFileLocation)
{
    int destroyed = 0;
    CKnownPtr<CImageSourceBase> plain(new CImageSourceLocalFile(nullptr));
    EXPECT_EQ(plain->SetLocation(CCachedFileLocation::Create(L"x")), 0);
    EXPECT_EQ(plain->GetLocation(), nullptr);

    CKnownPtr<CImageSourceCachedFile> cached(new CImageSourceCachedFile(nullptr, 1));
    EXPECT_EQ(cached->GetItemFlags(), 1);
    ASSERT_NE(cached->GetLocation(), nullptr);
    EXPECT_EQ(Text(cached->GetLocation()->GetText3()), L"");
    EXPECT_EQ(cached->SetLocation(new COtherLocation(&destroyed)), 0);
    EXPECT_EQ(destroyed, 1);
    ILocation* location = CCachedFileLocation::Create(L"C:\\capture.bmp");
    EXPECT_EQ(cached->SetLocation(location), 1);
    EXPECT_EQ(cached->GetLocation(), location);
    cached->SetCachedPath(L"C:\\other.bmp");
    EXPECT_EQ(Text(location->GetText5()), L"C:\\other.bmp");

    CKnownPtr<CImageSourceCachedFile> unflagged(new CImageSourceCachedFile(nullptr, 0));
    EXPECT_EQ(unflagged->GetItemFlags(), 0);
}

TEST(ImageSource, ACachedFileLocationCloneIsIndependent)
{
    CKnownPtr<CCachedFileLocation> location(CCachedFileLocation::Create(L"C:\\a.bmp"));
    CKnownPtr<ILocation> clone(location->Clone());
    ASSERT_TRUE(clone);
    void* part = nullptr;
    ASSERT_EQ(clone->QueryInterface(IID_ICachedFileLocation, &part), 1);
    static_cast<ICachedFileLocation*>(part)->SetPath(L"C:\\b.bmp");
    static_cast<ICachedFileLocation*>(part)->SetPath(nullptr);
    EXPECT_EQ(Text(location->GetPath()), L"C:\\a.bmp");
    EXPECT_EQ(Text(clone->GetText3()), L"C:\\b.bmp");
    EXPECT_EQ(clone->GetValue4(), 0);
}

TEST(ImageSource, FileFactsComeFromTheFileSystem)
{
    test::CTempFolder folder;
    const std::wstring file(folder / L"seven.bin");
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file.c_str(), {1, 2, 3, 4, 5, 6, 7}));
    const CString missing(folder / L"missing.bin");

    struct Case
    {
        const wchar_t* uri;
        int64_t size;
        bool hasTimes;
    };
    const Case cases[] = {
        {file.c_str(), 7, true},
        {folder.Path(), 0, true},
        {missing, -1, false},
        {L"", -1, false},
    };
    for (const Case& c : cases) {
        CKnownPtr<CImageSourceBase> source(new CImageSourceLocalFile(nullptr));
        source->SetUri(c.uri);
        const uint64_t stale = 99;
        source->SetModifiedTime(&stale);
        EXPECT_EQ(source->UpdateFromFileSystem(), 1);
        EXPECT_EQ(source->GetFileSize(), c.size) << c.uri;
        uint64_t modified = 0, created = 0;
        source->GetModifiedTime(&modified);
        source->GetCreatedTime(&created);
        EXPECT_EQ(modified != 0 && created != 0, c.hasTimes);
    }

    CKnownPtr<CImageSourceCachedFile> cached(new CImageSourceCachedFile(nullptr, 0));
    cached->SetCachedPath(file.c_str());
    cached->UpdateFromCachedFile();
    EXPECT_EQ(cached->GetFileSize(), 7);
}

TEST(ImageSource, ParentsAreFoldersOfLocalFilesOnly)
{
    CKnownPtr<CImageSourceBase> local(new CImageSourceLocalFile(nullptr));
    local->SetUri(L"C:\\pictures\\a.jpg");
    CKnownPtr<CStringImpl> parent(new CStringImpl());
    EXPECT_EQ(local->GetParentUri(parent.Get()), 1);
    EXPECT_EQ(Text(parent->GetString()), L"C:\\pictures");
    EXPECT_EQ(local->GetParentUri(nullptr), 1);

    CKnownPtr<CImageSourceBase> rootless(new CImageSourceLocalFile(nullptr));
    rootless->SetUri(L"C:\\");
    EXPECT_EQ(rootless->GetParentUri(parent.Get()), 0);

    CKnownPtr<CImageSourceBase> entry(new CImageSourceVirtualFile(nullptr));
    entry->SetUri(L"C:\\pictures\\icons.ico#2");
    EXPECT_EQ(entry->GetParentUri(parent.Get()), 0);
    CKnownPtr<CImageSourceBase> cached(new CImageSourceCachedFile(nullptr, 0));
    cached->SetUri(L"C:\\pictures\\a.jpg");
    EXPECT_EQ(cached->GetParentUri(parent.Get()), 0);

    CKnownPtr<CStringImpl> uri(new CStringImpl());
    EXPECT_EQ(local->CopyUriTo(uri.Get()), 1);
    EXPECT_EQ(Text(uri->GetString()), L"C:\\pictures\\a.jpg");
    EXPECT_EQ(local->CopyUriTo(nullptr), 0);
}

std::vector<std::wstring> g_started;

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    g_started.push_back(std::wstring(info->lpFile) + L" " + (info->lpParameters ? info->lpParameters : L""));
    return TRUE;
}

TEST(ImageSource, RevealInShellShowsALocalFileSelectedInExplorer)
{
    g_started.clear();
    const ShellExecuteHandler previous = SetShellExecuteHandler(&RecordStart);
    CKnownPtr<CImageSourceBase> local(new CImageSourceLocalFile(nullptr));
    local->SetUri(L"C:\\pictures\\a b.jpg");
    CKnownPtr<CImageSourceBase> entry(new CImageSourceVirtualFile(nullptr));
    entry->SetUri(L"C:\\pictures\\icons.ico#2");
    CKnownPtr<CImageSourceBase> cached(new CImageSourceCachedFile(nullptr, 0));
    cached->SetUri(L"C:\\pictures\\a.jpg");

    EXPECT_EQ(local->RevealInShell(nullptr, 1), 1);
    EXPECT_TRUE(g_started.empty());
    EXPECT_EQ(entry->RevealInShell(nullptr, 0), 0);
    EXPECT_EQ(cached->RevealInShell(nullptr, 0), 0);
    EXPECT_TRUE(g_started.empty());
    EXPECT_EQ(local->RevealInShell(nullptr, 0), 1);
    SetShellExecuteHandler(previous);

    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_NE(g_started[0].find(L"explorer.exe /n,/e,/select,\"C:\\pictures\\a b.jpg\""), std::wstring::npos);
}

TEST(ImageSource, AnswersOnlyItsOwnIdentities)
{
    CKnownPtr<CImageSourceBase> source(new CImageSourceLocalFile(nullptr));
    const GUID* foreign[] = {&IID_ILocation, &IID_IImageUpdate, &IID_IString};
    for (const GUID* iid : foreign) {
        void* object = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(source->QueryInterface(*iid, &object), 0);
        EXPECT_EQ(object, reinterpret_cast<void*>(0x1234));
    }
    void* object = nullptr;
    EXPECT_EQ(source->QueryInterface(IID_IImageSource, &object), 1);
    EXPECT_EQ(object, static_cast<IImageSource*>(source.Get()));
    EXPECT_EQ(source->QueryInterface(IID_IKnown, nullptr), 1);
}

} // namespace
