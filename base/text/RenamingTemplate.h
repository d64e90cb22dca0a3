#pragma once

#include "base/collections/Array.h"
#include "base/text/GroupReferencer.h"
#include "base/text/String.h"
#include "base/collections/StringHashMap.h"
#include "base/text/WildcardGroupPattern.h"

#include <cstdint>

// Turns an old file name into a new one for batch renaming: a template for
// the new name, one for the new extension, and a wildcard group pattern
// through which the templates take pieces of the old name.
//
// A template is text in which everything outside angle brackets is copied
// and each bracketed token is replaced when the template is evaluated:
//   <###> <###:5>      a serial number of three digits (at least), from 1
//                      or from 5; "#" is the template's serial character
//   <@2> <@1:uppercase> <@1:lowercase>
//                      the second (first) group of the old name
//   <@*> <@*:lowercase> <@.> <@.:uppercase>
//                      the old name's title or extension (without its
//                      dot), which batch renaming offers to change the case
//                      of a name; they need no pattern
//   <$date> <$date:%Y-%m-%d> <$time> <$starttime> <$year> <$month> <$day>
//   <$hour> <$minute> <$second>
//                      the local date or time; date, time and starttime
//                      take a wcsftime format, the others ignore one
// Pattern '<&>_<*>-<#>.jpg' with name template '<@3>-<@1:uppercase>' turns
// 'abc_x2z-001.jpg' into '001-ABC.jpg'.
//
// The capture services use a lone CTemplate with the serial character "0"
// ('Clip-<$starttime>-<00>') to name the files they produce.
//
// Serial numbers count up with every evaluation and start again at Reset,
// as does the start time, so '<$starttime>' is the same for every name made
// between two resets while '<$time>' follows the clock.
//
// An object is used by one thread at a time; evaluation changes the serial
// numbers.
class CRenamingTemplate
{
public:
    enum EntityType
    {
        kTextEntity = 0,
        kSerialNumberEntity = 1,
        kReferenceEntity = 2,
        kVariableEntity = 3,
    };

    enum CaseChange
    {
        kKeepCase = 0,
        kLowerCase = 1,
        kUpperCase = 2,
    };

    // One piece of a parsed template.
    class CEntity
    {
    public:
        CEntity() = default;
        CEntity(const CEntity&) = default;
        CEntity& operator=(const CEntity&) = delete;
        virtual ~CEntity();
        virtual int GetType() const = 0;
        // A new copy owned by the caller; null when memory runs out.
        virtual CEntity* Clone() const = 0;
        virtual void Reset() {}
    };

    class CTextEntity : public CEntity
    {
    public:
        explicit CTextEntity(const CString& text) : m_text(text) {}
        int GetType() const override { return kTextEntity; }
        CEntity* Clone() const override;
        const CString& GetText() const noexcept { return m_text; }

    private:
        CString m_text;
    };

    class CSerialNumberEntity : public CEntity
    {
    public:
        CSerialNumberEntity(int startValue, int digitCount)
            : m_startValue(startValue), m_digitCount(digitCount), m_currentValue(startValue)
        {}
        int GetType() const override { return kSerialNumberEntity; }
        CEntity* Clone() const override;
        void Reset() override { m_currentValue = m_startValue; }

        // The current value padded with "0" to the digit count (never cut),
        // then counts up. False, appending nothing, once the counter has
        // passed the largest 32-bit value: a batch must not hand out one
        // number twice.
        bool Append(CString& text);
        void SetOffset(int offset) noexcept { m_currentValue = int64_t(m_startValue) + offset; }
        int GetCount() const noexcept;
        int GetStartValue() const noexcept { return m_startValue; }
        int GetDigitCount() const noexcept { return m_digitCount; }

    private:
        int m_startValue;
        int m_digitCount;
        // Wider than the values it hands out, so counting past the last
        // one is detected rather than overflowing.
        int64_t m_currentValue;
    };

    // The group indexes of '<@*>' and '<@.>'.
    static constexpr int kOldTitleGroup = -1;
    static constexpr int kOldExtensionGroup = -2;

    class CReferenceEntity : public CEntity
    {
    public:
        CReferenceEntity(int groupIndex, int caseChange) : m_groupIndex(groupIndex), m_caseChange(caseChange)
        {}
        int GetType() const override { return kReferenceEntity; }
        CEntity* Clone() const override;
        int GetGroupIndex() const noexcept { return m_groupIndex; }
        int GetCaseChange() const noexcept { return m_caseChange; }

    private:
        int m_groupIndex; // 0-based, or kOldTitleGroup or kOldExtensionGroup
        int m_caseChange;
    };

    class CVariableEntity : public CEntity
    {
    public:
        CVariableEntity(const CString& name, const CString& format) : m_name(name), m_format(format) {}
        int GetType() const override { return kVariableEntity; }
        CEntity* Clone() const override;
        const CString& GetName() const noexcept { return m_name; }
        const CString& GetFormat() const noexcept { return m_format; }

