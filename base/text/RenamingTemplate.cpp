#include "base/core/Platform.h"

#include "base/text/RenamingTemplate.h"

#include "base/text/DateTime.h"
#include "base/files/Path.h"

#include <climits>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <new>

namespace {

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t ToLowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

wchar_t ToUpperAscii(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
}

// Reads count characters of decimal digits. False when one is no digit of
// 0 to 9 or the value does not fit an int. Digits of other scripts pass
// iswdigit, but _wtoi reads them as nothing, so they are refused instead of
// silently becoming 0.
bool ReadDecimal(const wchar_t* text, size_t count, int& value)
{
    int64_t result = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
        result = result * 10 + (text[i] - L'0');
        if (result > INT_MAX)
            return false;
    }
    value = static_cast<int>(result);
    return true;
}

bool EqualsLowerCase(const wchar_t* text, size_t count, const wchar_t* word)
{
    if (std::wcslen(word) != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (ToLowerAscii(text[i]) != word[i])
            return false;
    }
    return true;
}

// Windows refuses these in a file name besides the characters that
// CString::IsValidFileName checks; a name of dots alone would name the
// folder itself or its parent.
bool IsValidNewName(const CString& name)
{
    if (!name.IsValidFileName())
        return false;
    bool onlyDots = true;
    for (size_t i = 0; i < name.GetLength(); ++i) {
        if (name[i] < 0x20)
            return false;
        if (name[i] != L'.')
            onlyDots = false;
    }
    return !onlyDots;
}

// The value of a date or time variable, or false for a name outside the
// list, a format the run-time library would not survive, or a result that
// is empty or does not fit (FormatTime gives the empty text for both).
bool FormatVariable(const CRenamingTemplate::CVariableEntity& entity, int64_t startTime, CString& value)
{
    struct CVariable
    {
        const wchar_t* name;
        const wchar_t* defaultFormat;
        bool takesFormat;
        bool startTime;
    };
    static constexpr CVariable kVariables[] = {
        {L"date", L"%Y%m%d", true, false},     {L"time", L"%H%M%S", true, false},
        {L"year", L"%Y", false, false},        {L"month", L"%m", false, false},
        {L"day", L"%d", false, false},         {L"hour", L"%H", false, false},
        {L"minute", L"%M", false, false},      {L"second", L"%S", false, false},
        {L"starttime", L"%H%M%S", true, true},
    };
    for (const CVariable& variable : kVariables) {
        if (!(entity.GetName() == variable.name))
            continue;
        const wchar_t* format = variable.defaultFormat;
        if (variable.takesFormat && !entity.GetFormat().IsEmpty())
            format = entity.GetFormat().GetText();
        if (!IsValidTimeFormat(format))
            return false;
        value = FormatTime(variable.startTime ? startTime : _time64(nullptr), format);
        return !value.IsEmpty();
    }
    return false;
}

// The old name's title and extension beside the pattern's groups, for one
// MakeNewName.
class COldNameParts final : public CGroupReferencer
{
public:
    COldNameParts(const wchar_t* oldName, const CGroupReferencer* pattern)
        : m_oldName(oldName), m_pattern(pattern)
    {}

    bool GetGroup(int index, CString& text) const override
    {
        if (index == CRenamingTemplate::kOldTitleGroup) {
            GetPathTitle(m_oldName, text);
            return true;
        }
        if (index == CRenamingTemplate::kOldExtensionGroup) {
            GetPathExtension(m_oldName, text);
            return true;
        }
        return m_pattern != nullptr && m_pattern->GetGroup(index, text);
    }

private:
    const wchar_t* m_oldName;
    const CGroupReferencer* m_pattern;
};

} // namespace

// Entities.

CRenamingTemplate::CEntity::~CEntity() = default;

CRenamingTemplate::CEntity* CRenamingTemplate::CTextEntity::Clone() const
{
    std::unique_ptr<CTextEntity> copy(new (std::nothrow) CTextEntity(m_text));
    if (copy && copy->m_text.GetLength() != m_text.GetLength())
        return nullptr;
    return copy.release();
}

CRenamingTemplate::CEntity* CRenamingTemplate::CSerialNumberEntity::Clone() const
{
    return new (std::nothrow) CSerialNumberEntity(*this);
}

