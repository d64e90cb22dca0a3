#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegister.h"
#include "operations/associations/FileTypeRegisterArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const CString& text)
{
    return std::wstring(text.GetText(), text.GetLength());
}

// Records the array owns through the test: Clear deletes them.
class RegisterArrayTest : public ::testing::Test
{
protected:
    ~RegisterArrayTest() override { m_array.Clear(); }
    CFileTypeRegister* Add(const wchar_t* extension)
    {
        auto* record = new CFileTypeRegister(L"Type", extension, 0, 1, 0, -1, 1, L"");
        EXPECT_TRUE(m_array.Add(record));
        return record;
    }
    CFileTypeRegisterArray m_array;
};

TEST_F(RegisterArrayTest, FindOnAnEmptyArrayFindsNothing)
{
    EXPECT_EQ(m_array.Find(L".jpg"), -1);
    EXPECT_EQ(m_array.Find(L""), -1);
    EXPECT_EQ(m_array.Detach(0), nullptr);
}

TEST_F(RegisterArrayTest, ExtensionsThatDifferOnlyInCaseAreTwoKeys)
{
    Add(L".jpg");
    Add(L".JPG");
    EXPECT_EQ(m_array.Find(L".jpg"), 0);
    EXPECT_EQ(m_array.Find(L".JPG"), 1);
    EXPECT_EQ(m_array.Find(L".Jpg"), -1);
}

TEST_F(RegisterArrayTest, DetachRenumbersTheRecordsBehindIt)
{
    CFileTypeRegister* first = Add(L".a");
    Add(L".b");
    Add(L".c");
    CFileTypeRegister* detached = m_array.Detach(0);
    ASSERT_EQ(detached, first);
    delete detached;
    EXPECT_EQ(m_array.Find(L".b"), 0);
    EXPECT_EQ(m_array.Find(L".c"), 1);
    EXPECT_EQ(m_array.Find(L".a"), -1);
    EXPECT_EQ(m_array.GetCount(), 2);
    EXPECT_EQ(m_array.Detach(2), nullptr);
}

TEST(FileTypeRegisterTest, IconTextIsThePathACommaAndTheIndexOnlyWithAnIcon)
{
    CFileTypeRegister withIcon(L"JPEG", L".jpg", 0, 1, 0, 3, 1, L"C:\\P\\Pixavon.exe");
    CString text = L"unchanged";
    ASSERT_TRUE(withIcon.GetIconText(text));
    EXPECT_EQ(Text(text), L"C:\\P\\Pixavon.exe,3");
    CFileTypeRegister without(L"JPEG", L".jpg", 0, 1, 0, -1, 1, L"C:\\P\\Pixavon.exe");
    text = L"unchanged";
    EXPECT_FALSE(without.GetIconText(text));
    EXPECT_EQ(Text(text), L"unchanged");
}

TEST(FileTypeRegisterTest, ClassAndExtensionRecords)
{
    struct Case
    {
        const wchar_t* extension;
        bool classKey;
    };
    const Case cases[] = {{L"Directory", true}, {L"Drive", true}, {L".jpg", false}, {L"", true}};
    for (const Case& c : cases) {
        CFileTypeRegister record(L"", c.extension, 0, 0, 0, -1, 1, L"");
        EXPECT_EQ(record.IsClassKey(), c.classKey) << c.extension;
    }
    CFileTypeRegister defaults;
    EXPECT_EQ(defaults.GetIconIndex(), -1);
    EXPECT_EQ(defaults.GetDefaultIcon(), 1);
    EXPECT_TRUE(defaults.GetOldDefaultMenu().IsEmpty());
}

} // namespace
