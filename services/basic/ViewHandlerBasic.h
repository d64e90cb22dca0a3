#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

class CViewerProviderBasic;

// A view handler of the Basic service: chosen by the item's extension alone
// (no signature check), it makes one playback worker per opened item. The
// worker reads the item itself from its URI and location (input mode 0).
// Owned by the viewer provider's enumerator; main thread.
class CViewHandlerBasic : public IViewHandler
{
public:
    CViewHandlerBasic(const CViewHandlerBasic&) = delete;
    CViewHandlerBasic& operator=(const CViewHandlerBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    IViewerProvider* GetProvider() override;

    // 1 when the extension is the handler's, whatever its case; the URI is
    // not looked at.
    int Accepts(const wchar_t* uri, const wchar_t* extension) override;
    int GetInputMode() override { return kInputByUri; }
    // A new worker the caller releases; 0 for a null out-pointer or when it
    // cannot be made.
    int CreateService(IViewHandlerService** session) override;

protected:
    CViewHandlerBasic(CViewerProviderBasic* provider, const wchar_t* extension, UINT nameId,
                      UINT descriptionId);
    ~CViewHandlerBasic() override = default;

    virtual IViewHandlerService* MakeWorker(IServiceManager* manager) = 0;

private:
    CViewerProviderBasic* m_provider;
    const wchar_t* m_extension;
    UINT m_nameId;
    UINT m_descriptionId;
    CString m_name;
    CString m_description;
};

// Plays animated GIF files.
class CViewHandlerGif final : public CViewHandlerBasic
{
public:
    explicit CViewHandlerGif(CViewerProviderBasic* provider);

private:
    IViewHandlerService* MakeWorker(IServiceManager* manager) override;
};

// Plays animated WebP files.
class CViewHandlerWebP final : public CViewHandlerBasic
{
public:
    explicit CViewHandlerWebP(CViewerProviderBasic* provider);

private:
    IViewHandlerService* MakeWorker(IServiceManager* manager) override;
};
