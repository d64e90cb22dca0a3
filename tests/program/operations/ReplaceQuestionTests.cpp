#include "base/core/Platform.h"

#include "program/operations/ItemFileOperations.h"
#include "program/operations/ReplacePrompt.h"
#include "program/operations/ScriptedPrompter.h"
#include "base/core/Result.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(ReplaceButtonTextTest, EachButtonOfTheQuestionHasItsText)
{
    struct Case
    {
        int id;
        const wchar_t* text;
    };
    const Case cases[] = {
        {9002, L"Cancel"}, {9007, L"&Yes"}, {9008, L"&No"}, {9013, L"Y&es to All"}, {9014, L"N&o to All"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wchar_t buffer[100];
        ASSERT_TRUE(GetReplaceButtonText(c.id, buffer, 99));
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(ReplaceButtonTextTest, OtherIdsHaveNoText)
{
    wchar_t buffer[16] = L"untouched";
    for (int id : {0, 9001, 9003, 9005, 9016, -1}) {
        EXPECT_FALSE(GetReplaceButtonText(id, buffer, 15));
        EXPECT_STREQ(buffer, L"untouched");
    }
    EXPECT_FALSE(GetReplaceButtonText(9007, nullptr, 15));
}

TEST(ReplaceButtonTextTest, ALengthCutsTheTextAndTheTerminatorFollowsIt)
{
    // The buffer holds length + 1 characters; nothing is written past them.
    wchar_t buffer[8];
    wmemset(buffer, L'#', 8);
    ASSERT_TRUE(GetReplaceButtonText(9013, buffer, 4));
    EXPECT_STREQ(buffer, L"Y&es");
    EXPECT_EQ(buffer[5], L'#');
    ASSERT_TRUE(GetReplaceButtonText(9007, buffer, 0));
    EXPECT_STREQ(buffer, L"");
}

TEST(AskConflictActionTest, EveryAnswerOfTheQuestionGivesItsActionAndResult)
{
    struct Case
    {
        int answer;
        int result;
        int action;
    };
    const Case cases[] = {
        {1, kResultOk, 1}, {4, kResultOk, 1}, {2, kResultSkipped, 0},    {5, kResultSkipped, 0},
        {3, kResultOk, 2}, {6, kResultOk, 2}, {7, kResultCancelled, -9}, {0, kResultCancelled, -9},
    };
    test::CScriptedPrompter prompter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        prompter.answers = {c.answer};
        int action = -9;
        EXPECT_EQ(AskConflictAction(nullptr, L"x.jpg", true, action), c.result);
        EXPECT_EQ(action, c.action);
    }
}

} // namespace
