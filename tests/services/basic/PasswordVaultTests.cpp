// The protected forms of the saved passwords: the user's system protection,
// the master password's header and sealed entries, the old form told apart
// by its missing tag, and the wipe of a password text.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "services/basic/PasswordVault.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace password_vault_tests {

CSavedPassword Entry(const wchar_t* key, const wchar_t* password)
{
    CSavedPassword entry;
    entry.key = key;
    entry.password = password;
    return entry;
}

// The lines of a saved text.
std::vector<std::wstring> Lines(const CString& text)
{
    std::vector<std::wstring> lines;
    CPasswordVault::ForEachLine(
        text, [&](const wchar_t* line, size_t length) { lines.emplace_back(line, length); });
    return lines;
}

CString Join(const std::vector<std::wstring>& lines)
{
    CString text;
    for (const std::wstring& line : lines)
        text.Append(line.c_str(), line.size(), L'\n');
    return text;
}

// A vault opened under a new master password with its saved text made of
// the header and one sealed line per entry.
CString SealedText(const wchar_t* master, const std::vector<CSavedPassword>& entries)
{
    CPasswordVault vault;
    EXPECT_TRUE(vault.Create(CString(master)));
    CString header;
    EXPECT_TRUE(vault.WriteHeader(header));
    std::vector<std::wstring> lines{header.GetText()};
    for (const CSavedPassword& entry : entries) {
        CString line;
        EXPECT_TRUE(vault.Seal(entry, line));
        lines.emplace_back(line.GetText());
    }
    return Join(lines);
}

TEST(PasswordVaultWipe, ClearsTheWholeBufferAndKeepsItWithTheString)
{
    CString text;
    ASSERT_TRUE(text.Reserve(40));
    text.Assign(L"correct horse battery staple");
    const wchar_t* buffer = text.GetText();
    const size_t capacity = text.GetCapacity();
    WipePasswordText(text);
    // The buffer stays the string's, so reading it here reads live memory.
    ASSERT_EQ(text.GetText(), buffer);
    EXPECT_EQ(text.GetLength(), 0u);
    for (size_t i = 0; i <= capacity; ++i)
        EXPECT_EQ(buffer[i], L'\0') << i;
}

TEST(PasswordVaultWipe, LeavesAStringWithoutABufferEmpty)
{
    CString text;
    WipePasswordText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(PasswordVaultForms, TheTagAtTheStartOfALineTellsTheFormsApart)
{
    struct Case
    {
        const wchar_t* line;
        CPasswordVault::LineForm form;
    };
    const Case cases[] = {
        {L"", CPasswordVault::LineForm::kEmpty},
        {L"QzpcYS5qcGc=\tq83v7w==", CPasswordVault::LineForm::kOld},
        {L"!U1\tAAAA", CPasswordVault::LineForm::kUser},
        {L"!H1\t200000\tAAAA\tAAAA", CPasswordVault::LineForm::kHeader},
        {L"!M1\tAAAA", CPasswordVault::LineForm::kMaster},
        {L"!U10\tAAAA", CPasswordVault::LineForm::kUnknown},
        {L"!X1\tAAAA", CPasswordVault::LineForm::kUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPasswordVault::FormOf(c.line, std::wcslen(c.line)), c.form) << c.line;
}

TEST(PasswordVaultUser, ARoundTripKeepsKeyAndPasswordAndShowsNeitherInClear)
{
    const CSavedPassword entry = Entry(L"C:\\Fotos\\Geburtstag 2024\\kuchen.jpg", L"s3cr\x00e9t \x4e2d");
    CPasswordVault vault;
    CString line;
    ASSERT_TRUE(vault.ProtectForUser(entry, line));
    EXPECT_EQ(CPasswordVault::FormOf(line, line.GetLength()), CPasswordVault::LineForm::kUser);
    const std::wstring text = line.GetText();
    EXPECT_EQ(text.find(L"Geburtstag"), std::wstring::npos);
    EXPECT_EQ(text.find(L"s3cr"), std::wstring::npos);

    CSavedPassword back;
    CPasswordVault reader;
    ASSERT_TRUE(reader.UnprotectForUser(line, line.GetLength(), back));
    EXPECT_EQ(back.key, entry.key);
    EXPECT_EQ(back.password, entry.password);

    // The same entry gives the line it was read from or written as, so
    // saving unchanged entries writes an unchanged text.
    CString again;
    ASSERT_TRUE(reader.ProtectForUser(back, again));
    EXPECT_EQ(again, line);
}

TEST(PasswordVaultUser, RefusesDamagedLinesAndOtherForms)
{
    CPasswordVault vault;
    CString line;
    ASSERT_TRUE(vault.ProtectForUser(Entry(L"k", L"p"), line));
    std::wstring damaged = line.GetText();
    // A Base64 character near the end changed: the protected bytes no longer
    // match their own check.
    wchar_t& changed = damaged[damaged.size() - 6];
    changed = changed == L'A' ? L'B' : L'A';
    const std::wstring cases[] = {damaged, L"!U1\t", L"!U1\t!!!!", L"!M1\tAAAAAAAA", L"a2V5\tcGFzcw=="};
    for (const std::wstring& c : cases) {
        CSavedPassword entry;
        EXPECT_FALSE(vault.UnprotectForUser(c.c_str(), c.size(), entry)) << c;
    }
}

TEST(PasswordVaultMaster, TheRightMasterPasswordOpensTheSealedEntries)
{
    std::vector<CSavedPassword> entries;
    entries.push_back(Entry(L"C:\\a.jpg", L"first"));
    entries.push_back(Entry(L"\\\\server\\share\\b.jpg", L"zw\x00f6lf"));
    const CString text = SealedText(L"master one", entries);
    const std::vector<std::wstring> lines = Lines(text);
    ASSERT_EQ(lines.size(), 3u);
    // The header carries the count it was made with.
    EXPECT_EQ(lines[0].rfind(L"!H1\t200000\t", 0), 0u);
    EXPECT_EQ(std::wstring(text.GetText()).find(L"first"), std::wstring::npos);

    CPasswordVault vault;
    ASSERT_TRUE(vault.LoadMaster(text));
    EXPECT_TRUE(vault.HasMaster());
    EXPECT_FALSE(vault.IsOpen());
    EXPECT_GE(vault.GetIterations(), CPasswordVault::kIterations);
    std::vector<CSavedPassword> opened;
    int damaged = -1;
    ASSERT_EQ(vault.Open(CString(L"master one"), opened, &damaged), kResultOk);
    EXPECT_TRUE(vault.IsOpen());
    EXPECT_EQ(damaged, 0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].key, entries[0].key);
    EXPECT_EQ(opened[0].password, entries[0].password);
    EXPECT_EQ(opened[1].key, entries[1].key);
    EXPECT_EQ(opened[1].password, entries[1].password);
}

TEST(PasswordVaultMaster, AWrongMasterPasswordIsRefusedAndKeepsEverythingLocked)
{
    std::vector<CSavedPassword> entries;
    entries.push_back(Entry(L"C:\\a.jpg", L"first"));
    const CString text = SealedText(L"master one", entries);
    CPasswordVault vault;
    ASSERT_TRUE(vault.LoadMaster(text));
    std::vector<CSavedPassword> opened;
    EXPECT_EQ(vault.Open(CString(L"master two"), opened), kResultPassword);
    EXPECT_EQ(vault.Open(CString(), opened), kResultPassword);
    EXPECT_FALSE(vault.IsOpen());
    EXPECT_TRUE(opened.empty());
    // What is written back while locked is the text as read.
    EXPECT_EQ(vault.GetLockedText(), text);
    EXPECT_EQ(vault.Open(CString(L"master one"), opened), kResultOk);
    EXPECT_EQ(opened.size(), 1u);
}

TEST(PasswordVaultMaster, ATamperedEntryFailsItsTagAndIsCountedAsDamageNotAsAWrongPassword)
{
    std::vector<CSavedPassword> entries;
    entries.push_back(Entry(L"C:\\a.jpg", L"first"));
    entries.push_back(Entry(L"C:\\b.jpg", L"second"));
    std::vector<std::wstring> lines = Lines(SealedText(L"master", entries));
    ASSERT_EQ(lines.size(), 3u);
    wchar_t& changed = lines[1][lines[1].size() / 2];
    changed = changed == L'A' ? L'B' : L'A';

    CPasswordVault vault;
    ASSERT_TRUE(vault.LoadMaster(Join(lines)));
    std::vector<CSavedPassword> opened;
    int damaged = 0;
    ASSERT_EQ(vault.Open(CString(L"master"), opened, &damaged), kResultOk);
    EXPECT_EQ(damaged, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].key, CString(L"C:\\b.jpg"));
}

