// Loading an archive's folders into the model: the folder tree built from the
// listing, cancellation, and archives kept in encrypted image files whose
// password the host is asked for.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/text/StringImpl.h"
#include "plugins/Archive/model/FolderArchive.h"
#include "plugins/Archive/model/FolderVirtual.h"
#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveTask.h"

#include "plugins/Archive/space/ArchiveSpaceRig.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace archive_space_load_tests {

using archive::CArchiveExplorerSpace;
using archive::CArchiveFolder;
using archive::CArchiveTask;
using archive::CFolderArchive;
using archive_space_rig::CArchiveSpaceRig;
using test::CTempFolder;

const HWND kLoadTestOwner = reinterpret_cast<HWND>(0x4321);

// Every folder below node as "a/b", sorted; each checked to be a listed
// folder whose parent is the node that holds it.
void LoadTestCollect(const CArchiveFolder& node, const std::wstring& prefix, std::vector<std::wstring>& paths)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CArchiveFolder* child = node.GetChildAt(i);
        EXPECT_EQ(child->GetKind(), archive::kArchiveFolderDirectory);
        EXPECT_TRUE(child->IsFlagSet(archive::kArchiveFolderListed));
        EXPECT_EQ(child->GetParent(), &node);
        const std::wstring path = prefix + child->GetIdentity().GetText();
        paths.push_back(path);
        LoadTestCollect(*child, path + L"/", paths);
    }
}

std::vector<std::wstring> LoadTestFolders(const CArchiveFolder& node)
{
    std::vector<std::wstring> paths;
    LoadTestCollect(node, L"", paths);
    std::sort(paths.begin(), paths.end());
    return paths;
}

test::Bytes LoadTestZip(const std::vector<std::string>& names)
{
    std::vector<test::CStoredZipEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, name.back() == '/' ? test::Bytes() : test::Bytes(16, 0x5A)});
    return test::MakeStoredZip(entries);
}

// An archive node below the space's root for a file written with bytes.
CArchiveFolder* LoadTestArchive(CArchiveSpaceRig& rig, const CString& path, const test::Bytes& bytes)
{
    EXPECT_TRUE(CTempFolder::WriteBytes(path, bytes));
    EXPECT_EQ(rig.Space().AddArchive(path), 1);
    return rig.Space().GetRoot()->GetChild(path);
}

class CLoadTestCancelAt final : public CArchiveTask
{
public:
    explicit CLoadTestCancelAt(int check) : CArchiveTask(nullptr, kLoadTestOwner), m_check(check) {}
    bool IsCancelled() const noexcept override { return ++m_checks >= m_check; }

private:
    int m_check;
    mutable int m_checks = 0;
};

TEST(ArchiveExplorerSpaceLoadTests, TheListingBecomesOneFolderNodePerFolder)
{
    const std::string deep = [] {
        std::string name;
        for (int i = 0; i <= CArchiveExplorerSpace::kMaxFolderDepth; ++i)
            name += "d/";
        return name + "x.jpg";
    }();
    struct SCase
    {
        const char* what;
        std::vector<std::string> entries;
        std::vector<std::wstring> folders;
    };
    const SCase cases[] = {
        {"a file two folders down", {"x/y/z.jpg"}, {L"x", L"x/y"}},
        {"a folder record", {"x/y/"}, {L"x", L"x/y"}},
        {"names differing in case", {"p/q.jpg", "P/r.jpg"}, {L"P", L"p"}},
        {"each folder once", {"x/y/z.jpg", "x/w/v.jpg", "x/y/u.jpg", "x/"}, {L"x", L"x/w", L"x/y"}},
        {"files at the top only", {"a.jpg", "b.png"}, {}},
        // Nested past the limit: every pane walks folders recursively.
        {"too deep to keep", {deep, "ok/a.jpg"}, {L"ok"}},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CTempFolder temp;
        CArchiveSpaceRig rig;
        CArchiveFolder* node = LoadTestArchive(rig, temp / L"pictures.zip", LoadTestZip(item.entries));
        ASSERT_NE(node, nullptr);
        CArchiveTask task(node, kLoadTestOwner);
        EXPECT_EQ(rig.Space().LoadArchive(node, &task), kResultOk);
        EXPECT_EQ(LoadTestFolders(*node), item.folders);
        EXPECT_TRUE(rig.passwords.AskedKeys().empty());
    }
}

