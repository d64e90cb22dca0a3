#pragma once

// A prompter that records every text the item operations show and answers
// the replace question from a script; the progress dialog runs for real.
#include "base/core/Platform.h"

#include "program/operations/OperationPrompter.h"

#include <string>
#include <vector>

namespace test {

struct ShownReport
{
    bool hasCaption = false;
    std::wstring text;
    std::vector<std::wstring> errors;
};

class CScriptedPrompter : public COperationPrompter
{
public:
    std::vector<std::wstring> errors;
    std::vector<std::wstring> infos;
    std::vector<ShownReport> reports;
    std::vector<std::wstring> asked;
    std::vector<int> answers;

    CScriptedPrompter() { m_previous = SetOperationPrompter(this); }
    ~CScriptedPrompter() override { SetOperationPrompter(m_previous); }

    void ShowError(HWND, const CString& text) override { errors.push_back(text.GetText()); }
    void ShowInfo(HWND, const CString& text) override { infos.push_back(text.GetText()); }
    void ShowReport(const wchar_t* caption, const CString& text, const COperationErrorList& list) override
    {
        ShownReport report;
        report.hasCaption = caption != nullptr;
        report.text = text.GetText();
        for (const COperationError& error : list)
            report.errors.push_back(std::wstring(error.name.GetText()) + L": " + error.message.GetText());
        reports.push_back(report);
    }
    int AskReplace(HWND, const wchar_t* name, bool) override
    {
        asked.push_back(name != nullptr ? name : L"");
        if (answers.empty())
            return 7;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool Silent() const { return errors.empty() && infos.empty() && reports.empty(); }

private:
    COperationPrompter* m_previous;
};

} // namespace test
