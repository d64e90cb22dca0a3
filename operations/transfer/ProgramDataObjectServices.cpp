#include "base/core/Platform.h"

#include "operations/transfer/ProgramDataObjectServices.h"

#include "appcore/settings/AppContext.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/transfer/DropTask.h"
#include "mainwindow/transfer/ItemDescriptor.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"

CProgramDataObjectServices::CProgramDataObjectServices(CAppContext* settings, IServiceManager* manager)
    : m_settings(settings), m_manager(manager)
{}

CProgramDataObjectServices::~CProgramDataObjectServices() = default;

int CProgramDataObjectServices::OpenItemData(const wchar_t* path, ILocation* location, IImageData** data)
{
    if (data == nullptr)
        return kResultFail;
    *data = nullptr;
    if (m_manager == nullptr || path == nullptr)
        return kResultFail;
    return m_manager->ReadData(nullptr, path, location, nullptr, data);
}

int CProgramDataObjectServices::DeleteItem(const CItemDescriptor& item)
{
    CItemReference reference;
    reference.uri = item.uri;
    reference.name = item.name;
    reference.extension = item.extension;
    reference.location.Attach(item.location ? item.location->Clone() : nullptr);
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    const HWND owner = m_controller != nullptr ? m_controller->GetOwnerWindow() : nullptr;
    // The data arrived elsewhere before the source goes, but a target may
    // claim a move it did not finish: the source goes to the recycle bin
    // where the storage has one.
    const int result = DeleteStorageItem(m_manager, owner, reference, false, update.Get());
    if (result < 0)
        return result;
    m_deleted.emplace_back(&item, std::move(update));
    return kResultOk;
}

void CProgramDataObjectServices::OnItemsDeleted(const std::vector<const CItemDescriptor*>& items)
{
    std::vector<CKnownPtr<IImageUpdate>> updates;
    for (const CItemDescriptor* item : items) {
        for (auto it = m_deleted.begin(); it != m_deleted.end(); ++it) {
            if (it->first == item) {
                updates.push_back(std::move(it->second));
                m_deleted.erase(it);
                break;
            }
        }
    }
    if (m_controller != nullptr && !updates.empty())
        m_controller->ApplyUpdates(updates);
}

void CProgramDataObjectServices::AddDataObject()
{
    if (m_countHook)
        m_countHook(1);
}

void CProgramDataObjectServices::ReleaseDataObject()
{
    if (m_countHook)
        m_countHook(-1);
}

void CProgramDataObjectServices::OnDropFinished(const CDropTask& task)
{
    ReportDropFailures(task);
}

int CProgramDataObjectServices::GetConflictAction()
{
    return ToDropConflictAction(m_settings != nullptr ? m_settings->GetConflictAction() : kDropConflictAsk);
}

int CProgramDataObjectServices::ToDropConflictAction(int setting)
{
    // The setting stores the operations' conflict modes, which the drop
    // shares value for value.
    switch (setting) {
    case kDropConflictSkip:
    case kDropConflictReplace:
    case kDropConflictFreeName:
    case kDropConflictAsk:
        return setting;
    default:
        return kDropConflictAsk;
    }
}