TEST(ArchiveExplorerSpaceLoadTests, TheHandlerSplitsAtEitherSeparatorAndRefusesEmptyNames)
{
    struct SCase
    {
        const wchar_t* name;
        bool folder;
        int result;
        std::vector<std::wstring> folders;
    };
    const SCase cases[] = {
        {L"", false, kResultSkipped, {}},
        {L"", true, kResultSkipped, {}},
        {L"a\\b\\c.jpg", false, archive::kArchiveEntryContinue, {L"a", L"a/b"}},
        {L"a/b", true, archive::kArchiveEntryContinue, {L"a", L"a/b"}},
        {L"a/b/", true, archive::kArchiveEntryContinue, {L"a", L"a/b"}},
        {L"c.jpg", false, archive::kArchiveEntryContinue, {}},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(CString(item.name).GetText());
        CArchiveExplorerSpace::CLoadHandler handler(nullptr, nullptr);
        EXPECT_EQ(handler.OnEntry(CString(item.name), item.folder, 0, nullptr, nullptr), item.result);
        CFolderArchive node(CString(L"C:\\x.zip"));
        EXPECT_EQ(handler.AttachFolders(node), kResultOk);
        EXPECT_EQ(LoadTestFolders(node), item.folders);
    }
    // Without a service nothing is known or asked; without a task nothing is
    // cancelled.
    CArchiveExplorerSpace::CLoadHandler handler(nullptr, nullptr);
    CString password(L"unchanged");
    EXPECT_FALSE(handler.GetKnownPassword(L"key", password));
    EXPECT_FALSE(handler.AskPassword(L"key", password));
    EXPECT_FALSE(handler.IsCancelled());
}

TEST(ArchiveExplorerSpaceLoadTests, ACancelledLoadEndsWithCancelledAndLeavesTheNodeEmpty)
{
    CTempFolder temp;
    const test::Bytes bytes = LoadTestZip({"a/1.jpg", "b/2.jpg", "c/3.jpg"});
    // 1: before anything is opened; 2: before the first entry; 3: after it.
    for (int check : {1, 2, 3}) {
        SCOPED_TRACE(check);
        CArchiveSpaceRig rig;
        CArchiveFolder* node = LoadTestArchive(rig, temp / L"cancel.zip", bytes);
        ASSERT_NE(node, nullptr);
        CLoadTestCancelAt task(check);
        EXPECT_EQ(rig.Space().LoadArchive(node, &task), kResultCancelled);
        EXPECT_EQ(node->GetChildCount(), 0);
    }
    // A task cancelled through its own flag, seen by the extractor before the
    // first entry.
    CArchiveSpaceRig rig;
    CArchiveTask task(nullptr, kLoadTestOwner);
    task.Cancel();
    CArchiveExplorerSpace::CLoadHandler handler(&rig.context, &task);
    ASSERT_TRUE(CTempFolder::WriteBytes(temp / L"cancel.zip", bytes));
    EXPECT_EQ(rig.Space().EnumerateArchive(temp / L"cancel.zip", CString(L""), handler, handler),
              kResultCancelled);
    CFolderArchive node(temp / L"cancel.zip");
    EXPECT_EQ(handler.AttachFolders(node), kResultOk);
    EXPECT_EQ(node.GetChildCount(), 0);
}

TEST(ArchiveExplorerSpaceLoadTests, WhatIsNoReadableArchiveEndsTheLoadWithItsCode)
{
    CTempFolder temp;
    ASSERT_TRUE(CTempFolder::WriteBytes(temp / L"garbage.zip", test::Bytes(300, 0x11)));
    ASSERT_TRUE(CTempFolder::WriteBytes(temp / L"other.7z", LoadTestZip({"a/b.jpg"})));
    struct SCase
    {
        const wchar_t* name;
        int encryptionEnabled;
        int result;
    };
    const SCase cases[] = {
        {L"other.7z", 1, kResultNotSupported},
        // The encrypted-file test opens the file first.
        {L"missing.zip", 1, kResultFail},
        {L"missing.zip", 0, kResultCannotOpen},
        {L"garbage.zip", 1, kResultCannotOpen},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(CString(item.name).GetText());
        CArchiveSpaceRig rig;
        rig.passwords.enabled = item.encryptionEnabled;
        rig.Space().AddArchive(temp / item.name);
        CArchiveFolder* node = rig.Space().GetRoot()->GetChild(temp / item.name);
        ASSERT_NE(node, nullptr);
        CArchiveTask task(node, kLoadTestOwner);
        EXPECT_EQ(rig.Space().LoadArchive(node, &task), item.result);
        EXPECT_EQ(node->GetChildCount(), 0);
    }
    CArchiveSpaceRig rig;
    EXPECT_EQ(rig.Space().LoadArchive(nullptr, nullptr), kResultFail);
}