bool CRenamingTemplate::CSerialNumberEntity::Append(CString& text)
{
    if (m_currentValue > INT_MAX)
        return false;
    wchar_t digits[16];
    const uint64_t magnitude = m_currentValue < 0 ? uint64_t(-m_currentValue) : uint64_t(m_currentValue);
    int count = 0;
    uint64_t rest = magnitude;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // Padded the way "%0*d" pads: a sign counts towards the width.
    const bool negative = m_currentValue < 0;
    const int64_t width = int64_t(m_digitCount) - (negative ? 1 : 0);
    if (negative)
        text.AppendChar(L'-');
    for (int64_t i = count; i < width; ++i)
        text.AppendChar(L'0');
    while (count > 0)
        text.AppendChar(digits[--count]);
    ++m_currentValue;
    return true;
}

int CRenamingTemplate::CSerialNumberEntity::GetCount() const noexcept
{
    const int64_t count = m_currentValue - m_startValue;
    if (count > INT_MAX)
        return INT_MAX;
    return count < INT_MIN ? INT_MIN : static_cast<int>(count);
}

CRenamingTemplate::CEntity* CRenamingTemplate::CReferenceEntity::Clone() const
{
    return new (std::nothrow) CReferenceEntity(*this);
}

CRenamingTemplate::CEntity* CRenamingTemplate::CVariableEntity::Clone() const
{
    std::unique_ptr<CVariableEntity> copy(new (std::nothrow) CVariableEntity(m_name, m_format));
    if (copy && (copy->m_name.GetLength() != m_name.GetLength() ||
                 copy->m_format.GetLength() != m_format.GetLength()))
        return nullptr;
    return copy.release();
}

// Context.

CRenamingTemplate::CTemplateContext::CTemplateContext() : m_startTime(_time64(nullptr)) {}

CRenamingTemplate::CTemplateContext::CTemplateContext(const CTemplateContext& other) : CTemplateContext()
{
    *this = other;
}

CRenamingTemplate::CTemplateContext&
CRenamingTemplate::CTemplateContext::operator=(const CTemplateContext& other)
{
    if (this == &other)
        return *this;
    m_variables.RemoveAll();
    const unsigned int buckets = other.m_variables.GetBucketCount();
    m_variables.InitHashTable(buckets != 0 ? buckets : CStringHashMap<CString>::kInitialBucketCount);
    for (auto* node = other.m_variables.GetFirstNode(); node != nullptr;
         node = other.m_variables.GetNextNode(node))
        m_variables.SetAt(node->key, node->value);
    m_startTime = other.m_startTime;
    return *this;
}

CRenamingTemplate::CTemplateContext::~CTemplateContext() = default;

bool CRenamingTemplate::CTemplateContext::SetVariable(const wchar_t* name, const wchar_t* text)
{
    if (name == nullptr || *name == L'\0')
        return false;
    return m_variables.SetAt(CString(name), CString(text));
}

void CRenamingTemplate::CTemplateContext::ResetStartTime()
{
    m_startTime = _time64(nullptr);
}

// Template.

CRenamingTemplate::CTemplate::CTemplate(bool emptyAllowed) : m_emptyAllowed(emptyAllowed) {}

CRenamingTemplate::CTemplate::CTemplate(const CTemplate& other)
{
    *this = other;
}

CRenamingTemplate::CTemplate& CRenamingTemplate::CTemplate::operator=(const CTemplate& other)
{
    if (this == &other)
        return *this;
    m_text = other.m_text;
    m_hasReferences = other.m_hasReferences;
    m_emptyAllowed = other.m_emptyAllowed;
    m_valid = other.m_valid;
    m_serialCharacter = other.m_serialCharacter;
    DeleteEntities();
    for (CEntity* entity : other.m_entities) {
        // A copy that lost an entity would make other names; it must not
        // pass for valid.
        if (!AddEntity(entity->Clone())) {
            m_valid = false;
            break;
        }
    }
    m_context = other.m_context;
    return *this;
}

CRenamingTemplate::CTemplate::~CTemplate()
{
    DeleteEntities();
}

void CRenamingTemplate::CTemplate::DeleteEntities() noexcept
{
    for (CEntity* entity : m_entities)
        delete entity;
    m_entities.RemoveAll();
}

bool CRenamingTemplate::CTemplate::AddEntity(CEntity* entity)
{
    std::unique_ptr<CEntity> owned(entity);
    if (!owned || !m_entities.Add(owned.get()))
        return false;
    owned.release(); // the list owns it now
    return true;
}

bool CRenamingTemplate::CTemplate::SetPattern(const wchar_t* text)
{
    if (text == nullptr)
        text = L"";
    m_text.Assign(text);
    m_hasReferences = false;
    DeleteEntities();
    m_valid = m_text.GetLength() == std::wcslen(text) && Parse(text);
    if (!m_valid) {
        DeleteEntities();
        m_hasReferences = false;
    }
    return m_valid;
}

