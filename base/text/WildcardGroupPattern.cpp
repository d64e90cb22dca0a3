#include "base/core/Platform.h"

#include "base/text/WildcardGroupPattern.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr size_t kNotFound = SIZE_MAX;
constexpr int kNothingPending = 0;

// What one match may spend: characters examined plus states entered, and
// distinct states remembered. Real file names need a tiny fraction of
// either; the limits only stop hostile pattern and name pairs.
constexpr uint64_t kMaxWork = uint64_t(1) << 26;
constexpr size_t kMaxStates = size_t(1) << 20;

// A set of 64-bit keys with open addressing; slot value 0 means empty, so
// keys are stored plus one. Allocation failure throws std::bad_alloc, which
// Match turns into "no match".
class CStateSet
{
public:
    // True when key was not in the set yet.
    bool Insert(uint64_t key)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        if (!Place(m_slots, key + 1))
            return false;
        ++m_count;
        return true;
    }

    size_t GetCount() const noexcept { return m_count; }

private:
    static size_t Slot(uint64_t stored, size_t mask)
    {
        stored ^= stored >> 31;
        stored *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(stored >> 17) & mask;
    }

    static bool Place(std::vector<uint64_t>& slots, uint64_t stored)
    {
        const size_t mask = slots.size() - 1;
        for (size_t i = Slot(stored, mask);; i = (i + 1) & mask) {
            if (slots[i] == stored)
                return false;
            if (slots[i] == 0) {
                slots[i] = stored;
                return true;
            }
        }
    }

    void Grow()
    {
        std::vector<uint64_t> slots(m_slots.empty() ? 256 : m_slots.size() * 2, 0);
        for (uint64_t stored : m_slots) {
            if (stored != 0)
                Place(slots, stored);
        }
        m_slots.swap(slots);
    }

    std::vector<uint64_t> m_slots;
    size_t m_count = 0;
};

wchar_t FoldCase(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
}

} // namespace

// The backtracking search. A state is where the token loop stands: the
// token, the position in the name, the wildcard whose span is still open
// (always the token before), the start of that span and the least run
// length the next class token must take. Alternatives are saved on a stack
// and taken most recent first when a path ends.
//
// Whether a path from a state can still succeed depends on the token, the
// position, the open wildcard and the run length only, never on where the
// open span began. Every state entered is remembered, and entering one a
// second time ends the path at once: the earlier visit has either failed or
// is still an ancestor, and an ancestor cannot recur because each step moves
// the token, the position or the run length forward. The first match found
// is therefore the same as that of the plain exhaustive search, in
// polynomial instead of exponential time.
class CWildcardGroupPattern::CMatcher
{
public:
    CMatcher(const CArray<CToken>& tokens, const wchar_t* name, size_t length, bool caseSensitive)
        : m_tokens(tokens), m_name(name), m_length(length), m_caseSensitive(caseSensitive),
          m_spans(static_cast<size_t>(tokens.GetSize()))
    {}

    // True on a match; GetSpan then holds every token's span.
    bool Run()
    {
        State state{0, 0, kNothingPending, 1, 0};
        for (;;) {
            if (Advance(state) && state.position == m_length)
                return true;
            if (m_exhausted || m_alternatives.empty())
                return false;
            state = m_alternatives.back();
            m_alternatives.pop_back();
        }
    }

    std::pair<size_t, size_t> GetSpan(int token) const { return m_spans[static_cast<size_t>(token)]; }

private:
    struct State
    {
        int token;
        size_t position;
        int pending;
        size_t minimumRun;
        size_t spanStart;
    };

    bool IsOfClass(int kind, size_t position) const
    {
        if (position >= m_length)
            return false;
        const wchar_t c = m_name[position];
        return kind == kLetters ? std::iswalpha(c) != 0 : std::iswdigit(c) != 0;
    }

    bool AllOfClass(int kind, size_t from, size_t to)
    {
        m_work += to - from;
        for (size_t p = from; p < to; ++p) {
            if (!IsOfClass(kind, p))
                return false;
        }
        return true;
    }

    // The smallest q >= from such that the count characters from q are all
    // of the class (q need not start a maximal run).
    size_t FindRun(int kind, size_t from, size_t count)
    {
        size_t run = 0;
        for (size_t p = from; p < m_length; ++p) {
            ++m_work;
            run = IsOfClass(kind, p) ? run + 1 : 0;
            if (run == count)
                return p + 1 - count;
        }
        return kNotFound;
    }

