#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <mapi.h>

// The seam between the mail worker and Simple MAPI: load the mail library,
// hand it one message, unload it. The program's sender takes the library only
// from the system directory; tests put in a sender that records the message
// and scripts the mail program's answers, so no test reaches a real mailer.
//
// Used on the thread that sends; the library is loaded for one send and
// freed right after it.
class CMailSender
{
public:
    virtual ~CMailSender() = default;

    // 0 when the library and its MAPISendMail entry are there, else -7.
    virtual int Load() = 0;
    // MAPISendMail's answer (SUCCESS_SUCCESS, MAPI_USER_ABORT, ...).
    virtual ULONG Send(HWND owner, MapiMessage* message, ULONG flags) = 0;
    virtual void Unload() = 0;
};

// The system's Simple MAPI library. The name is the file looked for in the
// system directory; it is never loaded by bare name, because the program's
// folder (where plug-ins and language modules sit) comes first in the
// search order and a file planted there would be run.
class CSystemMailSender final : public CMailSender
{
public:
    explicit CSystemMailSender(const wchar_t* libraryName = L"MAPI32.DLL") : m_libraryName(libraryName) {}

    int Load() override;
    ULONG Send(HWND owner, MapiMessage* message, ULONG flags) override;
    void Unload() override;

    HMODULE GetModule() const { return m_library.Get(); }

private:
    const wchar_t* m_libraryName;
    CLibraryHandle m_library;
    LPMAPISENDMAIL m_send = nullptr;
};

// The flags of every send: log on with a user interface when needed and show
// the mail program's compose window.
inline constexpr ULONG kMailSendFlags = MAPI_LOGON_UI | MAPI_DIALOG;

// Loads, sends the message once more after a general failure, unloads:
// 0 sent, -3 the user cancelled, -7 no library or entry, -2 anything else.
int SendMailThrough(CMailSender& sender, HWND owner, MapiMessage* message);

// The sender the mail workers use: the system's unless a test set another.
CMailSender& GetMailSender();
// Null puts the system's back; answers the one replaced (null for the
// system's).
CMailSender* SetMailSender(CMailSender* sender);
