#include "base/core/Platform.h"

#include "mainwindow/properties/ImagePropertyEnumerator.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/raster/Image.h"
#include "services/model/ImageSourceBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Property
{
    int id;
    std::wstring label;
    std::wstring value;
};

class CRecorder : public CImagePropertyEnumeratorCallback
{
public:
    int OnProperty(IAttribute* attribute, const wchar_t* label, const wchar_t* value) override
    {
        properties.push_back({attribute->GetId(), label, value});
        // A refusal does not stop the list.
        return 0;
    }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const Property& property : properties)
            ids.push_back(property.id);
        return ids;
    }
    const Property* Find(int id) const
    {
        for (const Property& property : properties)
            if (property.id == id)
                return &property;
        return nullptr;
    }

    std::vector<Property> properties;
};

CImageSourceBase* MakeSource(const wchar_t* name, const wchar_t* decrypted, const wchar_t* description)
{
    CImageSourceBase* source = new CImageSourceBase(nullptr);
    source->SetName(name);
    if (decrypted != nullptr)
        source->SetDecryptedName(decrypted);
    if (description != nullptr)
        source->SetDescription(description);
    return source;
}

// Metadata as a decoder leaves it: its own size, a camera, a histogram.
CImageAttributes* MakeMetadata()
{
    CImageAttributes* attributes = new CImageAttributes;
    attributes->Add(new CImageAttributeFormatedInteger(kAttributeWidth, 4000));
    attributes->Add(new CImageAttributeFormatedInteger(kAttributeHeight, 3000));
    attributes->Add(new CImageAttributeString(kAttributeCameraModel, L"Model X"));
    attributes->Add(new CImageAttributeInteger(kAttributeHistogramRed, 7));
    return attributes;
}

CImageImpl* MakeImage(int width, int height, int frames)
{
    CImageImpl* image = new CImageImpl;
    CImage* pixels = new CImage;
    EXPECT_TRUE(pixels->CreateZeroed(width, height, 24));
    pixels->SetFrameCount(frames);
    image->SetImage(pixels);
    return image;
}

class PropertyEnumeratorTest : public ::testing::Test
{
protected:
    CImageItem* Add(CImageSourceBase* source)
    {
        CImageItem* item = new CImageItem(source);
        EXPECT_TRUE(m_controller.AddItem(item));
        return item;
    }

    // Hands the item a loaded full image the way the loader does.
    void GiveImage(CImageItem* item, CImageData& entry, IImage* image)
    {
        entry.SetImage(image);
        item->SetImageData(&entry);
        item->SetImageState(kLoadStateLoaded);
    }

    CImageController m_controller;
    CImagePropertyEnumerator m_enumerator;
    CRecorder m_recorder;
};

TEST_F(PropertyEnumeratorTest, WithoutAFullImageTheMetadataCarriesTheSize)
{
    CImageSourceBase* source = MakeSource(L"photo.jpg", nullptr, L"A harbour");
    source->SetAttributes(MakeMetadata());
    Add(source);

    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 0, &m_recorder), 1);
    // The histogram has no label and never arrives.
    EXPECT_EQ(m_recorder.Ids(), (std::vector<int>{kAttributeName, kAttributeWidth, kAttributeHeight,
                                                  kAttributeCameraModel, kAttributeDescription}));
    EXPECT_EQ(m_recorder.properties[0].label, L"Name");
    EXPECT_EQ(m_recorder.properties[0].value, L"photo.jpg");
    EXPECT_EQ(m_recorder.Find(kAttributeWidth)->value, L"4000 pixels");
    EXPECT_EQ(m_recorder.Find(kAttributeCameraModel)->label, L"Camera Model");
    EXPECT_EQ(m_recorder.Find(kAttributeDescription)->value, L"A harbour");
}

TEST_F(PropertyEnumeratorTest, ALoadedImageGivesItsOwnFactsOnceAndFramesOnlyWhenAnimated)
{
    CImageSourceBase* source = MakeSource(L"x9f3.pxe", L"holiday.png", nullptr);
    source->SetAttributes(MakeMetadata());
    CImageItem* still = Add(source);
    CImageData stillEntry;
    GiveImage(still, stillEntry, MakeImage(64, 48, 1));
    CImageItem* animated = Add(MakeSource(L"spin.gif", nullptr, nullptr));
    CImageData animatedEntry;
    GiveImage(animated, animatedEntry, MakeImage(16, 16, 12));

    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 0, &m_recorder), 1);
    // The decoded image's attributes come first; the metadata's own width
    // and height are left out, the decoded image has none of its own.
    EXPECT_EQ(m_recorder.Ids(),
              (std::vector<int>{kAttributeName, kAttributeDisplayName, kAttributeWidth, kAttributeHeight,
                                kAttributeXResolution, kAttributeYResolution, kAttributeBitDepth,
                                kAttributeTransparent, kAttributeCameraModel}));
    EXPECT_EQ(m_recorder.Find(kAttributeDisplayName)->value, L"holiday.png");
    EXPECT_EQ(m_recorder.Find(kAttributeWidth)->value, L"64 pixels");
    EXPECT_EQ(m_recorder.Find(kAttributeBitDepth)->value, L"24");
    EXPECT_EQ(m_recorder.Find(kAttributeTransparent)->value, L"No");

    m_recorder.properties.clear();
    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 1, &m_recorder), 1);
    ASSERT_NE(m_recorder.Find(kAttributeFrameCount), nullptr);
    EXPECT_EQ(m_recorder.Find(kAttributeFrameCount)->label, L"Frame Count");
    EXPECT_EQ(m_recorder.Find(kAttributeFrameCount)->value, L"12");

    // A full image still loading is not shown.
    animated->SetTaskFlag(kTaskFullImage, true);
    m_recorder.properties.clear();
    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 1, &m_recorder), 1);
    EXPECT_EQ(m_recorder.Ids(), (std::vector<int>{kAttributeName}));
    animated->SetTaskFlag(kTaskFullImage, false);
}

TEST_F(PropertyEnumeratorTest, MissingPiecesAnswerZeroAndCallNothing)
{
    Add(MakeSource(L"one.jpg", nullptr, nullptr));
    EXPECT_EQ(m_enumerator.Enumerate(nullptr, 0, &m_recorder), 0);
    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 0, nullptr), 0);
    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, -1, &m_recorder), 0);
    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 1, &m_recorder), 0);
    EXPECT_TRUE(m_recorder.properties.empty());

    // An item without a source lists nothing but still answers 1.
    m_controller.AddItem(new CImageItem(nullptr));
    EXPECT_EQ(m_enumerator.Enumerate(&m_controller, 1, &m_recorder), 1);
    EXPECT_TRUE(m_recorder.properties.empty());
}

} // namespace
