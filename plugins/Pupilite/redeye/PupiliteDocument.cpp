#include "base/core/Platform.h"

#include "plugins/Pupilite/redeye/PupiliteDocument.h"

namespace pupilite {

int CPupiliteDocument::OnSaveDocument(const wchar_t* pathName)
{
    if (m_working.IsValid())
        m_opened.Copy(m_working, true, true);
    return kit::CDocument::OnSaveDocument(pathName);
}

void CPupiliteDocument::OnCloseDocument()
{
    m_opened.Destroy();
    m_working.Destroy();
    kit::CDocument::OnCloseDocument();
}

int CPupiliteDocument::OpenWithImage(const wchar_t* path, CImage& image)
{
    if (!image.IsValid())
        return 0;
    // Both copies are made aside first: a failure leaves the document as it
    // was and the caller's image untouched.
    CImage opened;
    CImage working;
    if (!opened.TakeOver(image, true))
        return 0;
    if (!working.Copy(opened, true, true)) {
        image.TakeOver(opened, true);
        return 0;
    }
    m_opened.TakeOver(opened, true);
    m_working.TakeOver(working, true);
    return OnOpenDocument(path);
}

int CPupiliteDocument::Revert()
{
    if (!m_opened.IsValid())
        return 0;
    return m_working.Copy(m_opened, true, true) ? 1 : 0;
}

CImage* CPupiliteDocument::GetWorkingImage()
{
    return m_working.IsValid() ? &m_working : nullptr;
}

CImage* CPupiliteDocument::GetOpenedImage()
{
    return m_opened.IsValid() ? &m_opened : nullptr;
}

} // namespace pupilite