    private:
        CString m_name; // lower case
        CString m_format;
    };

    // Named texts for the callers and the time at which a run started.
    class CTemplateContext
    {
    public:
        CTemplateContext();
        CTemplateContext(const CTemplateContext& other);
        CTemplateContext& operator=(const CTemplateContext& other);
        virtual ~CTemplateContext();

        // Sets or replaces a named text. False for an empty name or when
        // memory runs out.
        bool SetVariable(const wchar_t* name, const wchar_t* text);
        const CStringHashMap<CString>& GetVariables() const noexcept { return m_variables; }
        // Seconds since 1970-01-01 UTC.
        int64_t GetStartTime() const noexcept { return m_startTime; }
        void ResetStartTime();

    private:
        CStringHashMap<CString> m_variables;
        int64_t m_startTime;
    };

    class CTemplate
    {
    public:
        // The default template refuses the empty text.
        CTemplate() : CTemplate(false) {}
        explicit CTemplate(bool emptyAllowed);
        CTemplate(const CTemplate& other);
        CTemplate& operator=(const CTemplate& other);
        virtual ~CTemplate();

        // Keeps and parses the text; the answer is also kept as the valid
        // flag. Refused: an empty text (unless allowed), "<" without a later
        // ">", "<>", a token that starts with anything but the serial
        // character, "@" or "$", and malformed tokens: '<##a>', '<###:5x>', a
        // start value beyond the 32-bit range, '<@0>', '<@>', '<@1x>',
        // '<@1:title>', '<$>', '<$:x>'. A variable name is not checked
        // here; an unknown one fails every evaluation.
        bool SetPattern(const wchar_t* text);
        const CString& GetText() const noexcept { return m_text; }
        bool IsValid() const noexcept { return m_valid; }
        bool HasReferences() const noexcept { return m_hasReferences; }
        bool IsEmptyAllowed() const noexcept { return m_emptyAllowed; }

        // Set before SetPattern; the capture services use "0".
        void SetSerialCharacter(wchar_t character) noexcept { m_serialCharacter = character; }
        wchar_t GetSerialCharacter() const noexcept { return m_serialCharacter; }

        // Builds the text, advancing every serial number it reaches. False
        // for a group reference without a referencer (a group the
        // referencer does not have adds nothing), an unknown variable, a
        // date or time format with a conversion the C run-time library does
        // not know (msvcrt would end the process on it), a date or time that
        // formats to nothing or to more than 127 characters, and a serial
        // number that has run out; text then holds what was built so far.
        // The valid flag is not checked.
        bool Evaluate(const CGroupReferencer* referencer, CString& text);

        // Serial numbers start again and the start time becomes now.
        void Reset();
        // Every serial number continues at its start value plus offset.
        void SetSerialOffset(int offset);
        // How far the first serial number has counted; 0 without one.
        int GetSerialCount() const;

        CTemplateContext& GetContext() noexcept { return m_context; }
        const CTemplateContext& GetContext() const noexcept { return m_context; }

    private:
        bool Parse(const wchar_t* text);
        bool ParseToken(const wchar_t* token, size_t length);
        bool AddEntity(CEntity* entity);
        void DeleteEntities() noexcept;

        CString m_text;
        CArray<CEntity*> m_entities; // owned
        bool m_hasReferences = false;
        bool m_emptyAllowed = false;
        bool m_valid = false;
        wchar_t m_serialCharacter = L'#';
        CTemplateContext m_context;
    };

    CRenamingTemplate();
    CRenamingTemplate(const CRenamingTemplate& other);
    CRenamingTemplate& operator=(const CRenamingTemplate& other);
    virtual ~CRenamingTemplate();

    // False when neither the name nor the extension is to change, when a
    // part that is to change has an invalid template, or when the old name
    // is to be referenced without an accepted pattern.
    bool IsValid() const;
    // Empties the pattern's groups and resets both templates.
    void Reset();
    // The new name for oldName (a file name, or a path whose folder is
    // ignored for the kept title and extension). False, leaving newName
    // alone, when the old name does not match the pattern and
    // m_skipWhenNoMatch is set, when a template evaluation fails, when both
    // parts come out empty, and when the result is no valid file name (an
    // empty name, a name of dots only, or one with a control character or
    // any of " * / : < > ? \ |): a date format such as "%x" gives "/", and a
    // separator in a new name would move the file into another folder.
    bool MakeNewName(const wchar_t* oldName, CString& newName);

    // Set directly by the owners.
    bool m_changeName = true;        // else the old title is kept
    bool m_changeExtension = false;  // else the old extension is kept
    bool m_referenceOldName = false; // match the pattern even without references
    bool m_skipWhenNoMatch = true;
    CTemplate m_nameTemplate;            // empty text refused
    CTemplate m_extensionTemplate{true}; // empty text allowed
    CWildcardGroupPattern m_pattern;
};
