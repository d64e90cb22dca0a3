#include "base/core/Platform.h"

#include "base/system/CommandLine.h"

#include "base/core/HandleOwner.h"

#include <shellapi.h>

#include <cwchar>
#include <new>
#include <utility>

namespace {

// Switch names are ASCII. Lowering other scripts would make the key depend on
// the user's locale, while lookups compare exactly, so only A to Z change.
// The walk runs to the terminator: no copy, no length limit.
void LowerAsciiInPlace(wchar_t* text)
{
    for (; *text != L'\0'; ++text) {
        if (*text >= L'A' && *text <= L'Z')
            *text = static_cast<wchar_t>(*text - L'A' + L'a');
    }
}

// A CString copy that cannot allocate comes out empty instead of failing.
bool CopiedInFull(const CString& copy, const wchar_t* original)
{
    return copy.GetLength() == wcslen(original);
}

} // namespace

bool CCommandLine::CodeUnitLess::operator()(const CString& a, const CString& b) const noexcept
{
    // wchar_t is an unsigned 16-bit type here, so wcscmp orders by code unit.
    return wcscmp(a.GetText(), b.GetText()) < 0;
}

bool CCommandLine::IsSwitch(const wchar_t* text)
{
    if (text == nullptr || text[0] == L'\0' || text[1] == L'\0')
        return false;
    if (text[0] == L'/')
        return true;
    return text[0] == L'-' && !(text[1] >= L'0' && text[1] <= L'9');
}

int CCommandLine::Parse(int count, wchar_t** arguments)
{
    m_switches.clear();
    if (arguments == nullptr || count <= 1)
        return 0;

    const wchar_t* current = L"";
    for (int i = 1; i < count; ++i) {
        wchar_t* argument = arguments[i];
        if (argument == nullptr)
            continue;
        bool added = false;
        if (IsSwitch(argument)) {
            LowerAsciiInPlace(argument);
            current = argument;
            const wchar_t* value = nullptr;
            if (i + 1 < count && arguments[i + 1] != nullptr && !IsSwitch(arguments[i + 1]))
                value = arguments[++i];
            if (AddSwitch(argument, value, added) == nullptr)
                break;
            continue;
        }
        CStringArray* values = AddSwitch(current, argument, added);
        if (values == nullptr)
            break;
        if (!added && !values->Add(CString(argument)))
            break;
    }
    return static_cast<int>(m_switches.size());
}

int CCommandLine::ParseCommandLine(const wchar_t* commandLine)
{
    m_switches.clear();
    if (commandLine == nullptr || wcsnlen(commandLine, kMaxCommandLineLength + 1) > kMaxCommandLineLength)
        return -1;
    // An empty text would make CommandLineToArgvW answer this process's own
    // path; there is nothing to parse either way.
    if (commandLine[0] == L'\0')
        return 0;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    // The vector and its texts are one LocalAlloc block; Parse lower-cases
    // switches inside it and copies what it keeps, so it is freed right here.
    const CLocalMemory block(arguments);
    if (arguments == nullptr)
        return -1;
    return Parse(count, arguments);
}

bool CCommandLine::HasSwitch(const wchar_t* name) const
{
    return Find(name) != nullptr;
}

int CCommandLine::GetValueCount(const wchar_t* name) const
{
    const CStringArray* values = Find(name);
    return values != nullptr ? values->GetSize() : -1;
}

bool CCommandLine::GetValue(const wchar_t* name, int index, CString& value) const
{
    const CStringArray* values = Find(name);
    return values != nullptr && values->GetAt(index, value);
}

CString CCommandLine::GetValueOr(const wchar_t* name, int index, const wchar_t* defaultValue) const
{
    CString value;
    if (GetValue(name, index, value))
        return value;
    return CString(defaultValue != nullptr ? defaultValue : L"");
}

const CStringArray* CCommandLine::Find(const wchar_t* name) const
{
    if (name == nullptr)
        return nullptr;
    auto it = m_switches.find(CString(name));
    return it != m_switches.end() ? &it->second : nullptr;
}

CStringArray* CCommandLine::AddSwitch(const wchar_t* name, const wchar_t* value, bool& added)
{
    added = false;
    CString key(name);
    // An empty key here would file the values under the wrong switch.
    if (!CopiedInFull(key, name))
        return nullptr;
    auto it = m_switches.find(key);
    if (it != m_switches.end())
        return &it->second;
    CStringArray values;
    if (value != nullptr) {
        CString text(value);
        if (!CopiedInFull(text, value) || !values.Add(text))
            return nullptr;
    }
    try {
        it = m_switches.emplace(std::move(key), std::move(values)).first;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    added = true;
    return &it->second;
}
