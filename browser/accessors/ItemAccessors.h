#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "browser/items/ItemSourceAccessors.h"

#include <cstdint>
#include <vector>

class CImage;
class CImageController;
class CImageItem;
class IImage;
class IImageData;
class IImageSource;
class IServiceManager;

// Facts about one browsed item for the windows: names, addresses, sizes,
// times, metadata texts and icons, read from the item's image source, its
// decoded image or its metadata. An item is given directly or as the
// controller and its index; no item at the index answers "nothing" (false,
// null or -1 as stated). Outputs are written only on success. Window thread
// only, under the controller's lock where the caller holds it.

// By item.

// GetItemFileSize, GetItemModifiedTime, GetItemCreationTime,
// GetItemPixelCount and GetItemDisplayName come from the browser's
// ItemSourceAccessors.h, included above.
// The byte-size text of the file size; false when it is unknown. A container
// that is not a file (a folder) with size 0 gets an empty text.
bool GetItemFileSizeText(const CImageItem* item, CString& text);
// "%d * %d"; false when the size is unknown.
bool GetImageItemSizeText(const CImageItem* item, CString& text);
// The source's address (may be empty); false without item or source.
bool GetItemUri(const CImageItem* item, CString& uri);
// GetItemDisplayName of the item's source; false when there is none.
bool GetItemDisplayText(const CImageItem* item, CString& text);
// Id 0 and 1: the width or height as the attribute's display text ("640
// pixels"); any other id: the text of the attribute in the item's metadata
// (empty when it has none). False when unknown or absent.
bool GetItemAttributeText(const CImageItem* item, int id, CString& text);
void GetSourceSize(IImageSource* source, SIZE& size);
// The image's size; 0 x 0 and the image's answer when that fails.
int GetImageSizeOrZero(IImage* image, SIZE& size);
// The source's name carrying the source's extension; false for an empty name.
bool GetSourceFileName(IImageSource* source, CString& name);
// The name with the extension (without dot): unchanged when its own extension
// is exactly that, else its title + "." + extension (a folder part is
// dropped then). False for an empty name.
bool ReplaceFileExtension(const wchar_t* name, const wchar_t* extension, CString& result);

// By controller and index.

bool GetItemFileSizeTextAt(CImageController* controller, int index, CString& text);
bool GetItemImageSize(CImageController* controller, int index, SIZE& size, bool useMetadata);
bool GetItemSizeText(CImageController* controller, int index, CString& text);
// The source's address.
bool GetItemName(CImageController* controller, int index, CString& uri);
bool GetItemFileName(CImageController* controller, int index, CString& name);
bool GetItemExtension(CImageController* controller, int index, CString& extension);
bool GetItemDescription(CImageController* controller, int index, CString& description);
bool GetItemDisplayTextAt(CImageController* controller, int index, CString& text);
// Address and display name of the item, and the shell's small icon of the
// file at the address, else of its extension by type alone. True when an icon
// was found; the caller destroys it.
bool GetItemShellInfo(CImageController* controller, int index, CString& uri, CString& name, HICON& icon);
// The length of the new path's title when its extension equals the item's
// (without regard to case), so that a rename box selects the title only;
// else -1.
int GetRenameSelectionLength(CImageController* controller, int index, const wchar_t* path);
// 0 when the item's decoded image was saved into data, else -1.
int SaveItemImage(CImageController* controller, int index, IImageData* data);
// The item's decoded image copied into target through a saved container; -1
// without a decoded image, else the decode's result.
int SaveItemDataToFile(CImageController* controller, int index, CImage& target);
int CopyImageToCImage(IImage* image, CImage& target);
// Appends the address of every item (or of those at the positions, in their
// order) whose source provider needs no user to search it
// (IsNonInteractiveSourceUri); items without address are skipped. True.
bool CollectItemUris(CImageController* controller, IServiceManager* manager, CStringArray& uris);
bool CollectSelectedItemUris(CImageController* controller, IServiceManager* manager,
                             const std::vector<int>& positions, CStringArray& uris);

// Gives back the controller's lock count at the end of a block when the
// code that opened the block took it (Take after Lock).
class CControllerLock
{
public:
    explicit CControllerLock(CImageController* controller) : m_controller(controller) {}
    ~CControllerLock();
    CControllerLock(const CControllerLock&) = delete;
    CControllerLock& operator=(const CControllerLock&) = delete;

    void Take() { m_taken = true; }

private:
    CImageController* m_controller;
    bool m_taken = false;
};

// The same for the controller's hold on new search results.
class CSearchMergeHold
{
public:
    explicit CSearchMergeHold(CImageController* controller) : m_controller(controller) {}
    ~CSearchMergeHold();
    CSearchMergeHold(const CSearchMergeHold&) = delete;
    CSearchMergeHold& operator=(const CSearchMergeHold&) = delete;

    void Take() { m_taken = true; }

private:
    CImageController* m_controller;
    bool m_taken = false;
};
