#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

#include <ddeml.h>

// Where the DDE server delivers what the shell asks to open: the running
// program's main window, or start-up while that window does not exist yet.
class IDdeOpenTarget
{
public:
    virtual ~IDdeOpenTarget() = default;
    // Whether the main window has been created.
    virtual bool IsMainWindowCreated() = 0;
    // Whether the main window cannot take an open request now (its items
    // are locked, or a location is open and must not be replaced).
    virtual bool IsBusy() = 0;
    // Opens the locations together in the main window and brings it to the
    // front.
    virtual void OpenItems(const CStringArray& locations) = 0;
    // Hands the locations to start-up, which opens them in place of the
    // command line's.
    virtual void SetPendingOpenItems(const CStringArray& locations) = 0;
};

// The program's DDE server: the shell opens an associated file in a running
// instance by connecting to the service "pixavon", executing the file's path
// and disconnecting. Refusing the connection makes the shell start a new
// instance instead.
//
// Threading: made, started, stopped and destroyed on the main thread. The
// DDE library calls the callback on that thread while it processes
// messages, so the queue and the count need no lock. One server runs per
// process at a time.
class CDdeMgr
{
public:
    // Every text asked of the DDE library is read into this many units.
    static constexpr int kTextUnits = 260;
    // The most execute data copied: the bytes of kTextUnits units.
    static constexpr DWORD kExecuteBytes = kTextUnits * sizeof(wchar_t);

    // target: not owned; outlives the server.
    explicit CDdeMgr(IDdeOpenTarget* target);
    // Stops the server when it runs.
    virtual ~CDdeMgr();

    CDdeMgr(const CDdeMgr&) = delete;
    CDdeMgr& operator=(const CDdeMgr&) = delete;

    // 0 when the server runs, -1 when the DDE library or the service name
    // could not be had (then nothing is left initialised).
    int Start();
    void Stop();
    bool IsStarted() const { return m_instance != 0; }
    DWORD GetInstance() const { return m_instance; }

    // The reactions to a conversation; the callback calls them.
    // 1 to accept a connection, 0 to refuse it.
    int AcceptConnect();
    // True when the command was queued as a location.
    bool QueueCommand(const wchar_t* topic, const wchar_t* command);
    void OnDisconnect();

    const CStringArray& GetQueue() const { return m_queue; }
    int GetConnectionCount() const { return m_connections; }

    // The execute text of at most kExecuteBytes bytes of data, ended at its
    // first terminator or after kTextUnits units: text has one unit more
    // than is read, so data without a terminator still ends inside it.
    static void ReadExecuteText(HDDEDATA data, wchar_t (&text)[kTextUnits + 1]);

    static HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV conversation, HSZ string1, HSZ string2,
                                         HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

private:
    int RegisterName();
    void QueryString(HSZ handle, wchar_t (&text)[kTextUnits + 1]) const;

    // The running server the callback reaches; null when none runs.
    static CDdeMgr* s_running;

    IDdeOpenTarget* m_target;
    DWORD m_instance = 0;
    CStringArray m_queue;
    int m_connections = 0;
};
