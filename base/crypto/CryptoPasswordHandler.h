#pragma once

#include "base/text/String.h"

// The caller's side of the password questions that deciphering encrypted
// image files and encrypted names raises. The base library never stores a
// password; it asks for one through this interface each time and forgets it
// (wiping its copies) once the key is derived.
//
// The key text names what the password is for: the identifier text of the
// encrypted file's header when one is at hand, otherwise whatever the caller
// chose (an item's name, for instance).
//
// Slot order is fixed (workers of separately built plug-ins implement it):
// 0 GetKnownPassword, 1 AskPassword. The destructor is protected and not
// virtual so that it takes no slot; nobody deletes a handler through this
// interface. Called on whichever thread runs the deciphering.
class CCryptoPasswordHandler
{
public:
    // A remembered password for the key text; false when there is none.
    virtual bool GetKnownPassword(const wchar_t* keyText, CString& password) = 0;
    // Asks the user; false when the user declines (or asking is not allowed).
    virtual bool AskPassword(const wchar_t* keyText, CString& password) = 0;

protected:
    CCryptoPasswordHandler() = default;
    CCryptoPasswordHandler(const CCryptoPasswordHandler&) = default;
    CCryptoPasswordHandler& operator=(const CCryptoPasswordHandler&) = default;
    ~CCryptoPasswordHandler() = default;
};
