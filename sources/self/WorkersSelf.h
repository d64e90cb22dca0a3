#pragma once

#include "base/core/Platform.h"

#include "base/archive/SelfExtractorHandler.h"
#include "base/text/String.h"
#include "services/bases/WorkerBases.h"

class IInteractiveController;
class IServiceManager;
class CServiceSelf;

// What the package reader asks the Self workers while it reads: the
// controller's cancel state, and the package's password, first the one the
// host's password provider remembers for the package, then the user's
// answer to its prompt (none when the controller is silent). The key is the
// package's path.
class CSelfPasswordHandler final : public CSelfExtractorHandler
{
public:
    CSelfPasswordHandler(IServiceManager* manager, IInteractiveController* controller, const wchar_t* package)
        : m_manager(manager), m_controller(controller), m_package(package)
    {}

    bool IsCancelled() override;
    bool GetKnownPassword(const wchar_t* packagePath, CString& password) override;
    bool AskPassword(const wchar_t* packagePath, CString& password) override;

private:
    IServiceManager* m_manager;
    IInteractiveController* m_controller;
    CString m_package;
};

// The entry an image address names: true when the address is the package's
// path, "\" and a name (the letters of the path compared without regard to
// case).
bool SplitSelfUri(const wchar_t* uri, const CString& package, CString& entry);

// Lists the package's entries in directory order.
class CSourceServiceSelf final : public CSourceServiceBase
{
public:
    CSourceServiceSelf(ISourceProvider* provider, CServiceSelf* service, const CString& package)
        : CSourceServiceBase(provider), m_service(service), m_package(package)
    {}

protected:
    // -1 without a location or a controller, for a package that cannot be
    // read (also one without entries); -7 for another file than the package,
    // which stays unopened; -3 when cancelled; 0.
    int OnSearch(const wchar_t* uri) override;

private:
    // OnSearch, which turns running out of memory into -1.
    int ListEntries(const wchar_t* uri);

    CServiceSelf* m_service;
    CString m_package;
    CString m_location;
};

// Reads one entry of the package into memory data.
class CDataServiceSelf final : public CDataServiceBase
{
public:
    CDataServiceSelf(IDataProvider* provider, CServiceSelf* service, const CString& package)
        : CDataServiceBase(provider), m_service(service), m_package(package)
    {}

protected:
    // -1 without an out pointer or for a package that cannot be read; -7 for
    // an address outside the package, which stays unopened; -5 for a name the
    // package does not hold; the reader's code (-22 for a wrong, declined or
    // missing password, -3 when cancelled); 0 with the data rewound.
    int OnExecute(CDataServiceParam& param) override;

private:
    // OnExecute, which turns running out of memory into -1.
    int ReadEntry(CDataServiceParam& param);

    CServiceSelf* m_service;
    CString m_package;
};
