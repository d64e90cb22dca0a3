#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

#include <cstddef>
#include <map>

// The program's command line as a map from switch to the values that follow
// it.
//
// A switch is an argument of at least two characters that starts with "/",
// or with "-" not followed by a decimal digit ("-5" is a value, "-w" a
// switch). Keys keep their "/" or "-" and are lower-case; the empty key
// collects the values that come before the first switch. Keys are ordered by
// plain code-unit comparison. Values keep their case.
//
// Grammar, applied left to right after the program path:
// - a switch becomes the current switch; when the next argument is not a
//   switch it is taken as the switch's value. The first occurrence of a
//   switch wins: a repeated switch keeps its entry as it was and drops the
//   value taken with it, while later plain values still go to it;
// - any other argument is appended to the current switch's values.
// So "/o clipboard:/// /z /h" gives "/o" -> ["clipboard:///"], "/z" -> [] and
// "/h" -> [], and "/o a /o b" gives "/o" -> ["a"].
//
// Lookups compare the switch text exactly: callers pass it lower-case with
// its "/" or "-". Filled once at start-up on the main thread and only read
// afterwards; one thread at a time.
class CCommandLine
{
public:
    // The longest command line CreateProcessW accepts, without the
    // terminator. Anything longer did not come from the system and is refused
    // by ParseCommandLine before it is split.
    static constexpr size_t kMaxCommandLineLength = 32766;

    CCommandLine() = default;
    CCommandLine(const CCommandLine&) = delete;
    CCommandLine& operator=(const CCommandLine&) = delete;
    virtual ~CCommandLine() = default;

    // Clears the map and parses arguments 1 to count - 1 (element 0, the
    // program path, is skipped). Switches are lower-cased in the vector
    // itself, so the vector must be writable. Answers the number of distinct
    // keys afterwards: 0 for a count of 1 or less or a null vector. Null
    // elements are skipped. When memory runs out the map keeps what was
    // parsed so far.
    int Parse(int count, wchar_t** arguments);

    // Splits a whole command line the way the system splits a program's
    // command line (CommandLineToArgvW: the first token is the program path,
    // quotes group blanks, backslashes escape quotes; an unclosed quote runs
    // to the end of the text) and parses the result as Parse does. Meant for
    // GetCommandLineW() at start-up. Answers -1, with the map cleared, for a
    // null text, a text longer than kMaxCommandLineLength or a failed split.
    int ParseCommandLine(const wchar_t* commandLine);

    static bool IsSwitch(const wchar_t* text);

    bool HasSwitch(const wchar_t* name) const;
    // The number of values of the switch, -1 when it is absent.
    int GetValueCount(const wchar_t* name) const;
    // The value at the 0-based index; false, with value untouched, when the
    // switch is absent or the index is out of range.
    bool GetValue(const wchar_t* name, int index, CString& value) const;
    // The value, or defaultValue (empty when null) when GetValue fails.
    CString GetValueOr(const wchar_t* name, int index, const wchar_t* defaultValue = nullptr) const;

private:
    struct CodeUnitLess
    {
        bool operator()(const CString& a, const CString& b) const noexcept;
    };
    using SwitchMap = std::map<CString, CStringArray, CodeUnitLess>;

    const CStringArray* Find(const wchar_t* name) const;
    // Inserts name -> [value] (name -> [] for a null value) unless name is
    // present; answers the entry, null when memory ran out.
    CStringArray* AddSwitch(const wchar_t* name, const wchar_t* value, bool& added);

    SwitchMap m_switches;
};
