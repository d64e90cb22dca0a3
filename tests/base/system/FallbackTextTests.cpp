#include "base/core/Platform.h"

#include "base/system/FallbackText.h"

#include <gtest/gtest.h>

TEST(FallbackText, TheBuiltInTableAnswersWithoutAModuleAndAMissingIdGivesAnEmptyText)
{
    static constexpr CTextEntry kTexts[] = {{10, L"ten"}, {20, L"twenty"}};
    CString text(L"left over");
    EXPECT_TRUE(LoadTextWithFallback(nullptr, 20, kTexts, text));
    EXPECT_EQ(text, L"twenty");
    EXPECT_FALSE(LoadTextWithFallback(nullptr, 30, kTexts, text));
    EXPECT_EQ(text, L"");
}
