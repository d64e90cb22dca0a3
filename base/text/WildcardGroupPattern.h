#pragma once

#include "base/collections/Array.h"
#include "base/text/GroupReferencer.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"

#include <cstddef>

// The shape of a file name as literal text and three wildcards, which hands
// out the part of the name each wildcard covered:
//   <*>  any characters (possibly none)
//   <&>  letters (iswalpha, so letters of every script)
//   <#>  digits (iswdigit)
// '<&>_<*>-<#>.jpg' matches 'abc_x2z-001.jpg' with the groups 'abc', 'x2z'
// and '001'. The renaming templates use the groups to carry pieces of an
// old name into the new one.
//
// The pattern covers the whole name. Every wildcard first takes the
// shortest span that lets the next token fit; longer spans are tried only
// when the rest of the name cannot be matched, so the groups are those of
// the first match in that order. <*> may cover nothing. <&> and <#> cover
// at least one character when they come last or right after another
// wildcard; before literal text or another wildcard they may cover nothing
// ('<&>x' matches 'x').
//
// Grammar: literal runs (anything but "<", ">" included) and wildcards;
// "<" always opens a wildcard. Refused: the empty pattern, an unclosed or
// empty wildcard, anything but exactly one of * & # between the brackets,
// two wildcards of one kind in a row, and <*> directly after <&> or <#>
// (their boundary would be arbitrary).
//
// One pattern is used by one thread at a time; Match changes the groups.
class CWildcardGroupPattern : public CGroupReferencer
{
public:
    // Names are matched up to this length; longer names never match.
    static constexpr size_t kMaxNameLength = 65535;

    CWildcardGroupPattern() = default;
    CWildcardGroupPattern(const CWildcardGroupPattern&) = delete;
    CWildcardGroupPattern& operator=(const CWildcardGroupPattern&) = delete;
    virtual ~CWildcardGroupPattern();

    // Parses and keeps pattern. A refused pattern leaves the object with no
    // pattern at all (an earlier accepted one is dropped too) and answers
    // false. The groups are not touched.
    bool SetPattern(const wchar_t* pattern);
    // The text last accepted; empty when none is.
    const CString& GetPattern() const noexcept { return m_pattern; }
    // True when a pattern was accepted.
    bool IsValid() const noexcept { return !m_tokens.IsEmpty(); }
    int GetWildcardCount() const noexcept { return m_wildcardCount; }

    // Matches the whole name and on success fills one group per wildcard in
    // pattern order. caseSensitive governs only literal text; without it
    // A-Z and a-z fold together. The groups are emptied first and stay empty
    // when the name does not match. Without a pattern only the empty name
    // matches. The search keeps every failed state so that it never repeats
    // work, and it gives up (answering no match) once it has spent a bounded
    // amount of work: patterns like '<*>a<*>a<*>a<*>b' would otherwise take
    // exponential time on long names.
    bool Match(const wchar_t* name, bool caseSensitive);
    void ClearGroups() noexcept { m_groups.RemoveAll(); }
    int GetGroupCount() const noexcept { return m_groups.GetSize(); }
    bool GetGroup(int index, CString& text) const override;

private:
    enum TokenKind
    {
        kLiteral = 0,
        kAnyCharacters = 1,
        kLetters = 2,
        kDigits = 3,
    };

    struct CToken
    {
        int kind = kLiteral;
        CString text; // the literal; empty for wildcards
    };

    class CMatcher;

    void Clear() noexcept;

    CString m_pattern;
    CArray<CToken> m_tokens;
    int m_wildcardCount = 0;
    CStringArray m_groups;
};