TEST(PasswordVaultMaster, AnEntryMovedUnderAnotherHeaderDoesNotOpen)
{
    std::vector<CSavedPassword> entries;
    entries.push_back(Entry(L"C:\\a.jpg", L"first"));
    const std::vector<std::wstring> first = Lines(SealedText(L"same", entries));
    const std::vector<std::wstring> second = Lines(SealedText(L"same", {}));
    CPasswordVault vault;
    ASSERT_TRUE(vault.LoadMaster(Join({second[0], first[1]})));
    std::vector<CSavedPassword> opened;
    int damaged = 0;
    ASSERT_EQ(vault.Open(CString(L"same"), opened, &damaged), kResultOk);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(damaged, 1);
}

TEST(PasswordVaultMaster, HeadersThatCannotBeUsedAreRefused)
{
    const CString good = SealedText(L"m", {});
    const std::wstring fields = std::wstring(good.GetText()).substr(std::wstring(L"!H1\t200000").size());
    const std::wstring cases[] = {
        L"!H1\t0" + fields,
        // A count past the ceiling would hold the program in the derivation.
        L"!H1\t4000000000" + fields,
        L"!H1\t12x" + fields,
        L"!H1\t200000\tAAAA\tAAAA",
        L"!H1\t200000",
        L"!M1\tAAAA",
    };
    for (const std::wstring& c : cases) {
        CPasswordVault vault;
        EXPECT_FALSE(vault.LoadMaster(CString(c.c_str()))) << c;
        EXPECT_FALSE(vault.HasMaster()) << c;
    }
}

TEST(PasswordVaultMaster, EachEntryGetsItsOwnNonceAndAnUnchangedEntryItsOwnLineAgain)
{
    CPasswordVault vault;
    ASSERT_TRUE(vault.Create(CString(L"m")));
    CString one;
    CString two;
    CString again;
    ASSERT_TRUE(vault.Seal(Entry(L"k", L"p"), one));
    ASSERT_TRUE(vault.Seal(Entry(L"k", L"q"), two));
    ASSERT_TRUE(vault.Seal(Entry(L"k", L"p"), again));
    // The first 16 Base64 characters after the tag are the 12-byte nonce.
    EXPECT_NE(std::wstring(one.GetText()).substr(4, 16), std::wstring(two.GetText()).substr(4, 16));
    EXPECT_EQ(again, one);
    // Nothing is sealed or written without an open key.
    CPasswordVault locked;
    EXPECT_FALSE(locked.Seal(Entry(L"k", L"p"), one));
    EXPECT_FALSE(locked.WriteHeader(one));
}

} // namespace password_vault_tests
