#pragma once

#include "base/core/Platform.h"

#include "services/bases/PlaceholderService.h"

// The scanner and camera service. Wia is Acquire: "Acquire" is the key,
// scheme and section that stored data use. It refuses to start where the
// system's scanner interface cannot be reached; the program starts without
// it.
class CServiceWia final : public CPlaceholderService
{
public:
    // probe: whether the scanner interface can be reached; null asks the
    // system.
    explicit CServiceWia(bool (*probe)()) : CPlaceholderService(L"Acquire"), m_probe(probe) {}

    int Initialize(IServiceManager* manager) override;

    // Whether the system has a scanner device manager (its class is
    // registered); creating it is left to the first scan.
    static bool HasScannerInterface();

protected:
    ~CServiceWia() override = default;

private:
    bool (*m_probe)();
};
