#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <memory>
#include <vector>

class CTransition;
class CTransitionProfile;
class CTransitionReg;

// The one registry of transition kinds, in registration order (a profile
// stores its kind as the position here): "Fade", then the border kinds
// "BorderShow", "BorderGradient", "BorderSlide", "BorderStretch", then the
// split kinds "SplitShow", "SplitGradient", "SplitSlide", "SplitStretch".
// Reads and writes profile texts, "Key(parameters)", and makes renderers.
// Window thread only.
class CTransitionFactory
{
public:
    // Empty; RegisterBuiltIns adds the nine kinds.
    CTransitionFactory();
    virtual ~CTransitionFactory();
    CTransitionFactory(const CTransitionFactory&) = delete;
    CTransitionFactory& operator=(const CTransitionFactory&) = delete;

    void RegisterBuiltIns();
    // Null is ignored; otherwise its index becomes the current count.
    void Register(std::unique_ptr<CTransitionReg> reg);
    void DeleteAll();

    int GetCount() const { return static_cast<int>(m_regs.size()); }
    // Null for an index out of range.
    CTransitionReg* GetReg(int index) const;
    // The registration with exactly that key (case and length); null when
    // none has it.
    CTransitionReg* FindReg(const wchar_t* key) const;

    // Null for no profile, a kind out of range or a renderer that cannot be
    // made.
    std::unique_ptr<CTransition> CreateTransition(const CTransitionProfile* profile) const;
    static void ReleaseTransition(std::unique_ptr<CTransition> transition);

    // "Key(parameters)"; empty for no profile or a kind out of range.
    CString FormatProfile(const CTransitionProfile* profile) const;
    // A profile from "Key(parameters)" (anything after the first ")" is
    // ignored); null for an empty key, an empty or unclosed parameter list,
    // a key no kind has, or parameters the kind refuses.
    std::unique_ptr<CTransitionProfile> ParseProfile(const wchar_t* text) const;

    // The user interface language changed: every kind forgets its cached
    // display name and loads it again in the new language when next asked.
    void OnLanguageChanged();

private:
    std::vector<std::unique_ptr<CTransitionReg>> m_regs;
};

// The program's factory with the built-in kinds, made on the first call.
CTransitionFactory* GetTransitionFactory();
