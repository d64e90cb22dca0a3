#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

// The Basic storage provider's worker: creates, deletes, renames, replaces and
// moves files and folders of the local file system. Paths and folders may be
// plain paths or "file", "files" and "folders" addresses. Overwrite and skip
// decisions come only from the request's conflict mode; nothing is asked and
// no message is shown. When the request carries an update record the worker
// describes there how the item changed.
//
// Made by CStorageProviderBasic::CreateService for one request, used on the
// caller's thread and released; it keeps no state between requests.
class CStorageServiceBasic final
    : public CStorageServiceBase<ICreateStorageService, IDeleteStorageService, IRenameStorageService,
                                 IUpdateStorageService, IMoveStorageService>
{
public:
    explicit CStorageServiceBasic(IStorageProvider* provider) : CStorageServiceBase(provider) {}

    int CreateItem(CCreateStorageParam* param) override;
    int DeleteItem(CDeleteStorageParam* param) override;
    int RenameItem(CRenameStorageParam* param) override;
    int UpdateItem(CUpdateStorageParam* param) override;
    int MoveItem(CMoveStorageParam* param) override;

    // A file name that cannot leave the folder it is written into: in the
    // title and the extension each of \ / : * ? " < > | becomes '_', and
    // trailing dots and blanks, which the system would drop from the stored
    // name, are removed from the extension (and from the title when no
    // extension is left). The name is split at its last dot. False when no
    // title is left.
    static bool MakeCleanFileName(const wchar_t* name, CString& title, CString& extension);

protected:
    ~CStorageServiceBasic() override = default;
};
