#pragma once

#include "base/core/Platform.h"

#include "sources/common/CaptureServiceBase.h"
#include "sources/wia/WiaManager.h"

// The scanner and camera service. Wia is Acquire: "Acquire" is the key,
// scheme and section that stored data use. Opening an "acquire:" location
// runs a device's own acquisition dialog and writes every image chosen
// there into a capture file that becomes an item of the location; its
// explorer lets the user pick a device and opens that device's location.
// It refuses to start where the system's scanner interface cannot be
// reached; the program starts without it.
//
// Made, initialised and released by the service manager on the main thread.
class CServiceWia final : public CCaptureServiceBase
{
public:
    // probe: whether the scanner interface can be reached; null asks the
    // system. creator: makes the WIA device manager for the workers and the
    // explorer; null makes the system's.
    explicit CServiceWia(bool (*probe)(), WiaDeviceManagerCreator creator = nullptr);

    int Initialize(IServiceManager* manager) override;

    // Whether the system has a scanner device manager (its class is
    // registered); creating it is left to the first scan.
    static bool HasScannerInterface();

    WiaDeviceManagerCreator GetDeviceManagerCreator() const { return m_creator; }

protected:
    ~CServiceWia() override = default;

private:
    bool (*m_probe)();
    WiaDeviceManagerCreator m_creator;
};