bool CRenamingTemplate::CTemplate::Parse(const wchar_t* text)
{
    if (*text == L'\0')
        return m_emptyAllowed;
    for (const wchar_t* at = text; *at != L'\0';) {
        if (*at != L'<') {
            const wchar_t* end = at;
            while (*end != L'\0' && *end != L'<')
                ++end;
            const size_t count = static_cast<size_t>(end - at);
            std::unique_ptr<CTextEntity> entity(new (std::nothrow) CTextEntity(CString(at, 0, count)));
            if (entity && entity->GetText().GetLength() != count)
                return false;
            if (!AddEntity(entity.release()))
                return false;
            at = end;
            continue;
        }
        const wchar_t* close = std::wcschr(at + 1, L'>');
        if (close == nullptr || close == at + 1)
            return false;
        if (!ParseToken(at + 1, static_cast<size_t>(close - at - 1)))
            return false;
        at = close + 1;
    }
    return true;
}

bool CRenamingTemplate::CTemplate::ParseToken(const wchar_t* token, size_t length)
{
    const wchar_t* end = token + length;
    if (token[0] == m_serialCharacter) {
        const wchar_t* at = token;
        while (at < end && *at == m_serialCharacter)
            ++at;
        const int digitCount = at - token > INT_MAX ? INT_MAX : static_cast<int>(at - token);
        int startValue = 1;
        if (at < end) {
            if (*at != L':')
                return false;
            ++at;
            if (at < end && !ReadDecimal(at, static_cast<size_t>(end - at), startValue))
                return false;
        }
        return AddEntity(new (std::nothrow) CSerialNumberEntity(startValue, digitCount));
    }

    if (token[0] == L'@') {
        const wchar_t* digits = token + 1;
        const wchar_t* at = digits;
        int group = 0;
        const bool oldPart = at < end && (*at == L'*' || *at == L'.');
        if (oldPart) {
            group = *at == L'*' ? kOldTitleGroup + 1 : kOldExtensionGroup + 1;
            ++at;
        } else {
            while (at < end && std::iswdigit(*at))
                ++at;
            if (at == digits || !ReadDecimal(digits, static_cast<size_t>(at - digits), group) || group < 1)
                return false;
        }
        int caseChange = kKeepCase;
        if (at < end) {
            if (*at != L':')
                return false;
            ++at;
            const size_t count = static_cast<size_t>(end - at);
            if (EqualsLowerCase(at, count, L"uppercase"))
                caseChange = kUpperCase;
            else if (EqualsLowerCase(at, count, L"lowercase"))
                caseChange = kLowerCase;
            else if (count != 0)
                return false;
        }
        if (!AddEntity(new (std::nothrow) CReferenceEntity(group - 1, caseChange)))
            return false;
        // The old name's own parts are there without matching the pattern.
        if (!oldPart)
            m_hasReferences = true;
        return true;
    }

    if (token[0] == L'$') {
        const wchar_t* name = token + 1;
        const wchar_t* nameEnd = name;
        while (nameEnd < end && *nameEnd != L':')
            ++nameEnd;
        if (nameEnd == name)
            return false;
        CString lowerName;
        for (const wchar_t* at = name; at < nameEnd; ++at)
            lowerName.AppendChar(ToLowerAscii(*at));
        CString format;
        if (nameEnd < end)
            format.Assign(nameEnd + 1, static_cast<size_t>(end - nameEnd - 1));
        if (lowerName.GetLength() != static_cast<size_t>(nameEnd - name) ||
            (nameEnd < end && format.GetLength() != static_cast<size_t>(end - nameEnd - 1)))
            return false;
        return AddEntity(new (std::nothrow) CVariableEntity(lowerName, format));
    }
    return false;
}

