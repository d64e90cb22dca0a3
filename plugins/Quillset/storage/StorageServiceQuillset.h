#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

namespace quillset {

class CMonitorProviderQuillset;
class CServiceQuillset;

// The brush-set storage worker: adds the brushes of an image or a brush set
// to a set (create), deletes one brush (delete) and replaces one brush, or
// brush 1 when the set itself is named (update). Every change rewrites the
// set through BrushSetStorage, holding the set's lock from the read until
// the caller's update record or the watches were told, so they hear only of
// brushes that are in the file. Nothing is told after a failed rewrite.
//
// Results: 0; -17 no request (or one shorter than this worker's record), a
// brush number or index out of range on delete; -1 missing fields, a URI of
// the wrong kind, a failed decode or write, not exactly one brush for a
// replacement; -6 an unknown conflict mode; delete and update pass on the
// rewrite's results (-9, -16).
//
// Made by CStorageProviderQuillset::CreateService for one request, used on
// the caller's thread and released. The controller may stay null.
class CStorageServiceQuillset final
    : public CStorageServiceBase<ICreateStorageService, IDeleteStorageService, IUpdateStorageService>
{
public:
    CStorageServiceQuillset(IStorageProvider* provider, CServiceQuillset* service)
        : CStorageServiceBase(provider), m_service(service)
    {}

    int CreateItem(CCreateStorageParam* param) override;
    int DeleteItem(CDeleteStorageParam* param) override;
    int UpdateItem(CUpdateStorageParam* param) override;

protected:
    ~CStorageServiceQuillset() override = default;

private:
    IServiceManager* GetManager() const;
    CMonitorProviderQuillset* GetMonitors() const;

    CServiceQuillset* m_service;
};

} // namespace quillset
