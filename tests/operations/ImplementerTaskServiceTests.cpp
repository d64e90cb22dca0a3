#include "base/core/Platform.h"

#include "operations/implementers/ImplementerTaskService.h"
#include "services/model/ProgressTaskInterfaces.h"

#include <gtest/gtest.h>

namespace {

// A task that answers its title and result, and may end the job itself
// before it returns.
class CScriptedTask : public IProgressTask
{
public:
    CScriptedTask(const wchar_t* title, int answer) : m_title(title), m_answer(answer) {}
    CImplementerTaskService* finishThrough = nullptr;
    int finishWith = 0;
    int runs = 0;

    const wchar_t* GetTitle() override { return m_title; }
    int Execute() override
    {
        ++runs;
        if (finishThrough != nullptr)
            finishThrough->Finish(finishWith);
        return m_answer;
    }

private:
    const wchar_t* m_title;
    int m_answer;
};

TEST(ImplementerTaskService, TheCaptionIsTheTasksTitleOrEmpty)
{
    struct Case
    {
        const char* name;
        bool withTask;
        const wchar_t* title;
        bool answer;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {"titled task", true, L"Archiving", true, L"Archiving"},
        {"null title", true, nullptr, false, L""},
        {"empty title", true, L"", false, L""},
        {"no task", false, nullptr, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedTask task(c.title, 0);
        CImplementerTaskService service;
        if (c.withTask)
            service.SetTask(&task);
        CString caption(L"stale");
        EXPECT_EQ(service.GetCaption(caption), c.answer);
        EXPECT_EQ(caption, CString(c.caption));
    }
}

TEST(ImplementerTaskService, TheJobEndsWithTheTasksAnswerUnlessTheTaskFinishedFirst)
{
    {
        CImplementerTaskService service;
        EXPECT_EQ(service.RunDirect(), -1);
    }
    {
        CScriptedTask task(L"t", 42);
        CImplementerTaskService service;
        service.SetTask(&task);
        service.RunDirect();
        EXPECT_EQ(service.GetResult(), 42);
        EXPECT_EQ(task.runs, 1);
    }
    {
        CScriptedTask task(L"t", 42);
        CImplementerTaskService service;
        task.finishThrough = &service;
        task.finishWith = 7;
        service.SetTask(&task);
        service.RunDirect();
        EXPECT_TRUE(service.IsFinished());
        EXPECT_EQ(service.GetResult(), 7);
    }
}

} // namespace