// An archive the program's encrypter turned into an encrypted image file,
// under the identifier "albums" and the password "file password".
CString LoadTestEncryptedArchive(const CTempFolder& temp, const test::Bytes& zip)
{
    const CString path = temp / L"data.zip";
    EXPECT_TRUE(CTempFolder::WriteBytes(path, zip));
    CCryptoStreamHelper encrypter;
    EXPECT_TRUE(encrypter.Initialize(L"file password", L"albums"));
    EXPECT_EQ(encrypter.EncryptFileInPlace(path, nullptr), 0);
    return path;
}

TEST(ArchiveExplorerSpaceLoadTests, AnArchiveInAnEncryptedImageFileAsksTheHostForItsPassword)
{
    CTempFolder temp;
    const CString path =
        LoadTestEncryptedArchive(temp, LoadTestZip({"2024/summer/a.jpg", "2024/winter/b.jpg"}));
    const std::vector<std::wstring> folders = {L"2024", L"2024/summer", L"2024/winter"};
    using Answers = std::vector<std::optional<std::wstring>>;
    struct SCase
    {
        const char* what;
        const wchar_t* known;
        Answers answers;
        int result;
        size_t asked;
    };
    const SCase cases[] = {
        {"known to the host", L"file password", {}, kResultOk, 0},
        {"asked once", nullptr, {L"file password"}, kResultOk, 1},
        {"a stale one, then asked", L"stale", {L"file password"}, kResultOk, 1},
        {"wrong, then right", nullptr, {L"wrong", L"file password"}, kResultOk, 2},
        {"declined", nullptr, {std::nullopt}, kResultPassword, 1},
        // The host gives no empty password: that ends it as declining does.
        {"no password typed", nullptr, {L"", L"file password"}, kResultPassword, 1},
        // Three wrong ones end it: no fourth question whose answer would
        // never be tried.
        {"three wrong", nullptr, {L"a", L"b", L"c", L"file password"}, kResultPassword, 3},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CArchiveSpaceRig rig;
        if (item.known != nullptr)
            rig.passwords.Know(L"albums", item.known);
        for (const auto& answer : item.answers)
            rig.passwords.Script(answer);
        rig.Space().AddArchive(path);
        CArchiveFolder* node = rig.Space().GetRoot()->GetChild(path);
        ASSERT_NE(node, nullptr);
        CArchiveTask task(node, kLoadTestOwner);
        EXPECT_EQ(rig.Space().LoadArchive(node, &task), item.result);
        EXPECT_EQ(LoadTestFolders(*node), item.result == kResultOk ? folders : std::vector<std::wstring>());
        const std::vector<std::wstring> keys = rig.passwords.AskedKeys();
        EXPECT_EQ(keys.size(), item.asked);
        for (const std::wstring& key : keys)
            EXPECT_EQ(key, L"albums");
        for (HWND owner : rig.passwords.Owners())
            EXPECT_EQ(owner, kLoadTestOwner);
    }
}

TEST(ArchiveExplorerSpaceLoadTests, OpeningTheEncryptedFileLetsTheArchivesOwnQuestionsBeShownAgain)
{
    CTempFolder temp;
    const CString path = LoadTestEncryptedArchive(temp, LoadTestZip({"a/b.jpg"}));
    CArchiveSpaceRig rig;
    // The user declined some earlier question: the host now declines every
    // question at once.
    rig.passwords.Script(std::nullopt);
    CKnownPtr<CStringImpl> ignored(new CStringImpl);
    rig.passwords.AskPassword(nullptr, L"earlier", ignored.Get());
    ASSERT_TRUE(rig.passwords.IsDeclined());
    rig.passwords.Know(L"albums", L"file password");
    rig.Space().AddArchive(path);
    CArchiveFolder* node = rig.Space().GetRoot()->GetChild(path);
    CArchiveTask task(node, kLoadTestOwner);
    EXPECT_EQ(rig.Space().LoadArchive(node, &task), kResultOk);
    EXPECT_FALSE(rig.passwords.IsDeclined());
    EXPECT_EQ(LoadTestFolders(*node), std::vector<std::wstring>{L"a"});

    // With encrypted files turned off the file is taken for what it is: no
    // archive, and nobody is asked.
    CArchiveSpaceRig off;
    off.passwords.enabled = 0;
    off.Space().AddArchive(path);
    CArchiveFolder* plain = off.Space().GetRoot()->GetChild(path);
    CArchiveTask offTask(plain, kLoadTestOwner);
    EXPECT_EQ(off.Space().LoadArchive(plain, &offTask), kResultCannotOpen);
    EXPECT_TRUE(off.passwords.AskedKeys().empty());
}

} // namespace archive_space_load_tests