    size_t FindClassCharacter(int kind, size_t from)
    {
        for (size_t p = from; p < m_length; ++p) {
            ++m_work;
            if (IsOfClass(kind, p))
                return p;
        }
        return kNotFound;
    }

    bool IsLiteralAt(const CString& literal, size_t position)
    {
        const size_t size = literal.GetLength();
        if (position >= m_length || m_length - position < size)
            return false;
        for (size_t i = 0; i < size; ++i) {
            const wchar_t a = m_name[position + i];
            const wchar_t b = literal[i];
            if (m_caseSensitive ? a != b : FoldCase(a) != FoldCase(b)) {
                m_work += i + 1;
                return false;
            }
        }
        m_work += size;
        return true;
    }

    size_t FindLiteral(const CString& literal, size_t from)
    {
        for (size_t p = from; p < m_length; ++p) {
            // A long literal against a long name is the one search that can
            // cost much inside a single state.
            if (m_work > kMaxWork) {
                m_exhausted = true;
                return kNotFound;
            }
            if (IsLiteralAt(literal, p))
                return p;
        }
        return kNotFound;
    }

    void SetSpan(int token, size_t start, size_t end) { m_spans[static_cast<size_t>(token)] = {start, end}; }

    void SaveAlternative(int token, size_t position, int pending, size_t minimumRun, size_t spanStart)
    {
        m_alternatives.push_back(State{token, position, pending, minimumRun, spanStart});
    }

    // Marks the state as visited and charges for it; false when it was
    // visited before or the search has spent its budget.
    bool Enter(const State& state)
    {
        if (m_work > kMaxWork || m_visited.GetCount() >= kMaxStates) {
            m_exhausted = true;
            return false;
        }
        ++m_work;
        // Positions and run lengths fit 17 bits because names are at most
        // kMaxNameLength long.
        const uint64_t key = (uint64_t(state.token) << 36) | (uint64_t(state.pending) << 34) |
                             (uint64_t(state.minimumRun) << 17) | uint64_t(state.position);
        return m_visited.Insert(key);
    }

    // Runs the tokens from the state on. False when the path ends; true when
    // the tokens are used up (the caller then checks that the name is too).
    bool Advance(State& state)
    {
        const int count = m_tokens.GetSize();
        for (; state.token < count; ++state.token, state.minimumRun = 1) {
            if (!Enter(state))
                return false;
            const int token = state.token;
            const CToken& current = m_tokens[token];
            const bool last = token == count - 1;
            const size_t m = state.minimumRun;

            if (current.kind == kAnyCharacters) {
                if (last) {
                    SetSpan(token, state.position, m_length);
                    state.position = m_length;
                }
                state.spanStart = state.position;
                state.pending = kAnyCharacters;
                continue;
            }

            if (current.kind == kLetters || current.kind == kDigits) {
                const int kind = current.kind;
                if (state.pending == kNothingPending) {
                    if (last) {
                        if (state.position >= m_length || !AllOfClass(kind, state.position, m_length))
                            return false;
                        SetSpan(token, state.position, m_length);
                        state.position = m_length;
                    }
                    state.spanStart = state.position;
                    state.pending = kind;
                    continue;
                }
                const size_t d = FindRun(kind, state.position, m);
                if (d == kNotFound)
                    return false;
                if (state.pending == kAnyCharacters) {
                    if (IsOfClass(kind, d + m)) {
                        SaveAlternative(token, d, kAnyCharacters, m + 1, state.spanStart);
                    } else if (const size_t next = FindClassCharacter(kind, d + 1); next != kNotFound) {
                        SaveAlternative(token, next, kAnyCharacters, 1, state.spanStart);
                    }
                } else {
                    // The other class is open; it may cover nothing.
                    if (!AllOfClass(state.pending, state.position, d))
                        return false;
                    if (IsOfClass(kind, d + m))
                        SaveAlternative(token, d, state.pending, m + 1, state.spanStart);
                }
                SetSpan(token - 1, state.spanStart, d);
                SetSpan(token, d, d + m);
                state.position = d + m;
                state.spanStart = d;
                state.pending = kNothingPending;
                continue;
            }

            const CString& literal = current.text;
            if (state.pending == kNothingPending) {
                if (!IsLiteralAt(literal, state.position))
                    return false;
                SetSpan(token, state.position, state.position + literal.GetLength());
                state.spanStart = state.position;
                state.position += literal.GetLength();
                continue;
            }
            const size_t d = FindLiteral(literal, state.position);
            if (d == kNotFound)
                return false;
            const size_t next = FindLiteral(literal, d + 1);
            if (state.pending == kAnyCharacters) {
                if (next != kNotFound)
                    SaveAlternative(token, next, kAnyCharacters, 1, state.spanStart);
            } else {
                if (!AllOfClass(state.pending, state.position, d))
                    return false;
                if (next != kNotFound && AllOfClass(state.pending, d, next))
                    SaveAlternative(token, next, state.pending, 1, state.spanStart);
            }
            SetSpan(token - 1, state.spanStart, d);
            SetSpan(token, d, d + literal.GetLength());
            state.spanStart = d;
            state.position = d + literal.GetLength();
            state.pending = kNothingPending;
        }
        return true;
    }

