#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <memory>

// The parameters of one transition: its kind (the index of its registration
// in the factory) and its duration. Profiles are stored as text inside
// themes: Format writes the parameter list ("Duration=500"), Parse reads one
// back; the factory adds the kind's key and the parentheses. Subclasses add
// the band kinds' parameters and answer them through SetParameter, so one
// parser serves every class.
//
// Parameter names and enumerated values are compared exactly (case and
// length); nothing is trimmed. Plain values; any thread.
class CTransitionProfile
{
public:
    static constexpr unsigned kDefaultDuration = 500;
    static constexpr unsigned kMaxDuration = 10000;

    explicit CTransitionProfile(int kind, unsigned duration = kDefaultDuration);
    virtual ~CTransitionProfile() = default;
    CTransitionProfile(const CTransitionProfile&) = default;
    CTransitionProfile& operator=(const CTransitionProfile&) = default;

    // Same kind and every parameter of this class equal. A profile of the
    // same kind is of the same class.
    virtual bool Equals(const CTransitionProfile& other) const;
    virtual std::unique_ptr<CTransitionProfile> Clone() const;
    // Reads a parameter list ("Duration=300,Bands=2"). An empty text is
    // accepted unchanged. Pieces are read left to right; the first that is
    // empty, has no "=", has nothing after it or names a value SetParameter
    // refuses answers false, with the pieces before it applied. A final ","
    // ends the list.
    virtual bool Parse(const wchar_t* text);
    // The parameter list with the text names, no spaces.
    virtual CString Format() const;
    // The parameter list with display labels and display values in the
    // current language ("Duration=500,Bands=1,Origin=Top Left").
    virtual CString Describe() const;
    // False when name is no parameter of this class or value is refused.
    virtual bool SetParameter(const CString& name, const CString& value);

    int GetKind() const { return m_kind; }
    unsigned GetDuration() const { return m_duration; }
    // Above kMaxDuration stores the default instead.
    void SetDuration(unsigned milliseconds);
    // The display name of the kind's registration; empty for a kind the
    // factory does not have.
    CString GetKindName() const;

protected:
    // Appends ",name=value" (no comma for the first item).
    static void AppendItem(CString& list, const wchar_t* name, const wchar_t* value);
    // A decimal number as the C library reads it: optional white space and
    // sign, leading digits; no digits give 0. Saturates instead of wrapping.
    static long long ReadNumber(const CString& value);

private:
    int m_kind;
    unsigned m_duration = kDefaultDuration;
};
