#include "base/core/Platform.h"

#include "mainwindow/properties/ImagePropertyEnumerator.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"
#include "image/metadata/ImageAttribute.h"
#include "services/model/ItemInterfaces.h"

namespace {

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

} // namespace

int CImagePropertyEnumerator::Enumerate(CImageController* controller, int index,
                                        CImagePropertyEnumeratorCallback* callback)
{
    if (controller == nullptr || callback == nullptr || index < 0)
        return 0;
    CImageItem* item = controller->GetItem(index);
    if (item == nullptr)
        return 0;
    m_callback = callback;
    m_imagePropertiesGiven = 0;

    IImageSource* source = item->GetSource();
    if (source != nullptr) {
        Pass(CKnownPtr<IAttribute>(new CImageAttributeString(kAttributeName, source->GetName())).Get());
        if (const wchar_t* decrypted = source->GetDecryptedName(); !IsEmptyText(decrypted))
            Pass(CKnownPtr<IAttribute>(new CImageAttributeString(kAttributeDisplayName, decrypted)).Get());

        if (IImage* image = item->GetImage(); image != nullptr) {
            int size[2] = {0, 0};
            image->GetSize(size);
            Pass(CKnownPtr<IAttribute>(new CImageAttributeFormatedInteger(kAttributeWidth, size[0])).Get());
            Pass(CKnownPtr<IAttribute>(new CImageAttributeFormatedInteger(kAttributeHeight, size[1])).Get());
            Pass(CKnownPtr<IAttribute>(
                     new CImageAttributeFormatedInteger(kAttributeXResolution, image->GetXDpi()))
                     .Get());
            Pass(CKnownPtr<IAttribute>(
                     new CImageAttributeFormatedInteger(kAttributeYResolution, image->GetYDpi()))
                     .Get());
            Pass(CKnownPtr<IAttribute>(new CImageAttributeInteger(kAttributeBitDepth, image->GetBitCount()))
                     .Get());
            Pass(CKnownPtr<IAttribute>(
                     new CImageAttributeBoolean(kAttributeTransparent, image->HasTransparency()))
                     .Get());
            if (const int frames = image->GetFrameCount(); frames > 1)
                Pass(CKnownPtr<IAttribute>(new CImageAttributeInteger(kAttributeFrameCount, frames)).Get());
            m_imagePropertiesGiven = 1;
        }
    }

    if (IAttributes* attributes = item->GetAttributes(); attributes != nullptr)
        attributes->Enumerate(&CImagePropertyEnumerator::OnAttribute, this);

    if (source != nullptr) {
        if (const wchar_t* description = source->GetDescription(); !IsEmptyText(description))
            Pass(CKnownPtr<IAttribute>(new CImageAttributeString(kAttributeDescription, description)).Get());
    }
    m_callback = nullptr;
    return 1;
}

int CImagePropertyEnumerator::OnAttribute(IAttribute* attribute, void* user)
{
    auto* self = static_cast<CImagePropertyEnumerator*>(user);
    // The decoded image's own facts were given already; the metadata's copy
    // of them would show twice.
    const int id = attribute != nullptr ? attribute->GetId() : -1;
    if (!(self->m_imagePropertiesGiven != 0 && id >= kAttributeWidth && id <= kAttributeFrameCount))
        self->Pass(attribute);
    return 1;
}

void CImagePropertyEnumerator::Pass(IAttribute* attribute)
{
    if (attribute == nullptr)
        return;
    // Ids without a label (the computed histograms among them) are not
    // shown.
    CString label;
    if (!LoadAttributeName(attribute->GetId(), label) || label.IsEmpty())
        return;
    const wchar_t* text = attribute->GetText();
    m_callback->OnProperty(attribute, label, text != nullptr ? text : L"");
}
