#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "mainwindow/transfer/DataObjectServices.h"
#include "services/model/ItemInterfaces.h"

#include <functional>
#include <utility>
#include <vector>

class CAppContext;
class CImageController;
class IServiceManager;

// The program's services for its data objects: item data read through the
// service manager, moved sources deleted through their storage provider and
// then dropped from the browse, the live count kept by whoever closes the
// main window, failed drops reported and the drop conflict mode taken from
// the "ConflictAction" setting.
//
// Threading: OpenItemData runs on the data streams' workers; everything else
// on the main thread.
class CProgramDataObjectServices final : public CDataObjectServices
{
public:
    // delta is +1 when a data object is made and -1 when it goes.
    using CountHook = std::function<void(int delta)>;

    // Neither is owned; manager may be null (nothing is read or deleted).
    CProgramDataObjectServices(CAppContext* settings, IServiceManager* manager);
    ~CProgramDataObjectServices();

    // Not owned; null while the program has no controller. Deleted items
    // leave its list, and its window owns the storage providers' prompts.
    void SetController(CImageController* controller) { m_controller = controller; }
    void SetCountHook(CountHook hook) { m_countHook = std::move(hook); }

    int OpenItemData(const wchar_t* path, ILocation* location, IImageData** data) override;
    int DeleteItem(const CItemDescriptor& item) override;
    void OnItemsDeleted(const std::vector<const CItemDescriptor*>& items) override;
    void AddDataObject() override;
    void ReleaseDataObject() override;
    void OnDropFinished(const CDropTask& task) override;
    int GetConflictAction() override;

    // The drop conflict mode for a stored setting value; a value the setting
    // never holds asks, as the setting's default does.
    static int ToDropConflictAction(int setting);

private:
    CAppContext* m_settings;
    IServiceManager* m_manager;
    CImageController* m_controller = nullptr;
    CountHook m_countHook;
    // The change record of each deleted item until OnItemsDeleted hands it
    // to the controller.
    std::vector<std::pair<const CItemDescriptor*, CKnownPtr<IImageUpdate>>> m_deleted;
};
