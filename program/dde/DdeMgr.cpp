#include "base/core/Platform.h"

#include "program/dde/DdeMgr.h"

#include "services/basic/LocationAddress.h"

#include <cwchar>

namespace {

constexpr const wchar_t kServiceName[] = L"pixavon";

} // namespace

CDdeMgr* CDdeMgr::s_running = nullptr;

CDdeMgr::CDdeMgr(IDdeOpenTarget* target) : m_target(target) {}

CDdeMgr::~CDdeMgr()
{
    Stop();
}

int CDdeMgr::Start()
{
    if (m_instance != 0 || s_running != nullptr)
        return -1;
    DWORD instance = 0;
    if (::DdeInitializeW(&instance, &CDdeMgr::DdeCallback, CBF_FAIL_SELFCONNECTIONS, 0) != DMLERR_NO_ERROR)
        return -1;
    m_instance = instance;
    // The registration already calls back; it must find this server.
    s_running = this;
    if (RegisterName() != 0) {
        Stop();
        return -1;
    }
    return 0;
}

void CDdeMgr::Stop()
{
    if (m_instance != 0) {
        ::DdeUninitialize(m_instance);
        m_instance = 0;
    }
    if (s_running == this)
        s_running = nullptr;
}

int CDdeMgr::RegisterName()
{
    HSZ name = ::DdeCreateStringHandleW(m_instance, kServiceName, CP_WINUNICODE);
    if (name == nullptr)
        return -1;
    const bool registered = ::DdeNameService(m_instance, name, nullptr, DNS_REGISTER) != nullptr;
    ::DdeFreeStringHandle(m_instance, name);
    return registered ? 0 : -1;
}

void CDdeMgr::QueryString(HSZ handle, wchar_t (&text)[kTextUnits + 1]) const
{
    text[0] = L'\0';
    if (handle != nullptr)
        ::DdeQueryStringW(m_instance, handle, text, kTextUnits, CP_WINUNICODE);
    text[kTextUnits] = L'\0';
}

int CDdeMgr::AcceptConnect()
{
    if (m_target != nullptr && m_target->IsMainWindowCreated() && m_target->IsBusy())
        return 0;
    ++m_connections;
    return 1;
}

bool CDdeMgr::QueueCommand(const wchar_t* topic, const wchar_t* command)
{
    if (command == nullptr || *command == L'\0')
        return false;
    // The registered command is "%1": the path itself, without quotes.
    CString location;
    MakeFolderSourceUri(command, location);
    m_queue.Add(location);
    return true;
}

void CDdeMgr::OnDisconnect()
{
    if (m_connections > 0)
        --m_connections;
    // Conversations that overlap open their locations together.
    if (m_connections > 0 || m_queue.GetSize() == 0)
        return;
    if (m_target != nullptr) {
        if (m_target->IsMainWindowCreated())
            m_target->OpenItems(m_queue);
        else
            m_target->SetPendingOpenItems(m_queue);
    }
    m_queue.RemoveAll();
}

void CDdeMgr::ReadExecuteText(HDDEDATA data, wchar_t (&text)[kTextUnits + 1])
{
    wmemset(text, L'\0', kTextUnits + 1);
    if (data == nullptr)
        return;
    // The shell's data need not end inside what is read; the extra unit
    // stays the terminator whatever arrived.
    ::DdeGetData(data, reinterpret_cast<BYTE*>(text), kExecuteBytes, 0);
    text[kTextUnits] = L'\0';
}

HDDEDATA CALLBACK CDdeMgr::DdeCallback(UINT type, UINT format, HCONV conversation, HSZ string1, HSZ string2,
                                       HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2)
{
    CDdeMgr* server = s_running;
    if (server == nullptr)
        return nullptr;
    switch (type) {
    case XTYP_CONNECT: {
        wchar_t topic[kTextUnits + 1];
        wchar_t service[kTextUnits + 1];
        server->QueryString(string1, topic);
        server->QueryString(string2, service);
        ::CharLowerW(topic);
        ::CharLowerW(service);
        if (wcscmp(service, kServiceName) != 0)
            return nullptr;
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(server->AcceptConnect()));
    }
    case XTYP_EXECUTE: {
        wchar_t topic[kTextUnits + 1];
        server->QueryString(string1, topic);
        wchar_t text[kTextUnits + 1];
        ReadExecuteText(data, text);
        const bool queued = server->QueueCommand(topic, text);
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(queued ? DDE_FACK : DDE_FNOTPROCESSED));
    }
    case XTYP_DISCONNECT:
        server->OnDisconnect();
        return nullptr;
    default:
        return nullptr;
    }
}
