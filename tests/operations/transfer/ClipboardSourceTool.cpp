// Puts the files named on its command line on the clipboard as the
// program's data object, the way the browser copies items, and ends: the
// clipboard tests then paste them from a process that no longer runs.
#include "base/core/Platform.h"

#include "operations/transfer/ClipboardTransfer.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "services/model/ImageSourceLocalFile.h"

#include <ole2.h>

int wmain(int argc, wchar_t** argv)
{
    if (FAILED(OleInitialize(nullptr)))
        return 2;
    int result = 1;
    {
        CImageController controller;
        CPositionSet positions;
        for (int i = 1; i < argc; ++i) {
            auto* source = new CImageSourceLocalFile(nullptr);
            source->SetUri(argv[i]);
            controller.AddItem(new CImageItem(source));
            positions.Add(i - 1);
        }
        if (CopyItemsToClipboard(&controller, positions, DROPEFFECT_COPY))
            result = 0;
    }
    OleUninitialize();
    return result;
}
