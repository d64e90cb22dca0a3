#pragma once

#include "base/core/Platform.h"

#include "window/core/View.h"

class CPrintInfo;

// A view that can print itself: runs the page loop of a print job on the
// printer context and calls the hooks through which a derived view prepares
// the job, lays out each page and draws it. A print command calls
// OnPreparePrintPreview and, when it answers non-zero, DoPrint with the same
// record. Window thread only.
class CPrintableView : public CView
{
public:
    virtual void DoPrint(CPrintInfo* info);
    // Derived views set their page range here, then call this default.
    virtual int OnPreparePrintPreview(CPrintInfo* info);
    // Non-zero when the record holds a printer context and the job can go on.
    virtual int OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(HDC dc, CPrintInfo* info) {}
    // With an open-ended page count only the first page is printed unless a
    // derived view says otherwise.
    virtual void OnPrepareDC(HDC dc, CPrintInfo* info);
    virtual void OnEndPrinting(HDC dc, CPrintInfo* info) {}
    virtual void OnPrint(HDC dc, CPrintInfo* info) {}
};
