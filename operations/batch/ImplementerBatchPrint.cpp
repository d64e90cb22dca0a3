#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchPrint.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "window/print/PrintFunctions.h"

int CImplementerBatchPrint::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    const CPrintFunctions& print = GetPrintFunctions();
    if (m_dc == nullptr || m_pagePrinter == nullptr || print.startDoc == nullptr ||
        print.startPage == nullptr || print.endPage == nullptr || print.endDoc == nullptr)
        return kResultNotSupported;
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = m_option.documentName;
    if (print.startDoc(m_dc, &document) <= 0)
        return kResultFail;
    auto abort = [&] {
        if (print.abortDoc != nullptr)
            print.abortDoc(m_dc);
    };
    for (int i = 0; i < total; ++i) {
        if (IsCancelled()) {
            abort();
            return kResultCancelled;
        }
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        std::unique_ptr<CImage> image;
        const CString path = GetItemPath(item);
        int result = path.IsEmpty() ? kResultCannotOpen : DecodeImageFile(path, false, image);
        if (result >= 0) {
            CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
            if (!wrapper) {
                result = kResultOutOfMemory;
            } else {
                wrapper->SetImage(image.release());
                if (print.startPage(m_dc) <= 0) {
                    result = kResultFail;
                } else {
                    m_pagePrinter(m_dc, wrapper.Get(), &m_option.layout);
                    result = print.endPage(m_dc) > 0 ? kResultOk : kResultFail;
                    if (result >= 0)
                        ++m_pages;
                }
            }
        }
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
        }
    }
    if (print.endDoc(m_dc) <= 0)
        return kResultFail;
    SetProgress(total, total, nullptr);
    return kResultOk;
}