bool CRenamingTemplate::CTemplate::Evaluate(const CGroupReferencer* referencer, CString& text)
{
    text.Assign(L"");
    // Every piece reserves its room first: an append that could not grow the
    // text would silently drop characters and yield another name.
    // CString::Append grows once the text comes within one unit of the
    // capacity, hence the two spare units.
    auto reserve = [&text](size_t count) { return text.Reserve(text.GetLength() + count + 2); };
    for (CEntity* entity : m_entities) {
        switch (entity->GetType()) {
        case kTextEntity: {
            const CString& literal = static_cast<CTextEntity*>(entity)->GetText();
            if (!reserve(literal.GetLength()))
                return false;
            text += literal;
            break;
        }
        case kSerialNumberEntity: {
            auto* serial = static_cast<CSerialNumberEntity*>(entity);
            // Eleven characters hold any 32-bit value with its sign.
            if (!reserve(static_cast<size_t>(serial->GetDigitCount()) + 11) || !serial->Append(text))
                return false;
            break;
        }
        case kReferenceEntity: {
            if (referencer == nullptr)
                return false;
            const auto* reference = static_cast<const CReferenceEntity*>(entity);
            CString group;
            if (!referencer->GetGroup(reference->GetGroupIndex(), group))
                break;
            if (!reserve(group.GetLength()))
                return false;
            for (size_t i = 0; i < group.GetLength(); ++i) {
                const wchar_t c = group[i];
                if (reference->GetCaseChange() == kUpperCase)
                    text.AppendChar(ToUpperAscii(c));
                else if (reference->GetCaseChange() == kLowerCase)
                    text.AppendChar(ToLowerAscii(c));
                else
                    text.AppendChar(c);
            }
            break;
        }
        case kVariableEntity: {
            CString value;
            if (!FormatVariable(*static_cast<const CVariableEntity*>(entity), m_context.GetStartTime(),
                                value) ||
                !reserve(value.GetLength()))
                return false;
            text += value;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

void CRenamingTemplate::CTemplate::Reset()
{
    for (CEntity* entity : m_entities)
        entity->Reset();
    m_context.ResetStartTime();
}

void CRenamingTemplate::CTemplate::SetSerialOffset(int offset)
{
    for (CEntity* entity : m_entities) {
        if (entity->GetType() == kSerialNumberEntity)
            static_cast<CSerialNumberEntity*>(entity)->SetOffset(offset);
    }
}

int CRenamingTemplate::CTemplate::GetSerialCount() const
{
    for (const CEntity* entity : m_entities) {
        if (entity->GetType() == kSerialNumberEntity)
            return static_cast<const CSerialNumberEntity*>(entity)->GetCount();
    }
    return 0;
}

// Renaming template.

CRenamingTemplate::CRenamingTemplate() = default;

CRenamingTemplate::CRenamingTemplate(const CRenamingTemplate& other)
{
    *this = other;
}

CRenamingTemplate& CRenamingTemplate::operator=(const CRenamingTemplate& other)
{
    if (this == &other)
        return *this;
    m_changeName = other.m_changeName;
    m_changeExtension = other.m_changeExtension;
    m_referenceOldName = other.m_referenceOldName;
    m_skipWhenNoMatch = other.m_skipWhenNoMatch;
    m_nameTemplate = other.m_nameTemplate;
    m_extensionTemplate = other.m_extensionTemplate;
    m_pattern.SetPattern(other.m_pattern.GetPattern());
    return *this;
}

CRenamingTemplate::~CRenamingTemplate() = default;

bool CRenamingTemplate::IsValid() const
{
    if (!m_changeName && !m_changeExtension)
        return false;
    if (m_changeName && !m_nameTemplate.IsValid())
        return false;
    if (m_changeExtension && !m_extensionTemplate.IsValid())
        return false;
    return !m_referenceOldName || m_pattern.IsValid();
}

void CRenamingTemplate::Reset()
{
    m_pattern.ClearGroups();
    m_nameTemplate.Reset();
    m_extensionTemplate.Reset();
}

bool CRenamingTemplate::MakeNewName(const wchar_t* oldName, CString& newName)
{
    if (oldName == nullptr)
        oldName = L"";
    const CGroupReferencer* pattern = nullptr;
    if ((m_changeName && m_nameTemplate.HasReferences()) ||
        (m_changeExtension && m_extensionTemplate.HasReferences()) || m_referenceOldName) {
        // After a failed match the groups are empty, so references add
        // nothing when a non-matching name is not to be skipped.
        if (!m_pattern.Match(oldName, false) && m_skipWhenNoMatch)
            return false;
        pattern = &m_pattern;
    }
    const COldNameParts parts(oldName, pattern);
    const CGroupReferencer* referencer = &parts;

    CString name;
    if (m_changeName) {
        if (!m_nameTemplate.Evaluate(referencer, name))
            return false;
    } else {
        GetPathTitle(oldName, name);
    }
    CString extension;
    if (m_changeExtension) {
        if (!m_extensionTemplate.Evaluate(referencer, extension))
            return false;
    } else {
        GetPathExtension(oldName, extension);
    }

    CString result;
    if (!extension.IsEmpty())
        AddFileExtension(name, extension, result);
    else if (!name.IsEmpty())
        result = name;
    else
        return false;
    if (!IsValidNewName(result))
        return false;
    newName = result;
    return true;
}
