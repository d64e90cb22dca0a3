#include "base/core/Platform.h"

#include "mainwindow/frame/OpenClassification.h"

#include "base/files/Path.h"
#include "browser/controller/ImageController.h"
#include "browser/open/OpenRequest.h"
#include "services/basic/LocationAddress.h"
#include "services/model/ServiceManager.h"

int ClassifyLocation(IServiceManager* manager, const COpenRequest& request, CString& name,
                     CString& folderAddress)
{
    name.Assign(nullptr);
    if (request.addresses.GetSize() != 1)
        return kLocationAsGiven;
    const CString& address = request.addresses[0];
    if (!PathExists(address))
        return kLocationAsGiven;
    CString folder;
    GetPathFolder(address, folder);
    if (folder.IsEmpty())
        return kLocationAsGiven;
    int containerKind = 0;
    if (manager != nullptr && manager->HasSourceProviderEx(address, &containerKind) != 0)
        return containerKind == 1 ? kLocationScreen : kLocationAsGiven;
    CString extension;
    GetPathExtension(address, extension);
    if (manager == nullptr || manager->HasDecodeProvider(extension) == 0)
        return kLocationScreen;
    RemoveTrailingSlash(folder);
    // "C:" alone would name the drive's current folder, not its root.
    if (IsDriveRoot(folder))
        AddTrailingSlash(folder);
    MakeFolderSourceUri(folder, folderAddress);
    name = address;
    return manager->FindViewer(extension) != nullptr ? kLocationWindow : kLocationScreen;
}

int PrepareLocationRequest(IServiceManager* manager, COpenRequest& request, bool* singleImage)
{
    CString name, folderAddress;
    const int classification = ClassifyLocation(manager, request, name, folderAddress);
    const bool single = classification != kLocationAsGiven && !name.IsEmpty() && !folderAddress.IsEmpty();
    if (single) {
        request.addresses.RemoveAll();
        request.addresses.Add(folderAddress);
        request.nameToSelect = name;
        request.selectName = 1;
    }
    if (singleImage != nullptr)
        *singleImage = single;
    return classification;
}

bool OpensInScreenMode(int classification, bool singleImage, int folderFullScreen)
{
    if (singleImage)
        return classification == kLocationScreen;
    return classification == kLocationAsGiven && folderFullScreen != 0;
}

bool CanOpenLocationInPlace(const CImageController* controller, int openInSameWindow)
{
    if (controller == nullptr)
        return true;
    if (controller->IsLocked())
        return false;
    return !controller->IsOpen() || openInSameWindow != 0;
}
