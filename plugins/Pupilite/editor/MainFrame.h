#pragma once

#include "base/core/Platform.h"

#include "plugins/Pupilite/editor/MainBar.h"
#include "plugins/Pupilite/editor/PupiliteFrame.h"
#include "plugins/Pupilite/redeye/PupiliteDocument.h"

namespace pupilite {

// The red-eye editor window as the editing service embeds it: the frame with
// its document (the working image and the image as opened) and its bar.
// Window thread; destroyed with the editing service, its window first.
class CMainFrame final : public CPupiliteFrame
{
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    CSimpleBar* GetMainBar() override { return &m_mainBar; }
    CMainBar& GetBar() { return m_mainBar; }
    CPupiliteDocument& GetDocument() { return m_document; }

protected:
    CPupiliteDocument* GetDocumentObject() override { return &m_document; }

private:
    CPupiliteDocument m_document;
    CMainBar m_mainBar;
};

} // namespace pupilite
