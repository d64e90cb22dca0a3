#include "base/core/Platform.h"

#include "services/basic/mail/MailSender.h"

#include "base/system/SystemModule.h"

namespace {

CMailSender* g_sender = nullptr;

} // namespace

int CSystemMailSender::Load()
{
    Unload();
    m_library = LoadSystemLibrary(m_libraryName);
    if (!m_library)
        return -7;
    FindProc(m_library.Get(), "MAPISendMail", m_send);
    if (m_send == nullptr) {
        Unload();
        return -7;
    }
    return 0;
}

ULONG CSystemMailSender::Send(HWND owner, MapiMessage* message, ULONG flags)
{
    if (m_send == nullptr)
        return MAPI_E_FAILURE;
    return m_send(0, reinterpret_cast<ULONG_PTR>(owner), message, flags, 0);
}

void CSystemMailSender::Unload()
{
    m_send = nullptr;
    m_library.Close();
}

int SendMailThrough(CMailSender& sender, HWND owner, MapiMessage* message)
{
    const int loaded = sender.Load();
    if (loaded < 0)
        return loaded;
    ULONG answer = sender.Send(owner, message, kMailSendFlags);
    // Some mail programs fail the first call while they start up.
    if (answer == MAPI_E_FAILURE)
        answer = sender.Send(owner, message, kMailSendFlags);
    sender.Unload();
    if (answer == SUCCESS_SUCCESS)
        return 0;
    if (answer == MAPI_USER_ABORT)
        return -3;
    return -2;
}

CMailSender& GetMailSender()
{
    static CSystemMailSender system;
    return g_sender != nullptr ? *g_sender : system;
}

CMailSender* SetMailSender(CMailSender* sender)
{
    CMailSender* previous = g_sender;
    g_sender = sender;
    return previous;
}