    const CArray<CToken>& m_tokens;
    const wchar_t* m_name;
    size_t m_length;
    bool m_caseSensitive;
    std::vector<std::pair<size_t, size_t>> m_spans;
    std::vector<State> m_alternatives;
    CStateSet m_visited;
    uint64_t m_work = 0;
    bool m_exhausted = false;
};

CWildcardGroupPattern::~CWildcardGroupPattern() = default;

void CWildcardGroupPattern::Clear() noexcept
{
    m_pattern.Assign(L"");
    m_tokens.RemoveAll();
    m_wildcardCount = 0;
}

bool CWildcardGroupPattern::SetPattern(const wchar_t* pattern)
{
    Clear();
    if (pattern == nullptr || *pattern == L'\0')
        return false;

    int wildcards = 0;
    for (const wchar_t* at = pattern; *at != L'\0';) {
        CToken token;
        if (*at != L'<') {
            const wchar_t* end = at;
            while (*end != L'\0' && *end != L'<')
                ++end;
            token.text.Assign(at, static_cast<size_t>(end - at));
            if (token.text.GetLength() != static_cast<size_t>(end - at) || !m_tokens.Add(std::move(token))) {
                Clear();
                return false;
            }
            at = end;
            continue;
        }

        const wchar_t* close = std::wcschr(at + 1, L'>');
        if (close == nullptr || close - at != 2) {
            Clear();
            return false;
        }
        switch (at[1]) {
        case L'*':
            token.kind = kAnyCharacters;
            break;
        case L'&':
            token.kind = kLetters;
            break;
        case L'#':
            token.kind = kDigits;
            break;
        default:
            Clear();
            return false;
        }
        if (!m_tokens.IsEmpty()) {
            const int previous = m_tokens[m_tokens.GetSize() - 1].kind;
            // Two wildcards of one kind in a row, or <*> right after a
            // class, could split their characters anywhere.
            if (previous == token.kind ||
                (token.kind == kAnyCharacters && (previous == kLetters || previous == kDigits))) {
                Clear();
                return false;
            }
        }
        if (!m_tokens.Add(std::move(token))) {
            Clear();
            return false;
        }
        ++wildcards;
        at = close + 1;
    }

    m_pattern.Assign(pattern);
    if (m_pattern.IsEmpty()) {
        Clear();
        return false;
    }
    m_wildcardCount = wildcards;
    return true;
}

bool CWildcardGroupPattern::Match(const wchar_t* name, bool caseSensitive)
{
    m_groups.RemoveAll();
    if (name == nullptr)
        name = L"";
    const size_t length = wcsnlen(name, kMaxNameLength + 1);
    if (m_tokens.IsEmpty())
        return length == 0;
    if (length > kMaxNameLength)
        return false;

    try {
        CMatcher matcher(m_tokens, name, length, caseSensitive);
        if (!matcher.Run())
            return false;
        for (int i = 0; i < m_tokens.GetSize(); ++i) {
            if (m_tokens[i].kind == kLiteral)
                continue;
            const auto [start, end] = matcher.GetSpan(i);
            CString group;
            if (start < length)
                group.Assign(name + start, (end < length ? end : length) - start);
            if (!m_groups.Add(group)) {
                m_groups.RemoveAll();
                return false;
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        m_groups.RemoveAll();
        return false;
    } catch (const std::length_error&) {
        m_groups.RemoveAll();
        return false;
    }
}

bool CWildcardGroupPattern::GetGroup(int index, CString& text) const
{
    return m_groups.GetAt(index, text);
}
