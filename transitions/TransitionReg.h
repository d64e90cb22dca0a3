#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <memory>

class CTransition;
class CTransitionProfile;

// One transition kind in the factory: its key (the word that starts its
// profile text), its display name, its default profile, the renderer for a
// profile, and the settings controls that edit a profile in the transition
// dialog. Each registration keeps the profile last read from its controls, so
// that choosing the kind again starts from the user's last settings.
// Window thread only.
class CTransitionReg
{
public:
    CTransitionReg() = default;
    virtual ~CTransitionReg();
    CTransitionReg(const CTransitionReg&) = delete;
    CTransitionReg& operator=(const CTransitionReg&) = delete;

    virtual const wchar_t* GetKey() const = 0;
    // Loaded in the current language the first time, then kept until
    // ResetName.
    virtual CString GetName() = 0;
    // Default values, kind = this registration's index.
    virtual std::unique_ptr<CTransitionProfile> NewProfile() const = 0;
    // A renderer with its events made and the profile's parameters, or null
    // (a profile of another class, a renderer that cannot be made).
    virtual std::unique_ptr<CTransition> CreateTransition(const CTransitionProfile& profile) const = 0;
    virtual void ResetName() = 0;

    // Creates the kind's rows of controls below the placeholder control of
    // the dialog; false without a dialog.
    virtual bool CreateControls(HWND dialog, const CTransitionProfile& profile, int placeholderId);
    // True when the command came from one of the kind's combo boxes and
    // changes the profile.
    virtual bool OnControlCommand(HWND dialog, WPARAM wParam, LPARAM lParam);
    virtual bool DestroyControls(HWND dialog);
    // The last edited profile's copy, or a new default one.
    virtual std::unique_ptr<CTransitionProfile> GetProfileCopy() const;
    // A new profile read from the controls, also kept as the last edited
    // one; null when a control is missing.
    virtual std::unique_ptr<CTransitionProfile> EditProfile(HWND dialog);
    // The rows from the vertical offset on; answers the offset below them.
    virtual int CreateControlsEx(HWND dialog, const CTransitionProfile& profile, int placeholderId,
                                 int offset);
    // False when a control of the kind is missing.
    virtual bool ReadControls(HWND dialog, CTransitionProfile& profile) const;

    // The position in the factory; -1 before registration.
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const CTransitionProfile* GetLastProfile() const { return m_lastProfile.get(); }

protected:
    int m_index = -1;
    std::unique_ptr<CTransitionProfile> m_lastProfile;
};
