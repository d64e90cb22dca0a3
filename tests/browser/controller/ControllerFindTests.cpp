// Finding items by text (the image view's search) and by prefix (the list
// view's type-to-find, which wraps around the end of the list).
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

namespace {

class ControllerFindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        struct Entry
        {
            const wchar_t* uri;
            const wchar_t* name;
            const wchar_t* decrypted;
        };
        const Entry entries[] = {
            {L"C:\\p\\Beach.jpg", L"Beach.jpg", L""},
            {L"C:\\p\\[X]0a1b2c.jpg", L"[X]0a1b2c.jpg", L"Secret garden.jpg"},
            {L"C:\\p\\bridge.png", L"bridge.png", L""},
            {L"C:\\p\\noname", L"", L"Hidden lake.jpg"},
            {L"C:\\p\\Beacon.jpg", L"Beacon.jpg", L""},
        };
        for (const Entry& e : entries) {
            test::SourceSpec spec;
            spec.uri = e.uri;
            spec.name = e.name;
            spec.decryptedName = e.decrypted;
            m_controller.AddItem(test::MakeItem(spec));
        }
    }

    CImageController m_controller;
};

TEST_F(ControllerFindTest, TextIsFoundInTheDecryptedNameElseTheUri)
{
    struct Case
    {
        const wchar_t* text;
        int first;
        int last;
        int expected;
    };
    const Case cases[] = {
        {L"BEACH", 0, -1, 0},
        // The decrypted name is searched, not the URI it hides.
        {L"garden", 0, -1, 1},
        {L"0a1b2c", 0, -1, -1},
        {L"\\p\\", 2, -1, 2},
        {L"bea", 1, -1, 4},
        {L"bea", 1, 3, -1},
        {L"lake", -5, -1, 3},
        {L"", 0, -1, -1},
        {L"nothing", 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.last);
        EXPECT_EQ(m_controller.FindItemByText(c.text, c.first, c.last), c.expected);
    }
    EXPECT_EQ(m_controller.FindItemByText(nullptr, 0, -1), -1);
}

TEST_F(ControllerFindTest, APrefixIsFoundFromTheStartAroundTheEnd)
{
    struct Case
    {
        const wchar_t* text;
        int start;
        int expected;
    };
    const Case cases[] = {
        {L"bea", 0, 0},
        {L"bea", 1, 4},
        // From the last item the search goes on at the first.
        {L"bea", 5, 0},
        {L"BR", 3, 2},
        // The name comes first; the decrypted name only without one.
        {L"[x]", 0, 1},
        {L"secret", 0, -1},
        {L"hidden", 0, 3},
        {L"beach.jpg and more", 0, -1},
        {L"b", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start);
        EXPECT_EQ(m_controller.FindNextItemByPrefix(c.text, c.start), c.expected);
    }
    CImageController empty;
    EXPECT_EQ(empty.FindNextItemByPrefix(L"a", 0), -1);
}

} // namespace
